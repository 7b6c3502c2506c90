#pragma once

// The text boxes that draw a styled text, kept from draw to draw: laying a flow out again on
// every frame measures every run anew, and the result only changes with the flow's words and
// formats, the field's width and the embedded fonts that its player has registered.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/render/canvas.h"
#include "runtime/render/styled_text_layout.h"

namespace runtime {

// One canvas.draw_text call of a styled text: a run, or a character of a tracked run.
struct StyledTextPiece {
  std::string text;
  TextFormat format;
  TextBox box;
};

// What a flow laid out in a box of `width` draws, in order.
std::vector<StyledTextPiece> styled_text_pieces(const TextFlow& flow, double width,
                                                const EmbeddedFontLookup& embedded,
                                                TextMetrics& metrics);

// The pieces of recent flows. Entries hold their own copy of what they were made from and are
// matched by value, so a changed or freed flow can never be drawn from a stale entry, and
// fields made afresh each time a screen is entered find the entry of the flow they share. Past
// its capacity the oldest entry is replaced, so memory stays flat.
class StyledTextCache {
 public:
  const std::vector<StyledTextPiece>& pieces(const TextFlow& flow, double width,
                                             const EmbeddedFontLookup& embedded,
                                             TextMetrics& metrics);

 private:
  struct Entry {
    TextFlow flow;
    double width = 0;
    std::vector<std::optional<FontDef>> fonts;  // per span, what `embedded` gave
    std::vector<StyledTextPiece> pieces;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // the entry to replace next once full
};

}  // namespace runtime
