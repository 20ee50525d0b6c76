#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "map/map.h"

// Every value of the map header under its name, as the game's source ports read the header
// (NBlood's and Raze's MAPHEADER and MAPHEADER2): the rows the window's header list shows keep
// their names there, the others are named after the ports' fields.
namespace tessary::fields {

// The names of the values the window's header list does not show (kHeaderRowNames names
// those it shows).
inline constexpr std::string_view kSkyExponentName = "SkyExponent";  // the ports' pskybits
inline constexpr std::string_view kVisibilityName = "Visibility";
inline constexpr std::string_view kSongIdName = "SongId";  // the ports' song id, "Matt"
inline constexpr std::string_view kParallaxTypeName = "ParallaxType";
inline constexpr std::string_view kNameBlockName = "Name";
inline constexpr std::string_view kPadBlockName = "Pad";

// A header value: a number, or a block of bytes the game keeps as they are.
struct HeaderFieldValue {
    std::string_view Name;
    std::int64_t Number = 0;
    std::string Bytes;  // a block's bytes in upper-case hex, two digits each; empty for a number

    [[nodiscard]] bool IsBytes() const { return !Bytes.empty(); }
    // The number in decimal, or the block's hex.
    [[nodiscard]] std::string Text() const;

    bool operator==(const HeaderFieldValue&) const = default;
};

// The names of every header value, in HeaderFieldValues' order.
[[nodiscard]] const std::vector<std::string_view>& HeaderFieldNames();

// Every header value: the window's rows in their order (the first block's values in the
// file's order, then the extra lengths by kind), the other values among them where the file
// holds them, then the second block's bytes.
[[nodiscard]] std::vector<HeaderFieldValue> HeaderFieldValues(const MapHeader& header);

}  // namespace tessary::fields
