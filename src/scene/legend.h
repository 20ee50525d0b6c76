#pragma once

#include <string>
#include <vector>

#include "scene/scene.h"
#include "scene/scene_style.h"

// What a picture's legend says, the same in the SVG and in both windows' map views: a swatch
// and a name for each role the scene shows, and the records it could not draw. The colours and
// names of the roles are the style table's (scene_style.h).
namespace tessary::scene {

// The colour of the legend's text: a one-sided wall's, which reads well on the background.
[[nodiscard]] Colour LegendTextColour();

// The roles the scene shows, in the style table's order.
[[nodiscard]] std::vector<Role> LegendRoles(const Scene& scene);

// How many records of side's map were not drawn, by kind: "not drawn 1 sector, 2 walls", in a
// changes picture "not drawn (A) 1 wall"; empty when every one was drawn.
[[nodiscard]] std::string NotDrawnCounts(const Scene& scene, MapSide side);

// The records of side's map that were not drawn, by name, the first ten of them: "not drawn:
// wall 5, sector 2" (in a changes picture "wall B 5"), "... and 12 more" past them; empty when
// every one was drawn.
[[nodiscard]] std::string NotDrawnNames(const Scene& scene, MapSide side);

// The names of the records not drawn of every side, as a window's status line adds them:
// "not drawn: wall A 3; not drawn: sector B 2"; empty when every one was drawn.
[[nodiscard]] std::string NotDrawnNote(const Scene& scene);

}  // namespace tessary::scene
