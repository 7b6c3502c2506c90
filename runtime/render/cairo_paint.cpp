/*
 * Replays path commands and paints into a Cairo context without drawing anything: a caller sets
 * the source and the path, then fills or strokes. Solid colours go in directly, gradients as a
 * pattern handed over to the context.
 */
#include "runtime/render/cairo_paint.h"

#include <cairo.h>

namespace runtime {

void set_path(cairo_t* cr, std::span<const PathCommand> path) {
  // Cairo keeps a path until it is consumed or replaced, so leftovers would join this one.
  cairo_new_path(cr);
  for (const PathCommand& c : path) {
    switch (c.op) {
      case PathCommand::Op::Move:
        cairo_move_to(cr, c.to.x, c.to.y);
        break;
      case PathCommand::Op::Line:
        cairo_line_to(cr, c.to.x, c.to.y);
        break;
      case PathCommand::Op::Cubic:
        cairo_curve_to(cr, c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.to.x, c.to.y);
        break;
      case PathCommand::Op::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

bool set_source(cairo_t* cr, const Paint& paint) {
  cairo_pattern_t* pattern = nullptr;
  switch (paint.kind) {
    case Paint::Kind::None:
      return false;
    case Paint::Kind::Solid:
      cairo_set_source_rgba(cr, paint.color.r, paint.color.g, paint.color.b, paint.color.alpha);
      return true;
    case Paint::Kind::Linear:
      pattern = cairo_pattern_create_linear(paint.from.x, paint.from.y, paint.to.x, paint.to.y);
      break;
    case Paint::Kind::Radial:
      // The first stop sits on the focal point, the last on the circle.
      pattern = cairo_pattern_create_radial(paint.focus.x, paint.focus.y, 0, paint.centre.x,
                                            paint.centre.y, paint.radius);
      break;
  }
  for (const GradientStop& s : paint.stops)
    cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b,
                                      s.color.alpha);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // The pattern is tied to the transform in place now; later changes to the matrix do not move it.
  cairo_set_source(cr, pattern);
  // The context holds a reference of its own.
  cairo_pattern_destroy(pattern);
  return true;
}

}  // namespace runtime
