#include "app/game_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace plosko {
namespace {

constexpr std::int64_t kThreshold = GameClock::kStallThresholdUs;
constexpr std::int64_t kStep = 166'666;  // a frame step at 6 fps

struct Turn {
  std::int64_t wall;
  std::int64_t next_due;
  std::int64_t game;  // expected
};

struct MappingCase {
  std::string name;
  std::vector<Turn> turns;
  std::int64_t lost;  // expected after the last turn
};

const MappingCase kMappingCases[] = {
    {"NormalTurns",
     {{0, kStep, 0},
      {kStep + 900, kStep, kStep + 900},
      {2 * kStep + 40, 2 * kStep, 2 * kStep + 40}},
     0},
    {"LateByTheThresholdIsCaughtUp",
     {{kStep + kThreshold, kStep, kStep + kThreshold},
      {kStep + kThreshold + 1000, 5 * kStep, kStep + kThreshold + 1000}},
     0},
    {"LateByMoreThanTheThresholdResumesAtTheNextDueEvent",
     {{kStep + kThreshold + 1, kStep, kStep}, {kStep + kThreshold + 2000, 2 * kStep, kStep + 1999}},
     kThreshold + 1},
    {"ThirtySecondGap",
     {{10 * kStep, 10 * kStep, 10 * kStep},
      {10 * kStep + 30'000'000, 11 * kStep, 11 * kStep},
      {11 * kStep + 30'000'000, 12 * kStep, 12 * kStep}},
     30'000'000 - kStep},
    {"TwoGapsInARow",
     {{kStep + 4'000'000, kStep, kStep},
      {kStep + 4'000'000 + 10'000, 2 * kStep, kStep + 10'000},
      {kStep + 4'000'000 + 10'000 + 6'000'000, 2 * kStep, 2 * kStep},
      {kStep + 4'000'000 + 10'000 + 6'000'000 + 500, 3 * kStep, 2 * kStep + 500}},
     4'000'000 + 6'000'000 + 10'000 - kStep},
    {"GapStraightAfterAGap",
     {{kStep + 2'000'000, kStep, kStep}, {kStep + 5'000'000, 2 * kStep, 2 * kStep}},
     5'000'000 - kStep},
};

void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << c.name;
}

class GameClockMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(GameClockMapping, MapsWallTimeToGameTime) {
  GameClock clock;
  for (std::size_t i = 0; i < GetParam().turns.size(); ++i) {
    const Turn& turn = GetParam().turns[i];
    EXPECT_EQ(clock.game_time(turn.wall, turn.next_due), turn.game) << "turn " << i;
  }
  EXPECT_EQ(clock.lost_us(), GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameClockMapping, ::testing::ValuesIn(kMappingCases),
                         [](const auto& info) { return info.param.name; });

// A frame clock at 6 fps and a 100 ms timer started at 50 ms, handled the way the player
// handles them: every event due up to the time given.
struct Schedule {
  std::int64_t steps = 0;
  std::int64_t ticks = 0;

  std::int64_t step_due() const { return (steps + 1) * 1'000'000 / 6; }
  std::int64_t tick_due() const { return 50'000 + (ticks + 1) * 100'000; }
  std::int64_t next_due() const { return std::min(step_due(), tick_due()); }
  void advance_to(std::int64_t time) {
    for (;;) {
      if (step_due() <= time && step_due() <= tick_due())
        ++steps;
      else if (tick_due() <= time)
        ++ticks;
      else
        break;
    }
  }
};

TEST(GameClock, AfterAStallOnlyTheNextEventIsDueAndPlayGoesOnInStep) {
  struct Case {
    std::int64_t stopped_at;
    std::int64_t stall;
    std::int64_t steps_on_resume;
    std::int64_t ticks_on_resume;
  };
  // At 1.01 s the next tick falls due at 1.05 s; at 1.16 s the next step, at 1.1666 s.
  const Case cases[] = {
      {1'010'000, 400'000, 2, 4},
      {1'010'000, 4'000'000, 0, 1},
      {1'160'000, 4'000'000, 1, 0},
      {1'160'000, 30'000'000, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stopped at " << c.stopped_at << " for " << c.stall);
    GameClock clock;
    Schedule schedule;
    // Turns of the loop every 10 ms from `from` to `to`.
    auto turns = [&](std::int64_t from, std::int64_t to) {
      for (std::int64_t wall = from; wall <= to; wall += 10'000)
        schedule.advance_to(clock.game_time(wall, schedule.next_due()));
    };
    turns(0, c.stopped_at);
    std::int64_t steps = schedule.steps, ticks = schedule.ticks;
    std::int64_t resumed = c.stopped_at + c.stall;
    turns(resumed, resumed);
    EXPECT_EQ(schedule.steps - steps, c.steps_on_resume);
    EXPECT_EQ(schedule.ticks - ticks, c.ticks_on_resume);
    // Two more seconds of turns give two more seconds of play, steps and ticks alike.
    steps = schedule.steps, ticks = schedule.ticks;
    turns(resumed + 10'000, resumed + 2'000'000);
    EXPECT_EQ(schedule.steps - steps, 12);
    EXPECT_EQ(schedule.ticks - ticks, 20);
  }
}

}  // namespace
}  // namespace plosko
