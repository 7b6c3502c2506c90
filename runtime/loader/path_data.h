#pragma once

#include <vector>

#include "runtime/core/document.h"
#include "runtime/loader/json_node.h"

namespace runtime::loading {

// Reads path data: absolute M, L, H, V, C, Q and Z, numbers separated by spaces or commas, a
// command's numbers repeated for more segments of the same kind. Quadratic segments become
// cubic ones.
std::vector<PathCommand> parse_path_data(const JsonNode& path);

}  // namespace runtime::loading
