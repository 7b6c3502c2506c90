// The menu, the credits, game over and the win screen, and the moves between them.

#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/game_session.h"

namespace plosko_test {
namespace {

TEST(Launch, StandsOnTheMenuWithItsButtonsLive) {
  GameSession game;
  EXPECT_EQ(game.state(),
            R"({"t":0,"frame":1,"label":"Menu","playing":false,"pop":null,"Strikes":null,)"
            R"("CS":null,"visible":["Credit","Free_Mode","button_3"],"timers":0})");
  game.wait(10000);
  EXPECT_EQ(game.frame(), 1);
  EXPECT_EQ(count_events(game.trace(), "script 1"), 1);
  EXPECT_EQ(game.errors(), "");
}

struct Road {
  const char* name;
  const char* button;
  int frame;
  bool playing;
};

// Names the case in test output, in place of its bytes.
void PrintTo(const Road& c, std::ostream* os) {
  *os << c.name;
}

class MenuRoad : public ::testing::TestWithParam<Road> {};

TEST_P(MenuRoad, LeadsToItsScreen) {
  GameSession game;
  game.wait(500);
  game.tap(GetParam().button);
  EXPECT_EQ(game.frame(), GetParam().frame);
  EXPECT_EQ(game.playing(), GetParam().playing);
  EXPECT_EQ(game.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuRoad,
                         ::testing::Values(Road{"Credits", "Credit", 7, false},
                                           Road{"FreeMode", "Free_Mode", 13, false},
                                           Road{"Run", "button_3", 35, true}),
                         [](const auto& info) { return info.param.name; });

TEST(Credits, BackReturnsToAWorkingMenuAndRepeatsExactly) {
  GameSession game;
  for (int visit = 1; visit <= 3; ++visit) {
    game.tap("Credit");
    ASSERT_EQ(game.frame(), 7);
    EXPECT_FALSE(game.playing());
    game.wait(2000);
    EXPECT_EQ(game.frame(), 7);
    game.tap("back_c");
    EXPECT_EQ(game.frame(), 1);
    EXPECT_FALSE(game.playing());
    game.wait(300);
  }
  // One handler call per tap, however often the screen was visited.
  EXPECT_EQ(count_events(game.trace(), "move gotoAndStop 7"), 3);
  EXPECT_EQ(count_events(game.trace(), "move gotoAndStop 1"), 3);
  EXPECT_EQ(count_events(game.trace(), "script 7"), 3);
  EXPECT_EQ(count_events(game.trace(), "script 1"), 4);
}

TEST(Menu, APressReleasedOutsideTheButtonMovesNothing) {
  GameSession game;
  auto& p = game.player();
  p.press({160, 405});  // Credit
  p.move({160, 300});
  p.release({160, 300});  // over Free_Mode, which the press did not begin on
  EXPECT_EQ(game.frame(), 1);
  p.press({160, 405});
  p.release({400, 405});  // off the stage
  EXPECT_EQ(game.frame(), 1);
  EXPECT_EQ(game.trace().find("click"), std::string::npos);
}

TEST(Menu, ATapBetweenTheButtonsMovesNothing) {
  GameSession game;
  game.tap(160, 470);
  game.tap(160, 50);  // the title picture
  EXPECT_EQ(game.frame(), 1);
}

// Each menu button takes the pointer in the whole 320 x 120 box of its picture, the corners
// beyond its rounded plaque included; the 2-pixel gaps between the boxes take nothing.
TEST(Menu, ButtonsTakeTapsInTheirWholeBoxAndNotInTheGaps) {
  struct Case {
    double x, y;
    int frame;
  } cases[] = {
      // Play!, 101 to 221
      {1, 102, 35},
      {319, 102, 35},
      {1, 105, 35},
      {1, 220, 35},
      {319, 219, 35},
      // Free Mode, 223 to 343
      {1, 224, 13},
      {319, 224, 13},
      {1, 342, 13},
      {319, 342, 13},
      // Credit, 345 to 465
      {1, 346, 7},
      {319, 346, 7},
      {1, 464, 7},
      {319, 464, 7},
      // the gaps
      {1, 222, 1},
      {160, 222, 1},
      {319, 222, 1},
      {1, 344, 1},
      {160, 344, 1},
      {319, 344, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tap " << c.x << " " << c.y);
    GameSession game;
    game.tap(c.x, c.y);
    EXPECT_EQ(game.frame(), c.frame);
  }
}

TEST(Run, PlayTapShowsTheTitleForTwoSecondsThenStartsLevelOne) {
  GameSession game;
  game.tap("button_3");
  double tapped = game.now_ms();
  EXPECT_EQ(game.frame(), 35);
  EXPECT_TRUE(game.playing());
  game.until(47);
  EXPECT_NEAR(game.now_ms() - tapped, 2000, 1000.0 / 6);
  EXPECT_EQ(count_events(game.trace(), "script 35"), 0);
  EXPECT_EQ(count_events(game.trace(), "script 47"), 1);
  EXPECT_EQ(game.main().Strikes, 15);
}

}  // namespace
}  // namespace plosko_test
