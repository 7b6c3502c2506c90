/*
 * Reads a shape character: each layer has one outline, which becomes a list of path commands
 * whichever way it was written, and a fill, a stroke or both. Keys that would have no effect in
 * their combination are errors. Once every layer is parsed, the bounds are computed from the
 * finished paths and stroke widths, so later steps need not know whether an outline began as a
 * path, a rectangle or an ellipse.
 */
#include "runtime/loader/shape_parser.h"

#include <algorithm>
#include <limits>

#include "runtime/core/path_shapes.h"
#include "runtime/loader/path_data.h"

namespace runtime::loading {
namespace {

using Op = PathCommand::Op;

// Takes exactly `n` items, each held only to the coordinate range. Callers read items with a
// tighter rule, such as sizes and radii, a second time.
std::vector<double> numbers(const JsonNode& node, std::size_t n, std::string_view what) {
  node.array(n, n, what);
  std::vector<double> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(node.at(i).coordinate());
  return v;
}

std::vector<PathCommand> parse_rect(const JsonNode& layer) {
  JsonNode rect = layer.at("rect");
  auto v = numbers(rect, 4, "a rectangle [x, y, width, height]");
  // numbers() lets negative values through; reading width and height again as sizes rejects them.
  double w = rect.at(std::size_t{2}).size(), h = rect.at(std::size_t{3}).size();
  double r = 0;
  if (auto radius = layer.find("radius")) r = radius->size();
  return rect_path({v[0], v[1], w, h}, r);
}

std::vector<PathCommand> parse_ellipse(const JsonNode& ellipse) {
  auto v = numbers(ellipse, 4, "an ellipse [cx, cy, rx, ry]");
  return ellipse_path({v[0], v[1]}, ellipse.at(std::size_t{2}).size(),
                      ellipse.at(std::size_t{3}).size());
}

std::vector<GradientStop> parse_stops(const JsonNode& stops) {
  std::size_t n = stops.array(2, SIZE_MAX, "gradient stops");
  std::vector<GradientStop> out;
  double previous = 0;
  for (std::size_t i = 0; i < n; ++i) {
    JsonNode stop = stops.at(i);
    std::size_t parts = stop.array(2, 3, "a stop [offset, colour] or [offset, colour, alpha]");
    // The previous offset is the lower bound, so offsets may repeat but not go back: 0, 0.5, 0.5,
    // 1 passes, while 0.5 followed by 0.2 fails.
    double offset = stop.at(std::size_t{0}).number(previous, 1, "an offset");
    double alpha = parts == 3 ? stop.at(std::size_t{2}).number(0, 1, "an alpha") : 1;
    out.push_back({offset, stop.at(std::size_t{1}).color(alpha)});
    previous = offset;
  }
  return out;
}

Paint parse_paint(const JsonNode& node) {
  // Without this test a plain string such as "#ff0000" would get the message about the three keys,
  // since has() finds no key in a value that is not an object.
  if (!node.value().is_object()) node.expected("a paint (an object)");
  // Each has() adds 0 or 1, so both a missing kind and a mixture of kinds are caught by one
  // comparison.
  int kinds = node.has("color") + node.has("linear") + node.has("radial");
  if (kinds != 1) node.fail("expected a paint with one of \"color\", \"linear\" or \"radial\"");
  Paint paint;
  if (node.has("color")) {
    node.expect_object({"color", "alpha"});
    paint.kind = Paint::Kind::Solid;
    double alpha = node.has("alpha") ? node.at("alpha").number(0, 1, "an alpha") : 1;
    paint.color = node.at("color").color(alpha);
  } else if (node.has("linear")) {
    node.expect_object({"linear", "stops"});
    paint.kind = Paint::Kind::Linear;
    auto v = numbers(node.at("linear"), 4, "a gradient line [x0, y0, x1, y1]");
    paint.from = {v[0], v[1]};
    paint.to = {v[2], v[3]};
    paint.stops = parse_stops(node.at("stops"));
  } else {
    node.expect_object({"radial", "focus", "stops"});
    paint.kind = Paint::Kind::Radial;
    JsonNode radial = node.at("radial");
    auto v = numbers(radial, 3, "a gradient circle [cx, cy, r]");
    paint.centre = {v[0], v[1]};
    // Read again because numbers() accepts zero and negative values, which a radius must not have.
    paint.radius = radial.at(std::size_t{2}).positive(kMaxCoordinate, "a positive radius");
    // Without a `focus` the gradient is centred on its circle.
    paint.focus = node.has("focus") ? node.at("focus").point() : paint.centre;
    paint.stops = parse_stops(node.at("stops"));
  }
  return paint;
}

ShapeLayer parse_layer(const JsonNode& node) {
  node.expect_object({"path", "rect", "radius", "ellipse", "fill", "stroke", "width", "evenOdd"});
  ShapeLayer layer;
  int outlines = node.has("path") + node.has("rect") + node.has("ellipse");
  if (outlines != 1) node.fail("expected one outline: \"path\", \"rect\" or \"ellipse\"");
  // Checked here because only parse_rect() reads the radius; with another outline it would be
  // ignored without a word.
  if (node.has("radius") && !node.has("rect"))
    node.at("radius").fail("expected only with \"rect\"");
  if (node.has("path"))
    layer.path = parse_path_data(node.at("path"));
  else if (node.has("rect"))
    layer.path = parse_rect(node);
  else
    layer.path = parse_ellipse(node.at("ellipse"));

  if (!node.has("fill") && !node.has("stroke"))
    node.fail("expected a \"fill\", a \"stroke\" or both");
  if (auto fill = node.find("fill")) layer.fill = parse_paint(*fill);
  if (auto stroke = node.find("stroke")) {
    layer.stroke = parse_paint(*stroke);
    // at() makes the width compulsory once there is a stroke; zero is accepted.
    layer.stroke_width = node.at("width").number(0, 1000, "a stroke width");
  } else if (auto width = node.find("width")) {
    width->fail("expected only with a \"stroke\"");
  }
  layer.even_odd = node.boolean_or("evenOdd", false);
  return layer;
}

// Control points bound a cubic, so the bounds of every point are bounds of the outline.
Rectangle bounds_of(const std::vector<ShapeLayer>& layers) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double left = inf, top = inf, right = -inf, bottom = -inf;
  for (auto& layer : layers) {
    // Each point is widened by half the stroke width on all sides. A line from (0, 0) to (10, 0)
    // with width 4 gives left -2, top -2, width 14 and height 4.
    double pad = layer.stroke.kind == Paint::Kind::None ? 0 : layer.stroke_width / 2;
    auto add = [&](Point p) {
      left = std::min(left, p.x - pad), right = std::max(right, p.x + pad);
      top = std::min(top, p.y - pad), bottom = std::max(bottom, p.y + pad);
    };
    for (auto& c : layer.path) {
      // A Close command carries no position of its own, and counting its default points could
      // stretch the bounds to a place the outline never reaches.
      if (c.op == Op::Close) continue;
      add(c.to);
      if (c.op == Op::Cubic) add(c.c1), add(c.c2);
    }
  }
  // With no points at all, `left` is still plus infinity and `right` minus infinity; the default
  // rectangle keeps those out of the result.
  if (left > right) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

ShapeDef parse_shape(const JsonNode& character) {
  character.expect_object({"id", "type", "layers"});
  JsonNode layers = character.at("layers");
  std::size_t n = layers.array(0, SIZE_MAX, "a list of layers");
  ShapeDef shape;
  // Layers keep their order in the document, and an empty list is accepted.
  for (std::size_t i = 0; i < n; ++i) shape.layers.push_back(parse_layer(layers.at(i)));
  shape.bounds = bounds_of(shape.layers);
  return shape;
}

}  // namespace runtime::loading
