/*
 * Turns a flow into runs with positions and baselines, one paragraph at a time. The paragraph's
 * spans are split into characters that can be set, the characters are divided into lines as index
 * ranges, and each line is cut into runs wherever the format changes. The baseline carries on from
 * line to line and across paragraphs, while x starts anew on each line.
 */
#include "runtime/render/styled_text_layout.h"

#include <algorithm>

#include "runtime/base/utf8.h"

namespace runtime {
namespace {

struct Glyph {
  std::string text;  // one character
  // Points into the flow, which must outlive the glyphs. Runs are told apart by this address, so
  // neighbouring spans with equal formats still give separate runs.
  const SpanFormat* format;
  bool space;
};

bool carries(const FontDef& font, char32_t c) {
  return font.glyphs.find(c) != std::u32string::npos;
}

// The glyphs of a paragraph that can be set, each with its span's format.
std::vector<Glyph> glyphs_of(const TextParagraph& p, bool embed, const EmbeddedFontLookup& fonts) {
  std::vector<Glyph> out;
  for (auto& span : p.spans) {
    const FontDef* font = embed && fonts ? fonts(span.format.font_family) : nullptr;
    // Without its embedded font the whole span is left out; no other font stands in.
    if (embed && !font) continue;
    for (std::size_t pos = 0; pos < span.text.size();) {
      std::size_t start = pos;
      char32_t c = next_code_point(span.text, pos);
      // next_code_point has already moved pos on, so skipping a character cannot stall the loop.
      if (font && !carries(*font, c)) continue;
      out.push_back({span.text.substr(start, pos - start), &span.format, c == ' ' || c == '\t'});
    }
  }
  return out;
}

class LineBuilder {
 public:
  LineBuilder(TextMetrics& metrics) : metrics_(metrics) {}

  // Measures each stretch of one format as a whole string and adds tracking after every character,
  // the last included: 3 characters with a tracking of 2 add 6 pixels.
  double width_of(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
    double w = 0;
    for (std::size_t i = from; i < to;) {
      std::size_t j = i;
      std::string text;
      while (j < to && glyphs[j].format == glyphs[i].format) text += glyphs[j++].text;
      const SpanFormat& f = *glyphs[i].format;
      w += metrics_.advance(text, f.font_family, f.font_size) + f.tracking * double(j - i);
      i = j;
    }
    return w;
  }

  // Ends of lines: each line is glyphs [start, end).
  std::vector<std::pair<std::size_t, std::size_t>> break_lines(const std::vector<Glyph>& glyphs,
                                                               bool wrap, double width) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0;
    if (wrap) {
      std::size_t i = 0;
      while (i < glyphs.size()) {
        // The next word and the spaces after it.
        std::size_t word_end = i;
        while (word_end < glyphs.size() && !glyphs[word_end].space) ++word_end;
        std::size_t next = word_end;
        while (next < glyphs.size() && glyphs[next].space) ++next;
        // Spaces after the word are not counted, so they may hang over the edge. With a width of
        // 100, 60 already on the line and a word of 45, the line ends before the word. A word that
        // starts a line stays there even if it is too wide, which avoids an empty line before it.
        if (i > start && width_of(glyphs, start, word_end) > width) {
          lines.emplace_back(start, i);
          start = i;
        }
        i = next;
      }
    }
    // Added even when there are no glyphs, so an empty paragraph still takes up a line.
    lines.emplace_back(start, glyphs.size());
    return lines;
  }

 private:
  TextMetrics& metrics_;
};

TextFormat format_of(const SpanFormat& f) {
  TextFormat t;
  t.font = f.font_family;
  t.size = f.font_size;
  t.color = f.color;
  t.align = TextAlign::Left;
  return t;
}

}  // namespace

StyledTextLayout layout_styled_text(const TextFlow& flow, double width,
                                    const EmbeddedFontLookup& embedded, TextMetrics& metrics) {
  StyledTextLayout layout;
  LineBuilder lines(metrics);
  double inner = std::max(0.0, width - flow.padding_left - flow.padding_right);
  double baseline = flow.padding_top;
  bool first_line = true;
  for (const TextParagraph& p : flow.paragraphs) {
    std::vector<Glyph> glyphs = glyphs_of(p, flow.embed_fonts, embedded);
    for (auto [start, end] :
         lines.break_lines(glyphs, flow.line_break == LineBreak::ToFit, inner)) {
      // A line's height and ascent come from what it sets, an empty line's from its paragraph.
      double height = 0, ascent = 0;
      auto measure = [&](const SpanFormat& f) {
        height = std::max(height, f.line_height);
        ascent = std::max(ascent, metrics.ascent(f.font_family, f.font_size));
      };
      for (std::size_t i = start; i < end; ++i) measure(*glyphs[i].format);
      if (start == end)
        for (auto& span : p.spans) measure(span.format);
      // Only the first line of the whole flow uses its ascent. With a top padding of 2, an ascent
      // of 12 and line heights of 20, the baselines lie at 14, 34 and 54.
      baseline += first_line ? ascent : height;
      first_line = false;
      layout.baselines.push_back(baseline);

      std::size_t visible_end = end;
      while (visible_end > start && glyphs[visible_end - 1].space) --visible_end;
      double x = flow.padding_left;
      if (p.align == ParagraphAlign::Center)
        x += (inner - lines.width_of(glyphs, start, visible_end)) / 2;
      for (std::size_t i = start; i < end;) {
        std::size_t j = i;
        LaidRun run;
        while (j < end && glyphs[j].format == glyphs[i].format) run.text += glyphs[j++].text;
        const SpanFormat& f = *glyphs[i].format;
        run.format = format_of(f);
        run.tracking = f.tracking;
        run.origin = {x, baseline};
        run.width = lines.width_of(glyphs, i, j);
        x += run.width;
        layout.runs.push_back(std::move(run));
        i = j;
      }
    }
  }
  return layout;
}

}  // namespace runtime
