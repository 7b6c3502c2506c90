#include "runtime/render/styled_text_cache.h"

#include <utility>

#include "runtime/base/utf8.h"
#include "runtime/services/styled_text/text_flow.h"

namespace runtime {
namespace {

// The gutter that a canvas sets a text box's text inside.
constexpr double kGutter = 2;
constexpr std::size_t kCapacity = 32;

// The box that sets `text` with its baseline starting at `origin`: its top-left lies one gutter
// before the text; its size only bounds the clip.
StyledTextPiece piece_at(std::string text, const TextFormat& format, Point origin, double width,
                         double ascent) {
  Rectangle box{origin.x - kGutter, origin.y - ascent - kGutter, width + 2 * kGutter + format.size,
                ascent + 2 * kGutter + format.size};
  return {std::move(text), format, TextBox{box, false, false}};
}

bool same_font(const std::optional<FontDef>& kept, const FontDef* now) {
  return kept && now ? *kept == *now : !kept && !now;
}

// What the lookup gives for each span's family; nothing is looked up for a flow that does not
// embed its fonts, as its layout never asks.
std::vector<const FontDef*> fonts_of(const TextFlow& flow, const EmbeddedFontLookup& embedded) {
  std::vector<const FontDef*> fonts;
  if (!flow.embed_fonts || !embedded) return fonts;
  for (const TextParagraph& p : flow.paragraphs)
    for (const TextSpan& span : p.spans) fonts.push_back(embedded(span.format.font_family));
  return fonts;
}

}  // namespace

std::vector<StyledTextPiece> styled_text_pieces(const TextFlow& flow, double width,
                                                const EmbeddedFontLookup& embedded,
                                                TextMetrics& metrics) {
  std::vector<StyledTextPiece> pieces;
  StyledTextLayout layout = layout_styled_text(flow, width, embedded, metrics);
  for (const LaidRun& run : layout.runs) {
    if (run.text.empty()) continue;
    double ascent = metrics.ascent(run.format.font, run.format.size);
    if (run.tracking == 0) {
      pieces.push_back(piece_at(run.text, run.format, run.origin, run.width, ascent));
      continue;
    }
    // Tracking moves every character on its own.
    Point at = run.origin;
    for (std::size_t pos = 0; pos < run.text.size();) {
      std::size_t start = pos;
      next_code_point(run.text, pos);
      std::string c = run.text.substr(start, pos - start);
      double advance = metrics.advance(c, run.format.font, run.format.size);
      if (c != " ") pieces.push_back(piece_at(c, run.format, at, advance, ascent));
      at.x += advance + run.tracking;
    }
  }
  return pieces;
}

const std::vector<StyledTextPiece>& StyledTextCache::pieces(const TextFlow& flow, double width,
                                                            const EmbeddedFontLookup& embedded,
                                                            TextMetrics& metrics) {
  std::vector<const FontDef*> fonts = fonts_of(flow, embedded);
  auto same_fonts = [&fonts](const Entry& e) {
    if (e.fonts.size() != fonts.size()) return false;
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (!same_font(e.fonts[i], fonts[i])) return false;
    return true;
  };
  for (const Entry& e : entries_)
    if (e.width == width && e.flow == flow && same_fonts(e)) return e.pieces;

  Entry fresh{flow, width, {}, styled_text_pieces(flow, width, embedded, metrics)};
  for (const FontDef* f : fonts)
    fresh.fonts.push_back(f ? std::optional<FontDef>(*f) : std::nullopt);
  if (entries_.size() < kCapacity) return entries_.emplace_back(std::move(fresh)).pieces;
  Entry& slot = entries_[next_];
  next_ = (next_ + 1) % kCapacity;
  slot = std::move(fresh);
  return slot.pieces;
}

}  // namespace runtime
