/*
 * Measures text by laying it out with Pango and reading the logical width and baseline back in
 * pixels. Both public queries share one measuring step, which looks in a map keyed by text, family
 * and size before it builds a layout. The context set up by the constructor serves each layout and
 * is released by the destructor.
 */
#include "runtime/render/pango_metrics.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace runtime {
namespace {

// Past this many measures the cache starts again.
constexpr std::size_t kMaxMeasures = 4096;

}  // namespace

PangoMetrics::PangoMetrics(PangoFontMap* font_map) {
  context_ = pango_font_map_create_context(font_map);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting would snap advances towards whole pixels, as would the position rounding turned off
  // below; widths are to stay fractional.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_, FALSE);
}

PangoMetrics::~PangoMetrics() {
  g_object_unref(context_);
}

double PangoMetrics::advance(std::string_view text, const std::string& family, double size) {
  return measure(std::string(text), family, size).first;
}

double PangoMetrics::ascent(const std::string& family, double size) {
  // An empty text still has a line with a baseline, so one entry per family and size is enough.
  return measure("", family, size).second;
}

std::pair<double, double> PangoMetrics::measure(const std::string& text, const std::string& family,
                                                double size) {
  Key key{text, family, size};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // Dropping all entries is harmless to callers, as measures are returned by value.
  if (cache_.size() >= kMaxMeasures) cache_.clear();
  PangoLayout* layout = pango_layout_new(context_);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family.c_str());
  // Pango counts 1024 units to the pixel, so size 12 becomes 12288; a negative size counts as 0.
  pango_font_description_set_absolute_size(font, std::max(size, 0.0) * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  std::pair<double, double> m{double(logical.width) / PANGO_SCALE,
                              double(pango_layout_get_baseline(layout)) / PANGO_SCALE};
  g_object_unref(layout);
  return cache_[key] = m;
}

}  // namespace runtime
