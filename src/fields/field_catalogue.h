#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "map/object_kind.h"
#include "map/record_area.h"

// What every bit of a Blood map record means: for each kind, its base record and its extra
// record, as tables of named fields. Plain data and pure functions of a record's bytes.
namespace tessary::fields {

// The two areas of a record: the fixed-size base record and the bit-packed extra record.
using tessary::RecordArea;

// The records a field's value names, for fields that index other records (a wall's point2
// names a wall, a sprite's sectnum a sector, an extra record's reference its owner).
enum class FieldTarget : std::int8_t { None, Sector, Wall, Sprite, XSector, XWall, XSprite };

// The kind of the records target names directly; NoKind for none and for extra records, which
// are named through the record that owns them.
[[nodiscard]] constexpr ObjectKind RecordKindOf(FieldTarget target) {
    switch (target) {
        case FieldTarget::Sector:
            return Sector;
        case FieldTarget::Wall:
            return Wall;
        case FieldTarget::Sprite:
            return Sprite;
        case FieldTarget::None:
        case FieldTarget::XSector:
        case FieldTarget::XWall:
        case FieldTarget::XSprite:
            break;
    }
    return NoKind;
}

struct FieldInfo {
    // One casing for every name (lowerCamelCase), whole words where the source's abbreviation
    // says nothing, no misspellings: mostly as the game's source and its editors call it.
    std::string_view name;
    std::int32_t bitOffset;  // bit 0 is the lowest bit of the area's first byte
    std::int32_t bitWidth;   // 1..32
    bool isSigned;
    FieldTarget target = FieldTarget::None;
    bool unused = false;  // bits the game neither reads nor writes meaningfully
    // For a field with a target: the value that names no record although it may be a record's
    // index. -1 for most; values outside the target's records name none either.
    std::int64_t noRecord = -1;
    // The game's loader overwrites the saved value (a sprite's own index, an extra record's
    // owner and busy state): editors save it stale, and no one ever reads it.
    bool rewrittenOnLoad = false;
    // The name in the game's source, where name differs from it; empty otherwise.
    std::string_view alias{};
};

// Which fields a comparison reads: those whose saved values the game keeps, or all, the ones
// its loader overwrites included.
enum class ComparedFields : std::uint8_t { KeptOnLoad, All };

[[nodiscard]] constexpr bool Compares(ComparedFields compared, const FieldInfo& field) {
    return compared == ComparedFields::All || !field.rewrittenOnLoad;
}

// Whether value, held in field, names no record whatever the map holds: the field's noRecord
// value, or a negative one.
[[nodiscard]] constexpr bool NamesNoRecord(const FieldInfo& field, std::int64_t value) {
    return value < 0 || value == field.noRecord;
}

// The fields of one area, in ascending bitOffset order; together they cover the area's bits
// exactly once.
[[nodiscard]] std::span<const FieldInfo> Catalogue(ObjectKind kind, RecordArea area);

// The field of that name or alias in the area's table, or nullptr.
[[nodiscard]] const FieldInfo* FindField(ObjectKind kind, RecordArea area, std::string_view name);

// The area's size in bytes as the catalogue describes it: sector 40 and 60, wall 32 and 24,
// sprite 44 and 56.
[[nodiscard]] std::int32_t AreaSize(ObjectKind kind, RecordArea area);

// The value of field in an area's bytes, sign-extended when the field is signed. Bits past the
// end of bytes read as zero, so a short area never reads outside its span. Defined here so
// that the dump, which reads nearly a million fields of a large map, can inline it.
[[nodiscard]] inline std::int64_t ReadField(const FieldInfo& field,
                                            std::span<const std::uint8_t> bytes) {
    // A field of up to 32 bits starting anywhere in a byte lies within the eight bytes from its
    // first; they are read as one little-endian number, lowest byte first, as the game's bit
    // reader takes them. Near the end of bytes only those present are read.
    const auto firstByte = static_cast<std::size_t>(field.bitOffset / 8);
    const std::int32_t shift = field.bitOffset % 8;
    std::uint64_t gathered = 0;
    if (firstByte + 8 <= bytes.size()) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&gathered, bytes.data() + firstByte, sizeof gathered);
        } else {
            for (std::size_t i = 0; i < sizeof gathered; ++i) {
                gathered |= static_cast<std::uint64_t>(bytes[firstByte + i]) << (8 * i);
            }
        }
    } else {
        for (std::size_t i = firstByte; i < bytes.size(); ++i) {
            gathered |= static_cast<std::uint64_t>(bytes[i]) << (8 * (i - firstByte));
        }
    }
    const int unusedHigh = 64 - field.bitWidth;
    const std::uint64_t atTop = (gathered >> shift) << unusedHigh;
    // Shifting back down from the top sign-extends a signed field and clears the bits above an
    // unsigned one.
    return field.isSigned ? static_cast<std::int64_t>(atTop) >> unusedHigh
                          : static_cast<std::int64_t>(atTop >> unusedHigh);
}

struct FieldValue {
    const FieldInfo* field;
    std::int64_t value;
};

// Every field of an area with its value, in catalogue order.
[[nodiscard]] std::vector<FieldValue> DecodeArea(ObjectKind kind, RecordArea area,
                                                 std::span<const std::uint8_t> bytes);

// The records field, of either area, names in a record of kind whose base bytes are base:
// field.target, except for a marker sprite's (statnum 10) owner, which names the sector the
// marker belongs to, and a sector's marker1, which names a sprite only in a sector that slides
// between two markers (types 614 and 616): the game reads it in no other sector, and a
// teleport or rotating sector leaves there the 0 its extra record started with.
[[nodiscard]] FieldTarget TargetIn(ObjectKind kind, const FieldInfo& field,
                                   std::span<const std::uint8_t> base);

// Whether TargetIn may give field another target than field.target in some records: true for
// the catalogue's sprite owner and sector marker1 only. Fields are told apart by address, so
// field must be an entry of the catalogue.
[[nodiscard]] bool TargetDependsOnRecord(ObjectKind kind, const FieldInfo& field);

// The fields that hold at least one bit of the byte at byteOffset, in catalogue order (a byte of
// a bit-packed record can hold several); empty past the area's end.
[[nodiscard]] std::vector<const FieldInfo*> FieldsAtByte(ObjectKind kind, RecordArea area,
                                                         std::int32_t byteOffset);

}  // namespace tessary::fields
