#pragma once

#include <string>

#include "runtime/loader/load_context.h"

namespace runtime::loading {

// The rules that need every placement of every timeline: no sprite or button contains itself,
// and no class-bound character stands on a frame of the main timeline before its binding.
void check_containment(const LoadContext& context, const std::string& file);

}  // namespace runtime::loading
