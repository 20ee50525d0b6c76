/*
 * Reads a decoded map field by field and keeps wall ranges taken from the file within the walls
 * the store holds. The constructor runs WallsOf over the sectors once to fill wallSectors_, which
 * SectorOfWall then only looks up, so later changes to the store do not show there. Value goes
 * through Area to reach the bytes of a record.
 */
#include "check/checked_map.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "check/record_fields.h"
#include "store/record_view.h"

namespace tessary::check {

Field FieldOf(ObjectKind kind, RecordArea area, std::string_view name) {
    const fields::FieldInfo* info = fields::FindField(kind, area, name);
    if (info == nullptr) {
        throw std::logic_error("the catalogue has no " + std::string(KindName(kind)) + " field " +
                               std::string(name));
    }
    return {kind, area, info};
}

CheckedMap::CheckedMap(const DecodeResult& decoded, const PanelStore& store)
    : decoded_(decoded), store_(store), wallSectors_(static_cast<std::size_t>(Count(Wall)), -1) {
    for (std::int32_t sector = 0; sector < Count(Sector); ++sector) {
        const WallRange walls = WallsOf(sector);
        for (std::int32_t wall = walls.first; wall < walls.end; ++wall) {
            std::int32_t& owner = wallSectors_[static_cast<std::size_t>(wall)];
            // The first claimant stays: if sectors 2 and 5 both include wall 10, its owner remains
            // 2.
            owner = owner < 0 ? sector : owner;
        }
    }
}

// The sum is made in 64 bits before clamping. With 100 walls, wallptr 90 and wallnum 20 give 90 to
// 100. A negative wallnum gives an empty range, because end is raised to first.
CheckedMap::WallRange CheckedMap::WallsOf(std::int32_t sector) const {
    const std::int64_t first = Value(Sectors().wallptr, sector);
    const std::int64_t end = first + Value(Sectors().wallnum, sector);
    const auto within = [this](std::int64_t wall) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(wall, 0, Count(Wall)));
    };
    return {within(first), std::max(within(first), within(end))};
}

std::int32_t CheckedMap::Count(ObjectKind kind) const {
    return StoredRecordCount(store_.Table(kind));
}

bool CheckedMap::HasExtra(ObjectKind kind, std::int32_t index) const {
    const RecordSlot& slot = store_.Table(kind).Slots.at(static_cast<std::size_t>(index));
    return ExtraRecordFollows(Header().ExtraLength(kind),
                              ExtraIndexOf(slot, BaseRecordLength(kind)));
}

std::span<const std::uint8_t> CheckedMap::Area(const Field& field, std::int32_t index) const {
    const RecordSlot& slot = store_.Table(field.kind).Slots.at(static_cast<std::size_t>(index));
    if (field.area == RecordArea::Base) {
        return std::span(slot.Base).first(static_cast<std::size_t>(BaseRecordLength(field.kind)));
    }
    return slot.Extra;
}

std::int64_t CheckedMap::Value(const Field& field, std::int32_t index) const {
    return fields::ReadField(*field.info, Area(field, index));
}

}  // namespace tessary::check
