#pragma once

// Lines and runs of a styled text, placed in its box: what drawing it needs, apart from the
// glyphs. Measuring is left to a TextMetrics, so that the layout can be tested without fonts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/document.h"
#include "runtime/services/styled_text/text_flow.h"

namespace runtime {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The advance of a text set in a family at a size (pixels), without tracking.
  virtual double advance(std::string_view text, const std::string& family, double size) = 0;
  // From the top of a line set in that font to its baseline.
  virtual double ascent(const std::string& family, double size) = 0;
};

// One part of a line in one format, its baseline starting at `origin` in the box.
struct LaidRun {
  std::string text;  // UTF-8
  TextFormat format;
  double tracking = 0;  // pixels after every character
  Point origin;
  double width = 0;
};

struct StyledTextLayout {
  std::vector<LaidRun> runs;
  std::vector<double> baselines;  // one per line, from the top of the box
};

// The embedded font registered for a family, or null.
using EmbeddedFontLookup = std::function<const FontDef*(std::string_view family)>;

// Lays out the flow in a box of `width`: one line per paragraph with explicit line breaks, or
// lines wrapped at spaces to the width less the padding. Paragraphs align at the start or the
// centre; the first baseline lies one ascent below the top padding, and each later one a line
// height below the one before. A flow that embeds its fonts sets only fonts that `embedded`
// knows and only the characters they carry.
StyledTextLayout layout_styled_text(const TextFlow& flow, double width,
                                    const EmbeddedFontLookup& embedded, TextMetrics& metrics);

}  // namespace runtime
