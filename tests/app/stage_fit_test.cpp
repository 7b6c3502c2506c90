#include "app/stage_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace plosko {
namespace {

constexpr double kStageWidth = 320, kStageHeight = 480;

struct FitCase {
  const char* name;
  Extent window;    // points
  Extent drawable;  // pixels
  double scale;
  runtime::Point offset;
  runtime::Point window_point;  // where the pointer is
  runtime::Point stage_point;   // what it points at
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class StageFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(StageFitCases, ScalesCentresAndMapsThePointerBack) {
  const FitCase& c = GetParam();
  StageFit fit = fit_stage(kStageWidth, kStageHeight, c.window, c.drawable);
  EXPECT_NEAR(fit.scale, c.scale, 1e-9);
  EXPECT_EQ(fit.offset, c.offset);

  // The stage fills the drawable's width or its height, centred: the far margin is the near
  // one or, the offset being whole, less than two pixels wider.
  double drawn_width = kStageWidth * fit.scale, drawn_height = kStageHeight * fit.scale;
  EXPECT_TRUE(std::abs(drawn_width - c.drawable.width) < 1e-9 ||
              std::abs(drawn_height - c.drawable.height) < 1e-9);
  double wider_right = c.drawable.width - drawn_width - 2 * fit.offset.x;
  double wider_bottom = c.drawable.height - drawn_height - 2 * fit.offset.y;
  EXPECT_GT(wider_right, -1e-9);
  EXPECT_LT(wider_right, 2);
  EXPECT_GT(wider_bottom, -1e-9);
  EXPECT_LT(wider_bottom, 2);

  runtime::Point by_mouse = fit.to_stage(c.window_point);
  EXPECT_NEAR(by_mouse.x, c.stage_point.x, 1e-9);
  EXPECT_NEAR(by_mouse.y, c.stage_point.y, 1e-9);
  // A touch gives the same point as a fraction of the window's size in points.
  runtime::Point by_touch = fit.fraction_to_stage(
      {c.window_point.x / c.window.width, c.window_point.y / c.window.height});
  EXPECT_NEAR(by_touch.x, c.stage_point.x, 1e-9);
  EXPECT_NEAR(by_touch.y, c.stage_point.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StageFitCases,
    ::testing::Values(
        FitCase{"the stage's own size",
                {320, 480},
                {320, 480},
                1,
                {0, 0},
                {47.7, 136.65},
                {47.7, 136.65}},
        FitCase{"twice the stage", {640, 960}, {640, 960}, 2, {0, 0}, {95, 273}, {47.5, 136.5}},
        // 333.3 pixels wide: the margins are 183 and 183.7, the offset a whole pixel.
        FitCase{"wide, not a whole multiple",
                {700, 500},
                {700, 500},
                500.0 / 480,
                {183, 0},
                {350, 250},
                {160.32, 240}},
        FitCase{"tall, not a whole multiple",
                {500, 900},
                {500, 900},
                500.0 / 320,
                {0, 75},
                {250, 450},
                {160, 240}},
        FitCase{"a full 1024 by 768 screen",
                {1024, 768},
                {1024, 768},
                1.6,
                {256, 0},
                {512, 384},
                {160, 240}},
        FitCase{"one pixel too wide for an even margin",
                {321, 480},
                {321, 480},
                1,
                {0, 0},
                {320.5, 10},
                {320.5, 10}},
        FitCase{"the margin beside the stage",
                {700, 500},
                {700, 500},
                500.0 / 480,
                {183, 0},
                {10, 0},
                {-166.08, 0}},
        // HiDPI: the pointer moves in points, the stage is drawn in pixels.
        FitCase{"two pixels a point",
                {700, 500},
                {1400, 1000},
                1000.0 / 480,
                {366, 0},
                {350, 250},
                {160.32, 240}},
        FitCase{"one and a half pixels a point",
                {320, 480},
                {480, 720},
                1.5,
                {0, 0},
                {100, 100},
                {100, 100}},
        FitCase{"two pixels a point, tall",
                {250, 450},
                {500, 900},
                500.0 / 320,
                {0, 75},
                {125, 225},
                {160, 240}}));

}  // namespace
}  // namespace plosko
