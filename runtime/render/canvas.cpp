/*
 * Paints back to front, so later layers cover earlier ones and a stroke lies over its own fill; a
 * None paint makes no call.
 */
#include "runtime/render/canvas.h"

namespace runtime {

void draw_shape(Canvas& canvas, const ShapeDef& shape) {
  for (const ShapeLayer& layer : shape.layers) {
    if (layer.fill.kind != Paint::Kind::None)
      canvas.fill_path(layer.path, layer.fill,
                       layer.even_odd ? FillRule::EvenOdd : FillRule::Winding);
    if (layer.stroke.kind != Paint::Kind::None)
      canvas.stroke_path(layer.path, layer.stroke, layer.stroke_width);
  }
}

}  // namespace runtime
