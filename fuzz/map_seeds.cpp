/*
 * Builds the map files that fuzzing starts from, most of them variations on MixedMap with one
 * property bent. Each recipe is turned into bytes by WriteMap as it is added; the last three seeds
 * are cut from finished bytes instead, to end where no recipe would.
 */
#include <utility>

#include "map_writer.h"
#include "seeds.h"
#include "test_maps.h"

namespace tessary::fuzz {

namespace {

using testmap::kSector;
using testmap::kSprite;
using testmap::kWall;
using testmap::MakeRecord;
using testmap::MapRecipe;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

std::vector<Seed> MapSeeds() {
    std::vector<Seed> seeds;
    const auto add = [&seeds](std::string name, const MapRecipe& map) {
        seeds.push_back({std::move(name), testmap::WriteMap(map)});
    };

    add("empty", MapRecipe());
    add("mixed", testmap::MixedMap());

    MapRecipe sky = testmap::MixedMap();
    sky.skyExponent = 4;
    sky.revisions = 0x12345678;
    add("sky-exponent-4-high-revisions", sky);

    // Outside 0..8 the table's first byte gives its length, descrambled only for 2, 16 and 32.
    MapRecipe descrambledTable = testmap::MixedMap();
    descrambledTable.skyExponent = -1;
    descrambledTable.storedTable = testmap::ZeroSkyTable(3);
    add("sky-table-from-first-byte", descrambledTable);
    MapRecipe plainTable = testmap::MixedMap();
    plainTable.skyExponent = 300;
    plainTable.storedTable = std::vector<std::uint8_t>{5, 1, 2, 3, 4};
    add("sky-table-kept-as-stored", plainTable);

    MapRecipe negative = testmap::MixedMap();
    // Only the count is changed; the recipe's wall records stay in place, so the two disagree.
    negative.counts[kWall] = -3;
    add("negative-wall-count", negative);

    MapRecipe longExtras = testmap::MixedMap();
    longExtras.extraLengths = {100, 0, 255};
    // The last argument repeats the length set for the kind in extraLengths, 100 here and 255 for
    // the sprite.
    longExtras.records[kSector][2] = MakeRecord(kSector, 0x30, 5, 0x50, 100);
    longExtras.records[kSprite][0] = MakeRecord(kSprite, 0x60, 2, 0xC0, 255);
    add("long-and-missing-extras", longExtras);

    MapRecipe beyondFile = testmap::MixedMap();
    beyondFile.counts[kSprite] = 8192;
    add("count-beyond-the-file", beyondFile);

    MapRecipe remainder = testmap::MixedMap();
    remainder.remainder = Bytes("bytes after the last record");
    remainder.corruptCrc = true;
    add("remainder-and-bad-crc", remainder);

    // More walls than slots: the shortest records reach past the slots in the smallest file.
    MapRecipe beyondSlots;
    beyondSlots.extraLengths = {60, 0, 56};
    for (int i = 0; i < 8193; ++i) {
        // The cast wraps, so the byte passed repeats every 256 walls: wall 256 gets 0 again, as
        // wall 0 did.
        beyondSlots.records[kWall].push_back(MakeRecord(kWall, static_cast<std::uint8_t>(i), -1));
    }
    add("walls-beyond-the-slots", beyondSlots);

    std::vector<std::uint8_t> cut = testmap::WriteMap(testmap::MixedMap());
    // The sum is 455 bytes. The same buffer is shortened twice more below, so the lengths must
    // fall: growing it again would append zeros instead of the file's bytes. Each push_back copies
    // it, which leaves the earlier seeds as they were.
    cut.resize(171 + 2 + 40 * 3 + 60 * 2 + 32 + 10);
    seeds.push_back({"cut-inside-a-wall", cut});
    cut.resize(172);
    seeds.push_back({"smallest-accepted", cut});
    cut.resize(171);
    seeds.push_back({"one-byte-too-small", cut});
    return seeds;
}

}  // namespace tessary::fuzz
