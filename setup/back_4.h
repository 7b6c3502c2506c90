#pragma once

#include "setup/generated/back_4_base.h"

namespace Plosko_fla {

// The Back button symbol: a plain button that gives itself its label when it is placed.
class back_4 : public back_4_base {
 public:
  back_4();
};

}  // namespace Plosko_fla
