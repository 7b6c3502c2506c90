/*
 * Compares the text that a recording canvas keeps of the drawing calls made on it, so drawing
 * order and arguments are checked without any pixels. Numbers are printed with three decimals, and
 * calls inside a filter layer or a picture are indented by two spaces per level. The expected
 * strings are exact, so a change of wording, order or spacing in the recorder breaks them.
 */
#include <gtest/gtest.h>

#include "runtime/render/recording_canvas.h"
#include "tests/runtime/render_test_support.h"

namespace {

using namespace runtime;
using render_test::rect_path;
using render_test::solid;

// The bounds grow by half the stroke width, 0.75, on every side: 10 + 1.5 = 11.5. The second layer
// sets no stroke.
ShapeDef framed_square() {
  ShapeLayer square;
  square.path = rect_path(0, 0, 10, 10);
  square.fill = solid(1, 0, 0);
  square.stroke = solid(0, 0, 0, 0.5);
  square.stroke_width = 1.5;
  ShapeLayer hole;
  hole.path = rect_path(2.25, 2, 3, 3);
  hole.fill.kind = Paint::Kind::Radial;
  hole.fill.centre = {3, 3};
  hole.fill.focus = {2.5, 2};
  hole.fill.radius = 2;
  hole.fill.stops = {{0, {1, 1, 1, 1}}, {1, {0, 0, 1, 0.25}}};
  hole.even_odd = true;
  ShapeDef shape;
  shape.layers = {square, hole};
  shape.bounds = {-0.75, -0.75, 11.5, 11.5};
  return shape;
}

TEST(RecordingCanvas, RecordsAShapeLayerByLayerFillBeforeStroke) {
  RecordingCanvas canvas;
  canvas.save();
  // Recorded as its own line and not applied to what follows: the path below still runs from 0 to
  // 10, not from 10 to 30.
  canvas.concat({2, 0, 0, 2, 10, -20});
  draw_shape(canvas, framed_square());
  canvas.restore();
  EXPECT_EQ(canvas.text(),
            "save\n"
            "concat 2.000 0.000 0.000 2.000 10.000 -20.000\n"
            "fill winding solid rgba(1.000 0.000 0.000 1.000) : M 0.000,0.000 L 10.000,0.000 "
            "L 10.000,10.000 L 0.000,10.000 Z\n"
            "stroke 1.500 solid rgba(0.000 0.000 0.000 0.500) : M 0.000,0.000 L 10.000,0.000 "
            "L 10.000,10.000 L 0.000,10.000 Z\n"
            "fill evenodd radial centre 3.000,3.000 r 2.000 focus 2.500,2.000 "
            "[0.000:rgba(1.000 1.000 1.000 1.000) 1.000:rgba(0.000 0.000 1.000 0.250)] : "
            "M 2.250,2.000 L 5.250,2.000 L 5.250,5.000 L 2.250,5.000 Z\n"
            "restore\n");
}

// The picture's callback runs while recording, and its fill lands one level deeper than the
// picture line. The text after it returns to the filter's level. Flags appear only when set: the
// glow prints knockout but no inner.
TEST(RecordingCanvas, IndentsWhatLayersAndPicturesHold) {
  RecordingCanvas canvas;
  GlowFilter glow{{0, 0, 0, 1}, 5, 5, 3.1484375, 3, false, true};
  canvas.begin_filters({0, 0, 40, 20}, std::span(&glow, 1));
  canvas.draw_picture("sphere", {-1, -1, 2, 2}, [](Canvas& c) {
    c.fill_path(rect_path(0, 0, 1, 1), solid(0, 1, 0), FillRule::Winding);
  });
  canvas.draw_text("Back", {"Baby Kruffy", 96, {1, 1, 1, 1}, TextAlign::Center, true},
                   {{0, 0, 40, 20}, true, true});
  canvas.end_filters();
  EXPECT_EQ(canvas.text(),
            "begin_filters 0.000 0.000 40.000 20.000 | glow rgba(0.000 0.000 0.000 1.000) "
            "blur 5.000 5.000 strength 3.148 quality 3 knockout\n"
            "  picture \"sphere\" -1.000 -1.000 2.000 2.000\n"
            "    fill winding solid rgba(0.000 1.000 0.000 1.000) : M 0.000,0.000 "
            "L 1.000,0.000 L 1.000,1.000 L 0.000,1.000 Z\n"
            "  text \"Back\" font \"Baby Kruffy\" 96.000 rgba(1.000 1.000 1.000 1.000) center "
            "bold box 0.000 0.000 40.000 20.000 multiline wrap\n"
            "end_filters\n");
}

TEST(RecordingCanvas, PrintsNoNegativeZeroSoEqualFramesCompareEqual) {
  RecordingCanvas canvas;
  // Both the -0.0 and the -0.0001 would print as -0.000 with plain three-decimal formatting, the
  // second because it rounds to zero and keeps its sign.
  canvas.concat({1, -0.0, 0.0, 1, -0.0001, 0});
  EXPECT_EQ(canvas.lines().at(0), "concat 1.000 0.000 0.000 1.000 0.000 0.000");
}

}  // namespace
