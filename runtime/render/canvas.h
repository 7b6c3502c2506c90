#pragma once

// The narrow surface that the display list is drawn through. One implementation draws pixels
// with Cairo, another records the calls as text for tests.

#include <functional>
#include <span>
#include <string_view>

#include "runtime/base/geometry.h"
#include "runtime/core/document.h"

namespace runtime {

enum class FillRule { Winding, EvenOdd };

// Where and how a classic text field sets its text: inside `bounds` (its own coordinates) with a
// 2 px gutter on every side, clipped to `bounds`.
struct TextBox {
  Rectangle bounds;
  bool multiline = false;
  bool word_wrap = false;  // wraps at the box's width less the gutters
  bool operator==(const TextBox&) const = default;
};

inline TextBox text_box(const TextFieldDef& def) {
  return {def.bounds, def.multiline, def.word_wrap};
}

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Fills the whole output with one colour, whatever the transform and clip.
  virtual void clear(const Color& color) = 0;

  // Transform and clip, saved and restored together.
  virtual void save() = 0;
  virtual void restore() = 0;
  // Applies `m` to everything drawn after it (before the transform already in place).
  virtual void concat(const Matrix& m) = 0;
  virtual void clip_rect(const Rectangle& r) = 0;

  virtual void fill_path(std::span<const PathCommand> path, const Paint& paint, FillRule rule) = 0;
  // Round joins and caps; a width of 0 draws a hairline one output pixel wide.
  virtual void stroke_path(std::span<const PathCommand> path, const Paint& paint, double width) = 0;

  virtual void draw_text(std::string_view text, const TextFormat& format, const TextBox& box) = 0;

  // What is drawn between begin_filters and end_filters goes to an offscreen layer; at the end
  // the filters are applied to it in order and the result is drawn. `bounds` holds everything
  // drawn in between, in current coordinates; the glows may reach beyond it. Blur sizes are in
  // stage pixels, unaffected by the transform. Layers nest.
  virtual void begin_filters(const Rectangle& bounds, std::span<const Filter> filters) = 0;
  virtual void end_filters() = 0;

  // Draws what `draw` draws (all of it inside `bounds`, in current coordinates). A canvas may
  // keep the result under `key` and draw that instead of calling `draw` again: the picture
  // behind a key must never change.
  virtual void draw_picture(std::string_view key, const Rectangle& bounds,
                            const std::function<void(Canvas&)>& draw) = 0;
};

// Paints a shape's layers in order: each fill, then its stroke.
void draw_shape(Canvas& canvas, const ShapeDef& shape);

}  // namespace runtime
