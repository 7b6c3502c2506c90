#pragma once

#include "runtime/core/document.h"
#include "runtime/loader/json_node.h"

namespace runtime::loading {

// A shape character: its layers, their outlines as paths, and its bounds.
ShapeDef parse_shape(const JsonNode& character);

}  // namespace runtime::loading
