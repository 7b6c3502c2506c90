#include "runtime/render/styled_text_draw.h"

#include <pango/pangocairo.h>

#include <map>
#include <tuple>

#include "runtime/font.h"
#include "runtime/render/fonts.h"
#include "runtime/render/styled_text_layout.h"
#include "runtime/utf8.h"

namespace runtime {
namespace {

// The gutter that a canvas sets a text box's text inside.
constexpr double kGutter = 2;
// Past this many measures the cache starts again.
constexpr std::size_t kMaxMeasures = 4096;

// Measures with Pango on unhinted metrics, as the canvas lays out its texts.
class PangoMetrics final : public TextMetrics {
 public:
  PangoMetrics() {
    context_ = pango_font_map_create_context(Fonts::shared().font_map());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
  }
  ~PangoMetrics() override { g_object_unref(context_); }

  double advance(std::string_view text, const std::string& family, double size) override {
    return measure(std::string(text), family, size).first;
  }
  double ascent(const std::string& family, double size) override {
    return measure("", family, size).second;
  }

 private:
  using Key = std::tuple<std::string, std::string, double>;

  std::pair<double, double> measure(const std::string& text, const std::string& family,
                                    double size) {
    Key key{text, family, size};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cache_.size() >= kMaxMeasures) cache_.clear();
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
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

  PangoContext* context_;
  std::map<Key, std::pair<double, double>> cache_;
};

PangoMetrics& metrics() {
  static PangoMetrics* m = new PangoMetrics();  // lives as long as the shared fonts
  return *m;
}

// Draws `text` with its baseline starting at `origin`.
void draw_at(Canvas& canvas, std::string_view text, const TextFormat& format, Point origin,
             double width, double ascent) {
  if (text.empty()) return;
  // The box's top-left lies one gutter before the text; its size only bounds the clip.
  Rectangle box{origin.x - kGutter, origin.y - ascent - kGutter, width + 2 * kGutter + format.size,
                ascent + 2 * kGutter + format.size};
  canvas.draw_text(text, format, TextBox{box, false, false});
}

}  // namespace

void draw_styled_text(Canvas& canvas, const TLFTextField& field) {
  const TextFlow* flow = field.flow();
  if (!flow) return;
  const Player* player = field.player();
  EmbeddedFontLookup embedded = [player](std::string_view family) {
    return registered_font(player, family);
  };
  TextMetrics& m = metrics();
  StyledTextLayout layout = layout_styled_text(*flow, field.bounds().width, embedded, m);
  for (const LaidRun& run : layout.runs) {
    double ascent = m.ascent(run.format.font, run.format.size);
    if (run.tracking == 0) {
      draw_at(canvas, run.text, run.format, run.origin, run.width, ascent);
      continue;
    }
    // Tracking moves every character on its own.
    Point at = run.origin;
    for (std::size_t pos = 0; pos < run.text.size();) {
      std::size_t start = pos;
      next_code_point(run.text, pos);
      std::string_view c(run.text.data() + start, pos - start);
      double advance = m.advance(c, run.format.font, run.format.size);
      if (c != " ") draw_at(canvas, c, run.format, at, advance, ascent);
      at.x += advance + run.tracking;
    }
  }
}

}  // namespace runtime
