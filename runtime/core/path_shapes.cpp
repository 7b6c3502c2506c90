/*
 * Builds closed outlines that begin with a Move and end with a Close. Rectangles and ellipses run
 * in the same direction, from +x towards +y, so their windings have the same sign.
 */
#include "runtime/core/path_shapes.h"

#include <algorithm>

namespace runtime {
namespace {

using Op = PathCommand::Op;

// The distance of a cubic's control points from a corner that makes it a quarter circle.
constexpr double kQuarterArc = 0.5522847498307936;

}  // namespace

std::vector<PathCommand> rect_path(const Rectangle& rect, double radius) {
  double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  // Limits the radius so that two corners cannot overlap: a 100 by 20 rectangle asked for 30 gets
  // 10. An empty rectangle ends up with r at 0 and takes the plain branch.
  double r = std::min({radius, w / 2, h / 2});
  if (r <= 0)
    return {{Op::Move, {}, {}, {x, y}},
            {Op::Line, {}, {}, {x + w, y}},
            {Op::Line, {}, {}, {x + w, y + h}},
            {Op::Line, {}, {}, {x, y + h}},
            {Op::Close, {}, {}, {}}};
  // Here k is measured from the corner: with r = 10 it is about 4.48, which puts the control point
  // about 5.52 from the arc's end.
  double k = r * (1 - kQuarterArc), R = x + w, B = y + h;
  return {{Op::Move, {}, {}, {x + r, y}},
          {Op::Line, {}, {}, {R - r, y}},
          {Op::Cubic, {R - k, y}, {R, y + k}, {R, y + r}},
          {Op::Line, {}, {}, {R, B - r}},
          {Op::Cubic, {R, B - k}, {R - k, B}, {R - r, B}},
          {Op::Line, {}, {}, {x + r, B}},
          {Op::Cubic, {x + k, B}, {x, B - k}, {x, B - r}},
          {Op::Line, {}, {}, {x, y + r}},
          {Op::Cubic, {x, y + k}, {x + k, y}, {x + r, y}},
          {Op::Close, {}, {}, {}}};
}

std::vector<PathCommand> ellipse_path(Point c, double rx, double ry) {
  // These are measured from the arc's ends along the tangents, one for each axis.
  double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
  return {{Op::Move, {}, {}, {c.x + rx, c.y}},
          {Op::Cubic, {c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry}},
          {Op::Cubic, {c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y}},
          {Op::Cubic, {c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry}},
          {Op::Cubic, {c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y}},
          {Op::Close, {}, {}, {}}};
}

}  // namespace runtime
