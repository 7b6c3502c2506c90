#pragma once

// A styled text as its markup gives it: paragraphs of spans, each span with its character
// format. Parsed once from the markup and shared by every field made from it.

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/document.h"

namespace runtime {

class XML;

// The namespace that the flow element of our styled-text markup declares; ours to name.
inline constexpr const char* kStyledTextNamespace = "urn:plosko:styled-text";

struct SpanFormat {
  std::string font_family;
  double font_size = 12;      // pixels
  Color color;                // #000000 unless given
  double line_height = 14.4;  // pixels from one baseline to the next (120% unless given)
  double tracking = 0;        // pixels added after every character
  bool operator==(const SpanFormat&) const = default;
};

struct TextSpan {
  std::string text;  // UTF-8
  SpanFormat format;
  bool operator==(const TextSpan&) const = default;
};

enum class ParagraphAlign { Start, Center };

struct TextParagraph {
  ParagraphAlign align = ParagraphAlign::Start;
  std::vector<TextSpan> spans;
  bool operator==(const TextParagraph&) const = default;
};

enum class LineBreak { Explicit, ToFit };

struct TextFlow {
  bool embed_fonts = false;  // true: only fonts registered as embedded, and only their glyphs
  LineBreak line_break = LineBreak::ToFit;
  double padding_left = 0, padding_top = 0, padding_right = 0, padding_bottom = 0;
  std::vector<TextParagraph> paragraphs;
  bool operator==(const TextFlow&) const = default;
};

// Reads the markup of a text object: a root `tlfTextObject` holding one `TextFlow` of `p`
// elements of `span`s. A value that the layout does not support (textAlign "justify",
// verticalAlign "middle", an unknown lineBreak, a malformed number or colour) raises Error naming
// the element and attribute.
std::shared_ptr<const TextFlow> parse_text_flow(const XML& markup);

}  // namespace runtime
