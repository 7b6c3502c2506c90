#pragma once

// Paths and pixel reading for the drawing tests.

#include <cstdint>
#include <vector>

#include "runtime/document.h"
#include "runtime/render/glow.h"

namespace render_test {

using runtime::PathCommand;
using runtime::Point;

inline std::vector<PathCommand> rect_path(double x, double y, double w, double h) {
  using Op = PathCommand::Op;
  return {{Op::Move, {}, {}, {x, y}},
          {Op::Line, {}, {}, {x + w, y}},
          {Op::Line, {}, {}, {x + w, y + h}},
          {Op::Line, {}, {}, {x, y + h}},
          {Op::Close, {}, {}, {}}};
}

inline std::vector<PathCommand> circle_path(Point c, double r) {
  const double k = 0.5522847498 * r;
  using Op = PathCommand::Op;
  return {
      {Op::Move, {}, {}, {c.x + r, c.y}},
      {Op::Cubic, {c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r}},
      {Op::Cubic, {c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y}},
      {Op::Cubic, {c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r}},
      {Op::Cubic, {c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y}},
      {Op::Close, {}, {}, {}},
  };
}

inline runtime::Paint solid(double r, double g, double b, double a = 1) {
  runtime::Paint p;
  p.kind = runtime::Paint::Kind::Solid;
  p.color = {r, g, b, a};
  return p;
}

// A pixel's premultiplied channels, 0..255.
struct Rgba {
  int r, g, b, a;
};

inline Rgba pixel(const runtime::PixelView& v, int x, int y) {
  std::uint32_t p = v.row(y)[x];
  return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
          static_cast<int>(p & 255), static_cast<int>(p >> 24)};
}

}  // namespace render_test
