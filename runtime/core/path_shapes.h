#pragma once

// Outlines of the primitive shapes, as paths of lines and cubic arcs.

#include <vector>

#include "runtime/core/document.h"

namespace runtime {

// A rectangle, with its corners rounded by `radius` (at most half the shorter side).
std::vector<PathCommand> rect_path(const Rectangle& r, double radius = 0);
std::vector<PathCommand> ellipse_path(Point centre, double rx, double ry);

}  // namespace runtime
