#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fields/field_catalogue.h"
#include "mapfile/map_decoder.h"
#include "store/panel_store.h"

namespace tessary::check {

// A field of the catalogue with the kind and area it belongs to, found once by name.
struct Field {
    ObjectKind kind = NoKind;
    RecordArea area = RecordArea::Base;
    const fields::FieldInfo* info = nullptr;

    [[nodiscard]] std::string_view Name() const { return info->name; }
};

// The field of that name in the catalogue; throws std::logic_error when there is none, which a
// check names by mistake only (the catalogue's tests reach every check).
[[nodiscard]] Field FieldOf(ObjectKind kind, RecordArea area, std::string_view name);

// A decoded map as the checks read it: the header, the file's facts and the records the file
// holds, read by field. Reads nothing outside the store whatever the file held.
class CheckedMap {
  public:
    CheckedMap(const DecodeResult& decoded, const PanelStore& store);

    [[nodiscard]] const DecodeResult& Decoded() const { return decoded_; }
    [[nodiscard]] const MapHeader& Header() const { return decoded_.Header; }

    // The records of kind that were read into the store: none for a negative count, at most
    // the store's capacity.
    [[nodiscard]] std::int32_t Count(ObjectKind kind) const;
    [[nodiscard]] bool Holds(ObjectKind kind, std::int64_t index) const {
        return index >= 0 && index < Count(kind);
    }

    // Whether record index of kind was followed by an extra record in the file.
    [[nodiscard]] bool HasExtra(ObjectKind kind, std::int32_t index) const;

    // The value of field in record index of field.kind, which the map must hold. An extra
    // record's field reads 0 in a record without one.
    [[nodiscard]] std::int64_t Value(const Field& field, std::int32_t index) const;

    // The sector whose walls (wallptr up to wallptr + wallnum) hold wall, the first such, or -1
    // when no sector's walls do.
    [[nodiscard]] std::int32_t SectorOfWall(std::int32_t wall) const {
        return wallSectors_.at(static_cast<std::size_t>(wall));
    }

    // The walls of sector, as far as they lie within the map's walls.
    struct WallRange {
        std::int32_t first = 0;
        std::int32_t end = 0;  // one past the last
        [[nodiscard]] bool Holds(std::int64_t wall) const { return wall >= first && wall < end; }
    };
    [[nodiscard]] WallRange WallsOf(std::int32_t sector) const;

  private:
    [[nodiscard]] std::span<const std::uint8_t> Area(const Field& field, std::int32_t index) const;

    const DecodeResult& decoded_;
    const PanelStore& store_;
    std::vector<std::int32_t> wallSectors_;
};

}  // namespace tessary::check
