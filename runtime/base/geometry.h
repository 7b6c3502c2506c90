/*
 * Value types for two-dimensional layout and hit testing, all in doubles and without shared state.
 * A Matrix maps points, and maps a rectangle to the upright box around its four mapped corners. An
 * empty rectangle counts as covering nothing, both when boxes are joined and when one is
 * transformed.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace runtime {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// Axis-aligned rectangle of numbers, as the game constructs it: x, y, width, height.
struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rectangle() = default;
  Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
  // belongs to one of them.
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  // An empty side is skipped whatever its position, so a union can be built up from a default
  // Rectangle without pulling in the origin.
  Rectangle united(const Rectangle& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool operator==(const Rectangle&) const = default;
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // The transform that applies `inner` first, then this one.
  Matrix operator*(const Matrix& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }

  bool invertible() const { return a * d - b * c != 0; }
  Matrix inverted() const {
    double det = a * d - b * c;
    // A singular matrix gives the identity, which looks like a real result; ask invertible() first
    // where the difference matters.
    if (det == 0) return {};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }

  Rectangle apply(const Rectangle& r) const {
    if (r.empty()) return {};
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                  apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    // Turning or skewing can put any corner outermost. A quarter turn (a=0, b=1, c=-1, d=0) takes
    // 0, 0, 10, 20 to -20, 0, 20, 10.
    for (auto& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }

  bool operator==(const Matrix&) const = default;
};

// Positions that the document gives lie on the twip grid, 1/20 of a pixel.
inline double to_twip_grid(double pixels) {
  // Halves round away from zero: 1.03 gives 20.6, then 21, then 1.05.
  return std::round(pixels * 20.0) / 20.0;
}

}  // namespace runtime
