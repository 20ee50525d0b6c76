#pragma once

#include "diff/matched_diff.h"
#include "map/map.h"
#include "scene/scene.h"

namespace tessary::scene {

// The picture of one decoded map: each sector filled, each wall a line (a portal's two walls one
// red line), each sprite a mark, every record on side Only.
[[nodiscard]] Scene BuildMapScene(const Map& map);

// The picture of what changed from map A to map B, from their matched diff: B's records
// unchanged, changed or inserted, and A's records deleted; a record that only moved is
// unchanged. A portal's line shows the stronger change of its two walls.
[[nodiscard]] Scene BuildChangeScene(const Map& a, const Map& b, const diff::MatchedMapDiff& diff);

}  // namespace tessary::scene
