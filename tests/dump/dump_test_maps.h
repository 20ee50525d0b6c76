#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dump/loaded_map.h"
#include "dump/map_text.h"
#include "fields/header_fields.h"
#include "hex_text.h"
#include "map_writer.h"
#include "mapfile/header_values.h"
#include "program_runner.h"
#include "test_maps.h"

// What the dump should print for maps built by the test map writer, worked out from the
// records that went in rather than from the store.
namespace testmap {

inline constexpr std::array<const char*, 3> kKindNames = {"sector", "wall", "sprite"};

inline std::int16_t ExtraIndexOf(const Record& record) {
    return static_cast<std::int16_t>(record.base[record.base.size() - 2] |
                                     (record.base.back() << 8));
}

inline int HeaderCount(const MapRecipe& recipe, int kind) {
    return recipe.counts[kind].value_or(static_cast<std::int16_t>(recipe.records[kind].size()));
}

// The line of record index, whose kind's extra records are extraLength bytes long.
inline std::string ExpectedRecordLine(int kind, int index, const Record& record, int extraLength) {
    std::string line = std::string(kKindNames.at(kind)) + " " + std::to_string(index) + ":" +
                       PrintfCells(record.base);
    const std::int16_t extraIndex = ExtraIndexOf(record);
    if (extraIndex < 0) {
        return line + " | no extra (index " + std::to_string(extraIndex) + ")";
    }
    std::vector<std::uint8_t> extra = extraLength > 0 ? record.extra : std::vector<std::uint8_t>{};
    extra.resize(static_cast<std::size_t>(std::min(extraLength, 60)), 0);
    return line + " | extra" + PrintfCells(extra);
}

// The header value lines of a map written from recipe.
inline std::vector<std::string> ExpectedHeaderValues(const MapRecipe& recipe) {
    return {"MapRevisions = " + std::to_string(recipe.revisions),
            "NumSectors = " + std::to_string(HeaderCount(recipe, kSector)),
            "NumWalls = " + std::to_string(HeaderCount(recipe, kWall)),
            "NumSprites = " + std::to_string(HeaderCount(recipe, kSprite)),
            "xsector = " + std::to_string(recipe.extraLengths[kSector]),
            "xwall = " + std::to_string(recipe.extraLengths[kWall]),
            "xsprite = " + std::to_string(recipe.extraLengths[kSprite])};
}

// The record lines of the first kept[kind] records of every kind.
inline std::vector<std::string> ExpectedRecordLines(const MapRecipe& recipe,
                                                    std::array<int, 3> kept) {
    std::vector<std::string> lines;
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < kept[kind]; ++i) {
            lines.push_back(
                ExpectedRecordLine(kind, i, recipe.records[kind].at(i), recipe.extraLengths[kind]));
        }
    }
    return lines;
}

inline std::vector<std::string> AllRecordLines(const MapRecipe& recipe) {
    std::array<int, 3> all{};
    for (int kind = 0; kind < 3; ++kind) {
        all[kind] = static_cast<int>(recipe.records[kind].size());
    }
    return ExpectedRecordLines(recipe, all);
}

// The whole text of a good map whose records end right before the trailer.
inline std::vector<std::string> ExpectedText(const MapRecipe& recipe,
                                             const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines = ExpectedHeaderValues(recipe);
    lines.push_back("4 bytes left.");
    lines.push_back("CRC = " +
                    Hex8(Crc32({bytes.data(), bytes.size() - 4}) ^ (recipe.corruptCrc ? 1u : 0u)));
    lines.push_back(recipe.corruptCrc ? "CRC BAD" : "CRC OK");
    const std::vector<std::string> records = AllRecordLines(recipe);
    lines.insert(lines.end(), records.begin(), records.end());
    return lines;
}

// The text the program's text mode writes for bytes saved under name.
inline std::vector<std::string> DumpLines(const std::vector<std::uint8_t>& bytes,
                                          const std::string& name) {
    const tessary::dump::LoadedMap map = tessary::dump::LoadMap(WriteTempFile(name, bytes));
    if (map.Refused()) {
        ADD_FAILURE() << name << " was refused";
        return {};
    }
    std::ostringstream out;
    tessary::dump::WriteMapText(out, map.Decoded(), map.DecoderLines);
    return SplitLines(out.str());
}

// Lines that stand for a record: a kind's name, a blank and a digit.
inline bool IsRecordLine(const std::string& line) {
    return std::ranges::any_of(kKindNames, [&](const char* name) {
        const std::string prefix = std::string(name) + " ";
        return line.starts_with(prefix) && line.size() > prefix.size() &&
               std::isdigit(static_cast<unsigned char>(line[prefix.size()])) != 0;
    });
}

inline std::vector<std::string> RecordLinesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> records;
    std::ranges::copy_if(lines, std::back_inserter(records), IsRecordLine);
    return records;
}

inline std::vector<std::string> HeaderLinesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> header;
    std::ranges::copy_if(lines, std::back_inserter(header),
                         [](const std::string& line) { return !IsRecordLine(line); });
    return header;
}

// Of --fields' header lines, those the bytes text prints too: less the values only --fields
// names (where the player starts, the sky, the song, the second block's bytes).
inline std::vector<std::string> WindowRowLinesOf(const std::vector<std::string>& lines) {
    const auto fieldsOnly = [](const std::string& line) {
        const std::vector<std::string_view>& names = tessary::fields::HeaderFieldNames();
        const bool named = std::ranges::any_of(names, [&](std::string_view name) {
            return line.starts_with(std::string(name) + " = ");
        });
        const bool printedByBoth = std::ranges::any_of(
            tessary::NamedHeaderValues({}),
            [&](const auto& value) { return line.starts_with(std::string(value.Name) + " = "); });
        return named && !printedByBoth;
    };
    std::vector<std::string> kept;
    std::ranges::copy_if(lines, std::back_inserter(kept),
                         [&](const std::string& line) { return !fieldsOnly(line); });
    return kept;
}

}  // namespace testmap
