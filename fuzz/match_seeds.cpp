#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "grid_level.h"
#include "map_edits.h"
#include "map_writer.h"
#include "seeds.h"

namespace tessary::fuzz {

namespace {

using Script = std::vector<std::array<std::uint8_t, kEditBytes>>;
using enum EditOperation;

// The edits each map is seeded with: none, then what an editor does most (a record erased,
// one inserted, records swapped and moved, a value changed), in a few mixes.
std::vector<std::pair<std::string, Script>> Scripts() {
    return {
        {"unedited", {}},
        {"sprite-0-erased", {EncodeEdit(Erase, Sprite, 0)}},
        {"wall-inserted-and-retextured",
         {EncodeEdit(Insert, Wall, 2, 1), EncodeEdit(Overwrite, Wall, 7, 12, 0x55)}},
        {"sectors-swapped-sprite-moved",
         {EncodeEdit(Swap, Sector, 0, 0xFFFF), EncodeEdit(Move, Sprite, 1, 0xFFFF)}},
        {"walls-erased-sector-erased-sprite-inserted",
         {EncodeEdit(Erase, Wall, 3), EncodeEdit(Erase, Wall, 3), EncodeEdit(Erase, Sector, 1),
          EncodeEdit(Insert, Sprite, 0, 2)}},
        // Every sprite's and every wall's texture changed at once (picnum's low byte): gaps too
        // long to search.
        {"all-retextured",
         {EncodeEdit(OverwriteRun, Sprite, 0, 0xFF00 | 14, 0x7F),
          EncodeEdit(OverwriteRun, Wall, 0, 0xFF00 | 16, 0x3C)}},
        {"extra-records-changed",
         {EncodeEdit(Overwrite, Sprite, 0, 46, 0x21), EncodeEdit(Overwrite, Sector, 0, 41, 0x07),
          EncodeEdit(OverwriteAgain, Wall, 1, 30, 0xFF)}},
    };
}

std::vector<std::uint8_t> WithScript(std::vector<std::uint8_t> map, const Script& script) {
    for (const auto& edit : script) {
        map.insert(map.end(), edit.begin(), edit.end());
    }
    map.push_back(static_cast<std::uint8_t>(script.size()));
    return map;
}

}  // namespace

std::vector<Seed> MatchSeeds(const std::vector<Seed>& maps) {
    std::vector<Seed> files = maps;
    files.push_back({"grid-3x3", testmap::WriteMap(testmap::GridLevel({3, 3, 1, 1}))});
    files.push_back({"grid-2x2-split-sides", testmap::WriteMap(testmap::GridLevel({2, 2, 2, 2}))});
    std::vector<Seed> seeds;
    for (const Seed& file : files) {
        for (const auto& [name, script] : Scripts()) {
            std::vector<std::uint8_t> bytes = WithScript(file.bytes, script);
            if (bytes.size() <= kMatchSeedLimit) {
                seeds.push_back({file.name + "-" + name, std::move(bytes)});
            }
        }
    }
    return seeds;
}

}  // namespace tessary::fuzz
