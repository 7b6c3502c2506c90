// Whole runs: from the menu through five levels to the win screen, and back again.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "tests/game/game_session.h"

namespace plosko_test {
namespace {

// Plays a run, tapping every target as soon as it is on screen, from the Play tap to the win
// screen; returns the trace of the run with times relative to the tap and timer ids removed.
std::string winning_run(GameSession& game) {
  std::size_t from = game.trace().size();
  double start = game.now_ms();
  game.tap("button_3");
  for (int level = 1; level <= 5; ++level) game.play_level(level, 0);
  game.until(660);
  std::istringstream lines(game.trace().substr(from));
  std::ostringstream relative;
  static const std::regex timed(R"(^t=([0-9.]+) (.*)$)");
  static const std::regex timer_id(R"( #[0-9]+)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, timed)) continue;
    relative << std::stod(m[1]) - start << ' ' << std::regex_replace(m[2].str(), timer_id, "")
             << '\n';
  }
  return relative.str();
}

TEST(Run, AWinningRunEndsOnTheWinScreenAndASecondPlaysTheSame) {
  GameSession game;
  game.wait(1000);
  std::string first = winning_run(game);
  EXPECT_EQ(game.frame(), 660);
  EXPECT_FALSE(game.playing());
  EXPECT_EQ(game.player().running_timers(), 0);
  EXPECT_EQ(game.state().find("\"visible\":[\"back_yw\"]") != std::string::npos, true);
  game.wait(5000);
  EXPECT_EQ(game.frame(), 660);

  game.tap("back_yw");
  EXPECT_EQ(game.frame(), 1);
  // Start the second run at the same phase of the frame clock as the first (a whole second).
  game.until_time(std::ceil(game.now_ms() / 1000 + 1) * 1000);
  std::string second = winning_run(game);
  EXPECT_EQ(first, second);
  EXPECT_LE(game.max_timers(), 1);
  EXPECT_EQ(game.errors(), "");
  // The win title stands still: frames 661 to 668 are never shown.
  EXPECT_EQ(game.trace().find("enter 661"), std::string::npos);
}

TEST(Run, GameOverFromLevelOneAndFromLevelFiveIsTheSameScreen) {
  for (int level : {1, 5}) {
    GameSession game;
    game.tap("button_3");
    for (int n = 1; n < level; ++n) game.play_level(n, 0);
    game.play_level(level, 4);
    EXPECT_EQ(game.frame(), 22);
    EXPECT_EQ(game.main().currentLabel(), "Game Over");
    game.tap("back_go");
    EXPECT_EQ(game.frame(), 1);
    // A new run after game over starts level 1 with fifteen fresh targets.
    game.tap("button_3");
    game.until(47);
    EXPECT_EQ(game.main().Strikes, 15);
    for (int k = 1; k <= 15; ++k) {
      auto target = game.object(level_target(1, k));
      ASSERT_TRUE(target) << level_target(1, k);
      EXPECT_TRUE(target->visible()) << level_target(1, k);
    }
    EXPECT_EQ(game.player().running_timers(), 1);
  }
}

TEST(Run, StillScreensNeverShowTheirOtherFrames) {
  GameSession game;
  game.visit_every_screen();
  game.wait(3000);
  for (int f : {2, 6, 8, 12, 14, 21, 23, 34})
    EXPECT_EQ(game.trace().find("enter " + std::to_string(f) + "\n"), std::string::npos) << f;
}

}  // namespace
}  // namespace plosko_test
