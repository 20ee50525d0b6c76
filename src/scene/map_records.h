#pragma once

#include <functional>
#include <optional>

#include "fields/map_fields.h"
#include "scene/scene.h"

// The drawing of one map's records, which a map's picture and a changes picture share.
namespace tessary::scene {

// The role a record is drawn in, given the role its geometry gives it (one-sided or portal
// wall, sector, sprite) and, for a portal's line, the partner it draws too; nothing leaves the
// record out, uncounted.
using RoleChoice =
    std::function<std::optional<Role>(const RecordRef& record, const RecordRef& partner, Role own)>;

// Appends the primitives of map's records on side to scene, in the roles choose gives, and
// counts the records chosen whose geometry cannot be drawn as skipped. Reads nothing outside
// the map whatever its records hold.
void AddMapRecords(Scene& scene, const fields::MapFields& map, MapSide side,
                   const RoleChoice& choose);

// Puts each kind's primitives in painting order and indexes the scene.
void FinishScene(Scene& scene);

}  // namespace tessary::scene
