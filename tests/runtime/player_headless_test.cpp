// Headless runs: a checked input script played on a player on the virtual clock.

#include "runtime/headless/runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture_document.h"

namespace runtime {
namespace {

using fixture::Place;
using fixture::PlayerFixture;
using fixture::TestRoot;
using Log = std::vector<std::string>;

// A menu on frame 1 that stops and shows `btn` (x 100-200, y 200-240), whose click plays on;
// frames 2-5 hold `CS`; frame 5 stops.
struct Menu : PlayerFixture {
  // The fixture gets a timeline of 6 frames. `CS` stands on 2-5, which leaves frame 6 as a frame
  // without it.
  Menu() : PlayerFixture(6) {
    auto button = doc.button(doc.shape({0, 0, 100, 40}));
    doc.place(Place(button).name("btn").at(Matrix::translation(100, 200)));
    doc.place(Place(doc.text({0, 0, 10, 10})).frames(2, 5).name("CS"));
    scripts[1] = [](TestRoot& r) {
      // Stopping here holds the playhead on frame 1 until the click's action plays on, so tests
      // can let time pass on the menu. The listener is added in the frame's script because `btn`
      // is already bound when that script runs.
      r.stop();
      r.btn->addEventListener(MouseEvent::CLICK, r.on_a());
      r.action_a = [](TestRoot& root, Event&) { root.play(); };
    };
    scripts[5] = [](TestRoot& r) { r.stop(); };
  }

  // Each call parses its own script under the name run.txt, which is why errors begin with
  // "run.txt:" and a line number. Calls on one fixture continue on the same player, so its clock
  // carries over and `out` and `err` keep growing. With the default empty writer a `shot` command
  // fails.
  int run(const std::string& text, ShotWriter shot = {}) {
    return run_input_script(*player, parse_input_script(text, "run.txt"), fixture::kStateFields,
                            out, err, shot);
  }
  std::ostringstream out, err;
};

TEST(Runner, WaitAdvancesVirtualTime) {
  Menu f;
  f.start();
  EXPECT_EQ(f.run("wait 100\nwait 0.5\nwait 0\n"), 0);
  // The clock counts microseconds while `wait` takes milliseconds: 100 + 0.5 + 0 ms makes 100500.
  // The wait of 0.0004 ms below is 0.4 microseconds, which rounds to 0.
  EXPECT_EQ(f.player->now(), 100500);
  EXPECT_EQ(f.run("wait 0.0004\n"), 0) << "less than a microsecond rounds to none";
  EXPECT_EQ(f.player->now(), 100500);
}

TEST(Runner, TapByPointAndByNameClickAndUntilWaitsForTheFrame) {
  Menu f;
  f.start();
  // The point (10, 10) lies outside `btn`, so the first tap must leave the menu on frame 1; the
  // single "a@1" in the log comes from the tap by name.
  EXPECT_EQ(f.run("tap 10 10\nwait 1000\nstate\ntap btn\nuntil 4\nstate\nuntil 4\nstate\n"), 0)
      << f.err.str();
  EXPECT_EQ(f.err.str(), "");
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
  std::istringstream lines(f.out.str());
  std::string first, second, third;
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, third);
  EXPECT_TRUE(first.starts_with("{\"t\":1000,\"frame\":1,")) << first;
  // Tapped at 1 s, the playhead played on from the next step (7, at 1166.666 ms) to frame 4.
  EXPECT_TRUE(second.starts_with("{\"t\":1500,\"frame\":4,")) << second;
  // Identical state lines, time included, show that the second `until 4` returned without moving
  // the clock or the playhead.
  EXPECT_EQ(third, second) << "until the current frame takes no time";
}

TEST(Runner, TapNameTapsTheCentreOfTheBoundObject) {
  Menu f;
  f.start();
  auto at = tap_point(*f.player, "btn");
  ASSERT_TRUE(at);
  // The button's shape is 100 x 40 and stands at (100, 200), so its centre is (100 + 50, 200 +
  // 20).
  EXPECT_EQ(*at, (Point{150, 220}));
  EXPECT_FALSE(tap_point(*f.player, "CS")) << "CS is not on the stage on frame 1";
  EXPECT_FALSE(tap_point(*f.player, "Strikes")) << "a number";
  EXPECT_FALSE(tap_point(*f.player, "nosuch"));
  f.root().gotoAndStop(2);
  EXPECT_TRUE(tap_point(*f.player, "CS"));
  // Frame 6 lies past the placement of `CS`. A field that is not null is therefore not enough for
  // a tap: the object must also be on the display list.
  f.root().gotoAndStop(6);
  EXPECT_TRUE(f.root().CS) << "the field still holds the text field that left";
  EXPECT_FALSE(tap_point(*f.player, "CS"));
}

TEST(Runner, CommandsThatCannotBeCarriedOutStopTheRunWithTheirLine) {
  struct Case {
    const char* script;
    std::string error;
  };
  const Case cases[] = {
      {"wait 5\ntap CS\nstate\n", "run.txt:2: no object bound to CS is on the stage\n"},
      {"tap nosuch\n", "run.txt:1: no object bound to nosuch is on the stage\n"},
      {"tap pop\n", "run.txt:1: no object bound to pop is on the stage\n"},
      {"until 7\n", "run.txt:1: the timeline has no frame 7\n"},
      {"# the menu waits for a tap\nuntil 2\nstate\n",
       "run.txt:2: frame 2 not reached within 600 s\n"},
      {"shot menu.png\n", "run.txt:1: this run cannot draw; shot is not available\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Menu f;
    f.start();
    EXPECT_EQ(f.run(c.script), 1);
    EXPECT_EQ(f.err.str(), c.error);
    EXPECT_EQ(f.out.str(), "") << "the run stops at the failing command";
  }
}

TEST(Runner, UntilGivesUpAfterSixHundredSecondsOfVirtualTime) {
  Menu f;
  f.start();
  ASSERT_EQ(f.run("wait 1000\nuntil 3\n"), 1);
  // The limit runs from the start of `until`, here at 1 s, not from time zero. The run may end a
  // little before the limit, within one second, but not beyond it.
  EXPECT_GT(f.player->now(), 1000000 + 599'000'000);
  EXPECT_LE(f.player->now(), 1000000 + 600'000'000);
  EXPECT_EQ(f.root().currentFrame(), 1);
}

TEST(Runner, UntilSeesAFrameEnteredByATimerBetweenFrameSteps) {
  Menu f;
  f.start();
  f.root().action_tick = [](TestRoot& r, Event&) { r.gotoAndStop(3); };
  // The timer fires at 50 ms, well before the first frame step at about 166.7 ms. `until` must
  // look at the frame after the timer as well, or it would end later than 50000 microseconds.
  auto timer = f.start_timer(50, f.root().on_tick(), 1);
  EXPECT_EQ(f.run("until 3\n"), 0);
  EXPECT_EQ(f.player->now(), 50000);
}

TEST(Runner, PressMoveReleaseAndShot) {
  Menu f;
  f.start();
  std::vector<std::string> shots;
  auto shot = [&](const Player& p, const std::string& path, std::string&) {
    shots.push_back(path + "@" + std::to_string(p.now()));
    return true;
  };
  // The pointer leaves the button and returns before the release, which still makes one click.
  // Only `wait 10` takes time, so the shot is taken at 10000 microseconds.
  EXPECT_EQ(f.run("press 150 220\nmove 10 10\nmove 150 221\nwait 10\nrelease 150 221\n"
                  "shot a.png\n",
                  shot),
            0);
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
  EXPECT_EQ(shots, (Log{"a.png@10000"}));
}

TEST(Runner, AShotThatCannotBeWrittenStopsTheRunAtItsLine) {
  Menu f;
  f.start();
  auto shot = [](const Player&, const std::string& path, std::string& error) {
    // The writer hands its reason back through `error`; the runner puts the script name and line
    // in front of it and returns 1.
    error = path + ": cannot write PNG: no such folder";
    return false;
  };
  EXPECT_EQ(f.run("wait 10\nshot gone/a.png\nstate\n", shot), 1);
  EXPECT_EQ(f.err.str(), "run.txt:2: gone/a.png: cannot write PNG: no such folder\n");
}

}  // namespace
}  // namespace runtime
