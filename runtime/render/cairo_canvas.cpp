/*
 * Draws through a stack of Cairo targets: the output at the bottom and, above it, open filter
 * layers or a picture being made, with drawing calls going to the top one. Closing a layer pops
 * it, runs its glows over its pixels and paints it onto the target beneath on whole pixels. A
 * `hidden` flag turns drawing off where a transform has no inverse or a layer cannot show, while
 * save/restore and begin/end still pair up. begin_frame() drops open layers and starts with a
 * fresh context; layouts, glows and pictures outlive it.
 */
#include "runtime/render/cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "runtime/render/cairo_paint.h"
#include "runtime/render/fonts.h"
#include "runtime/render/text.h"

namespace runtime {

namespace {

// Layers and pictures larger than this on a side are not made.
constexpr int kMaxSide = 8192;

// Something drawn into: the output, a filter layer or a picture being made.
struct Target {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool owned = true;   // false: the output's surface, or a stand-in for a layer that shows nothing
  int x0 = 0, y0 = 0;  // where a layer's pixel (0,0) lands on the target beneath it
  std::vector<Filter> filters;
  int saves = 0;
  bool hidden_before = false;
};

// The map in Impl owns the surface. sx and sy are the scale it was drawn at, and draw_picture()
// draws it anew when they no longer match.
struct Picture {
  cairo_surface_t* surface = nullptr;
  double sx = 0, sy = 0;
  int x0 = 0, y0 = 0;  // the output pixel of the picture's (0,0), relative to its origin
};

// With std::equal_to<> this lets the map be searched by string_view, so a hit builds no
// std::string.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

bool usable(const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    if (!std::isfinite(v)) return false;
  // A zero determinant has no inverse, and Cairo puts a context given such a matrix into an error
  // state that stops its drawing for good.
  return m.a * m.d - m.b * m.c != 0;
}

struct Box {
  double x0, y0, x1, y1;
};

// The box of output pixels that holds `r` under the context's transform.
Box device_box(cairo_t* cr, const Rectangle& r) {
  double xs[4] = {r.x, r.right(), r.x, r.right()}, ys[4] = {r.y, r.y, r.bottom(), r.bottom()};
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    b = {std::min(b.x0, xs[i]), std::min(b.y0, ys[i]), std::max(b.x1, xs[i]),
         std::max(b.y1, ys[i])};
  }
  return b;
}

bool transparent(const PixelView& view) {
  for (int y = 0; y < view.height; ++y) {
    const std::uint32_t* row = view.row(y);
    for (int x = 0; x < view.width; ++x)
      if (row[x] >> 24) return false;
  }
  return true;
}

bool close(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a));
}

}  // namespace

struct CairoCanvas::Impl {
  explicit Impl(const Fonts* fonts) : texts(fonts ? *fonts : Fonts::shared()) {}
  ~Impl() {
    unwind();
    release(stack.front());
    for (auto& [key, picture] : pictures) cairo_surface_destroy(picture.surface);
  }

  // Takes over the caller's reference to `surface`. The scale is kept, but the offset falls back
  // to zero until the next begin_frame().
  void set_output(cairo_surface_t* surface) {
    unwind();
    if (!stack.empty()) release(stack.front());
    Target out;
    out.surface = surface;
    out.cr = cairo_create(surface);
    stack.assign(1, out);
    begin_frame(scale, {});
  }

  static void release(Target& t) {
    if (!t.owned) return;
    cairo_destroy(t.cr);
    cairo_surface_destroy(t.surface);
  }

  void unwind() {
    while (stack.size() > 1) {
      release(stack.back());
      stack.pop_back();
    }
  }

  void begin_frame(double s, Point offset) {
    unwind();
    Target& out = stack.front();
    // A new context drops the transform, clip and unmatched saves of the last frame in one go; the
    // surface and its pixels stay.
    cairo_destroy(out.cr);
    out.cr = cairo_create(out.surface);
    out.saves = 0;
    scale = s;
    // A zero, negative or non-finite scale hides the whole frame rather than reaching Cairo.
    hidden = !(std::isfinite(s) && s > 0);
    saved_hidden.clear();
    if (!hidden) {
      cairo_translate(out.cr, offset.x, offset.y);
      cairo_scale(out.cr, s, s);
    }
  }

  cairo_t* cr() { return stack.back().cr; }

  int target_width() const { return cairo_image_surface_get_width(stack.back().surface); }
  int target_height() const { return cairo_image_surface_get_height(stack.back().surface); }

  void push(cairo_surface_t* surface, const cairo_matrix_t& m, int x0, int y0,
            std::span<const Filter> filters) {
    Target t;
    t.surface = surface;
    t.cr = cairo_create(surface);
    t.x0 = x0, t.y0 = y0;
    t.filters.assign(filters.begin(), filters.end());
    t.hidden_before = hidden;
    // The clip beneath is not carried over; it takes effect when paint_at() draws the finished
    // surface.
    cairo_set_matrix(t.cr, &m);
    stack.push_back(std::move(t));
  }

  // A layer that shows nothing, so that begin and end still pair up.
  void push_hidden() {
    // Shares the context beneath without owning it. With saves at 0, a restore() inside cannot
    // undo a save() made outside.
    Target t = stack.back();
    t.owned = false;
    t.filters.clear();
    t.saves = 0;
    t.hidden_before = hidden;
    stack.push_back(std::move(t));
    hidden = true;
  }

  void end_layer() {
    if (stack.size() < 2) return;
    Target layer = std::move(stack.back());
    // Popped first, so that cr() in paint_at() means the target beneath.
    stack.pop_back();
    hidden = layer.hidden_before;
    if (!layer.owned) return;
    // Cairo must finish pending drawing before its pixels are touched directly, and be told
    // through mark_dirty afterwards.
    cairo_surface_flush(layer.surface);
    PixelView view{cairo_image_surface_get_data(layer.surface),
                   cairo_image_surface_get_width(layer.surface),
                   cairo_image_surface_get_height(layer.surface),
                   cairo_image_surface_get_stride(layer.surface)};
    // Every glow of nothing is nothing, so a layer left empty (a text field without text) costs
    // no blur and no compositing.
    if (!transparent(view)) {
      for (const Filter& f : layer.filters) apply_glow(view, f, scale, &glows);
      cairo_surface_mark_dirty(layer.surface);
      paint_at(layer.surface, layer.x0, layer.y0);
    }
    release(layer);
  }

  // Draws an image on whole output pixels of the current target.
  void paint_at(cairo_surface_t* surface, int x, int y) {
    cairo_t* c = cr();
    cairo_save(c);
    // The identity matrix makes x and y pixels, so the source is copied one to one without
    // resampling; the clip still holds.
    cairo_identity_matrix(c);
    cairo_set_source_surface(c, surface, x, y);
    cairo_rectangle(c, x, y, cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface));
    cairo_fill(c);
    cairo_restore(c);
  }

  std::vector<Target> stack;  // the output first
  double scale = 1;
  bool hidden = false;  // under a transform that squashes everything to nothing
  std::vector<bool> saved_hidden;
  TextLayouts texts;
  GlowCache glows;
  std::unordered_map<std::string, Picture, StringHash, std::equal_to<>> pictures;
};

namespace {

// Sizes are forced into 1..kMaxSide, so 0 gives a 1-pixel side. Layers and pictures are checked
// against kMaxSide before they get here, so only an output is ever cut down.
cairo_surface_t* new_image(int width, int height) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::clamp(width, 1, kMaxSide),
                                    std::clamp(height, 1, kMaxSide));
}

}  // namespace

CairoCanvas::CairoCanvas(int width, int height, const Fonts* fonts)
    : impl_(std::make_unique<Impl>(fonts)) {
  resize(width, height);
}

CairoCanvas::CairoCanvas(unsigned char* pixels, int width, int height, int stride,
                         const Fonts* fonts)
    : impl_(std::make_unique<Impl>(fonts)) {
  retarget(pixels, width, height, stride);
}

CairoCanvas::~CairoCanvas() = default;

void CairoCanvas::resize(int width, int height) {
  impl_->set_output(new_image(width, height));
}

void CairoCanvas::retarget(unsigned char* pixels, int width, int height, int stride) {
  impl_->set_output(
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
}

void CairoCanvas::begin_frame(double scale, Point offset) {
  impl_->begin_frame(scale, offset);
}

double CairoCanvas::scale() const {
  return impl_->scale;
}

PixelView CairoCanvas::pixels() const {
  // The bottom of the stack, so layers still open are not in it.
  cairo_surface_t* s = impl_->stack.front().surface;
  cairo_surface_flush(s);
  return {cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
          cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s)};
}

bool CairoCanvas::write_png(const std::string& path, std::string* error) const {
  cairo_status_t status = cairo_surface_write_to_png(impl_->stack.front().surface, path.c_str());
  if (status == CAIRO_STATUS_SUCCESS) return true;
  if (error) *error = path + ": cannot write PNG: " + cairo_status_to_string(status);
  return false;
}

void CairoCanvas::clear(const Color& c) {
  cairo_t* cr = impl_->cr();
  cairo_save(cr);
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.alpha);
  cairo_paint(cr);
  cairo_restore(cr);
}

void CairoCanvas::save() {
  // Done even while hidden, so that each restore() still meets its save().
  cairo_save(impl_->cr());
  ++impl_->stack.back().saves;
  impl_->saved_hidden.push_back(impl_->hidden);
}

void CairoCanvas::restore() {
  Target& t = impl_->stack.back();
  if (t.saves == 0 || impl_->saved_hidden.empty()) return;
  cairo_restore(t.cr);
  --t.saves;
  impl_->hidden = impl_->saved_hidden.back();
  impl_->saved_hidden.pop_back();
}

void CairoCanvas::concat(const Matrix& m) {
  if (impl_->hidden) return;
  if (!usable(m)) {
    // Stays set until the matching restore(), the end of the layer or a new frame; later concat()
    // calls are skipped meanwhile.
    impl_->hidden = true;
    return;
  }
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_transform(impl_->cr(), &cm);
}

void CairoCanvas::clip_rect(const Rectangle& r) {
  if (impl_->hidden) return;
  cairo_t* cr = impl_->cr();
  cairo_new_path(cr);
  // A negative size would still cover an area on the other side of the corner; as 0 it clips
  // everything away.
  cairo_rectangle(cr, r.x, r.y, std::max(r.width, 0.0), std::max(r.height, 0.0));
  cairo_clip(cr);
}

void CairoCanvas::fill_path(std::span<const PathCommand> path, const Paint& paint, FillRule rule) {
  if (impl_->hidden || path.empty()) return;
  cairo_t* cr = impl_->cr();
  if (!set_source(cr, paint)) return;
  set_path(cr, path);
  cairo_set_fill_rule(
      cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

void CairoCanvas::stroke_path(std::span<const PathCommand> path, const Paint& paint, double width) {
  if (impl_->hidden || path.empty()) return;
  cairo_t* cr = impl_->cr();
  if (!set_source(cr, paint)) return;
  set_path(cr, path);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Cairo scales the pen by the transform at the time of stroking: 2 units at scale 3 are 6
  // pixels. Zero, negative and NaN widths fall through to the hairline.
  if (width > 0) {
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    return;
  }
  // The path and source are fixed in output space already; a hairline is one output pixel.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CairoCanvas::draw_text(std::string_view text, const TextFormat& format, const TextBox& box) {
  if (impl_->hidden || text.empty() || box.bounds.empty()) return;
  auto layout = impl_->texts.layout(text, format, box, impl_->scale);
  cairo_t* cr = impl_->cr();
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, box.bounds.x, box.bounds.y, box.bounds.width, box.bounds.height);
  cairo_clip(cr);
  layout->draw(cr, {box.bounds.x, box.bounds.y});
  cairo_restore(cr);
}

void CairoCanvas::begin_filters(const Rectangle& bounds, std::span<const Filter> filters) {
  Impl& d = *impl_;
  if (d.hidden || bounds.empty()) return d.push_hidden();
  int reach_x = 0, reach_y = 0;
  for (const Filter& f : filters) {
    // Added up, because each glow spreads what the one before it has already spread.
    reach_x += glow_reach(f.blur_x, f.quality, d.scale);
    reach_y += glow_reach(f.blur_y, f.quality, d.scale);
  }
  // Only what can show on the target beneath, and the glow's reach around it.
  Box b = device_box(d.cr(), bounds);
  // With a reach of 5, bounds from 10.3 to 50.2 give 5 to 56. Content starting at -100 is cut at
  // -5, since anything further left cannot glow into view.
  double x0 = std::max(std::floor(b.x0) - reach_x, -1.0 * reach_x);
  double y0 = std::max(std::floor(b.y0) - reach_y, -1.0 * reach_y);
  double x1 = std::min(std::ceil(b.x1) + reach_x, 1.0 * d.target_width() + reach_x);
  double y1 = std::min(std::ceil(b.y1) + reach_y, 1.0 * d.target_height() + reach_y);
  // Written as a negation so that NaN takes the hidden path as well.
  if (!(x1 > x0 && y1 > y0) || x1 - x0 > kMaxSide || y1 - y0 > kMaxSide) return d.push_hidden();
  int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
  cairo_matrix_t m;
  cairo_get_matrix(d.cr(), &m);
  // What landed on target pixel 40 lands on layer pixel 10 when ix is 30; paint_at() later adds
  // the 30 back.
  m.x0 -= ix;
  m.y0 -= iy;
  d.push(new_image(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)), m, ix, iy, filters);
}

void CairoCanvas::end_filters() {
  impl_->end_layer();
}

void CairoCanvas::draw_picture(std::string_view key, const Rectangle& bounds,
                               const std::function<void(Canvas&)>& draw) {
  Impl& d = *impl_;
  if (d.hidden || bounds.empty()) return;
  cairo_matrix_t m;
  cairo_get_matrix(d.cr(), &m);
  double sx = m.xx, sy = m.yy;
  // Leaves one spare pixel on each side: with bounds.x 10.4 and a scale of 2, 20.8 gives 20, then
  // 19. The translation is left out, so a picture that only moves keeps its image.
  double x0 = std::floor(bounds.x * sx) - 1, y0 = std::floor(bounds.y * sy) - 1;
  double x1 = std::ceil(bounds.right() * sx) + 1, y1 = std::ceil(bounds.bottom() * sy) + 1;
  if (m.xy != 0 || m.yx != 0 || sx <= 0 || sy <= 0 || x1 - x0 > kMaxSide || y1 - y0 > kMaxSide)
    return draw(*this);

  auto it = d.pictures.find(key);
  if (it == d.pictures.end()) it = d.pictures.emplace(std::string(key), Picture{}).first;
  // References into an unordered_map survive inserts, so `p` stays good when draw() adds pictures
  // of its own.
  Picture& p = it->second;
  if (!p.surface || !close(p.sx, sx) || !close(p.sy, sy)) {
    if (p.surface) cairo_surface_destroy(p.surface);
    cairo_matrix_t pm;
    cairo_matrix_init(&pm, sx, 0, 0, sy, -x0, -y0);
    d.push(new_image(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)), pm, 0, 0, {});
    // Layers that draw() leaves open are closed into the picture before it is taken off the stack.
    std::size_t depth = d.stack.size();
    draw(*this);
    while (d.stack.size() > depth) d.end_layer();
    Target made = std::move(d.stack.back());
    d.stack.pop_back();
    d.hidden = made.hidden_before;
    cairo_destroy(made.cr);
    cairo_surface_flush(made.surface);
    p = {made.surface, sx, sy, static_cast<int>(x0), static_cast<int>(y0)};
  }
  // The translation is rounded, not the picture: with m.x0 at 12.6 and p.x0 at -1 the image goes
  // to pixel 12.
  d.paint_at(p.surface, static_cast<int>(std::lround(m.x0)) + p.x0,
             static_cast<int>(std::lround(m.y0)) + p.y0);
}

}  // namespace runtime
