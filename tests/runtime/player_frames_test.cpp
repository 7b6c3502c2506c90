// A frame step: entering frames, frame scripts, moves of the playhead and errors that escape.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture_document.h"

namespace runtime {
namespace {

using fixture::PlayerFixture;
using fixture::TestRoot;
using Log = std::vector<std::string>;

// A timeline of `frames` frames whose every script logs "frameN@<current frame>".
PlayerFixture logging_timeline(int frames) {
  // The fixture is returned before it is started, so a test can still replace single scripts. A
  // replacement logs nothing unless it calls note() itself.
  PlayerFixture f(frames);
  for (int n = 1; n <= frames; ++n)
    f.scripts[n] = [n](TestRoot& r) { r.note("frame" + std::to_string(n)); };
  return f;
}

TEST(FrameScripts, RegisteredInTheConstructorForEveryFrame) {
  // The root's class registers scripts as its constructor runs, before the player knows it.
  PlayerFixture f = logging_timeline(5);
  f.start();
  // Frame 1 is entered by start() and each step enters one more frame, so step 4 reaches frame 5.
  f.advance_to_step(4);
  EXPECT_EQ(f.root().log, (Log{"frame1@1", "frame2@2", "frame3@3", "frame4@4", "frame5@5"}));
  // Errors in scripts are written to this stream and not thrown, so it has to be checked on its
  // own.
  EXPECT_EQ(f.errors.str(), "");
}

class MethodScripts : public MovieClip {
 public:
  // The indices count from 0, so 0 and 2 mean frames 1 and 3; frames 2 and 4 get no script.
  MethodScripts() { addFrameScript(0, &MethodScripts::frame1, 2, &MethodScripts::frame3); }
  void frame1() { log.push_back("frame1"); }
  void frame3() {
    log.push_back("frame3");
    // Without this stop the ten-second run in the test below would loop and log both scripts again
    // and again.
    stop();
  }
  std::vector<std::string> log;
};

TEST(FrameScripts, AddFrameScriptTakesPairsOfIndexAndMethod) {
  fixture::DocumentBuilder doc(4);
  // The name must match the one registered below, which is how the root comes to be a
  // MethodScripts.
  doc.bind(0, "test.MethodScripts");
  ClassRegistry classes;
  classes.add({"test.MethodScripts", ClassInfo::Base::MovieClip,
               [] { return std::make_shared<MethodScripts>(); }});
  Player player(doc.build(), classes);
  player.start();
  player.advance_to(10'000'000);
  // The cast is not checked at run time; it holds because the registered factory creates a
  // MethodScripts.
  auto& root = static_cast<MethodScripts&>(player.root());
  EXPECT_EQ(root.log, (Log{"frame1", "frame3"}));
  EXPECT_EQ(root.currentFrame(), 3);
}

TEST(FrameScripts, AScriptForAFrameOutsideTheTimelineIsAnError) {
  PlayerFixture f(3);
  f.start();
  // Three frames allow the indices 0 to 2, so 3 is the first one past the end.
  EXPECT_THROW(f.root().set_frame_script(3, [] {}), Error);
  EXPECT_THROW(f.root().set_frame_script(-1, [] {}), Error);
  EXPECT_NO_THROW(f.root().set_frame_script(2, [] {}));
}

TEST(FrameStep, APlayingPlayheadEntersTheNextFrameAndLoopsAtTheEnd) {
  PlayerFixture f = logging_timeline(3);
  f.start();
  EXPECT_EQ(f.root().currentFrame(), 1);
  EXPECT_TRUE(f.root().isPlaying());
  // Step 3 wraps from frame 3 to frame 1 and step 4 enters frame 2, which makes five entries with
  // the one from start().
  f.advance_to_step(4);
  EXPECT_EQ(f.root().log, (Log{"frame1@1", "frame2@2", "frame3@3", "frame1@1", "frame2@2"}));
}

TEST(FrameStep, AOneFrameTimelineRunsItsScriptOnce) {
  PlayerFixture f = logging_timeline(1);
  f.start();
  // Looping from the only frame back to itself does not count as entering it, so five steps add
  // nothing to the log.
  f.advance_to_step(5);
  EXPECT_EQ(f.root().log, (Log{"frame1@1"}));
}

TEST(FrameStep, StopAndPlayFromHandlers) {
  PlayerFixture f = logging_timeline(4);
  f.start();
  f.root().stop();
  f.advance_to_step(3);
  EXPECT_EQ(f.root().currentFrame(), 1);
  f.root().play();
  // Steps 1 to 3 passed while stopped and are not made up for: after play(), step 4 moves on by
  // one frame only.
  f.advance_to_step(4);
  EXPECT_EQ(f.root().currentFrame(), 2);
}

TEST(Moves, AMoveFromAFrameScriptIsCarriedOutAfterItReturns) {
  PlayerFixture f = logging_timeline(5);
  f.scripts[1] = [](TestRoot& r) {
    // The move is only noted here, so the next line still logs frame 1. Frame 4 is entered once
    // this script has returned.
    r.gotoAndStop(4);
    r.note("after the call");
  };
  // The trace is read below; the tests that read it pass true here.
  f.start(true);
  // Frame 4's script ran next, right after frame 1's; frames 2 and 3 were never entered.
  EXPECT_EQ(f.root().log, (Log{"after the call@1", "frame4@4"}));
  EXPECT_EQ(f.root().currentFrame(), 4);
  EXPECT_FALSE(f.root().isPlaying());
  // The trace fixes the order, all at time 0: the postponed move, then entering frame 4, then its
  // script.
  EXPECT_NE(
      f.trace.str().find("t=0 move gotoAndStop 4 (after the script)\nt=0 enter 4\nt=0 script 4"),
      std::string::npos)
      << f.trace.str();
}

TEST(Moves, AChainOfMovesBetweenFrameScriptsRunsEachDestination) {
  PlayerFixture f = logging_timeline(6);
  f.scripts[2] = [](TestRoot& r) { r.gotoAndPlay(5); };
  f.scripts[5] = [](TestRoot& r) {
    r.note("frame5");
    r.gotoAndStop(3);
  };
  f.start();
  // This one step enters frame 2, moves to 5 and then to 3. The last move decides the state, so
  // the playhead ends stopped although the first was gotoAndPlay.
  f.advance_to_step(1);
  EXPECT_EQ(f.root().log, (Log{"frame1@1", "frame5@5", "frame3@3"}));
  EXPECT_FALSE(f.root().isPlaying());
}

TEST(Moves, GotoAndPlayFromAFrameScriptGoesOnPlayingFromTheDestination) {
  PlayerFixture f = logging_timeline(6);
  f.scripts[1] = [](TestRoot& r) {
    // gotoAndPlay must undo this stop; step 1 can reach frame 5 only if the playhead is playing
    // again.
    r.stop();
    r.gotoAndPlay(4);
  };
  f.start();
  f.advance_to_step(1);
  EXPECT_EQ(f.root().log, (Log{"frame4@4", "frame5@5"}));
}

TEST(Moves, AMoveFromAnEventHandlerIsCarriedOutAtOnce) {
  PlayerFixture f = logging_timeline(5);
  f.start();
  TestRoot& root = f.root();
  root.action_tick = [](TestRoot& r, Event&) {
    // Outside a frame script the whole move happens inside this call, including frame 4's script.
    // The next line therefore logs frame 4.
    r.gotoAndStop(4);
    r.note("after the call");
  };
  // A repeat count of 1 keeps the handler from running again, and 100 ms is earlier than the first
  // frame step.
  auto timer = f.start_timer(100, root.on_tick(), 1);
  f.player->advance_to(100000);
  EXPECT_EQ(root.log, (Log{"frame1@1", "tick@1", "frame4@4", "after the call@4"}));
  EXPECT_FALSE(root.isPlaying());
}

TEST(Moves, AMoveFromAHandlerFollowsTheDestinationsOwnMove) {
  PlayerFixture f = logging_timeline(5);
  f.scripts[3] = [](TestRoot& r) {
    r.note("frame3");
    r.gotoAndStop(5);
  };
  f.start();
  f.root().action_tick = [](TestRoot& r, Event&) {
    // Frame 3's script asks for frame 5, and that move too is finished before this call returns.
    // The handler goes on at frame 5, stopped, although it asked to play from 3.
    r.gotoAndPlay(3);
    r.note("after the call");
  };
  auto timer = f.start_timer(100, f.root().on_tick(), 1);
  f.player->advance_to(100000);
  EXPECT_EQ(f.root().log, (Log{"frame1@1", "tick@1", "frame3@3", "frame5@5", "after the call@5"}));
}

TEST(Moves, AMoveToTheCurrentFrameStaysAndDoesNotRerunTheScript) {
  struct Case {
    const char* name;
    bool from_script;
    bool play;
  };
  const Case cases[] = {
      {"gotoAndPlay from a handler", false, true},
      {"gotoAndStop from a handler", false, false},
      {"gotoAndPlay from the frame's script", true, true},
      {"gotoAndStop from the frame's script", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f = logging_timeline(4);
    auto move = [play = c.play](TestRoot& r) {
      if (play) {
        // Stopping first makes the check useful: the playhead was playing already, so only
        // gotoAndPlay can explain it playing afterwards.
        r.stop();
        r.gotoAndPlay(2);
      } else {
        r.gotoAndStop(2);
      }
    };
    // From the script, the move targets the frame whose script is running. Running that script
    // again would ask for the same move without end.
    if (c.from_script)
      f.scripts[2] = [move](TestRoot& r) {
        r.note("frame2");
        move(r);
      };
    f.start();
    f.advance_to_step(1);
    if (!c.from_script) move(f.root());
    EXPECT_EQ(f.root().currentFrame(), 2);
    EXPECT_EQ(f.root().isPlaying(), c.play);
    // One entry for frame 2 shows that its script was not run again.
    EXPECT_EQ(f.root().log, (Log{"frame1@1", "frame2@2"}));
    f.advance_to_step(2);
    // The next step shows that the new state takes effect: a playing playhead goes on to 3, a
    // stopped one stays on 2.
    EXPECT_EQ(f.root().currentFrame(), c.play ? 3 : 2);
  }
}

TEST(Moves, FrameNumbersOutsideTheTimelineAreClamped) {
  PlayerFixture f = logging_timeline(4);
  f.start();
  f.root().gotoAndStop(99);
  EXPECT_EQ(f.root().currentFrame(), 4);
  f.root().gotoAndStop(0);
  EXPECT_EQ(f.root().currentFrame(), 1);
}

TEST(Moves, ARunawayChainIsCutOffWithAnErrorAndThePlayerGoesOn) {
  PlayerFixture f = logging_timeline(3);
  // Frames 1 and 2 send the playhead to each other, so the chain begun by start() would never end
  // by itself.
  f.scripts[1] = [](TestRoot& r) { r.gotoAndStop(2); };
  f.scripts[2] = [](TestRoot& r) { r.gotoAndStop(1); };
  f.start();
  const std::string errors = f.errors.str();
  // The frame number is left open, because it depends on where in the chain the limit strikes.
  EXPECT_TRUE(errors.starts_with("error in frame script on frame ")) << errors;
  EXPECT_NE(errors.find("the chain is cut off"), std::string::npos) << errors;
  // The whole chain is reported as one line, not one for each move.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
  // The player still answers: a handler can move the playhead on.
  f.root().gotoAndStop(3);
  EXPECT_EQ(f.root().currentFrame(), 3);
  EXPECT_EQ(f.root().log.back(), "frame3@3");
}

TEST(Errors, AnErrorEscapingAFrameScriptIsReportedAndPlayGoesOn) {
  PlayerFixture f = logging_timeline(4);
  // The entry logged before the failure stays in the log, while the rest of the script is skipped.
  f.scripts[2] = [](TestRoot& r) {
    r.note("frame2");
    r.CS->set_text("never");  // CS is not placed: a null reference
  };
  f.scripts[3] = [](TestRoot&) { throw Error("broken script"); };
  f.start();
  f.advance_to_step(3);
  EXPECT_EQ(f.errors.str(),
            "error in frame script on frame 2: null object reference\n"
            "error in frame script on frame 3: broken script\n");
  EXPECT_EQ(f.root().log, (Log{"frame1@1", "frame2@2", "frame4@4"}));
}

TEST(Errors, AMoveAskedBeforeTheScriptFailedIsStillCarriedOut) {
  PlayerFixture f = logging_timeline(4);
  f.scripts[1] = [](TestRoot& r) {
    r.gotoAndStop(3);
    // This is not the runtime's own Error type, yet it is reported in the same way. The move asked
    // for above stays pending and is carried out after the failure.
    throw std::runtime_error("late failure");
  };
  f.start();
  EXPECT_EQ(f.errors.str(), "error in frame script on frame 1: late failure\n");
  EXPECT_EQ(f.root().currentFrame(), 3);
}

TEST(Errors, AnErrorEscapingAHandlerIsReportedAndLaterListenersStillRun) {
  PlayerFixture f(2);
  f.start(true);
  TestRoot& root = f.root();
  root.action_a = [](TestRoot&, Event&) { throw Error("handler failed"); };
  root.action_tick = [](TestRoot& r, Event&) { r.Strikes = 1; };
  // The timer is built by hand because it needs two listeners, added in the order in which they
  // should run.
  auto timer = std::make_shared<Timer>(100, 1);
  timer->addEventListener(TimerEvent::TIMER, root.on_a());
  timer->addEventListener(TimerEvent::TIMER, root.on_tick());
  timer->start();
  f.player->advance_to(100000);
  EXPECT_EQ(f.errors.str(), "error in handler_a: handler failed\n");
  // "a@1" is logged although its action threw, so the handler writes its entry before it runs the
  // action.
  EXPECT_EQ(root.log, (Log{"a@1", "tick@1"}));
  EXPECT_EQ(root.Strikes, 1);
  EXPECT_NE(f.trace.str().find("t=100 error in handler_a: handler failed\n"), std::string::npos);
  // The clock goes on.
  f.advance_to_step(1);
  EXPECT_EQ(root.currentFrame(), 2);
}

TEST(Labels, CurrentLabelIsTheLastLabelAtOrBeforeTheFrame) {
  PlayerFixture f(6);
  f.doc.label(2, "menu");
  f.doc.label(4, "level");
  f.start();
  // Frame 1 lies before the first label, so its label is empty; frames 5 and 6 keep "level" from
  // frame 4.
  const char* expected[] = {"", "menu", "menu", "level", "level", "level"};
  for (int frame = 1; frame <= 6; ++frame) {
    f.root().gotoAndStop(frame);
    EXPECT_EQ(f.root().currentLabel(), expected[frame - 1]) << "frame " << frame;
  }
}

}  // namespace
}  // namespace runtime
