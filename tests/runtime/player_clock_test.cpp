// The frame clock and timers: when frame steps and ticks fall due and in which order.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixture_document.h"

namespace runtime {
namespace {

using fixture::PlayerFixture;
using fixture::TestRoot;

// The clock is read when this is called, so a handler that uses it records the time at which it
// ran, in microseconds.
std::string at(const Player& p, const std::string& what) {
  return what + "@" + std::to_string(p.now());
}

TEST(FrameClock, StepKFallsAtFloorOfKMillionOverRate) {
  struct Case {
    double rate;
    std::int64_t step;
    std::int64_t us;
  };
  // Rate 6, step 5 gives 5,000,000 / 6 = 833333.3, floored to 833333. Step 667 shows that rounding
  // must not add up: 667 times 166666 would be 111166222, which is 444 microseconds short of the
  // expected time.
  const Case cases[] = {
      {6, 0, 0},       {6, 1, 166666},      {6, 2, 333333},    {6, 3, 500000},       {6, 5, 833333},
      {6, 6, 1000000}, {6, 667, 111166666}, {24, 1, 41666},    {24, 3, 125000},      {30, 1, 33333},
      {30, 2, 66666},  {12.5, 1, 80000},    {29.97, 1, 33366}, {60, 3600, 60000000},
  };
  for (const Case& c : cases) {
    PlayerFixture f(2, c.rate);
    f.start();
    EXPECT_EQ(f.player->frame_step_time(c.step), c.us) << "rate " << c.rate << " step " << c.step;
  }
}

TEST(FrameClock, EntersFrameOneAtZeroAndEachFrameAtItsStep) {
  // No rate is given, so the fixture's default applies; the times below match 6 frames per second.
  PlayerFixture f(4);
  std::vector<std::string> entries;
  // `frame` is captured by value because each script must keep its own number after the loop has
  // moved on.
  for (int frame = 1; frame <= 4; ++frame)
    f.scripts[frame] = [&entries, frame](TestRoot& r) {
      entries.push_back(std::to_string(frame) + "@" + std::to_string(r.player()->now()));
    };
  f.start();
  // Frame 1's script runs inside start(), before any time has passed.
  EXPECT_EQ(entries, (std::vector<std::string>{"1@0"}));

  f.player->advance_to(166665);
  EXPECT_EQ(f.root().currentFrame(), 1) << "one microsecond before the first step";
  f.player->advance_to(166666);
  EXPECT_EQ(f.root().currentFrame(), 2);
  // A long advance delivers every step on its own time, then loops back to frame 1.
  f.player->advance_to(833333);
  // Step 4 falls at 666666 and wraps the four-frame timeline to frame 1; step 5 then enters frame
  // 2 at 833333.
  EXPECT_EQ(entries, (std::vector<std::string>{"1@0", "2@166666", "3@333333", "4@500000",
                                               "1@666666", "2@833333"}));
  EXPECT_EQ(f.player->now(), 833333);
}

TEST(FrameClock, NowIsTheTimeAskedForBetweenEvents) {
  PlayerFixture f(2);
  f.start();
  f.player->advance_to(50000);
  EXPECT_EQ(f.player->now(), 50000);
  // next_due() is an absolute time, not the wait that remains from 50000.
  EXPECT_EQ(f.player->next_due(), 166666);
  f.player->advance_to(40000);  // time never runs backwards
  EXPECT_EQ(f.player->now(), 50000);
}

TEST(FrameClock, AStoppedPlayheadStaysWhileTheClockRuns) {
  PlayerFixture f(3);
  f.scripts[2] = [](TestRoot& r) { r.stop(); };
  f.start();
  // Ten seconds hold 60 frame steps, and not one of them moves the stopped playhead off frame 2.
  f.player->advance_to(10'000'000);
  EXPECT_EQ(f.root().currentFrame(), 2);
  EXPECT_FALSE(f.root().isPlaying());
}

TEST(Timers, FallDueAtStartPlusWholeDelays) {
  PlayerFixture f(1);
  f.start();
  TestRoot& root = f.root();
  // A separate list is used because these checks need the time of each tick, while entries in the
  // root's own log carry the current frame.
  std::vector<std::string> ticks;
  root.action_tick = [&](TestRoot& r, Event&) { ticks.push_back(at(*r.player(), "tick")); };
  // Moving the clock off zero first shows that ticks count from the timer's start: 30000 + 100000
  // = 130000. The delay is given in milliseconds, the clock in microseconds.
  f.player->advance_to(30000);
  auto timer = f.start_timer(100, root.on_tick());
  EXPECT_EQ(f.player->next_due(), 130000);
  f.player->advance_to(330000);
  EXPECT_EQ(ticks, (std::vector<std::string>{"tick@130000", "tick@230000", "tick@330000"}));
  EXPECT_EQ(timer->currentCount(), 3);
}

TEST(Timers, AtEqualTimesTheFrameStepComesFirstThenTimersInStartOrder) {
  PlayerFixture f(10);
  std::vector<std::string> order;
  f.start();
  TestRoot& root = f.root();
  // Script indices count from 0, so 3 means frame 4, which step 3 enters at 500000.
  root.set_frame_script(3, [&] { order.push_back(at(*root.player(), "frame4")); });
  root.action_a = [&](TestRoot& r, Event&) { order.push_back(at(*r.player(), "a")); };
  root.action_tick = [&](TestRoot& r, Event&) { order.push_back(at(*r.player(), "tick")); };
  // Both fall due with frame step 3 (500 ms); "a" ticks also at 250 ms. "tick" started first.
  auto first = f.start_timer(500, root.on_tick());
  auto second = f.start_timer(250, root.on_a());
  f.player->advance_to(500000);
  // At 500000 three things fall due together. The frame script runs first, then "tick", then "a",
  // although "a" has already ticked once.
  EXPECT_EQ(order,
            (std::vector<std::string>{"a@250000", "frame4@500000", "tick@500000", "a@500000"}));
}

TEST(Timers, ARestartedTimerCountsAsStartedLast) {
  PlayerFixture f(1);
  f.start();
  TestRoot& root = f.root();
  std::vector<std::string> order;
  root.action_a = [&](TestRoot& r, Event&) { order.push_back(at(*r.player(), "a")); };
  root.action_tick = [&](TestRoot& r, Event&) { order.push_back(at(*r.player(), "tick")); };
  auto a = f.start_timer(100, root.on_a());
  auto tick = f.start_timer(100, root.on_tick());
  // Both timers are still due at 100000 after the restart. Only the order of starting changes,
  // which puts "a" behind "tick".
  a->stop();
  a->start();
  f.player->advance_to(100000);
  EXPECT_EQ(order, (std::vector<std::string>{"tick@100000", "a@100000"}));
}

TEST(Timers, AStoppedTimerDeliversNothingMore) {
  using Timers = std::shared_ptr<Timer>;
  // `arrange` fills in the caller's timer variables, and its handlers capture them by reference.
  // Those variables therefore have to live until the clock has been advanced.
  struct Case {
    const char* name;
    // Starts the timer under test (100 ms, on_tick) and arranges for it to be stopped.
    std::function<void(PlayerFixture&, Timers& under_test, Timers& other)> arrange;
    int ticks;
  };
  const Case cases[] = {
      {"by its own handler on the third tick",
       [](PlayerFixture& f, Timers& t, Timers&) {
         t = f.start_timer(100, f.root().on_tick());
         // The count already includes the tick being handled, so stopping at 3 leaves exactly
         // three delivered ticks.
         f.root().action_tick = [&t](TestRoot&, Event&) {
           if (t->currentCount() == 3) t->stop();
         };
       },
       3},
      {"by a frame script at the time of its fifth tick (frame step 3)",
       [](PlayerFixture& f, Timers& t, Timers&) {
         t = f.start_timer(100, f.root().on_tick());
         // Step 3 and the fifth tick both fall at 500000. The frame script goes first, so the
         // fifth tick is never delivered.
         f.root().set_frame_script(3, [&t] { t->stop(); });
       },
       4},
      {"by the handler of a timer due at the same time and started earlier",
       [](PlayerFixture& f, Timers& t, Timers& other) {
         f.root().action_a = [&t](TestRoot&, Event&) { t->stop(); };
         // This timer ticks once, at 200 ms, together with the second tick of the timer under
         // test. It was started earlier, so it runs first and only the tick at 100 ms gets
         // through.
         other = f.start_timer(200, f.root().on_a(), 1);
         t = f.start_timer(100, f.root().on_tick());
       },
       1},
      {"from outside, between ticks",
       [](PlayerFixture& f, Timers& t, Timers&) {
         t = f.start_timer(100, f.root().on_tick());
         // Ticks at 100 and 200 ms have been delivered by now; the one due at 300 ms must not
         // come.
         f.player->advance_to(250000);
         t->stop();
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f(10);
    f.start();
    Timers timer, other;
    c.arrange(f, timer, other);
    // Five seconds would allow 50 ticks, so a timer that had not really stopped would show up
    // clearly.
    f.player->advance_to(5'000'000);
    EXPECT_EQ(timer->currentCount(), c.ticks);
    EXPECT_FALSE(timer->running());
    const auto& log = f.root().log;
    // Counting the log as well checks that the handler ran as often as the timer says it ticked.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.starts_with("tick@"); }),
              c.ticks);
  }
}

TEST(Timers, ALongWaitDeliversExactlyTheTicksThatFellDue) {
  PlayerFixture f(668);
  f.start();
  auto timer = f.start_timer(100, f.root().on_tick());
  // One microsecond before the 600th tick, which is due at 60,000,000.
  f.player->advance_to(59'999'999);
  EXPECT_EQ(timer->currentCount(), 599);
  f.player->advance_to(600'000'000);
  EXPECT_EQ(timer->currentCount(), 6000);
  // No frame has a script here, so ticks are the only entries in the log.
  EXPECT_EQ(f.root().log.size(), 6000u);
  // 3600 frame steps over the 600 s, on a timeline of 668 frames that loops.
  EXPECT_EQ(f.root().currentFrame(), 3600 % 668 + 1);
}

TEST(Timers, ARepeatCountStopsTheTimerAfterThatManyTicks) {
  PlayerFixture f(1);
  f.start();
  auto timer = f.start_timer(100, f.root().on_tick(), 3);
  // The player drops the timer by itself after the third tick; nothing here calls stop().
  EXPECT_EQ(f.player->running_timers(), 1);
  f.player->advance_to(10'000'000);
  EXPECT_EQ(timer->currentCount(), 3);
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(f.player->running_timers(), 0);
}

TEST(Timers, AZeroDelayStillLetsTheFrameClockRun) {
  PlayerFixture f(3);
  f.start();
  auto timer = f.start_timer(0, f.root().on_tick());
  f.player->advance_to(166666);
  EXPECT_EQ(f.root().currentFrame(), 2);
  EXPECT_GT(timer->currentCount(), 0);
  // With no minimum spacing the ticks would hold the clock at time 0. The limit allows one tick
  // per millisecond: 166 in 166666 microseconds.
  EXPECT_LE(timer->currentCount(), 166);
}

TEST(Timers, StartingWithoutAPlayerIsAnError) {
  // No player has been created in this test, so there is no clock to put the timer on.
  Timer t(100);
  EXPECT_THROW(t.start(), Error);
  EXPECT_FALSE(t.running());
}

TEST(Timers, ATimerThatCannotBeScheduledIsNotLeftRunning) {
  PlayerFixture f(1);
  f.start();
  // A player is running here, so the way the timer is held is the only thing wrong. Both the
  // timer's own flag and the player's count must show that the failed start left nothing behind.
  Timer unshared(100);
  try {
    unshared.start();
    ADD_FAILURE() << "started";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Timer.start: the timer is not held by a shared_ptr");
  }
  EXPECT_FALSE(unshared.running());
  EXPECT_EQ(f.player->running_timers(), 0);
}

TEST(Timers, ATickFromAHandlerTimeSeesThatTime) {
  // A timer started by a frame script runs from the time of that frame.
  PlayerFixture f(5);
  std::shared_ptr<Timer> timer;
  std::vector<std::string> ticks;
  f.start();
  TestRoot& root = f.root();
  root.action_tick = [&](TestRoot& r, Event&) { ticks.push_back(at(*r.player(), "tick")); };
  // Index 1 is frame 2, entered at 166666, so the ticks come at 266666 and 366666. The clock is
  // sent to 400000 in one call, and the timer must start from the frame's time, not from that
  // target.
  root.set_frame_script(1, [&] { timer = f.start_timer(100, root.on_tick()); });
  f.player->advance_to(400000);
  EXPECT_EQ(ticks, (std::vector<std::string>{"tick@266666", "tick@366666"}));
}

}  // namespace
}  // namespace runtime
