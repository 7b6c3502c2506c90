#include "runtime/render/styled_text_layout.h"

#include <gtest/gtest.h>

#include "runtime/render/recording_canvas.h"
#include "runtime/render/styled_text_draw.h"
#include "runtime/styled_text/text_flow.h"

namespace runtime {
namespace {

// Every character advances half the size; the ascent is 0.8 of it.
class FixedMetrics final : public TextMetrics {
 public:
  double advance(std::string_view text, const std::string&, double size) override {
    return 0.5 * size * static_cast<double>(text.size());
  }
  double ascent(const std::string&, double size) override { return 0.8 * size; }
};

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
  f.padding_left = f.padding_top = f.padding_right = f.padding_bottom = 2;
  f.paragraphs = std::move(paragraphs);
  return f;
}

StyledTextLayout lay_out(const TextFlow& flow, double width, const EmbeddedFontLookup& fonts = {}) {
  FixedMetrics metrics;
  return layout_styled_text(flow, width, fonts, metrics);
}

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

TEST(StyledTextLayoutTest, CentresEachLineWithoutItsTrailingSpaces) {
  auto f = flow_of({{ParagraphAlign::Center, {{"ab  ", format("Arial Black", 10)}}}});
  auto layout = lay_out(f, 104);
  ASSERT_EQ(layout.runs.size(), 1u);
  EXPECT_DOUBLE_EQ(layout.runs[0].origin.x, 2 + (100 - 10) / 2.0);
}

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
