/*
 * Builds Pango layouts for plain text fields and keeps them for reuse. TextLayouts looks a text up
 * by its content, format, width, wrapping and scale; on a miss it makes a Pango layout in the
 * context of that scale and wraps it in a TextLayout, which works out its place in the box once.
 * Drawing then only adds the box's position. Both caches are emptied in one go when full, and
 * callers hold shared pointers, so a layout in use survives that.
 */
#include "runtime/render/text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <functional>

#include "runtime/render/fonts.h"

namespace runtime {

namespace {

constexpr double kGutter = 2;
// Past this many layouts the cache starts again, so changing texts cannot grow it without end.
constexpr std::size_t kMaxLayouts = 512;
constexpr std::size_t kMaxScales = 4;

double units(int pango_units) {
  return static_cast<double>(pango_units) / PANGO_SCALE;
}

// Pango's extents are relative to the layout's corner and in Pango units; the result is in pixels
// relative to the box.
Rectangle to_rect(const PangoRectangle& r, Point origin) {
  return {origin.x + units(r.x), origin.y + units(r.y), units(r.width), units(r.height)};
}

bool wraps(const TextBox& box) {
  return box.word_wrap;
}

// Returns a new reference, which the TextLayout built from it takes over and releases.
PangoLayout* make_layout(PangoContext* context, std::string_view text, const TextFormat& format,
                         const TextBox& box) {
  PangoLayout* layout = pango_layout_new(context);

  PangoFontDescription* font = pango_font_description_new();
  // By name, never parsed from a description string: "Arial Black" would parse as a weight.
  if (!format.font.empty()) pango_font_description_set_family(font, format.font.c_str());
  // An absolute size is in device units, so the font map's resolution does not scale it as it
  // would a size in points.
  pango_font_description_set_absolute_size(font, std::max(format.size, 0.0) * PANGO_SCALE);
  pango_font_description_set_weight(font, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  // Pango needs valid UTF-8, so bad bytes are replaced first. The copy ends in a NUL, which a
  // string_view does not promise, hence the length of -1 in the next call.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  pango_layout_set_text(layout, valid, -1);
  g_free(valid);

  switch (format.align) {
    case TextAlign::Left:
      pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
      break;
    case TextAlign::Center:
      pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
      break;
    case TextAlign::Right:
      pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
      break;
  }
  if (wraps(box)) {
    // A box 200 wide wraps at 196, a gutter off each side. The minimum of 1 keeps a narrow box
    // from giving a negative width, which would turn wrapping off.
    double width = std::max(box.bounds.width - 2 * kGutter, 1.0);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  return layout;
}

}  // namespace

TextLayout::TextLayout(PangoLayout* layout, const TextFormat& format, const TextBox& box)
    : layout_(layout), color_(format.color) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout_, &ink, &logical);
  // A wrapping layout aligns its lines within its own width; an unbounded one is placed here.
  double x = kGutter;
  // In a box 100 wide, a text 40 wide starts at 30 when centred and at 58 when set right. Taking
  // off logical.x makes the logical extent, not the layout's own zero, begin at x.
  if (!wraps(box)) {
    double width = units(logical.width);
    if (format.align == TextAlign::Center) x = (box.bounds.width - width) / 2;
    if (format.align == TextAlign::Right) x = box.bounds.width - kGutter - width;
    x -= units(logical.x);
  }
  origin_ = {x, kGutter};
  logical_ = to_rect(logical, origin_);
  ink_ = to_rect(ink, origin_);
}

TextLayout::~TextLayout() {
  g_object_unref(layout_);
}

std::vector<std::string> TextLayout::font_files() const {
  std::vector<std::string> files;
  PangoLayoutIter* iter = pango_layout_get_iter(layout_);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // The iterator yields a null run at the end of each line. Here `continue` goes to the loop's
    // condition, so the iterator still moves on.
    if (!run || !PANGO_IS_FC_FONT(run->item->analysis.font)) continue;
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) continue;
    std::string name = reinterpret_cast<const char*>(file);
    if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return files;
}

// Cairo's current point becomes the layout's top-left corner.
void TextLayout::draw(cairo_t* cr, Point box_origin) const {
  cairo_set_source_rgba(cr, color_.r, color_.g, color_.b, color_.alpha);
  cairo_move_to(cr, box_origin.x + origin_.x, box_origin.y + origin_.y);
  pango_cairo_show_layout(cr, layout_);
}

TextLayouts::TextLayouts(const Fonts& fonts) : fonts_(fonts) {}

TextLayouts::~TextLayouts() {
  layouts_.clear();
  for (auto& [scale, context] : contexts_) g_object_unref(context);
}

// The colour is left out, which costs at most a collision, since Key's == decides a match. The
// flags share one number: an align value of 1, bold, not italic and wrapped give 8 + 4 + 0 + 1 =
// 13.
std::size_t TextLayouts::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::string>{}(k.format.font));
  mix(std::hash<double>{}(k.format.size));
  mix(std::hash<double>{}(k.width));
  mix(std::hash<double>{}(k.scale));
  mix(static_cast<std::size_t>(k.format.align) << 3 | k.format.bold << 2 | k.format.italic << 1 |
      k.wrap);
  return h;
}

// The returned context belongs to contexts_; callers must not release it. A fifth distinct scale
// drops the four that are held, together with the cached layouts.
PangoContext* TextLayouts::context_for(double scale) {
  auto it = contexts_.find(scale);
  if (it != contexts_.end()) return it->second;
  // A window being resized passes through many scales; keep only the latest few.
  if (contexts_.size() >= kMaxScales) {
    layouts_.clear();  // a layout in use keeps its own context
    for (auto& [s, c] : contexts_) g_object_unref(c);
    contexts_.clear();
  }
  PangoContext* context = pango_font_map_create_context(fonts_.font_map());
  // Unhinted metrics keep a text's layout the same at every scale; only the glyphs' rendering
  // follows the output resolution.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  PangoMatrix matrix = PANGO_MATRIX_INIT;
  // The matrix tells Pango the output resolution, while extents stay in user units.
  matrix.xx = matrix.yy = scale;
  pango_context_set_matrix(context, &matrix);
  // Rounding would snap glyphs to whole units and undo the unhinted metrics.
  pango_context_set_round_glyph_positions(context, FALSE);
  contexts_.emplace(scale, context);
  return context;
}

std::shared_ptr<const TextLayout> TextLayouts::layout(std::string_view text,
                                                      const TextFormat& format, const TextBox& box,
                                                      double scale) {
  // The box's height and position are not in the key because the layout does not depend on them.
  Key key{std::string(text), format, box.bounds.width, wraps(box), scale};
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  // context_for may empty layouts_, so no iterator is used across this call and the new entry goes
  // in afterwards.
  auto made = std::make_shared<const TextLayout>(make_layout(context_for(scale), text, format, box),
                                                 format, box);
  layouts_.emplace(std::move(key), made);
  return made;
}

}  // namespace runtime
