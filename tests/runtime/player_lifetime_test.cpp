// Objects and players that end while the runtime still knows them: nothing is reached after it
// is gone, and covering objects keep the pointer from what lies beneath.

#include <gtest/gtest.h>

#include "fixture_document.h"

namespace runtime {
namespace {

using fixture::Place;
using fixture::PlayerFixture;
using fixture::TestRoot;
using Log = std::vector<std::string>;

TEST(Players, EndingInAnyOrderLeavesNoCurrentPlayerBehind) {
  PlayerFixture first, second;
  first.start();
  second.start();
  // `second` started last and is the current player, so this ends one that is not current. Ending
  // `second` must then clear the current pointer instead of leaving it on a destroyed player.
  first.player.reset();
  second.player.reset();
  EXPECT_EQ(Player::current(), nullptr);
  report_script_error("a late report", "goes to standard error");  // reaches no freed player
}

TEST(Timers, AStopReachesThePlayerThatRunsTheTimerWhicheverIsCurrent) {
  PlayerFixture a, b;
  std::shared_ptr<Timer> timer;
  // The timer is created while `a` runs its first script. Starting `b` afterwards makes `b`
  // current, so a stop that asked for the current player would miss the one that holds the timer.
  a.scripts[1] = [&](TestRoot& r) { timer = a.start_timer(100, r.on_tick()); };
  a.start();
  b.start();
  ASSERT_EQ(Player::current(), b.player.get());
  timer->stop();
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(a.player->running_timers(), 0);
  // One second would cover ten firings of the 100 ms timer, so the empty log confirms that it was
  // really taken out of `a`.
  a.player->advance_to(1000000);
  EXPECT_TRUE(a.root().log.empty());
}

TEST(Timers, ATimerOutlivesItsPlayerStopped) {
  // Held by pointer so that the fixture, and the player in it, can be destroyed while the test
  // still holds the timer.
  auto f = std::make_unique<PlayerFixture>();
  f->start();
  auto timer = f->start_timer(100, f->root().on_tick());
  f.reset();
  EXPECT_FALSE(timer->running());
  timer->stop();  // reaches no freed player
}

TEST(Placements, AClipThatItsOwnScriptTakesOffTheStageFinishesTheScript) {
  PlayerFixture f(3);
  f.doc.place(Place(f.doc.sprite(2, {})).depth(1).frames(1, 1).name("clip"));
  f.scripts[1] = [](TestRoot& r) { r.stop(); };
  f.start();
  MovieClip* clip = f.root().clip.get();
  // From here `clip` is a plain pointer that keeps nothing alive. Jumping to frame 3 removes the
  // clip from the display list, so the runtime must hold its own reference until the clip's script
  // and jump have returned.
  f.root().clip = nullptr;  // the display list holds the last reference
  clip->stop();
  // Frame scripts are indexed from 0, so index 1 is the clip's second frame, the target of
  // `gotoAndStop(2)`.
  clip->set_frame_script(1, [root = &f.root()] { root->gotoAndStop(3); });
  clip->gotoAndStop(2);  // its script moves the root to a frame without it
  EXPECT_EQ(f.root().currentFrame(), 3);
  EXPECT_TRUE(f.root().children().empty());
  EXPECT_EQ(f.errors.str(), "");
}

// Records, in its first frame's script, where it stands.
class WatchedClip : public MovieClip {
 public:
  // Static because the class factory makes the instance, and the test reads the results without
  // holding it.
  static inline bool on_stage = false, bound = false;
  WatchedClip() {
    // The constructor only registers the script. What it records is the state when the frame runs,
    // by which time the clip must have a parent and be bound to the parent's field.
    set_frame_script(0, [this] {
      on_stage = on_display_list();
      auto* root = dynamic_cast<TestRoot*>(parent());
      bound = root && root->clip.get() == this;
    });
  }
};

TEST(Placements, ANestedClipsFirstScriptFindsItOnTheStageAndBound) {
  PlayerFixture f(1);
  auto inner = f.doc.sprite(2, {});
  f.doc.place(Place(inner).depth(1).name("clip"));
  f.doc.document().symbol_classes.push_back({inner, "test.Watched", 1});
  f.classes.add({"test.Watched", ClassInfo::Base::MovieClip,
                 [] { return std::make_shared<WatchedClip>(); }, nullptr});
  f.start();
  EXPECT_TRUE(WatchedClip::on_stage);
  EXPECT_TRUE(WatchedClip::bound);
}

struct Covered : PlayerFixture {
  Covered() : PlayerFixture(1) {
    auto look = doc.shape({0, 0, 100, 50});
    // The button covers x 10-110, y 10-60. The shape above it covers x 20-40, y 20-40, and the
    // text field x 70-90, y 20-40. Neither has a listener, yet both must stop the pointer.
    doc.place(Place(doc.button(look)).depth(1).name("btn").at(Matrix::translation(10, 10)));
    doc.place(Place(doc.shape({0, 0, 20, 20})).depth(2).at(Matrix::translation(20, 20)));
    doc.place(Place(doc.text({0, 0, 20, 20})).depth(3).at(Matrix::translation(70, 20)));
  }
};

TEST(Clicks, WhatIsDrawnAboveAButtonKeepsThePointerFromIt) {
  struct Case {
    const char* name;
    Point at;
    Log clicks;
  };
  const Case cases[] = {
      {"the bare button", {50, 50}, {"a@1"}},
      {"a shape above it", {25, 25}, {}},
      {"a text field above it", {75, 25}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Covered f;
    f.start();
    f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_a());
    f.player->press(c.at);
    f.player->release(c.at);
    EXPECT_EQ(f.root().log, c.clicks);
  }
}

}  // namespace
}  // namespace runtime

namespace runtime {
namespace {

// A button that a move puts under a pointer standing still is hovered at once.
TEST(ButtonStates, AButtonPlacedUnderAStillPointerIsHovered) {
  PlayerFixture f(2);
  auto button = f.doc.button(f.doc.shape({0, 0, 100, 50}));
  f.doc.place(Place(button).depth(1).frames(1, 1).name("btn").at(Matrix::translation(10, 10)));
  // A separate placement at the same position, so frame 2 shows a new instance that no pointer
  // call has touched yet.
  f.doc.place(Place(button).depth(1).frames(2, 2).name("btn2").at(Matrix::translation(10, 10)));
  f.scripts[1] = [](TestRoot& r) {
    r.stop();
    r.btn->addEventListener(MouseEvent::CLICK, r.on_a());
    r.action_a = [](TestRoot& root, Event&) { root.gotoAndStop(2); };
  };
  f.start();
  f.player->move({20, 20});
  f.player->press({20, 20});
  f.player->release({20, 20});
  ASSERT_EQ(f.root().currentFrame(), 2);
  // There is no further move after the click changes the frame, so the runtime has to look again
  // at what lies under the last pointer position.
  EXPECT_EQ(f.root().btn2->state(), ButtonDef::Over);
  f.player->leave();
  EXPECT_EQ(f.root().btn2->state(), ButtonDef::Up);
}

}  // namespace
}  // namespace runtime
