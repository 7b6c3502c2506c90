#pragma once

// The styled texts of the game: what each one says and how it looks, where it stands and on
// which frames, from which its markup, its registration and its tween are built.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plosko_fla {

// The two shapes of text object: a point text sets explicit lines, a paragraph text wraps to
// its box.
enum class TextShape { Point, Paragraph };

struct ParagraphText {
  std::string_view words;
  std::string_view font_family;
  std::string_view font_size;
  std::string_view line_height;
};

struct TextMarkup {
  TextShape shape = TextShape::Point;
  std::string_view edit_policy;
  std::string_view anti_alias_type;
  std::string_view embed_fonts;
  std::string_view line_break;
  std::string_view text_align;      // of every paragraph
  std::string_view tracking_right;  // of every span
  std::vector<ParagraphText> paragraphs;
};

struct StyledText {
  std::string_view name;         // of the text field
  std::string_view placeholder;  // the clip that stands in for it on the timeline
  double width = 0, height = 0;  // of its box
  // Frame indices (from 0), both included; for the Back label, the button frames.
  int first = 0, last = 0;
  TextMarkup markup;
  double tx = 0, ty = 0;                // where its tween holds it
  std::optional<double> glow_strength;  // a black glow on every frame of the tween
};

// The ten texts of the main timeline, in the order they are registered (the table is made
// from content/game_facts.py).
const std::vector<StyledText>& timeline_texts();

// The label of the Back button, in its up, over and down states.
const StyledText& back_label();

// The markup string of a text: one line, attributes in a fixed order.
std::string text_markup(const TextMarkup& markup);

}  // namespace Plosko_fla
