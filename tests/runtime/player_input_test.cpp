// Pointer input: which button takes a press, when a click is delivered, and button states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_document.h"
#include "runtime/core/path_hit.h"

namespace runtime {
namespace {

using fixture::Place;
using fixture::PlayerFixture;
using fixture::TestRoot;
using Log = std::vector<std::string>;

// `btn` covers stage x 10-110, y 10-60; `btn2`, above it, covers x 60-160, y 40-90.
struct Buttons : PlayerFixture {
  Buttons() : PlayerFixture(2) {
    auto look = doc.shape({0, 0, 100, 50});
    auto button = doc.button(look);
    // One button symbol serves both placements. They overlap at x 60-110, y 40-60, where depth 2
    // lies above depth 1. Each placement spans both frames, so a move from frame 1 to 2 keeps the
    // instances.
    doc.place(Place(button).depth(1).frames(1, 2).name("btn").at(Matrix::translation(10, 10)));
    doc.place(Place(button).depth(2).frames(1, 2).name("btn2").at(Matrix::translation(60, 40)));
  }
  // Hides the fixture's own `start`, because the fields `btn` and `btn2` are bound only once the
  // player has started. Clicks then log "a@" or "b@" with the current frame.
  void start() {
    PlayerFixture::start();
    root().btn->addEventListener(MouseEvent::CLICK, root().on_a());
    root().btn2->addEventListener(MouseEvent::CLICK, root().on_b());
  }
  void tap(Point p) {
    player->press(p);
    player->release(p);
  }
};

TEST(Clicks, AClickNeedsAPressThatBeganOnTheButtonAndAReleaseOverIt) {
  struct Case {
    const char* name;
    // The letters choose the player call made in the loop below. Each case gets a fresh fixture,
    // so a press left over from one cannot affect the next.
    std::vector<std::pair<char, Point>> input;  // p: press, m: move, r: release
    Log clicks;
  };
  const Case cases[] = {
      {"press and release on btn", {{'p', {20, 20}}, {'r', {30, 25}}}, {"a@1"}},
      {"press on btn, release elsewhere", {{'p', {20, 20}}, {'r', {200, 200}}}, {}},
      {"press on btn, release on btn2", {{'p', {20, 20}}, {'r', {150, 80}}}, {}},
      {"press elsewhere, release on btn", {{'p', {200, 200}}, {'r', {20, 20}}}, {}},
      {"press on btn, out and back",
       {{'p', {20, 20}}, {'m', {200, 200}}, {'r', {20, 20}}},
       {"a@1"}},
      {"press on btn, release off the stage", {{'p', {20, 20}}, {'r', {-5, 20}}}, {}},
      {"two taps",
       {{'p', {20, 20}}, {'r', {20, 20}}, {'p', {150, 80}}, {'r', {150, 80}}},
       {"a@1", "b@1"}},
      {"a release without a press", {{'r', {20, 20}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buttons f;
    f.start();
    for (auto [kind, p] : c.input) {
      if (kind == 'p') f.player->press(p);
      if (kind == 'm') f.player->move(p);
      if (kind == 'r') f.player->release(p);
    }
    EXPECT_EQ(f.root().log, c.clicks);
  }
}

TEST(Clicks, TheClickCarriesTheReleasePoint) {
  Buttons f;
  f.start();
  Point seen;
  // The action receives a plain `Event`. Casting to a reference throws if the click is not a
  // `MouseEvent`, so a wrong event type cannot pass unnoticed.
  f.root().action_a = [&](TestRoot&, Event& e) {
    auto& click = dynamic_cast<MouseEvent&>(e);
    seen = {click.stageX, click.stageY};
  };
  f.player->press({20, 20});
  f.player->release({30, 25});
  // The press was at (20, 20), so the two points differ and the test can tell which one the event
  // carries.
  EXPECT_EQ(seen, (Point{30, 25}));
}

TEST(HitTesting, TheTopmostVisibleButtonUnderThePointTakesThePress) {
  Buttons f;
  f.start();
  f.tap({80, 50});  // both buttons: btn2 is above
  f.tap({20, 20});  // btn only
  EXPECT_EQ(f.root().log, (Log{"b@1", "a@1"}));
  f.root().log.clear();

  // A hidden button neither takes the press nor blocks it: (80, 50) now reaches `btn` beneath,
  // while (150, 80) has nothing else under it and logs nothing.
  f.root().btn2->set_visible(false);
  f.tap({80, 50});
  f.tap({150, 80});  // only the hidden btn2 there
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
}

TEST(HitTesting, AButtonInsideAHiddenClipTakesNoInput) {
  PlayerFixture f(1);
  auto button = f.doc.button(f.doc.shape({0, 0, 50, 50}));
  auto holder = f.doc.sprite(1, {Place(button).name("inner")});
  // The clip moves its 50 x 50 button to stage x and y 100-150, so (120, 120) is local (20, 20).
  f.doc.place(Place(holder).name("clip").at(Matrix::translation(100, 100)));
  f.start();
  // The inner button has no field on the root, so it is looked up by name, which gives a general
  // display object that has to be cast.
  auto inner = std::dynamic_pointer_cast<SimpleButton>(f.root().clip->child_by_name("inner"));
  ASSERT_TRUE(inner);
  inner->addEventListener(MouseEvent::CLICK, f.root().on_a());
  f.player->press({120, 120});
  f.player->release({120, 120});
  EXPECT_EQ(f.root().log, (Log{"a@1"})) << "the clip's transform applies to its button";
  // Only the clip is hidden. The button's own visible flag is untouched, so the hit test must take
  // its parents into account.
  f.root().clip->set_visible(false);
  f.player->press({120, 120});
  f.player->release({120, 120});
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
}

TEST(HitTesting, ThePressUsesTheHitStateNotTheLook) {
  PlayerFixture f(1);
  auto look = f.doc.shape({0, 0, 100, 100});
  auto hit = f.doc.shape({0, 0, 20, 20});
  // The look covers 100 x 100 but the hit state only 20 x 20: (50, 50) is on the look alone, and
  // (10, 10) is on both.
  f.doc.place(Place(f.doc.button(look, hit)).name("btn"));
  f.start();
  f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_a());
  f.player->press({50, 50});
  f.player->release({50, 50});
  EXPECT_TRUE(f.root().log.empty());
  f.player->press({10, 10});
  f.player->release({10, 10});
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
}

TEST(HitTesting, ScaledAndRotatedButtonsAreHitInTheirOwnCoordinates) {
  PlayerFixture f(1);
  auto button = f.doc.button(f.doc.shape({0, 0, 10, 10}));
  // Turned a quarter clockwise and doubled: local (x, y) shows at stage (100 - 2y, 100 + 2x).
  f.doc.place(Place(button).name("btn").at(Matrix(0, 2, -2, 0, 100, 100)));
  f.start();
  f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_a());
  // Undoing the transform gives local x = (y - 100) / 2 and y = (100 - x) / 2 from the stage
  // point. (95, 105) becomes (2.5, 2.5) and (81, 119) becomes (9.5, 9.5), both inside 0-10. The
  // others fall outside: (105, 105) has local y -2.5, (95, 95) has local x -2.5 and (79, 105) has
  // local y 10.5.
  const std::pair<Point, bool> cases[] = {{{95, 105}, true},
                                          {{81, 119}, true},
                                          {{105, 105}, false},
                                          {{95, 95}, false},
                                          {{79, 105}, false}};
  for (auto [p, hits] : cases) {
    f.root().log.clear();
    f.player->press(p);
    f.player->release(p);
    EXPECT_EQ(f.root().log.size(), hits ? 1u : 0u) << p.x << "," << p.y;
  }
}

TEST(HitTesting, InputOutsideTheStageIsIgnored) {
  PlayerFixture f(1);
  // A button reaching past the right and bottom edges of the 320 x 480 stage.
  auto button = f.doc.button(f.doc.shape({0, 0, 100, 100}));
  f.doc.place(Place(button).name("btn").at(Matrix::translation(300, 460)));
  f.start();
  f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_a());
  // All four points lie within the button's own area, x 300-400 and y 460-560, so only the stage
  // bounds can reject them. The far edges do not belong to the stage: x 320 and y 480 are already
  // outside, while (319.5, 479.5) below is inside.
  for (Point p : {Point{320, 470}, Point{330, 470}, Point{310, 480}, Point{310, 500}}) {
    f.player->press(p);
    f.player->release(p);
    EXPECT_EQ(f.root().btn->state(), ButtonDef::Up);
  }
  EXPECT_TRUE(f.root().log.empty());
  f.player->press({319.5, 479.5});
  f.player->release({319.5, 479.5});
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
}

TEST(HitTesting, APressOffTheStageDoesNotClickAButtonReleasedOnIt) {
  Buttons f;
  f.start();
  f.player->press({20, 20});
  f.player->release({20, 20});
  // The first tap makes `btn` the last button pressed. The press at x -1 must not leave that in
  // force, or the release over `btn` would log a second "a@1".
  f.player->press({-1, 20});
  f.player->release({20, 20});
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
}

TEST(HitTesting, APressedButtonThatAMoveKeptIsStillClicked) {
  Buttons f;
  f.start();
  f.player->press({20, 20});
  // Each placement covers frames 1 and 2, so the pressed instance survives the move. The log reads
  // "a@2" because the click is delivered on the release, when the playhead is already on frame 2.
  f.root().gotoAndStop(2);  // the buttons stand on frame 2 too
  f.player->release({20, 20});
  EXPECT_EQ(f.root().log, (Log{"a@2"}));
}

TEST(HitTesting, APressedButtonReplacedByAFreshOneIsNotClicked) {
  PlayerFixture f(2);
  auto button = f.doc.button(f.doc.shape({0, 0, 50, 50}));
  f.doc.place(Place(button).frames(1, 1).name("btn"));
  // A second placement of the same symbol makes a new instance, even with the same name and
  // position. The press belongs to the old one.
  f.doc.place(Place(button).frames(2, 2).name("btn"));
  f.start();
  f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_a());
  f.player->press({20, 20});
  f.root().gotoAndStop(2);  // a fresh button in the same place
  // The new button gets a different listener, so an empty log rules out a click on either
  // instance. It still ends as Over, since the pointer rests on it.
  f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_b());
  f.player->release({20, 20});
  EXPECT_TRUE(f.root().log.empty());
  EXPECT_EQ(f.root().btn->state(), ButtonDef::Over);
}

TEST(ButtonStates, FollowThePointer) {
  Buttons f;
  f.start();
  auto& btn = *f.root().btn;
  auto& btn2 = *f.root().btn2;
  using S = ButtonDef::State;
  struct Step {
    char kind;  // m: move, p: press, r: release, l: leave
    Point at;
    S btn, btn2;
  };
  // While a button is held, others do not react: with `btn` pressed, moving over `btn2` leaves
  // both Up, and returning to `btn` shows Down again. A release gives hovering back to whatever
  // lies under the pointer, so releasing `btn2` over `btn` makes `btn` Over. The last move, to x
  // 400, is beyond the 320 wide stage and acts like leaving it.
  const Step steps[] = {
      {'m', {200, 200}, S::Up, S::Up},  {'m', {20, 20}, S::Over, S::Up},
      {'p', {20, 20}, S::Down, S::Up},  {'m', {200, 200}, S::Up, S::Up},
      {'m', {150, 80}, S::Up, S::Up},   {'m', {25, 20}, S::Down, S::Up},
      {'r', {25, 20}, S::Over, S::Up},  {'m', {150, 80}, S::Up, S::Over},
      {'p', {150, 80}, S::Up, S::Down}, {'r', {20, 20}, S::Over, S::Up},
      {'l', {}, S::Up, S::Up},          {'m', {20, 20}, S::Over, S::Up},
      {'m', {400, 20}, S::Up, S::Up},
  };
  EXPECT_EQ(btn.state(), S::Up);
  int i = 0;
  for (const Step& s : steps) {
    if (s.kind == 'm') f.player->move(s.at);
    if (s.kind == 'p') f.player->press(s.at);
    if (s.kind == 'r') f.player->release(s.at);
    if (s.kind == 'l') f.player->leave();
    EXPECT_EQ(btn.state(), s.btn) << "step " << i;
    EXPECT_EQ(btn2.state(), s.btn2) << "step " << i;
    ++i;
  }
}

TEST(ButtonStates, AStateChangeMarksTheStageDirty) {
  Buttons f;
  f.start();
  // Starting may have marked the stage already, so the flag is cleared first. The move to (200,
  // 200) touches no button and must leave it clear.
  f.player->clear_dirty();
  f.player->move({200, 200});
  EXPECT_FALSE(f.player->dirty());
  f.player->move({20, 20});
  EXPECT_TRUE(f.player->dirty());
}

TEST(ClickHandlers, AClickThatMovesThePlayheadRunsTheDestinationAtOnce) {
  Buttons f;
  f.scripts[2] = [](TestRoot& r) { r.note("frame2"); };
  f.start();
  f.root().action_a = [](TestRoot& r, Event&) {
    // The jump runs frame 2's script before it returns, so "frame2" is logged ahead of "after",
    // and the handler then carries on with the playhead on frame 2.
    r.gotoAndStop(2);
    r.note("after");
  };
  f.tap({20, 20});
  EXPECT_EQ(f.root().log, (Log{"a@1", "frame2@2", "after@2"}));
}

TEST(PathHit, FillRules) {
  using Op = PathCommand::Op;
  // The two empty points are the curve controls, which a move or a line does not need; the last
  // point is where the command ends.
  auto move = [](double x, double y) { return PathCommand{Op::Move, {}, {}, {x, y}}; };
  auto line = [](double x, double y) { return PathCommand{Op::Line, {}, {}, {x, y}}; };
  // Two squares, one inside the other, drawn the same way round.
  std::vector<PathCommand> nested = fixture::rect_path({0, 0, 100, 100});
  // With both squares drawn the same way round, the inner area is wound twice. Non-zero counts 2
  // as inside; even-odd counts it as outside.
  for (auto& c : fixture::rect_path({25, 25, 50, 50})) nested.push_back(c);
  // The same two squares left open, each begun at its top right corner: the edge that closes
  // each one is its right side.
  std::vector<PathCommand> open_squares = {move(100, 0), line(0, 0),   line(0, 100), line(100, 100),
                                           move(75, 25), line(25, 25), line(25, 75), line(75, 75)};
  // The lower left half of a square, closed by its diagonal.
  std::vector<PathCommand> open_triangle = {move(0, 0), line(0, 100), line(100, 100)};
  // A square whose lower right corner is rounded by a cubic curve.
  std::vector<PathCommand> curved = {move(0, 0),
                                     line(100, 0),
                                     {Op::Cubic, {100, 100}, {100, 100}, {0, 100}},
                                     {Op::Close, {}, {}, {}}};
  struct Case {
    const char* name;
    const std::vector<PathCommand>* path;
    bool even_odd;
    Point p;
    bool inside;
  };
  // The open paths must be treated as closed by a straight edge: the triangle then holds the
  // points with y greater than x, so (20, 80) is in and (80, 20) is out. The curve's middle, at t
  // = 0.5, is (87.5, 87.5), so (80, 80) is inside and (99, 99) is not. A straight chord instead of
  // the curve would pass through (50, 50) and wrongly leave (80, 80) out.
  const Case cases[] = {
      {"non-zero, outer ring", &nested, false, {10, 10}, true},
      {"non-zero, both squares", &nested, false, {50, 50}, true},
      {"even-odd, outer ring", &nested, true, {10, 10}, true},
      {"even-odd, both squares", &nested, true, {50, 50}, false},
      {"outside", &nested, false, {150, 50}, false},
      {"left of the shape", &nested, false, {-1, 50}, false},
      {"open squares, even-odd, outer ring", &open_squares, true, {10, 50}, true},
      {"open squares, even-odd, both", &open_squares, true, {50, 50}, false},
      {"open squares, non-zero, both", &open_squares, false, {50, 50}, true},
      {"open triangle, inside", &open_triangle, false, {20, 80}, true},
      {"open triangle, beyond the diagonal", &open_triangle, false, {80, 20}, false},
      {"inside the curve", &curved, false, {80, 80}, true},
      {"beyond the curve", &curved, false, {99, 99}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(path_contains(*c.path, c.even_odd, c.p), c.inside) << c.name;
}

TEST(HitTesting, AHiddenPartOfTheHitStateTakesNoInput) {
  PlayerFixture f(1);
  f.doc.place(Place(f.doc.button(f.doc.shape({0, 0, 50, 50}))).name("btn"));
  f.start();
  f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_a());
  // The button itself stays visible; only the shape in its hit state is hidden. The hit test must
  // therefore check visibility down to the parts of that state.
  f.root().btn->state_object(ButtonDef::Hit)->children().at(0)->set_visible(false);
  f.player->press({20, 20});
  f.player->release({20, 20});
  EXPECT_TRUE(f.root().log.empty());
}

TEST(PathHit, AShapeIsHitOnlyWhereItsPathIsNotJustItsBounds) {
  PlayerFixture f(1);
  using Op = PathCommand::Op;
  std::vector<PathCommand> triangle = {{Op::Move, {}, {}, {0, 0}},
                                       {Op::Line, {}, {}, {100, 0}},
                                       {Op::Line, {}, {}, {0, 100}},
                                       {Op::Close, {}, {}, {}}};
  auto look = f.doc.shape_path(triangle, {0, 0, 100, 100});
  f.doc.place(Place(f.doc.button(look)).name("btn"));
  f.start();
  f.root().btn->addEventListener(MouseEvent::CLICK, f.root().on_a());
  // Both points lie in the 100 x 100 bounds, but the triangle ends where x + y = 100. (90, 90)
  // adds up to 180 and misses, (20, 20) to 40 and hits, so one click is logged.
  for (Point p : {Point{90, 90}, Point{20, 20}}) {
    f.player->press(p);
    f.player->release(p);
  }
  EXPECT_EQ(f.root().log, (Log{"a@1"}));
}

}  // namespace
}  // namespace runtime
