#pragma once

#include "runtime/core/document.h"
#include "runtime/loader/json_node.h"
#include "runtime/loader/load_context.h"

namespace runtime::loading {

// The definition of one character whose id and type the first pass has read.
Character parse_character(const JsonNode& node, CharacterId id, CharacterType type,
                          LoadContext& context);

// The class bound to `id` when it declares fields, or null.
const ClassInfo* fields_owner(const LoadContext& context, CharacterId id);

}  // namespace runtime::loading
