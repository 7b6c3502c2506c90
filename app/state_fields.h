#pragma once

#include <vector>

#include "runtime/headless/state_line.h"

namespace plosko {

// What a headless run's state line shows of the game's main timeline: the targets popped, the
// strikes left and the count field.
inline const std::vector<runtime::StateField>& state_fields() {
  static const std::vector<runtime::StateField> fields = {
      {"pop", runtime::StateField::Kind::Number},
      {"Strikes", runtime::StateField::Kind::Number},
      {"CS", runtime::StateField::Kind::Text},
  };
  return fields;
}

}  // namespace plosko
