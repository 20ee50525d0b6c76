#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "scene/scene.h"

namespace tessary::scene {

// Writes scene as an SVG 1.1 document: a viewBox in map units, each role's look from the style
// table, one <title> per drawn record (a browser shows "wall 312" on hover), and a legend
// headed by the caption's lines (file names, escaped as XML text needs). The document's own
// <title> is title, or the caption's first line when title is empty. The same scene gives the
// same bytes on every platform.
void WriteSvg(std::ostream& out, const Scene& scene, std::span<const std::string> caption,
              std::string_view title = {});

}  // namespace tessary::scene
