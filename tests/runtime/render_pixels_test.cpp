/*
 * Draws through the cairo canvas and reads single pixels back, for fills, gradients, strokes,
 * transforms, clearing, filters, cached pictures and PNG output. Coordinates passed to drawing
 * calls are in stage units and are multiplied by the scale given to begin_frame, while the pixels
 * read back are output pixels. Probe points sit a little off the edges, so that antialiasing does
 * not decide a result, except where an edge is the subject.
 */
#include <gtest/gtest.h>

#include "runtime/render/cairo_canvas.h"
#include "runtime/render/image.h"
#include "tests/runtime/render_test_support.h"
#include "tests/temp_file.h"

namespace {

using namespace runtime;
using render_test::circle_path;
using render_test::pixel;
using render_test::rect_path;
using render_test::solid;

// The test framework builds a new fixture for each test, so no transform, clip or pixel carries
// over from one test to the next.
class CairoCanvasTest : public ::testing::Test {
 protected:
  CairoCanvas canvas{200, 200};
  render_test::Rgba at(int x, int y) { return pixel(canvas.pixels(), x, y); }
};

struct SolidCase {
  double scale;
  Point inside, outside;
};

// The square from 10 to 30 ends at 30, 60 and 75 output pixels for the three scales. The inside
// point of the later cases lies beyond 30, so a scale that was ignored would fail them.
TEST_F(CairoCanvasTest, SolidRectCoversItsOutputPixelsAtEveryScale) {
  for (SolidCase c : {SolidCase{1, {15, 15}, {35, 35}}, SolidCase{2, {55, 55}, {65, 65}},
                      SolidCase{2.5, {72, 72}, {80, 80}}}) {
    SCOPED_TRACE(c.scale);
    canvas.begin_frame(c.scale);
    canvas.clear({0, 0, 0, 0});
    canvas.fill_path(rect_path(10, 10, 20, 20), solid(1, 0, 0), FillRule::Winding);
    auto in = at(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y));
    EXPECT_EQ(in.r, 255);
    EXPECT_EQ(in.g, 0);
    EXPECT_EQ(in.a, 255);
    EXPECT_EQ(at(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)).a, 0);
  }
}

// Blue at full intensity with alpha 0.5 is stored as 128, not 255; the tolerance covers the
// rounding of 127.5.
TEST_F(CairoCanvasTest, TranslucentPaintIsStoredPremultiplied) {
  canvas.fill_path(rect_path(0, 0, 10, 10), solid(0, 0, 1, 0.5), FillRule::Winding);
  auto p = at(5, 5);
  EXPECT_NEAR(p.a, 128, 1);
  EXPECT_NEAR(p.b, 128, 1);
}

// The point (40, 40) lies within both squares. Even-odd counts two crossings and leaves it empty;
// winding adds two turns of the same direction, which is not zero, and fills it.
TEST_F(CairoCanvasTest, FillRuleDecidesWhetherANestedRingIsAHole) {
  auto ring = rect_path(10, 10, 60, 60);
  auto inner = rect_path(30, 30, 20, 20);  // same winding direction as the outer one
  ring.insert(ring.end(), inner.begin(), inner.end());
  canvas.fill_path(ring, solid(0, 1, 0), FillRule::EvenOdd);
  EXPECT_EQ(at(40, 40).a, 0);
  EXPECT_EQ(at(20, 20).g, 255);
  canvas.fill_path(ring, solid(0, 1, 0), FillRule::Winding);
  EXPECT_EQ(at(40, 40).g, 255);
}

// From the focus at x = 35 to the rim at 80 the ramp is 45 long on this row, so x = 50 is a third
// of the way and x = 64 about two thirds. Hence the red falls between them.
TEST_F(CairoCanvasTest, RadialGradientRunsFromFocusToCircle) {
  Paint p;
  p.kind = Paint::Kind::Radial;
  p.centre = {50, 50};
  p.focus = {35, 50};
  p.radius = 30;
  p.stops = {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 1}}};
  canvas.fill_path(circle_path({50, 50}, 30), p, FillRule::Winding);
  EXPECT_GT(at(36, 50).r, 230);  // at the focus: the first stop
  EXPECT_LT(at(78, 50).r, 25);   // at the rim: the last stop
  EXPECT_GT(at(50, 50).r, at(64, 50).r);
  EXPECT_EQ(at(50, 50).a, 255);
  EXPECT_EQ(at(2, 2).a, 0);  // outside the circle nothing is painted
}

TEST_F(CairoCanvasTest, LinearGradientRunsAlongItsLine) {
  Paint p;
  p.kind = Paint::Kind::Linear;
  p.from = {10, 0};
  p.to = {90, 0};
  p.stops = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
  canvas.fill_path(rect_path(0, 0, 100, 10), p, FillRule::Winding);
  EXPECT_EQ(at(2, 5).r, 255);  // padded beyond the ends
  EXPECT_EQ(at(97, 5).b, 255);
  EXPECT_NEAR(at(50, 5).r, 128, 4);
}

TEST_F(CairoCanvasTest, HairlineStaysOneOutputPixelWideUnderScale) {
  canvas.begin_frame(4);
  // Width 0 asks for the hairline. The top edge lands at 5.125 * 4 = 20.5, the middle of output
  // row 20, so a one-pixel line covers that row alone; a width of one stage unit would cover about
  // four.
  canvas.stroke_path(rect_path(5.125, 5.125, 10, 10), solid(0, 0, 0), 0);
  int covered = 0;
  for (int y = 10; y < 30; ++y) covered += at(40, y).a > 0;  // across the top edge
  EXPECT_LE(covered, 2);
  EXPECT_GE(covered, 1);
}

// Cairo puts a context into a lasting error state when it is given a matrix without an inverse, so
// the last fill also proves that the canvas can still draw. Were only the translation applied, the
// first square would cover 10 to 60 and show at (20, 20).
TEST_F(CairoCanvasTest, SingularTransformHidesDrawingUntilRestored) {
  canvas.save();
  canvas.concat({0, 0, 0, 0, 10, 10});
  canvas.fill_path(rect_path(0, 0, 50, 50), solid(1, 0, 0), FillRule::Winding);
  canvas.restore();
  canvas.restore();  // one too many: ignored
  canvas.fill_path(rect_path(60, 60, 10, 10), solid(1, 0, 0), FillRule::Winding);
  EXPECT_EQ(at(20, 20).a, 0);
  EXPECT_EQ(at(65, 65).r, 255);
}

TEST_F(CairoCanvasTest, ClearFillsEverythingWhateverTheClip) {
  canvas.clip_rect({0, 0, 10, 10});
  canvas.clear({0, 0, 1, 1});
  EXPECT_EQ(at(90, 90).b, 255);
}

// A white 20 x 20 square at (40, 40) with a black glow.
class GlowPixelsTest : public CairoCanvasTest {
 protected:
  // The filters apply to what is drawn between begin_filters and end_filters, so the square must
  // be filled inside that pair. The clear beforehand lets one test draw several glows without the
  // earlier one showing.
  void draw(const GlowFilter& glow, double scale = 1) {
    canvas.begin_frame(scale);
    canvas.clear({0, 0, 0, 0});
    canvas.begin_filters({40, 40, 20, 20}, std::span(&glow, 1));
    canvas.fill_path(rect_path(40, 40, 20, 20), solid(1, 1, 1), FillRule::Winding);
    canvas.end_filters();
  }
  // How many pixels of row y, left of the square's edge x = 40 * scale, the glow reaches.
  int reach_left(int y, double scale = 1) {
    // Starts at the pixel just outside the edge and stops at the first clear one, so it measures
    // an unbroken run.
    int n = 0;
    for (int x = static_cast<int>(40 * scale) - 1; x >= 0 && at(x, y).a > 0; --x) ++n;
    return n;
  }
  GlowFilter black{{0, 0, 0, 1}, 6, 6, 2, 1, false, false};
};

TEST_F(GlowPixelsTest, OuterGlowReachesBeyondTheObjectInItsColourBeneathIt) {
  draw(black);
  auto near = at(38, 50);
  // The 6 box around pixel 38 overlaps the square by 1.5 columns, a quarter of its width: 64 of
  // 255, which strength 2 doubles to about 128.
  EXPECT_GT(near.a, 100);
  EXPECT_EQ(near.r, 0);
  EXPECT_EQ(near.g, 0);
  EXPECT_EQ(near.b, 0);
  auto object = at(50, 50);  // the object is drawn over its glow
  EXPECT_EQ(object.r, 255);
  EXPECT_EQ(object.a, 255);
  EXPECT_EQ(at(10, 10).a, 0);
  EXPECT_EQ(reach_left(50), 3);  // a 6 px box spreads 2.5 px each way
}

TEST_F(GlowPixelsTest, KnockoutLeavesTheObjectTransparent) {
  GlowFilter knockout = black;
  knockout.knockout = true;
  draw(knockout);
  EXPECT_EQ(at(50, 50).a, 0);
  EXPECT_EQ(at(41, 50).a, 0);
  EXPECT_GT(at(38, 50).a, 100);
}

TEST_F(GlowPixelsTest, MoreQualityPassesSpreadWider) {
  draw(black);
  int once = reach_left(50);
  GlowFilter thrice = black;
  thrice.quality = 3;
  draw(thrice);
  // Each pass can add three pixels, nine in all, but the outermost shares are tiny and may round
  // to zero, so the test asks only for more than six.
  EXPECT_GT(reach_left(50), once + 3);
}

TEST_F(GlowPixelsTest, BlurIsInStagePixelsSoItGrowsWithTheOutputScale) {
  draw(black, 1);
  int at_one = reach_left(50);
  draw(black, 2);
  // At scale 2 the 6 box becomes 12 output pixels and spreads 5.5, touching six, which is twice
  // the three touched at scale 1. Row 100 is stage row 50.
  EXPECT_NEAR(reach_left(100, 2), 2 * at_one, 1);
}

TEST_F(GlowPixelsTest, InnerGlowDarkensTheObjectsEdgesOnly) {
  GlowFilter inner = black;
  inner.inner = true;
  draw(inner);
  EXPECT_EQ(at(38, 50).a, 0);    // nothing outside
  // At the edge pixel 2.5 of the box's 6 columns lie outside the square. Doubled by the strength
  // that gives a glow of about 212, leaving the white near 43.
  EXPECT_LT(at(40, 50).r, 128);  // the edge is dark
  EXPECT_EQ(at(50, 50).r, 255);  // the middle is the object's own colour
  EXPECT_EQ(at(40, 50).a, 255);
  inner.knockout = true;
  draw(inner);
  EXPECT_EQ(at(50, 50).a, 0);  // only the glow is left, and it is inside the edges
  EXPECT_GT(at(40, 50).a, 128);
}

TEST_F(GlowPixelsTest, GlowTintsWithColourTimesAlpha) {
  // Strength 255 saturates the mask at this distance, so the result depends on the colour's alpha
  // alone.
  GlowFilter red{{1, 0, 0, 0.5}, 6, 6, 255, 1, false, false};
  draw(red);
  auto p = at(38, 50);
  EXPECT_NEAR(p.a, 128, 1);
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_EQ(p.g, 0);
}

TEST_F(CairoCanvasTest, PictureIsDrawnOncePerScaleAndMatchesDirectDrawing) {
  int calls = 0;
  // Counts every run, whichever canvas it draws on, so the count tells a reused picture from a
  // repeated drawing.
  auto target = [&](Canvas& c) {
    ++calls;
    c.fill_path(circle_path({0, 0}, 10), solid(0, 0.5, 1), FillRule::Winding);
  };
  const Rectangle bounds{-10, -10, 20, 20};
  CairoCanvas direct(100, 100);
  // Whole-pixel offsets keep the stored picture on the pixel grid; only then can it equal direct
  // drawing exactly.
  for (Point at_ : {Point{20, 20}, Point{60, 30}, Point{30, 70}}) {
    canvas.save();
    canvas.concat(Matrix::translation(at_.x, at_.y));
    canvas.draw_picture("dot", bounds, target);
    canvas.restore();
    direct.save();
    direct.concat(Matrix::translation(at_.x, at_.y));
    target(direct);
    direct.restore();
  }
  EXPECT_EQ(calls, 4);  // one to make the picture, three direct
  // The probes are the first dot's centre, points nine pixels from the centre of each dot, and one
  // empty spot.
  for (auto [x, y] : {std::pair{20, 20}, {11, 20}, {60, 39}, {30, 61}, {45, 45}}) {
    auto a = at(x, y), b = pixel(direct.pixels(), x, y);
    EXPECT_EQ(a.a, b.a) << x << "," << y;
    EXPECT_EQ(a.b, b.b) << x << "," << y;
  }

  canvas.begin_frame(2);
  canvas.draw_picture("dot", bounds, target);
  EXPECT_EQ(calls, 5);  // a new scale makes it again
  canvas.begin_frame(1);
  canvas.concat({0, 1, -1, 0, 50, 50});  // rotated: drawn directly
  canvas.draw_picture("dot", bounds, target);
  EXPECT_EQ(calls, 6);
}

TEST_F(CairoCanvasTest, WritesPngAndReportsAPathItCannotWrite) {
  canvas.fill_path(rect_path(0, 0, 10, 10), solid(1, 0, 0), FillRule::Winding);
  test_support::TempFile png(".png");
  // The error argument may be left out. A failure here stops the test before the image is read.
  ASSERT_TRUE(canvas.write_png(png.path()));
  Image back;
  ASSERT_TRUE(read_png(png.path(), back));
  EXPECT_EQ(back.width, 200);
  EXPECT_EQ(back.height, 200);
  EXPECT_EQ(back.at(5, 5), 0xffff0000u);

  std::string error;
  EXPECT_FALSE(canvas.write_png("/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(CairoCanvasOutput, DrawsIntoMemoryThatTheCallerOwns) {
  // Declared before the canvas and so destroyed after it, which keeps the memory valid for as long
  // as the canvas may write to it.
  std::vector<std::uint32_t> memory(40 * 30, 0);
  CairoCanvas canvas(reinterpret_cast<unsigned char*>(memory.data()), 40, 30, 40 * 4);
  canvas.fill_path(rect_path(0, 0, 10, 10), solid(0, 1, 0), FillRule::Winding);
  canvas.pixels();  // flushes
  EXPECT_EQ(memory[5 * 40 + 5], 0xff00ff00u);
  EXPECT_EQ(memory[5 * 40 + 20], 0u);
}

}  // namespace
