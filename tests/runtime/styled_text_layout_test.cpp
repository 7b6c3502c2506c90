/*
 * Checks how a text flow is broken into placed runs, how the result is cached and how it is drawn.
 * Layout tests measure with FixedMetrics, so widths and baselines can be worked out by hand: at
 * size 10 a character is 5 wide and the ascent is 8. Cache tests wrap the same metrics in a
 * counter and compare the count before and after a call, since a cached result needs no measuring.
 * The drawing test reads the lines a recording canvas wrote.
 */
#include "runtime/render/styled_text_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/render/recording_canvas.h"
#include "runtime/render/styled_text_cache.h"
#include "runtime/render/styled_text_draw.h"
#include "runtime/services/styled_text/text_flow.h"

namespace runtime {
namespace {

// Every character advances half the size; the ascent is 0.8 of it.
class FixedMetrics final : public TextMetrics {
 public:
  // The size of the text is in bytes, so the sums in these tests hold for ASCII text; a two-byte
  // character would count twice.
  double advance(std::string_view text, const std::string&, double size) override {
    return 0.5 * size * static_cast<double>(text.size());
  }
  double ascent(const std::string&, double size) override { return 0.8 * size; }
};

// The line height comes in as a percentage and is stored as a length: size 96 at 120 percent gives
// 115.2. Tracking is stored as given, already a length.
SpanFormat format(const std::string& family, double size, double line_height_percent = 120,
                  double tracking = 0) {
  SpanFormat f;
  f.font_family = family;
  f.font_size = size;
  f.line_height = size * line_height_percent / 100;
  f.tracking = tracking;
  return f;
}

TextFlow flow_of(std::vector<TextParagraph> paragraphs, LineBreak line_break = LineBreak::Explicit,
                 bool embed = false) {
  TextFlow f;
  f.embed_fonts = embed;
  f.line_break = line_break;
  // Padding takes 4 off the width: a box 104 wide leaves 100 for the text.
  f.padding_left = f.padding_top = f.padding_right = f.padding_bottom = 2;
  f.paragraphs = std::move(paragraphs);
  return f;
}

// The default lookup is an empty function; the callers that leave it out pass flows with
// embed_fonts off.
StyledTextLayout lay_out(const TextFlow& flow, double width, const EmbeddedFontLookup& fonts = {}) {
  FixedMetrics metrics;
  return layout_styled_text(flow, width, fonts, metrics);
}

// The first baseline is the padding plus the ascent, 2 + 76.8 = 78.8, and line height counts only
// from there: the second is 78.8 + 115.2 = 194. The empty paragraph adds a baseline but no run, so
// the two lists can differ in length.
TEST(StyledTextLayoutTest, ExplicitLinesStackByLineHeightAfterTheFirstAscent) {
  auto f = flow_of({{ParagraphAlign::Start, {{"Back", format("Baby Kruffy", 96)}}},
                    {ParagraphAlign::Start, {{"", format("Baby Kruffy", 96)}}}});
  auto layout = lay_out(f, 213);
  ASSERT_EQ(layout.baselines.size(), 2u) << "the empty paragraph is a line of its own";
  EXPECT_DOUBLE_EQ(layout.baselines[0], 2 + 0.8 * 96);
  EXPECT_DOUBLE_EQ(layout.baselines[1], 2 + 0.8 * 96 + 1.2 * 96);
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_EQ(layout.runs[0].text, "Back");
  EXPECT_EQ(layout.runs[0].origin, (Point{2, 2 + 0.8 * 96}));
  EXPECT_EQ(layout.runs[0].format.font, "Baby Kruffy");
}

// Four characters are 20 wide, but only the 10 of "ab" count for centring, so the run starts at 2
// + 45 = 47. Counting the spaces would put it at 42.
TEST(StyledTextLayoutTest, CentresEachLineWithoutItsTrailingSpaces) {
  auto f = flow_of({{ParagraphAlign::Center, {{"ab  ", format("Arial Black", 10)}}}});
  auto layout = lay_out(f, 104);
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_DOUBLE_EQ(layout.runs[0].origin.x, 2 + (100 - 10) / 2.0);
}

// The first paragraph is 5 characters of 5 each less 1 of tracking each, 20 in all. The second
// needs 60, so it breaks after "aaaa bbbb ", which fills the 50 exactly and keeps its trailing
// space in the run. Its two lines lie 12 apart, 120 percent of size 10.
TEST(StyledTextLayoutTest, WrapsAtSpacesToTheBoxAndKeepsRunsOfSpaces) {
  auto f = flow_of({{ParagraphAlign::Start, {{"C   R", format("Arial Black", 10, 100, -1)}}},
                    {ParagraphAlign::Start, {{"aaaa bbbb cc", format("Arial Black", 10)}}}},
                   LineBreak::ToFit);
  auto layout = lay_out(f, 54);  // 50 inside the padding: ten characters
  ASSERT_EQ(layout.runs.size(), 3u);
  EXPECT_EQ(layout.runs[0].text, "C   R");
  EXPECT_DOUBLE_EQ(layout.runs[0].width, 25 - 5) << "tracking after every character";
  EXPECT_EQ(layout.runs[1].text, "aaaa bbbb ");
  EXPECT_EQ(layout.runs[2].text, "cc");
  EXPECT_EQ(layout.baselines.size(), 3u);
  EXPECT_DOUBLE_EQ(layout.runs[2].origin.y - layout.runs[1].origin.y, 12);
}

TEST(StyledTextLayoutTest, EmbeddedFontsSetOnlyTheGlyphsTheyCarry) {
  // The glyph list holds a capital "L" but no small one, so "Level 12" loses its last "l" and its
  // "2", while "e" may be used twice.
  FontDef arial{"Arial Black", U"Lev 1", false, false};
  EmbeddedFontLookup fonts = [&](std::string_view family) {
    return family == "Arial Black" ? &arial : nullptr;
  };
  auto f = flow_of({{ParagraphAlign::Start,
                     {{"Level 12", format("Arial Black", 10)}, {"x", format("Unknown", 10)}}}},
                   LineBreak::Explicit, true);
  auto layout = lay_out(f, 300, fonts);
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_EQ(layout.runs[0].text, "Leve 1") << "no \"l\" nor \"2\", nothing of an unknown font";
}

// Counts what it measures, to see when a flow is laid out again.
class CountingMetrics final : public TextMetrics {
 public:
  double advance(std::string_view text, const std::string& family, double size) override {
    // Both kinds of measuring raise the one counter, so a new layout shows whichever it asks for.
    ++calls;
    return fixed.advance(text, family, size);
  }
  double ascent(const std::string& family, double size) override {
    ++calls;
    return fixed.ascent(family, size);
  }
  FixedMetrics fixed;
  int calls = 0;
};

bool same_pieces(const std::vector<StyledTextPiece>& a, const std::vector<StyledTextPiece>& b) {
  // The sizes are compared first so that the loop can index both lists.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].text != b[i].text || !(a[i].format == b[i].format) || !(a[i].box == b[i].box))
      return false;
  return true;
}

// Each case changes one input between two calls on the same cache. Inputs count, not their effect:
// with the narrow font "Level 1" shrinks to "Leve", 20 wide, which still fits when the width drops
// to 40, yet a new layout is expected.
TEST(StyledTextCacheTest, LaysAFlowOutAgainOnlyWhenWhatItDependsOnChanges) {
  FontDef narrow{"Arial Black", U"Lev", false, false},
      wide{"Arial Black", U"Level 1", false, false};
  const struct Case {
    const char* change;
    std::function<void(TextFlow&, double&, const FontDef*&)> apply;
    bool laid_out_again;
  } cases[] = {
      {"nothing", [](TextFlow&, double&, const FontDef*&) {}, false},
      {"the words",
       [](TextFlow& f, double&, const FontDef*&) { f.paragraphs[0].spans[0].text = "Level 2"; },
       true},
      {"a span's size",
       [](TextFlow& f, double&, const FontDef*&) {
         f.paragraphs[0].spans[0].format.font_size = 11;
       },
       true},
      {"the padding", [](TextFlow& f, double&, const FontDef*&) { f.padding_left = 3; }, true},
      {"the width", [](TextFlow&, double& w, const FontDef*&) { w = 40; }, true},
      {"the font registered", [&](TextFlow&, double&, const FontDef*& font) { font = &wide; },
       true},
      {"the font unregistered", [](TextFlow&, double&, const FontDef*& font) { font = nullptr; },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TextFlow flow = flow_of({{ParagraphAlign::Start, {{"Level 1", format("Arial Black", 10)}}}},
                            LineBreak::ToFit, true);
    double width = 300;
    const FontDef* font = &narrow;
    // The lookup captures font by reference, so a case that reassigns the pointer changes what the
    // second call finds without a new lookup being made.
    EmbeddedFontLookup fonts = [&font](std::string_view) { return font; };
    StyledTextCache cache;
    CountingMetrics metrics;
    cache.pieces(flow, width, fonts, metrics);
    // The first call has filled the cache, so the count is taken here and any rise comes from the
    // second call alone.
    int before = metrics.calls;

    // A fresh copy of the flow, as a screen entered again makes, then the change.
    TextFlow changed = flow;
    c.apply(changed, width, font);
    const auto& pieces = cache.pieces(changed, width, fonts, metrics);
    // In the "nothing" case the flow is another object with equal contents and must still be
    // found, so the cache cannot go by address.
    EXPECT_EQ(metrics.calls > before, c.laid_out_again);
    FixedMetrics fresh;
    // Cached or not, the pieces must match a layout made without the cache; a stale entry would
    // fail here even if the count were right.
    EXPECT_TRUE(same_pieces(pieces, styled_text_pieces(changed, width, fonts, fresh)));
  }
}

TEST(StyledTextCacheTest, KeepsNoMoreThanItsCapacity) {
  StyledTextCache cache;
  CountingMetrics metrics;
  // The number is the text, so each n gives a flow that matches no other.
  auto flow_saying = [](int n) {
    return flow_of({{ParagraphAlign::Start, {{std::to_string(n), format("Arial Black", 10)}}}});
  };
  for (int n = 0; n < 1000; ++n) cache.pieces(flow_saying(n), 100, {}, metrics);
  int before = metrics.calls;
  // This call must measure again, so flow 0 has been dropped. It also puts a new entry in, and
  // flow 999 has to survive that for the check below.
  cache.pieces(flow_saying(0), 100, {}, metrics);
  EXPECT_GT(metrics.calls, before) << "the oldest flows are let go";
  before = metrics.calls;
  cache.pieces(flow_saying(999), 100, {}, metrics);
  EXPECT_EQ(metrics.calls, before) << "the latest is kept";
}

// The first paragraph gives two canvas lines, "C" and "R", as the spaces between them are not
// drawn; with "Back" that makes three. The comparisons cover text, font and size and stop before
// whatever follows the size.
TEST(StyledTextDrawTest, DrawsEachRunAsTextAtItsBaseline) {
  auto flow = std::make_shared<TextFlow>(
      flow_of({{ParagraphAlign::Start, {{"C   R", format("Arial Black", 96, 148, -4)}}},
               {ParagraphAlign::Start, {{"Back", format("Baby Kruffy", 20)}}}}));
  TLFTextField field({0, 0, 253.25, 281.75}, flow);
  RecordingCanvas canvas;
  draw_styled_text(canvas, field);
  ASSERT_EQ(canvas.lines().size(), 3u) << canvas.text();
  EXPECT_TRUE(canvas.lines()[0].starts_with("text \"C\" font \"Arial Black\" 96.000 "))
      << canvas.text();
  EXPECT_TRUE(canvas.lines()[1].starts_with("text \"R\" font \"Arial Black\" 96.000 "));
  EXPECT_TRUE(canvas.lines()[2].starts_with("text \"Back\" font \"Baby Kruffy\" 20.000 "));
}

}  // namespace
}  // namespace runtime
