#pragma once

#include "runtime/class_registry.h"

namespace Plosko_fla {

// Makes the game's classes known to the runtime by their qualified names.
void register_classes(runtime::ClassRegistry& registry);

}  // namespace Plosko_fla
