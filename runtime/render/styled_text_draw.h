#pragma once

#include "runtime/core/display.h"
#include "runtime/render/canvas.h"

namespace runtime {

// Draws a styled text field's runs in its own coordinates, with the fonts of Fonts::shared()
// and the embedded fonts registered with the field's player.
void draw_styled_text(Canvas& canvas, const TLFTextField& field);

}  // namespace runtime
