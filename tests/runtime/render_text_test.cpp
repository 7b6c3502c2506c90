/*
 * Checks text from the choice of font file, through layout, to the inked pixels. A font table maps
 * family names to files and has one fallback; layouts are made from those fonts and kept per
 * input, and the canvas draws them. Most tests share one set of fonts for the process, while the
 * last ones deal with the runtime's own shared fonts, whose table can be set only before their
 * first use. That makes the state of the process matter there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "runtime/base/object.h"
#include "runtime/render/cairo_canvas.h"
#include "runtime/render/fonts.h"
#include "runtime/render/text.h"
#include "tests/runtime/render_test_support.h"

namespace {

using namespace runtime;

using render_test::kCherry;
using render_test::kDejaVu;
using render_test::kRoboto;

TextFormat format(std::string family, double size = 20, TextAlign align = TextAlign::Left) {
  return {std::move(family), size, {1, 1, 1, 1}, align};
}

// Each test gets an empty layout cache over the same loaded fonts. The helper lays out at scale 1
// in a box wide enough that short words at moderate sizes fit.
class TextTest : public ::testing::Test {
 protected:
  TextLayouts layouts{render_test::fonts()};
  std::shared_ptr<const TextLayout> lay(std::string_view text, const TextFormat& f,
                                        TextBox box = {{0, 0, 400, 100}}) {
    return layouts.layout(text, f, box, 1);
  }
};

// A family matches by its full name, so "Arial Black Italic" does not find "Arial Black", while
// "Roboto Black" finds the file although the table does not list it. The second check asks the
// finished layout which files it really used, since the lookup could be right and the drawing
// still wrong.
TEST_F(TextTest, FamiliesResolveToTheChosenFilesAndAnythingElseToTheFallback) {
  struct Case {
    std::string family, file;
  } cases[] = {{"Arial Black", kRoboto},
               {"Baby Kruffy", kCherry},
               {"Times New Roman", kDejaVu},
               {"Roboto Black", kRoboto},
               {"", kDejaVu},
               {"Arial Black Italic", kDejaVu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(render_test::fonts().file_for(c.family), c.file);
    EXPECT_EQ(lay("Back", format(c.family))->font_files(), std::vector<std::string>{c.file});
  }
}

// A bold or italic request could make font matching look for another face; the style must not lead
// away from the file.
TEST_F(TextTest, BoldAndItalicStillDrawFromTheMappedFile) {
  TextFormat f = format("Baby Kruffy");
  f.bold = f.italic = true;
  EXPECT_EQ(lay("Back", f)->font_files(), std::vector<std::string>{kCherry});
}

TEST_F(TextTest, TheTwoFamiliesSetBackInDifferentWidths) {
  double black = lay("Back", format("Arial Black", 96))->logical().width;
  double kruffy = lay("Back", format("Baby Kruffy", 96))->logical().width;
  EXPECT_GT(black, 100);
  EXPECT_GT(kruffy, 100);
  // Equal widths would suggest that both families had ended in the same face.
  EXPECT_GT(std::abs(black - kruffy), 5);
}

TEST_F(TextTest, SizeIsInPixels) {
  double h20 = lay("Back", format("Arial Black", 20))->logical().height;
  double h40 = lay("Back", format("Arial Black", 40))->logical().height;
  // The slack of one pixel allows for rounded font metrics.
  EXPECT_NEAR(h40, 2 * h20, 1);
  EXPECT_GT(h20, 20);  // a line is the size plus the font's leading
  EXPECT_LT(h20, 30);
}

// The gutter is 2 pixels on each side, so a 200 wide box has text from 2 to 198 with its middle at
// 100. Measuring a fraction of the text's width avoids writing the font's own widths into the
// test.
TEST_F(TextTest, AlignsWithinTheBoxLessItsGutter) {
  const TextBox box{{0, 0, 200, 40}};
  // The point at `fraction` of the text's width lands at `expected`.
  struct Case {
    TextAlign align;
    double fraction, expected;
  } cases[] = {{TextAlign::Left, 0, 2}, {TextAlign::Center, 0.5, 100}, {TextAlign::Right, 1, 198}};
  for (Case c : cases) {
    Rectangle r = lay("Back", format("Arial Black", 20, c.align), box)->logical();
    EXPECT_NEAR(r.x + c.fraction * r.width, c.expected, 1e-6);
    EXPECT_NEAR(r.y, 2, 1e-6);
  }
}

TEST_F(TextTest, CentredTextInksTheMiddleOfTheBox) {
  CairoCanvas canvas(240, 60, &render_test::fonts());
  // Moves the 200 wide box to 20 to 220, which puts its middle at 120.
  canvas.concat(Matrix::translation(20, 0));
  canvas.draw_text("Back", format("Arial Black", 30, TextAlign::Center), {{0, 0, 200, 60}});
  PixelView v = canvas.pixels();
  // Starts as an empty range, left beyond right, so a canvas without ink fails the assertion below
  // instead of giving a false middle.
  int left = v.width, right = -1;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x)
      if (render_test::pixel(v, x, y).a > 64) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, left);
  EXPECT_NEAR((left + right) / 2.0, 120, 3);
  EXPECT_GT(right - left, 50);
}

TEST_F(TextTest, TextIsClippedToItsBox) {
  CairoCanvas canvas(100, 60, &render_test::fonts());
  canvas.draw_text("Back Back Back", format("Arial Black", 30), {{0, 0, 40, 60}});
  PixelView v = canvas.pixels();
  // Column 45 lies five pixels beyond the box, and every row of it must stay clear.
  for (int y = 0; y < v.height; ++y) ASSERT_EQ(render_test::pixel(v, 45, y).a, 0) << y;
}

TEST_F(TextTest, WordWrapBreaksAtTheBoxWidthAndNewlinesAlwaysBreak) {
  const TextBox narrow{{0, 0, 80, 200}, true, true};
  const TextBox single{{0, 0, 80, 200}};
  double one_line = lay("Back", format("Arial Black"), single)->logical().height;
  auto wrapped = lay("Back to the start", format("Arial Black"), narrow);
  // More than 2.5 line heights means at least three lines. The width limit of 76 is the 80 of the
  // box less both gutters.
  EXPECT_GT(wrapped->logical().height, 2.5 * one_line);
  EXPECT_LE(wrapped->logical().width, 76);
  EXPECT_NEAR(lay("Back to the start", format("Arial Black"), single)->logical().height, one_line,
              0.01);
  EXPECT_NEAR(lay("Back\nto", format("Arial Black"), single)->logical().height, 2 * one_line, 1);
}

// Comparing the pointers tells a kept layout from an equal new one. Holding the first result also
// keeps its address from being reused, which could make a different layout look the same. Each
// later line changes one part of the key.
TEST_F(TextTest, KeepsLayoutsPerTextFormatAndScale) {
  auto a = layouts.layout("15", format("Arial Black"), {{0, 0, 35, 25}}, 1);
  EXPECT_EQ(a, layouts.layout("15", format("Arial Black"), {{0, 0, 35, 25}}, 1));
  EXPECT_NE(a, layouts.layout("15", format("Arial Black"), {{0, 0, 35, 25}}, 2));
  EXPECT_NE(a, layouts.layout("14", format("Arial Black"), {{0, 0, 35, 25}}, 1));
  EXPECT_NE(a, layouts.layout("15", format("Baby Kruffy"), {{0, 0, 35, 25}}, 1));
  EXPECT_NE(a, layouts.layout("15", format("Arial Black"), {{0, 0, 50, 25}}, 1));
}

TEST_F(TextTest, InvalidUtf8IsDrawnNotRejected) {
  // The literal is split because a hex escape takes every hex digit that follows, and the c of
  // "ck" is one.
  auto t =
      lay("Ba\xff\xfe"
          "ck",
          format("Arial Black"));
  EXPECT_GT(t->logical().width, lay("Back", format("Arial Black"))->logical().width);
}

TEST(Fonts, AFileThatCannotBeLoadedIsReportedOnceAndDrawnWithTheFallback) {
  FontTable table = render_test::font_table();
  // Entry 0 is "Arial Black", so only that family loses its file.
  table.families[0].file = "/nonexistent/Missing-Black.ttf";
  // Declared before the fonts that are given it, and so destroyed after them.
  std::ostringstream log;
  Fonts fonts(table, log);
  // Checked before any layout exists: the message comes from building the fonts, not from drawing.
  EXPECT_EQ(log.str(),
            "fonts: cannot load /nonexistent/Missing-Black.ttf for \"Arial Black\"; drawing it "
            "with DejaVu Sans\n");
  TextLayouts layouts(fonts);
  for (const char* text : {"Back", "15", "Strikes:"})
    EXPECT_EQ(layouts.layout(text, format("Arial Black"), {{0, 0, 100, 40}}, 1)->font_files(),
              std::vector<std::string>{kDejaVu});
  EXPECT_EQ(fonts.file_for("Baby Kruffy"), kCherry);
  // The first line break is also the last character, so three layouts with the missing family
  // added nothing.
  EXPECT_EQ(log.str().find('\n'), log.str().size() - 1);  // still the one line
}

// Nothing in this program sets the shared table, so the shared fonts are the runtime's own.
TEST(SharedFonts, WithoutATableEveryFamilyIsDrawnWithTheFallback) {
  for (const char* family : {"Arial Black", "Baby Kruffy", "DejaVu Sans", ""})
    EXPECT_EQ(Fonts::shared().file_for(family), kDejaVu) << family;
}

TEST(SharedFonts, ATableSetOnceTheFontsAreInUseIsRefused) {
  // Brings the shared fonts into use here, so the refusal does not depend on which tests ran
  // before.
  Fonts::shared();
  try {
    Fonts::set_shared_table(render_test::font_table());
    // Reached only if nothing was thrown, which would otherwise pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "fonts: the shared font table was set after text had been laid out with it");
  }
  EXPECT_EQ(Fonts::shared().file_for("Arial Black"), kDejaVu) << "the fonts in use stay";
}

// Runs in a fresh process, where no text has been laid out yet.
TEST(SharedFontsDeathTest, ATableSetBeforeFirstUseIsTheOneTextIsDrawnWith) {
  // This style starts the test program again for the child, whereas a plain fork would inherit
  // shared fonts that are already in use. The table is set in the child alone, so the tests that
  // expect no table still hold in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Fonts::set_shared_table(render_test::font_table());
        const Fonts& fonts = Fonts::shared();
        bool mapped = fonts.file_for("Arial Black") == kRoboto &&
                      fonts.file_for("Baby Kruffy") == kCherry &&
                      fonts.file_for("Times New Roman") == kDejaVu;
        std::exit(mapped ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
