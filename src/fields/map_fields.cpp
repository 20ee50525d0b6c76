/*
 * Gives access to a decoded map field by field, each field's values unpacked into one column of
 * 64-bit numbers. Every catalogue field has a fixed place, counted across all kinds and areas, and
 * that place is its index into the columns. FieldOf works out the place; the MapFields constructor
 * counts the records, notes which have an extra record, reads the columns the checks need and
 * derives which sector holds each wall. Any other column is filled by ReadColumn when Values first
 * meets it empty.
 */
#include "fields/map_fields.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "fields/record_fields.h"
#include "map/record_view.h"

namespace tessary::fields {

namespace {

// Where each kind's base and extra fields start among all the catalogue's fields, and how many
// fields it has in all.
struct CatalogueSpan {
    // Two entries per kind, indexed by AreaPlace; each is the place of that area's first field.
    std::array<std::size_t, std::size_t{2} * kKindCount> starts{};
    std::size_t size = 0;
};

// Base and extra areas alternate: the kind of index 2 has its base area at 4 and its extra area at
// 5.
std::size_t AreaPlace(ObjectKind kind, RecordArea area) {
    return 2 * KindIndex(kind) + (area == RecordArea::Base ? 0 : 1);
}

// Each area starts where the one before it ends: areas of 23 and 90 fields, for example, would put
// the first three starts at 0, 23 and 113. Computed once, so a place keeps its meaning for the
// whole run.
const CatalogueSpan& AllFields() {
    static const CatalogueSpan span = [] {
        CatalogueSpan made;
        for (const ObjectKind kind : kAllKinds) {
            for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
                made.starts.at(AreaPlace(kind, area)) = made.size;
                made.size += Catalogue(kind, area).size();
            }
        }
        return made;
    }();
    return span;
}

}  // namespace

Field FieldOf(ObjectKind kind, RecordArea area, std::string_view name) {
    const FieldInfo* info = FindField(kind, area, name);
    if (info == nullptr) {
        throw std::logic_error("the catalogue has no " + std::string(KindName(kind)) + " field " +
                               std::string(name));
    }
    return FieldOf(kind, area, *info);
}

Field FieldOf(ObjectKind kind, RecordArea area, const FieldInfo& info) {
    const std::span<const FieldInfo> catalogue = Catalogue(kind, area);
    // The place comes from the entry's address, so info must refer to the catalogue's own entry
    // and not to a copy. An entry before the start gives a negative difference, which turns into a
    // huge unsigned number, so the one comparison below covers both ends.
    const auto place = static_cast<std::size_t>(&info - catalogue.data());
    if (place >= catalogue.size()) {
        throw std::logic_error("a field outside its catalogue");
    }
    return {kind, area, &info, AllFields().starts.at(AreaPlace(kind, area)) + place};
}

// The steps build on each other: ReadColumns needs counts_ and withExtra_, and the wall ranges
// need the wallptr and wallnum columns. columns_ gets its full size here and never grows, which
// keeps references to columns valid.
MapFields::MapFields(const Map& map) : map_(map), columns_(AllFields().size) {
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t count = StoredRecordCount(map.Records(kind));
        counts_.at(KindIndex(kind)) = count;
        std::vector<std::uint8_t>& hasExtra = hasExtra_.at(KindIndex(kind));
        hasExtra.resize(static_cast<std::size_t>(count));
        for (std::int32_t index = 0; index < count; ++index) {
            const RecordSlot& slot = map.Records(kind).Slots.at(static_cast<std::size_t>(index));
            if (ExtraRecordFollows(Header().ExtraLength(kind),
                                   ExtraIndexOf(slot, BaseRecordLength(kind)))) {
                hasExtra[static_cast<std::size_t>(index)] = 1;
                withExtra_.at(KindIndex(kind)).push_back(index);
            }
        }
    }
    for (const ObjectKind kind : kAllKinds) {
        ReadColumns(kind, FieldsRead(kind));
    }
    const Column& wallptr = Values(Sectors().wallptr);
    const Column& wallnum = Values(Sectors().wallnum);
    // Limits a wall number to 0 up to the wall count; the count itself is allowed because it
    // serves as an end.
    const auto within = [this](std::int64_t wall) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(wall, 0, Count(Wall)));
    };
    wallSectors_.assign(static_cast<std::size_t>(Count(Wall)), -1);
    for (std::int32_t sector = 0; sector < Count(Sector); ++sector) {
        const std::int32_t first = within(wallptr[sector]);
        // With 100 walls, wallptr 90 and wallnum 20 give 90 up to 100, and wallptr -5 and wallnum
        // 8 give 0 up to 3. A negative wallnum gives an empty range, as the end is never below
        // first.
        const WallRange walls{first, std::max(first, within(wallptr[sector] + wallnum[sector]))};
        sectorWalls_.push_back(walls);
        for (std::int32_t wall = walls.first; wall < walls.end; ++wall) {
            std::int32_t& owner = wallSectors_[static_cast<std::size_t>(wall)];
            // Where ranges overlap, the wall stays with the lowest-numbered sector, since sectors
            // are visited in ascending order.
            owner = owner < 0 ? sector : owner;
        }
    }
}

const Column& MapFields::ReadColumn(const Field& field) const {
    ReadColumns(field.kind, std::span(&field, 1));
    return *columns_.at(field.place);
}

namespace {

// A field's values in the base records, for a field of whole bytes: read as a number of Value's
// type (the host is little-endian, as the file is), sign or zero extended by that type.
template <typename Value>
void ReadWholeBytes(const KindRecords& records, std::size_t byteOffset,
                    std::vector<std::int64_t>& values) {
    for (std::size_t index = 0; index < values.size(); ++index) {
        Value value{};
        // Copied bytewise because the field may sit at an offset not aligned for Value. The bytes
        // FF FF become -1 as std::int16_t and 65535 as std::uint16_t.
        std::memcpy(&value, records.Slots.at(index).Base.data() + byteOffset, sizeof value);
        values[index] = static_cast<std::int64_t>(value);
    }
}

// Reads a base field that a number type holds exactly; false for any other field.
bool ReadAsNumber(const FieldInfo& field, const KindRecords& records,
                  std::vector<std::int64_t>& values) {
    // On a big-endian host every base field goes through ReadField instead.
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    if (field.bitOffset % 8 != 0) {
        return false;
    }
    const auto byteOffset = static_cast<std::size_t>(field.bitOffset / 8);
    // The sign is folded into the width, so a signed 16-bit field selects -16. Widths without a
    // case, a signed 8-bit field (-8) among them, are left to ReadField.
    switch (field.bitWidth * (field.isSigned ? -1 : 1)) {
        case 8:
            ReadWholeBytes<std::uint8_t>(records, byteOffset, values);
            return true;
        case -16:
            ReadWholeBytes<std::int16_t>(records, byteOffset, values);
            return true;
        case 16:
            ReadWholeBytes<std::uint16_t>(records, byteOffset, values);
            return true;
        case -32:
            ReadWholeBytes<std::int32_t>(records, byteOffset, values);
            return true;
        case 32:
            ReadWholeBytes<std::uint32_t>(records, byteOffset, values);
            return true;
        default:
            return false;
    }
}

}  // namespace

// Extra records are few, so their fields are read only where there is one.
void MapFields::ReadColumns(ObjectKind kind, std::span<const Field> fields) const {
    const KindRecords& records = map_.Records(kind);
    const auto count = static_cast<std::size_t>(Count(kind));
    const auto baseLength = static_cast<std::size_t>(BaseRecordLength(kind));
    for (const Field& field : fields) {
        // Starts as all zeros, which is what a record without an extra record keeps for an extra
        // field.
        std::vector<std::int64_t> values(count, 0);
        if (field.area == RecordArea::Extra) {
            for (const std::int32_t index : withExtra_.at(KindIndex(kind))) {
                const auto at = static_cast<std::size_t>(index);
                values.at(at) = ReadField(*field.info, records.Slots.at(at).Extra);
            }
        } else if (!ReadAsNumber(*field.info, records, values)) {
            for (std::size_t index = 0; index < count; ++index) {
                values[index] = ReadField(
                    *field.info, std::span(records.Slots.at(index).Base).first(baseLength));
            }
        }
        // Replaces whatever column stood at this place, so a column already handed out must not be
        // read again; Values calls ReadColumn only for an empty place.
        columns_.at(field.place).emplace(std::move(values));
    }
}

// A sprite's sectnum is checked against the sectors held, so -1 or a number past the last sector
// gives nothing. A sector index falls through to the final return.
std::optional<std::int32_t> MapFields::SectorOf(ObjectKind kind, std::int64_t index) const {
    if (kind == Wall && Holds(Wall, index)) {
        const std::int32_t sector = SectorOfWall(index);
        return sector >= 0 ? std::optional(sector) : std::nullopt;
    }
    if (kind == Sprite && Holds(Sprite, index)) {
        const std::int64_t sector = Value(Sprites().sectnum, index);
        return Holds(Sector, sector) ? std::optional(static_cast<std::int32_t>(sector))
                                     : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tessary::fields
