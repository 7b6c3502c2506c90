// The five timed levels and their ends: the count of targets left, the ticks that show it, and
// the two roads into each level's end.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/game/game_session.h"

namespace plosko_test {
namespace {

// Starts a run and clears the levels before `level`, leaving the playhead on its title.
void reach_level(GameSession& game, int level) {
  game.tap("button_3");
  for (int n = 1; n < level; ++n) game.play_level(n, 0);
}

struct Ending {
  int level;
  int left;
  int next_frame;  // where the playhead goes on to after the end frame
};

// Names the case in test output, in place of its bytes.
void PrintTo(const Ending& c, std::ostream* os) {
  *os << "level " << c.level << ", " << c.left << " left";
}

class LevelTimesOut : public ::testing::TestWithParam<Ending> {};

TEST_P(LevelTimesOut, MoreThanThreeLeftIsGameOver) {
  const Ending& e = GetParam();
  GameSession game;
  reach_level(game, e.level);
  game.play_level(e.level, e.left);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(game.main().Strikes, e.left);
  EXPECT_EQ(count_events(game.trace(), "script " + std::to_string(GameSession::end_frame(e.level))),
            1);
  EXPECT_EQ(game.player().running_timers(), 0);
  if (e.next_frame == 22) {
    EXPECT_EQ(game.frame(), 22);
    EXPECT_FALSE(game.playing());
    game.wait(5000);
    EXPECT_EQ(game.frame(), 22);
    EXPECT_EQ(game.player().running_timers(), 0);
  } else {
    game.until(e.next_frame);
    EXPECT_EQ(game.frame(), e.next_frame);
  }
  EXPECT_LE(game.max_timers(), 1);
  EXPECT_EQ(game.trace().find("text CS \"0\""), std::string::npos);
  EXPECT_EQ(game.errors(), "");
}

std::vector<Ending> endings() {
  const int next[] = {305, 465, 543, 608, 660};
  std::vector<Ending> all;
  for (int level = 1; level <= 5; ++level)
    for (int left : {15, 4, 3}) all.push_back({level, left, left > 3 ? 22 : next[level - 1]});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTimesOut, ::testing::ValuesIn(endings()),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Left" +
                                  std::to_string(info.param.left);
                         });

TEST(Level, NothingTappedEveryTickWritesFifteen) {
  GameSession game;
  reach_level(game, 1);
  game.until(47);
  EXPECT_EQ(game.main().CS->text(), "");
  game.until(22);
  int ticks = count_events(game.trace(), "text CS \"15\"");
  // 254 frames of play at 6 per second, a tick every 100 ms: about 423 ticks.
  EXPECT_NEAR(ticks, 254 * 1000 / 6 / 100, 2);
  EXPECT_EQ(game.trace().find("text CS \"1"), game.trace().find("text CS \"15\""));
}

class LevelCleared : public ::testing::TestWithParam<int> {};

TEST_P(LevelCleared, TheFirstTickAfterTheLastTapEndsTheLevel) {
  int level = GetParam();
  int cleared_move[] = {300, 461, 539, 603, 657};
  GameSession game;
  reach_level(game, level);
  game.until(GameSession::start_frame(level));
  std::vector<int> all(15);
  for (int k = 0; k < 15; ++k) all[k] = k + 1;
  game.tap_level_targets(level, all);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(game.main().Strikes, 0);
  std::string shown = game.main().CS->text();
  double last_tap = game.now_ms();
  std::size_t before = game.trace().size();
  int end = GameSession::end_frame(level);
  std::string move = "move gotoAndPlay " + std::to_string(cleared_move[level - 1]);
  while (game.trace().find(move, before) == std::string::npos) {
    ASSERT_LT(game.now_ms() - last_tap, 1000) << "no tick moved the playhead on";
    game.step_event();
  }
  double moved = game.now_ms();
  EXPECT_LE(moved - last_tap, 101);
  std::string after = game.trace().substr(before);
  if (level <= 3) {
    // Onto the frame before the end; the next frame step enters the end frame.
    EXPECT_EQ(game.frame(), cleared_move[level - 1]);
    EXPECT_EQ(after.find("script " + std::to_string(end)), std::string::npos);
    game.until(end);
  } else {
    // Onto the end frame: its script runs inside the tick and stops the timer.
    EXPECT_EQ(game.frame(), end);
    EXPECT_EQ(game.player().running_timers(), 0);
  }
  game.wait(1000);
  EXPECT_EQ(count_events(game.trace(), "script " + std::to_string(end)), 1);
  // The count keeps the value of the last tick before the fifteenth tap; never "0".
  if (level <= 2) {
    EXPECT_EQ(game.main().CS->text(), shown);
  }
  EXPECT_EQ(game.trace().find("text CS \"0\""), std::string::npos);
  EXPECT_NE(game.frame(), 22);
  EXPECT_LE(game.max_timers(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCleared, ::testing::Range(1, 6));

TEST(Level, ALastTapAfterTheLastTickStillCountsAtTheEnd) {
  GameSession game;
  reach_level(game, 5);
  game.until(620);
  std::vector<int> first14(14);
  for (int k = 0; k < 14; ++k) first14[k] = k + 1;
  game.tap_level_targets(5, first14);
  game.until(656);
  // Let the ticks of frame 656 pass: the next event is the step into the end frame.
  while (game.player().next_due() < game.player().next_frame_step()) game.step_event();
  ASSERT_TRUE(game.tappable("l5_p15"));
  game.tap("l5_p15");
  EXPECT_EQ(game.main().CS->text(), "1");
  game.step_event();
  ASSERT_EQ(game.frame(), 657);
  EXPECT_EQ(game.main().Strikes, 0);
  game.until(660);
  EXPECT_FALSE(game.playing());
}

TEST(Level, TwoTapsBetweenTicksSkipAValue) {
  GameSession game;
  reach_level(game, 1);
  game.until(47);
  game.tap_level_targets(1, {1});
  game.wait(150);
  ASSERT_EQ(game.main().CS->text(), "14");
  while (!game.tappable("l1_p2") || !game.tappable("l1_p3")) game.step_event();
  // Right after a tick, two taps at once.
  while (game.player().next_due() == game.player().next_frame_step()) game.step_event();
  game.step_event();
  ASSERT_EQ(game.main().CS->text(), "14");
  game.tap("l1_p2");
  game.tap("l1_p3");
  game.wait(100);
  EXPECT_EQ(game.main().CS->text(), "12");
  EXPECT_EQ(game.trace().find("text CS \"13\""), std::string::npos);
}

TEST(Level, TheCountIsEmptyAtFirstAndCarriedIntoTheNextTitle) {
  GameSession game;
  reach_level(game, 1);
  game.until(47);
  EXPECT_EQ(game.main().CS->text(), "");
  game.wait(99);
  EXPECT_EQ(game.main().CS->text(), "");
  game.wait(2);
  EXPECT_EQ(game.main().CS->text(), "15");
  // Leave two targets: the count "2" stays on through the end frames and level 2's title.
  game.play_level(1, 2);
  game.until(305);
  EXPECT_EQ(game.main().CS->text(), "2");
  game.until(317);
  EXPECT_EQ(game.main().CS->text(), "2");
  game.wait(101);
  EXPECT_EQ(game.main().CS->text(), "15");
}

TEST(Level, LevelsFourAndFiveStartWithAFreshEmptyCount) {
  GameSession game;
  reach_level(game, 4);
  game.until(543);
  EXPECT_EQ(game.main().CS->text(), "");
  game.until(555);
  EXPECT_EQ(game.main().CS->text(), "");
  game.play_level(4, 0);
  game.until(608);
  EXPECT_EQ(game.main().CS->text(), "");
  game.until(620);
  game.wait(50);
  EXPECT_EQ(game.main().CS->text(), "");
  game.wait(60);
  EXPECT_EQ(game.main().CS->text(), "15");
}

TEST(Level, TapsDuringTheEndFramesChangeNothing) {
  GameSession game;
  reach_level(game, 1);
  game.play_level(1, 3);
  ASSERT_EQ(game.frame(), 301);
  for (int k = 1; k <= 15; ++k) EXPECT_FALSE(game.tappable(level_target(1, k)));
  for (double x = 5; x < 320; x += 10)
    for (double y = 5; y < 480; y += 10) game.tap(x, y);
  EXPECT_EQ(game.main().Strikes, 3);
}

}  // namespace
}  // namespace plosko_test
