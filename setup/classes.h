#pragma once

#include "runtime/core/class_registry.h"

namespace Plosko_fla {

// Makes the game's classes known to the runtime by their qualified names.
void register_classes(runtime::ClassRegistry& registry);

// A registry holding the game's classes and nothing else, made on first use.
const runtime::ClassRegistry& game_classes();

}  // namespace Plosko_fla
