#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fields/field_catalogue.h"

// Building a catalogue table the way the game reads a record: one field after another, each
// starting where the one before it ended. The bit offsets follow from the widths, so a table
// cannot leave a gap or overlap, and its total width says whether it fills its area.
namespace tessary::fields::sequence {

struct FieldEntry {
    std::string_view name;
    std::int32_t bitWidth;
    bool isSigned;
    FieldTarget target = FieldTarget::None;
    bool unused = false;
    std::int64_t noRecord = -1;
    bool rewrittenOnLoad = false;
    std::string_view alias{};
};

[[nodiscard]] constexpr FieldEntry Signed(std::string_view name, std::int32_t bitWidth,
                                          FieldTarget target = FieldTarget::None) {
    return {.name = name, .bitWidth = bitWidth, .isSigned = true, .target = target};
}

[[nodiscard]] constexpr FieldEntry Unsigned(std::string_view name, std::int32_t bitWidth,
                                            FieldTarget target = FieldTarget::None) {
    return {.name = name, .bitWidth = bitWidth, .isSigned = false, .target = target};
}

// A reference field in which none, rather than -1, names no record: the game, or the editor
// that writes its maps, leaves that value where the field names nothing.
[[nodiscard]] constexpr FieldEntry NoRecordAt(FieldEntry entry, std::int64_t none) {
    entry.noRecord = none;
    return entry;
}

// A field named otherwise than the game's source names it (FieldInfo::alias).
[[nodiscard]] constexpr FieldEntry Renamed(FieldEntry entry, std::string_view sourceName) {
    entry.alias = sourceName;
    return entry;
}

// A field whose saved value the game's loader replaces (see FieldInfo::rewrittenOnLoad).
[[nodiscard]] constexpr FieldEntry RewrittenOnLoad(FieldEntry entry) {
    entry.rewrittenOnLoad = true;
    return entry;
}

// Bits the game skips on reading and writes as zero (or never sets).
[[nodiscard]] constexpr FieldEntry Unused(std::string_view name, std::int32_t bitWidth) {
    return {.name = name, .bitWidth = bitWidth, .isSigned = false, .unused = true};
}

template <std::size_t N>
[[nodiscard]] constexpr std::array<FieldInfo, N> Lay(const std::array<FieldEntry, N>& entries) {
    std::array<FieldInfo, N> fields{};
    std::int32_t bitOffset = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const FieldEntry& entry = entries[i];
        fields[i] = FieldInfo{.name = entry.name,
                              .bitOffset = bitOffset,
                              .bitWidth = entry.bitWidth,
                              .isSigned = entry.isSigned,
                              .target = entry.target,
                              .unused = entry.unused,
                              .noRecord = entry.noRecord,
                              .rewrittenOnLoad = entry.rewrittenOnLoad,
                              .alias = entry.alias};
        bitOffset += entry.bitWidth;
    }
    return fields;
}

template <std::size_t N>
[[nodiscard]] constexpr std::int32_t TotalBits(const std::array<FieldInfo, N>& fields) {
    return N == 0 ? 0 : fields[N - 1].bitOffset + fields[N - 1].bitWidth;
}

}  // namespace tessary::fields::sequence
