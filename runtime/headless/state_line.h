#pragma once

#include <string>

#include "runtime/player.h"

namespace runtime {

// One JSON object on one line: t, frame, label, playing, pop, Strikes, CS, visible, timers.
// The keys that name fields of the root read them through the root's field table and are null
// when the root's class has no such field.
std::string state_line(const Player& player);

// Text as a JSON string literal.
std::string json_quote(const std::string& text);

}  // namespace runtime
