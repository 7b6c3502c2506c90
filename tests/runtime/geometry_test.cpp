/*
 * Checks matrix composition, inversion and bounding boxes, and rounding to twentieths of a pixel.
 */
#include "runtime/base/geometry.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(Matrix, ComposesAndInverts) {
  Matrix scale(2, 0, 0, 3, 0, 0);
  Matrix move = Matrix::translation(10, 20);
  Matrix both = move * scale;  // scale first, then move
  // Scaling gives (2, 3) and moving gives (12, 23); the other order would give (22, 63).
  EXPECT_EQ(both.apply(Point{1, 1}), (Point{12, 23}));
  Point back = both.inverted().apply(Point{12, 23});
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
}

TEST(Matrix, TransformsRectangleToItsBoundingBox) {
  Matrix quarter_turn(0, 1, -1, 0, 0, 0);
  Rectangle r = quarter_turn.apply(Rectangle(0, 0, 10, 20));
  EXPECT_EQ(r, Rectangle(-20, 0, 20, 10));
}

TEST(TwipGrid, RoundsToTwentiethsOfAPixel) {
  EXPECT_DOUBLE_EQ(to_twip_grid(1.0249), 1.0);
  // 1.026 is 20.52 twentieths, which rounds to 21.
  EXPECT_DOUBLE_EQ(to_twip_grid(1.026), 1.05);
  EXPECT_DOUBLE_EQ(to_twip_grid(-36.2117), -36.2);
}

}  // namespace
}  // namespace runtime
