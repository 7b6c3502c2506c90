#pragma once

#include <vector>

#include "runtime/headless/state_line.h"

namespace Plosko_fla {

// What a headless run's state line shows of the main timeline: the targets popped, the strikes
// left and the count field.
inline const std::vector<runtime::StateField>& state_fields() {
  static const std::vector<runtime::StateField> fields = {
      {"pop", runtime::StateField::Kind::Number},
      {"Strikes", runtime::StateField::Kind::Number},
      {"CS", runtime::StateField::Kind::Text},
  };
  return fields;
}

}  // namespace Plosko_fla
