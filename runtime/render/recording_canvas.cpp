/*
 * Formats canvas calls as text by composing small helpers: numbers build points, rectangles and
 * colours, which in turn build paints, paths and filters. Each call joins these into a line and
 * hands it to one appending step, which indents it by the current nesting depth. Transforms and
 * clips are written down but not applied, so coordinates stay in the caller's own units.
 */
#include "runtime/render/recording_canvas.h"

#include <cmath>
#include <cstdio>

namespace runtime {

namespace {

std::string num(double v) {
  char buf[32];
  // Rounding first lets tiny negatives compare equal to zero: -0.0004 becomes -0 and prints as
  // 0.000, while -0.0006 prints as -0.001.
  double rounded = std::round(v * 1000) / 1000;
  std::snprintf(buf, sizeof buf, "%.3f", rounded == 0 ? 0.0 : rounded);  // never "-0.000"
  return buf;
}

std::string point(Point p) {
  return num(p.x) + "," + num(p.y);
}

std::string rect(const Rectangle& r) {
  return num(r.x) + " " + num(r.y) + " " + num(r.width) + " " + num(r.height);
}

std::string color(const Color& c) {
  return "rgba(" + num(c.r) + " " + num(c.g) + " " + num(c.b) + " " + num(c.alpha) + ")";
}

std::string stops(const std::vector<GradientStop>& stops) {
  std::string s = "[";
  for (const GradientStop& stop : stops) {
    // The opening bracket already counts as one character, so only a longer string means that a
    // stop came before; an empty list gives "[]".
    if (s.size() > 1) s += ' ';
    s += num(stop.offset);
    s += ':';
    s += color(stop.color);
  }
  return s + "]";
}

std::string paint(const Paint& p) {
  switch (p.kind) {
    case Paint::Kind::None:
      return "none";
    case Paint::Kind::Solid:
      return "solid " + color(p.color);
    case Paint::Kind::Linear:
      return "linear " + point(p.from) + " to " + point(p.to) + " " + stops(p.stops);
    case Paint::Kind::Radial:
      return "radial centre " + point(p.centre) + " r " + num(p.radius) + " focus " +
             point(p.focus) + " " + stops(p.stops);
  }
  return "?";
}

std::string path(std::span<const PathCommand> path) {
  std::string s;
  for (const PathCommand& c : path) {
    if (!s.empty()) s += ' ';
    switch (c.op) {
      case PathCommand::Op::Move:
        s += "M " + point(c.to);
        break;
      case PathCommand::Op::Line:
        s += "L " + point(c.to);
        break;
      case PathCommand::Op::Cubic:
        s += "C " + point(c.c1) + " " + point(c.c2) + " " + point(c.to);
        break;
      case PathCommand::Op::Close:
        s += "Z";
        break;
    }
  }
  return s;
}

const char* align_name(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return "left";
    case TextAlign::Center:
      return "center";
    case TextAlign::Right:
      return "right";
  }
  return "?";
}

// The inner and knockout words appear only when set, so a plain outer glow ends at its quality
// number.
std::string glow(const GlowFilter& g) {
  return "glow " + color(g.color) + " blur " + num(g.blur_x) + " " + num(g.blur_y) + " strength " +
         num(g.strength) + " quality " + std::to_string(g.quality) + (g.inner ? " inner" : "") +
         (g.knockout ? " knockout" : "");
}

}  // namespace

std::string RecordingCanvas::text() const {
  std::string s;
  for (const std::string& l : lines_) s += l + "\n";
  return s;
}

void RecordingCanvas::add(std::string line) {
  // Two spaces per level, so a call at depth 2 starts with four. The depth must not be negative
  // here, or the cast would turn it into a huge count.
  lines_.push_back(std::string(2 * static_cast<std::size_t>(depth_), ' ') + std::move(line));
}

void RecordingCanvas::clear(const Color& c) {
  add("clear " + color(c));
}
// Saves and restores leave the depth alone; only filter layers and pictures indent what they hold.
void RecordingCanvas::save() {
  add("save");
}
void RecordingCanvas::restore() {
  add("restore");
}

void RecordingCanvas::concat(const Matrix& m) {
  add("concat " + num(m.a) + " " + num(m.b) + " " + num(m.c) + " " + num(m.d) + " " + num(m.tx) +
      " " + num(m.ty));
}

void RecordingCanvas::clip_rect(const Rectangle& r) {
  add("clip " + rect(r));
}

void RecordingCanvas::fill_path(std::span<const PathCommand> p, const Paint& pt, FillRule rule) {
  add(std::string("fill ") + (rule == FillRule::EvenOdd ? "evenodd " : "winding ") + paint(pt) +
      " : " + path(p));
}

void RecordingCanvas::stroke_path(std::span<const PathCommand> p, const Paint& pt, double width) {
  add("stroke " + num(width) + " " + paint(pt) + " : " + path(p));
}

void RecordingCanvas::draw_text(std::string_view text, const TextFormat& f, const TextBox& box) {
  add("text \"" + std::string(text) + "\" font \"" + f.font + "\" " + num(f.size) + " " +
      color(f.color) + " " + align_name(f.align) + (f.bold ? " bold" : "") +
      (f.italic ? " italic" : "") + " box " + rect(box.bounds) +
      (box.multiline ? " multiline" : "") + (box.word_wrap ? " wrap" : ""));
}

void RecordingCanvas::begin_filters(const Rectangle& bounds, std::span<const Filter> filters) {
  std::string line = "begin_filters " + rect(bounds);
  for (const Filter& f : filters) line += " | " + glow(f);
  // The line is added before the depth rises, so it stands at its caller's level and only the
  // calls that follow are indented.
  add(line);
  ++depth_;
}

void RecordingCanvas::end_filters() {
  // The depth drops first so that this line aligns with its begin_filters; an unmatched call
  // leaves the depth at 0 rather than below it.
  if (depth_ > 0) --depth_;
  add("end_filters");
}

void RecordingCanvas::draw_picture(std::string_view key, const Rectangle& bounds,
                                   const std::function<void(Canvas&)>& draw) {
  add("picture \"" + std::string(key) + "\" " + rect(bounds));
  ++depth_;
  // The callback draws into this same canvas, so its calls follow the picture's line one level
  // deeper, and nested pictures go deeper still.
  draw(*this);
  --depth_;
}

}  // namespace runtime
