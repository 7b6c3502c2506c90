#pragma once

// Paths, pixel reading and fonts for the drawing tests.

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/core/document.h"
#include "runtime/core/path_shapes.h"
#include "runtime/render/fonts.h"
#include "runtime/render/glow.h"

namespace render_test {

using runtime::PathCommand;
using runtime::Point;

inline std::vector<PathCommand> rect_path(double x, double y, double w, double h) {
  return runtime::rect_path({x, y, w, h});
}

inline std::vector<PathCommand> circle_path(Point c, double r) {
  return runtime::ellipse_path(c, r, r);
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

inline const std::string kRoboto =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";
inline const std::string kCherry = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf";
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Two families with faces of their own and a fallback, so that the tests can tell the three apart.
inline runtime::FontTable font_table() {
  return {{{"Arial Black", kRoboto}, {"Baby Kruffy", kCherry}}, kDejaVu};
}

// The fonts of font_table(), made once: Pango's caches may hold them until the process ends.
inline const runtime::Fonts& fonts() {
  static const runtime::Fonts* fonts = new runtime::Fonts(font_table(), std::cerr);
  return *fonts;
}

}  // namespace render_test
