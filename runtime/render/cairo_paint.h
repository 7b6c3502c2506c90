#pragma once

// Shapes' paths and paints in Cairo's terms.

#include <span>

#include "runtime/core/document.h"

typedef struct _cairo cairo_t;

namespace runtime {

// Replaces the context's path with `path` (in user space).
void set_path(cairo_t* cr, std::span<const PathCommand> path);

// Sets the context's source to `paint` (gradients in user space, padded beyond their ends).
// False for Paint::Kind::None, which leaves the source alone.
bool set_source(cairo_t* cr, const Paint& paint);

}  // namespace runtime
