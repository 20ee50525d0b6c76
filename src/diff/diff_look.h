#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "diff/record_filter.h"
#include "fields/map_fields.h"
#include "fields/value_names.h"

namespace tessary::dump {

// What a line of a diff reports, which decides its colour.
enum class LineColour : std::uint8_t {
    Deleted,   // a record only in A
    Inserted,  // a record only in B
    Changed,   // a record or header value that differs
    Summary,   // a kind's counts
    Meta,      // which files are compared
};

// How a diff is shown: which records, how much, and whether in colour.
struct DiffLook {
    RecordFilter Records;
    bool ListMoves = false;    // --moves: the records that only moved, too
    bool SummaryOnly = false;  // --stat: each kind's counts, nothing else
    bool Colour = false;
    // --names: what values mean in map A and in map B; none without it.
    std::array<const fields::ValueNames*, 2> Names{};
    // Map A and map B read by field, where a changed wall's or sprite's line finds the sector
    // it stands in; none: the lines name no sector.
    std::array<const fields::MapFields*, 2> Maps{};

    // The sector record index of kind stands in in side's map, as its line names it.
    [[nodiscard]] std::optional<std::int32_t> SectorOf(MapSide side, ObjectKind kind,
                                                       std::int32_t index) const;

    // What starts a line of this colour and what ends it, as git writes them; empty without
    // colour.
    [[nodiscard]] std::string_view Start(LineColour colour) const;
    [[nodiscard]] std::string_view End() const;
};

}  // namespace tessary::dump
