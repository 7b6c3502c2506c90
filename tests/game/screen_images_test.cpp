// Every screen drawn as the window shows it, compared with the committed pictures in
// tests/golden (PLOSKO_UPDATE_GOLDENS=1 writes them anew, see golden_update.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "runtime/headless/runner.h"
#include "runtime/render/image.h"
#include "tests/game/game_session.h"
#include "tests/game/golden_update.h"

namespace plosko_test {
namespace {

// The golden folder is reached by stepping up from the fixtures folder, so the two must stay side
// by side. The trailing slash lets a bare file name be appended.
const std::string kGoldens = std::string(PLOSKO_FIXTURES_DIR) + "/../golden/";
// Where a mismatch leaves the picture drawn and the difference, for a look.
const std::string kFailures = std::string(PLOSKO_TEST_OUTPUT_DIR) + "/";

// Channels may differ by this much (antialiasing, rounding)...
constexpr int kChannelTolerance = 24;
// ...and this share of pixels may differ by more.
constexpr double kOutlierShare = 0.002;

struct Comparison {
  int outliers = 0;
  runtime::Image difference;
};

// Walks both pixel arrays by the index of the actual picture, so the two must already agree in
// size; the caller asserts width and height first. A smaller golden would be read past its end.
Comparison compare(const runtime::Image& actual, const runtime::Image& golden) {
  Comparison c;
  c.difference = actual;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    std::uint32_t a = actual.pixels[i], g = golden.pixels[i];
    int worst = 0;
    // Takes the largest difference among the four 8-bit channels packed in a pixel. Values 0x80
    // and 0x98 differ by 24 and still pass; 0x80 and 0x99 differ by 25 and make the pixel an
    // outlier.
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((g >> shift) & 0xff)));
    bool outlier = worst > kChannelTolerance;
    c.outliers += outlier;
    // Outliers turn opaque magenta over a picture dimmed to a quarter, so that they stand out. The
    // mask drops the bits that the shift pushes in from the neighbouring channel: 0xc8 becomes
    // 0x32.
    c.difference.pixels[i] = outlier ? 0xffff00ffu : 0xff000000u | ((a >> 2) & 0x3f3f3fu);
  }
  return c;
}

// In update mode the picture is written and nothing is compared, so such a run passes whatever the
// screen looks like. The ASSERT macros leave just this function, not the calling test.
void expect_matches_golden(const GameSession& session, const std::string& name, int scale = 1) {
  runtime::Image actual = runtime::render_stage(const_cast<GameSession&>(session).player(), scale);
  std::string golden_path = kGoldens + name + ".png";
  if (updating_goldens()) {
    ASSERT_TRUE(runtime::write_png(actual, golden_path));
    return;
  }
  runtime::Image golden;
  std::string error;
  ASSERT_TRUE(runtime::read_png(golden_path, golden, &error)) << error;
  ASSERT_EQ(actual.width, golden.width);
  ASSERT_EQ(actual.height, golden.height);
  Comparison c = compare(actual, golden);
  // The allowance grows with the picture: 100000 pixels would allow 200 outliers.
  double allowed = kOutlierShare * actual.pixels.size();
  // The pictures are saved before the expectation below fails, since its message points to them.
  if (c.outliers > allowed) {
    runtime::write_png(actual, kFailures + name + ".actual.png");
    runtime::write_png(c.difference, kFailures + name + ".diff.png");
  }
  EXPECT_LE(c.outliers, allowed) << name << ": " << c.outliers << " pixels differ; see "
                                 << kFailures << name << ".actual.png and .diff.png";
}

// The name serves both as the golden's file name and as the gtest case name, so it must be unique
// and hold just letters, digits and underscores.
struct Screen {
  const char* name;
  std::function<void(GameSession&)> reach;
  int scale = 1;
};

// Names the case in test output, in place of its bytes.
void PrintTo(const Screen& c, std::ostream* os) {
  *os << c.name;
}

class ScreenImage : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenImage, LooksAsCommitted) {
  GameSession game;
  GetParam().reach(game);
  // An ASSERT failing inside reach returns from the lambda alone. Without this check the test
  // would go on to compare the wrong screen, or in update mode to save it as the golden.
  ASSERT_FALSE(HasFatalFailure());
  expect_matches_golden(game, GetParam().name, GetParam().scale);
}

// Leaves the pointer down, so the button is drawn in its pressed state. It returns void because
// ASSERT_TRUE needs that.
void press_and_hold(GameSession& game, const char* name) {
  auto at = runtime::tap_point(game.player(), name);
  ASSERT_TRUE(at);
  game.player().press(*at);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenImage,
    ::testing::Values(Screen{"menu", [](GameSession&) {}},
                      Screen{"menu_x2", [](GameSession&) {}, 2},
                      Screen{"menu_play_pressed",
                             [](GameSession& g) { press_and_hold(g, "button_3"); }},
                      Screen{"credits", [](GameSession& g) { g.tap("Credit"); }},
                      Screen{"credits_back_hover",
                             [](GameSession& g) {
                               g.tap("Credit");
                               auto at = runtime::tap_point(g.player(), "back_c");
                               ASSERT_TRUE(at);
                               g.player().move(*at);
                             }},
                      Screen{"credits_back_pressed",
                             [](GameSession& g) {
                               g.tap("Credit");
                               press_and_hold(g, "back_c");
                             }},
                      Screen{"free_mode_some_hidden",
                             [](GameSession& g) {
                               g.tap("Free_Mode");
                               for (const char* t : {"p1", "p6", "p11", "p16", "p20"}) g.tap(t);
                             }},
                      Screen{"level1_title",
                             [](GameSession& g) {
                               g.tap("button_3");
                               // The level 1 title stands on frames 35 to 46, so 40 falls inside
                               // it.
                               g.until(40);
                             }},
                      Screen{"level1_play",
                             [](GameSession& g) {
                               g.tap("button_3");
                               g.until(120);
                             }},
                      Screen{"level3_end_frames",
                             [](GameSession& g) {
                               g.tap("button_3");
                               g.play_level(1, 0);
                               g.play_level(2, 0);
                               g.play_level(3, 3);
                               // The level 4 title comes on at frame 543, so 541 still belongs to
                               // the end of level 3.
                               g.until(541);
                             }},
                      Screen{"level5_title",
                             [](GameSession& g) {
                               g.tap("button_3");
                               for (int n = 1; n <= 4; ++n) g.play_level(n, 0);
                               // The level 5 title stands on frames 608 to 619.
                               g.until(612);
                             }},
                      Screen{"game_over",
                             [](GameSession& g) {
                               g.tap("button_3");
                               g.play_level(1, 15);
                             }},
                      Screen{"win",
                             [](GameSession& g) {
                               g.tap("button_3");
                               for (int n = 1; n <= 5; ++n) g.play_level(n, 0);
                               g.until(660);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plosko_test
