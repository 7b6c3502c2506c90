// Free mode: twenty targets, counted once each, and back to the menu at the first tick after
// the last one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "runtime/headless/runner.h"
#include "tests/game/game_session.h"

namespace plosko_test {
namespace {

std::string target(int k) {
  return "p" + std::to_string(k);
}

// The assertion needs a void function, and when it fails it returns from this helper alone.
void enter_free_mode(GameSession& game) {
  game.tap("Free_Mode");
  ASSERT_EQ(game.frame(), 13);
}

TEST(FreeMode, EntryShowsTwentyTargetsAndRunsOneTimer) {
  GameSession game;
  // Has to be read before entry, which sets the count from NaN to 0.
  EXPECT_TRUE(std::isnan(game.main().pop));
  enter_free_mode(game);
  EXPECT_EQ(game.main().pop, 0);
  EXPECT_EQ(game.player().running_timers(), 1);
  for (int k = 1; k <= 20; ++k) EXPECT_TRUE(game.tappable(target(k))) << target(k);
}

TEST(FreeMode, AnyOrderEndsItAtTheFirstTickAfterTheLastTap) {
  // The fixed seed repeats the same orders on each run with a given standard library.
  std::mt19937 random(7);
  for (int round = 0; round < 3; ++round) {
    GameSession game;
    // Rounds enter after 0, 123 and 246 ms, so that free mode does not start at the same moment
    // each time.
    game.wait(123.0 * round);
    enter_free_mode(game);
    std::vector<int> order(20);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), random);
    for (int k : order) {
      game.wait(37);
      game.tap(target(k));
    }
    EXPECT_EQ(game.main().pop, 20);
    // Never at the tap itself.
    EXPECT_EQ(game.frame(), 13);
    double last_tap = game.now_ms();
    game.until(1);
    EXPECT_GT(game.now_ms(), last_tap);
    // The return to frame 1 comes strictly later than the last tap, but no more than 100 ms after
    // it.
    EXPECT_LE(game.now_ms() - last_tap, 100);
    EXPECT_FALSE(game.playing());
    EXPECT_EQ(game.player().running_timers(), 0);
    EXPECT_EQ(game.main().pop, 20);
    EXPECT_LE(game.max_timers(), 1);
  }
}

// Two minutes of game time pass with one target left: the timer keeps running, and the count alone
// decides the end.
TEST(FreeMode, NineteenTargetsGoneStaysForever) {
  GameSession game;
  enter_free_mode(game);
  for (int k = 1; k <= 19; ++k) game.tap(target(k));
  game.wait(120000);
  EXPECT_EQ(game.frame(), 13);
  EXPECT_EQ(game.main().pop, 19);
  EXPECT_EQ(game.player().running_timers(), 1);
  EXPECT_TRUE(game.tappable("p20"));
}

TEST(FreeMode, AHiddenTargetCountsNoMore) {
  GameSession game;
  enter_free_mode(game);
  // The point is looked up once, while p5 still shows, and then tapped by coordinates. The second
  // tap comes at the same instant and the third 500 ms later; neither may raise the count.
  auto at = runtime::tap_point(game.player(), "p5");
  ASSERT_TRUE(at);
  game.tap(at->x, at->y);
  game.tap(at->x, at->y);
  game.wait(500);
  game.tap(at->x, at->y);
  EXPECT_EQ(game.main().pop, 1);
  EXPECT_FALSE(game.tappable("p5"));
}

TEST(FreeMode, ReEntryStartsAfresh) {
  GameSession game;
  for (int visit = 0; visit < 2; ++visit) {
    enter_free_mode(game);
    EXPECT_EQ(game.main().pop, 0);
    for (int k = 1; k <= 20; ++k) ASSERT_TRUE(game.tappable(target(k))) << target(k);
    auto first_timer = game.main().fl_TimerInstance_2.get();
    for (int k = 1; k <= 20; ++k) game.tap(target(k));
    game.until(1);
    EXPECT_FALSE(first_timer->running());
  }
  EXPECT_LE(game.max_timers(), 1);
  // Two visits leave exactly two of these events, so the script of frame 13 runs once per entry
  // and not again while the game stays there.
  EXPECT_EQ(count_events(game.trace(), "script 13"), 2);
}

}  // namespace
}  // namespace plosko_test
