#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "fields/field_catalogue.h"
#include "map/map.h"

namespace tessary::fields {

// A field of the catalogue with the kind and area it belongs to, found once by name.
struct Field {
    ObjectKind kind = NoKind;
    RecordArea area = RecordArea::Base;
    const FieldInfo* info = nullptr;
    std::size_t place = 0;  // its place among all the catalogue's fields

    [[nodiscard]] std::string_view Name() const { return info->name; }
};

// The field of that name in the catalogue; throws std::logic_error when there is none, which a
// check names by mistake only (the catalogue's tests reach every check).
[[nodiscard]] Field FieldOf(ObjectKind kind, RecordArea area, std::string_view name);
// The catalogue's entry info of kind's area as a field.
[[nodiscard]] Field FieldOf(ObjectKind kind, RecordArea area, const FieldInfo& info);

// The values of one field in every record of its kind, in record order.
class Column {
  public:
    Column() = default;
    explicit Column(std::vector<std::int64_t> values) : values_(std::move(values)) {}

    // The value in record index, which the map must hold.
    [[nodiscard]] std::int64_t operator[](std::int64_t index) const {
        return values_.at(static_cast<std::size_t>(index));
    }

  private:
    std::vector<std::int64_t> values_;
};

// A decoded map read by field, as the checks, the picture and the map window read it: the
// header, the file's facts and the records the file holds. Reads nothing outside the map
// whatever the file held. A field's
// values are read from the records once, the first time a check asks for them; so one map is
// checked by one thread at a time.
class MapFields {
  public:
    explicit MapFields(const Map& map);

    [[nodiscard]] const Map& Decoded() const { return map_; }
    [[nodiscard]] const MapHeader& Header() const { return map_.Header; }

    // The records of kind that were read into the map: none for a negative count, at most its
    // capacity.
    [[nodiscard]] std::int32_t Count(ObjectKind kind) const { return counts_.at(KindIndex(kind)); }
    [[nodiscard]] bool Holds(ObjectKind kind, std::int64_t index) const {
        return index >= 0 && index < Count(kind);
    }

    // Whether record index of kind was followed by an extra record in the file.
    [[nodiscard]] bool HasExtra(ObjectKind kind, std::int64_t index) const {
        return hasExtra_.at(KindIndex(kind)).at(static_cast<std::size_t>(index)) != 0;
    }

    // The records of kind followed by an extra record, in file order.
    [[nodiscard]] std::span<const std::int32_t> WithExtra(ObjectKind kind) const {
        return withExtra_.at(KindIndex(kind));
    }

    // The values of field in every record of field.kind. An extra record's field reads 0 in a
    // record without one.
    [[nodiscard]] const Column& Values(const Field& field) const {
        const std::optional<Column>& column = columns_.at(field.place);
        return column.has_value() ? *column : ReadColumn(field);
    }
    // The value of field in record index of field.kind, which the map must hold.
    [[nodiscard]] std::int64_t Value(const Field& field, std::int64_t index) const {
        return Values(field)[index];
    }

    // The sector whose walls (wallptr up to wallptr + wallnum) hold wall, the first such, or -1
    // when no sector's walls do.
    [[nodiscard]] std::int32_t SectorOfWall(std::int64_t wall) const {
        return wallSectors_.at(static_cast<std::size_t>(wall));
    }

    // Where a wall or a sprite stands, as a finding or a diff's line names it: the sector whose
    // walls hold the wall, the sector the sprite's sectnum names; nothing for a record the map
    // does not hold, for other kinds, or where there is none.
    [[nodiscard]] std::optional<std::int32_t> SectorOf(ObjectKind kind, std::int64_t index) const;

    // The walls of sector, as far as they lie within the map's walls.
    struct WallRange {
        std::int32_t first = 0;
        std::int32_t end = 0;  // one past the last
        [[nodiscard]] bool Holds(std::int64_t wall) const { return wall >= first && wall < end; }
    };
    [[nodiscard]] WallRange WallsOf(std::int64_t sector) const {
        return sectorWalls_.at(static_cast<std::size_t>(sector));
    }

  private:
    // Reads field's values from the records into their place in columns_.
    const Column& ReadColumn(const Field& field) const;
    // Reads the values of several fields of one kind in one pass over its records.
    void ReadColumns(ObjectKind kind, std::span<const Field> fields) const;

    const Map& map_;
    std::array<std::int32_t, kKindCount> counts_{};
    std::array<std::vector<std::uint8_t>, kKindCount> hasExtra_;   // 1 where a record has one
    std::array<std::vector<std::int32_t>, kKindCount> withExtra_;  // the records that have one
    std::vector<WallRange> sectorWalls_;
    std::vector<std::int32_t> wallSectors_;
    // The values of the fields read so far, at each field's place; sized once, so that
    // references to them stay valid.
    mutable std::vector<std::optional<Column>> columns_;
};

}  // namespace tessary::fields
