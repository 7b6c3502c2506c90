#pragma once

#include "runtime/services/font.h"

namespace Plosko_fla {

// The classes that the document binds its two embedded fonts to: "Arial Black" and
// "Baby Kruffy".
class Font_20 : public runtime::Font {};
class Font_21 : public runtime::Font {};

}  // namespace Plosko_fla
