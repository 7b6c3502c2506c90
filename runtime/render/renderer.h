#pragma once

// Draws a player's stage through a canvas: the background colour around and behind the stage,
// then the display list, clipped to the stage.

#include "runtime/core/player.h"
#include "runtime/render/canvas.h"

namespace runtime {

class CairoCanvas;

// Draws the display list below `object` (its own transform included). The canvas's transform
// maps the object's parent's coordinates to output pixels.
void draw_display_object(Canvas& canvas, const DisplayObject& object);

// Fills the whole output with the background colour, then draws the stage, clipped to it, through
// the canvas's current transform, which maps stage coordinates to the output.
void draw_stage(Canvas& canvas, const Player& player);

// Draws the stage at a whole scale into a canvas of its own size and writes it as PNG.
bool write_stage_png(const Player& player, int scale, const std::string& path,
                     std::string* error = nullptr);

}  // namespace runtime
