#pragma once

#include "runtime/render/fonts.h"

namespace Plosko_fla {

// The files that draw the document's font families; install it with
// runtime::Fonts::set_shared_table() before anything is drawn.
runtime::FontTable font_files();

}  // namespace Plosko_fla
