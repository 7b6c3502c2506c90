#pragma once

#include <vector>

#include "runtime/core/document.h"

namespace runtime {

// Whether a point lies inside a filled path (curves flattened), by the non-zero or even-odd rule.
bool path_contains(const std::vector<PathCommand>& path, bool even_odd, Point p);

}  // namespace runtime
