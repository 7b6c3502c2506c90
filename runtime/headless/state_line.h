#pragma once

#include <string>
#include <vector>

#include "runtime/core/player.h"

namespace runtime {

// A field of the root that the state line shows, under the name that the root's field table
// gives it.
struct StateField {
  enum class Kind {
    Number,  // a number field: its value, null when it is not finite
    Text,    // a text field: its text while the field is on the display list, else null
  };
  std::string name;
  Kind kind;
};

// One JSON object on one line: t, frame, label, playing, each of `fields` in order, visible,
// timers. A field that the root's class lacks, or has of another kind, is null.
std::string state_line(const Player& player, const std::vector<StateField>& fields);

}  // namespace runtime
