#pragma once

// Text measured with Pango on unhinted metrics, as the canvas lays out its texts.

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "runtime/render/styled_text_layout.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace runtime {

// Measures with the fonts of one font map, and keeps recent measures.
class PangoMetrics final : public TextMetrics {
 public:
  explicit PangoMetrics(PangoFontMap* font_map);
  ~PangoMetrics() override;
  PangoMetrics(const PangoMetrics&) = delete;
  PangoMetrics& operator=(const PangoMetrics&) = delete;

  double advance(std::string_view text, const std::string& family, double size) override;
  double ascent(const std::string& family, double size) override;

 private:
  using Key = std::tuple<std::string, std::string, double>;

  // The text's advance and the baseline's distance from the top.
  std::pair<double, double> measure(const std::string& text, const std::string& family,
                                    double size);

  PangoContext* context_;
  std::map<Key, std::pair<double, double>> cache_;
};

}  // namespace runtime
