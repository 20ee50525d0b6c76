/*
 * Flattens a decoded map header into a list of named values: the numbers first, the two byte
 * blocks last. HeaderFieldValues alone fixes the names and their order, and HeaderFieldNames runs
 * it on a default header and keeps just the names, so the two lists cannot drift apart. The small
 * helpers below build one entry each, either a number without bytes or a block whose bytes are
 * already hex text.
 */
#include "fields/header_fields.h"

#include <array>
#include <span>

#include "mapfile/header_values.h"
#include "mapfile/map_format.h"

namespace tessary::fields {

namespace {

namespace mf = mapformat;

static_assert(mf::kNameOffset + std::tuple_size_v<decltype(MapHeader::Name)> == mf::kXSpriteOffset,
              "the name fills the second block up to the extra lengths");
static_assert(mf::kPadOffset + std::tuple_size_v<decltype(MapHeader::Pad)> == mf::kSecondBlockEnd,
              "the padding fills the second block after the extra lengths");

// A row outside the table throws std::out_of_range instead of reading past its end.
std::string_view Row(int row) {
    return kHeaderRowNames.at(static_cast<std::size_t>(row));
}

HeaderFieldValue NumberValue(std::string_view name, std::int64_t value) {
    return {name, value, {}};
}

// Each byte gives its high digit first, so 0x3A becomes "3A" and 0 becomes "00". The block must
// hold at least one byte, since IsBytes tells a block from a number by this text alone.
HeaderFieldValue BytesValue(std::string_view name, std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (const std::uint8_t byte : bytes) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return {name, 0, std::move(hex)};
}

}  // namespace

std::string HeaderFieldValue::Text() const {
    return IsBytes() ? Bytes : std::to_string(Number);
}

std::vector<HeaderFieldValue> HeaderFieldValues(const MapHeader& header) {
    return {
        NumberValue(Row(kStartXRow), header.StartX),
        NumberValue(Row(kStartYRow), header.StartY),
        NumberValue(Row(kStartZRow), header.StartZ),
        NumberValue(Row(kStartAngleRow), header.StartAngle),
        NumberValue(Row(kStartSectorRow), header.StartSector),
        NumberValue(kSkyExponentName, header.SkyExponent),
        NumberValue(kVisibilityName, header.Visibility),
        NumberValue(kSongIdName, header.SongId),
        NumberValue(kParallaxTypeName, header.ParallaxType),
        NumberValue(Row(kMapRevisionsRow), header.MapRevisions),
        NumberValue(Row(CountRow(Sector)), header.Count(Sector)),
        NumberValue(Row(CountRow(Wall)), header.Count(Wall)),
        NumberValue(Row(CountRow(Sprite)), header.Count(Sprite)),
        NumberValue(Row(ExtraLengthRow(Sector)), header.ExtraLength(Sector)),
        NumberValue(Row(ExtraLengthRow(Wall)), header.ExtraLength(Wall)),
        NumberValue(Row(ExtraLengthRow(Sprite)), header.ExtraLength(Sprite)),
        BytesValue(kNameBlockName, header.Name),
        BytesValue(kPadBlockName, header.Pad),
    };
}

const std::vector<std::string_view>& HeaderFieldNames() {
    // Built on the first call and kept. The views outlive the temporary values they are copied
    // from because they point at the name constants.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const HeaderFieldValue& value : HeaderFieldValues(MapHeader{})) {
            all.push_back(value.Name);
        }
        return all;
    }();
    return names;
}

}  // namespace tessary::fields
