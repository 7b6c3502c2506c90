// Placements on the timeline: which instances a move keeps, fresh ones, binding and motion.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture_document.h"

namespace runtime {
namespace {

using fixture::Place;
using fixture::PlayerFixture;
using fixture::TestRoot;

// A button `btn` on frames 1-4, a count field `CS` on 1-2 and a fresh `CS` on 3-4, and a shape
// `box` on 2-3 only, on a timeline of 5 frames.
struct Screens : PlayerFixture {
  Screens() : PlayerFixture(5) {
    auto look = doc.shape({0, 0, 40, 20});
    auto button = doc.button(look);
    auto field = doc.text({0, 0, 60, 20}, "initial");
    // The placement, not the symbol or the name, decides identity: `CS` uses the same text field
    // twice, yet crossing from frame 2 to 3 replaces its instance, while the single placement of
    // `btn` keeps one across 1-4.
    doc.place(Place(button).depth(1).frames(1, 4).name("btn"));
    doc.place(Place(field).depth(2).frames(1, 2).name("CS"));
    doc.place(Place(field).depth(2).frames(3, 4).name("CS"));
    doc.place(Place(look).depth(3).frames(2, 3).name("box"));
  }
};

TEST(Placements, ObjectsArePlacedAndBoundBeforeTheFramesScript) {
  Screens f;
  std::vector<std::string> seen;
  // A field goes on holding an object that has left the stage, so a null test is not enough and
  // each check also asks for the display list.
  auto look = [&seen](TestRoot& r) {
    seen.push_back(std::to_string(r.currentFrame()) +
                   (r.btn && r.btn->on_display_list() ? " btn" : "") +
                   (r.CS && r.CS->on_display_list() ? " CS" : "") +
                   (r.box && r.box->on_display_list() ? " box" : ""));
  };
  f.scripts[1] = look;
  f.scripts[2] = look;
  f.scripts[5] = look;
  f.start();
  // Step 1 brings the playhead to frame 2 by normal play, and the jump reaches frame 5 directly,
  // so both ways of entering a frame are covered.
  f.advance_to_step(1);
  f.root().gotoAndStop(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"1 btn CS", "2 btn CS box", "5"}));
  EXPECT_EQ(f.errors.str(), "");
  // Frame 5 has nothing on it.
  EXPECT_TRUE(f.root().children().empty());
}

TEST(Placements, AMoveKeepsInstancesStandingOnBothFramesAndMakesFreshOnesForTheOthers) {
  Screens f;
  f.start();
  TestRoot& root = f.root();
  // Keeping the first instances alive makes the comparisons below sound: a new object cannot reuse
  // the address of one that still exists.
  auto first_button = root.btn.shared();
  auto first_field = root.CS.shared();
  // Both objects are changed so that a kept instance can be told from a fresh one: the button must
  // stay hidden, while the text must be back to "initial".
  root.btn->set_visible(false);
  root.CS->set_text("changed");

  root.gotoAndStop(4);
  EXPECT_EQ(root.btn.shared(), first_button) << "the button's placement stands on 1 and 4";
  EXPECT_FALSE(root.btn->visible()) << "a kept instance keeps its state";
  ASSERT_NE(root.CS.shared(), first_field) << "frame 4 shows the second CS placement";
  EXPECT_EQ(root.CS->text(), "initial");
  EXPECT_FALSE(first_field->on_display_list());
  EXPECT_TRUE(root.CS->on_display_list());
}

TEST(Placements, ReEntryGivesFreshObjectsWithNoListeners) {
  Screens f;
  f.start();
  TestRoot& root = f.root();
  root.gotoAndStop(2);
  auto first_box = root.box.shared();
  first_box->addEventListener("custom", root.on_a());
  std::weak_ptr<DisplayObject> gone = first_box;
  // The test gives up its own reference, so the weak pointer tells whether anything in the runtime
  // still holds the object.
  first_box.reset();

  // Frame 4 has no `box`, but the field is not cleared: it still holds the old instance, now off
  // the stage. Coming back to frame 2 rebinds the field and releases it.
  root.gotoAndStop(4);
  EXPECT_EQ(root.box->on_display_list(), false);
  root.gotoAndStop(2);
  ASSERT_TRUE(root.box);
  EXPECT_FALSE(root.box->hasEventListener("custom"));
  // Once the field lets go of it, nothing keeps the old instance alive.
  EXPECT_TRUE(gone.expired());
}

TEST(Placements, ScreensEnteredManyTimesLeaveNoInstancesBehind) {
  Screens f;
  f.start();
  TestRoot& root = f.root();
  std::vector<std::weak_ptr<DisplayObject>> made;
  for (int i = 0; i < 50; ++i) {
    root.gotoAndStop(2);
    // Only weak pointers are collected, so the list itself keeps nothing alive. Frame 5 is empty,
    // which forces a new `box` on each pass.
    made.push_back(root.box.shared());
    root.gotoAndStop(5);
  }
  root.gotoAndStop(2);  // rebinds `box`, dropping the last of the earlier ones
  int alive = 0;
  for (auto& w : made) alive += !w.expired();
  EXPECT_EQ(alive, 0);
  // Frame 2 holds `btn`, `CS` and `box`; leftovers from earlier visits would raise the count.
  EXPECT_EQ(root.children().size(), 3u);
}

TEST(Placements, LoopingToFrameOneKeepsWhatStandsOnBoth) {
  PlayerFixture f(3);
  auto look = f.doc.shape({0, 0, 10, 10});
  f.doc.place(Place(look).depth(1).frames(1, 3).name("box"));
  f.start();
  auto first = f.root().box.shared();
  // Three steps on a timeline of 3 frames go 1, 2, 3 and back to 1. The placement spans all of
  // them, so the loop must not rebuild it.
  f.advance_to_step(3);
  EXPECT_EQ(f.root().currentFrame(), 1);
  EXPECT_EQ(f.root().box.shared(), first);
}

TEST(Placements, ChildrenAreOrderedByDepth) {
  PlayerFixture f(1);
  auto look = f.doc.shape({0, 0, 10, 10});
  auto field = f.doc.text({0, 0, 10, 10});
  // Placed in the order 7, 2, 4 so that the expected order cannot come from the order of
  // placement.
  f.doc.place(Place(look).depth(7).name("box"));
  f.doc.place(Place(field).depth(2).name("CS"));
  f.doc.place(Place(look).depth(4));
  f.start();
  std::vector<int> depths;
  for (auto& c : f.root().children()) depths.push_back(c->depth());
  EXPECT_EQ(depths, (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(f.root().child_by_name("box").get(), f.root().box.get());
}

TEST(Motion, APlacementWithAMatrixPerFrameMovesEachFrame) {
  PlayerFixture f(5);
  auto look = f.doc.shape({0, 0, 10, 10});
  // One matrix for each frame of the placement, counted from its first frame: frame 2 takes (10,
  // 0), frame 3 takes (20, 5) and frame 4 takes (30, 10).
  f.doc.place(Place(look).frames(2, 4).name("box").motion(
      {Matrix::translation(10, 0), Matrix::translation(20, 5), Matrix::translation(30, 10)}));
  f.start();
  f.advance_to_step(1);
  auto box = f.root().box.shared();
  EXPECT_EQ(box->x(), 10);
  f.advance_to_step(2);
  EXPECT_EQ(f.root().box.shared(), box);
  EXPECT_EQ(box->transform(), Matrix::translation(20, 5));
  f.root().gotoAndStop(4);
  EXPECT_EQ(box->transform(), Matrix::translation(30, 10));

  // Entering the motion half-way places a fresh instance at that frame's transform.
  f.root().gotoAndStop(1);
  f.root().gotoAndStop(3);
  // `box` still holds the earlier instance, so a different pointer proves a new object. It takes
  // the matrix of frame 3, not the first one of the motion.
  EXPECT_NE(f.root().box.shared(), box);
  EXPECT_EQ(f.root().box->transform(), Matrix::translation(20, 5));
}

TEST(Binding, ANameTheClassLacksOrOfTheWrongTypeIsReportedAndPlayGoesOn) {
  PlayerFixture f(2);
  auto look = f.doc.shape({0, 0, 10, 10});
  f.doc.place(Place(look).depth(1).name("btn"));     // a shape, not a button
  f.doc.place(Place(look).depth(2).name("nosuch"));  // no such field
  f.doc.place(Place(look).depth(3).frames(1, 2).name("box"));
  f.start();
  // Both failures come from the start, in depth order, and name the class that lacks a fitting
  // field. `box`, placed after them, is bound as usual.
  EXPECT_EQ(f.errors.str(),
            "error in binding of btn: no field of that name and type in test.Root\n"
            "error in binding of nosuch: no field of that name and type in test.Root\n");
  EXPECT_FALSE(f.root().btn);
  EXPECT_TRUE(f.root().box);
  f.advance_to_step(1);
  EXPECT_EQ(f.root().currentFrame(), 2);
}

TEST(Ref, ANullReferenceRaisesTheRuntimesErrorAndAnUpcastSharesTheObject) {
  Ref<TextField> empty;
  EXPECT_TRUE(empty == nullptr);
  EXPECT_FALSE(empty);
  // Using an empty `Ref` throws the runtime's `Error` instead of following a null pointer, so a
  // script's mistake can be caught and reported.
  EXPECT_THROW(empty->text(), Error);
  EXPECT_THROW(*empty, Error);
  // Declared before `field` because the text field is built from its address; locals are destroyed
  // in reverse order, so the definition outlives it.
  TextFieldDef def;
  def.text = "x";
  Ref<TextField> field = std::make_shared<TextField>(&def);
  Ref<DisplayObject> up = field;
  EXPECT_EQ(up.get(), field.get());
  // The count of 2 is `field` and `up` sharing one owner. It also shows that `shared()` gives a
  // reference, since a returned copy would make 3.
  EXPECT_EQ(field.shared().use_count(), 2);
  up = std::shared_ptr<DisplayObject>();
  EXPECT_FALSE(up);
}

// A button class whose constructor always fails.
class BrokenButton : public SimpleButton {
 public:
  BrokenButton() { throw Error("cannot build"); }
};

// A button showing `look`, bound to a class whose constructor fails.
CharacterId broken_button(PlayerFixture& f, CharacterId look) {
  // Binds the symbol to the class name and registers a factory for that name. Call it before the
  // player starts, as the symbol is built when it is placed.
  auto broken = f.doc.button(look);
  f.doc.bind(broken, "test.Broken");
  f.classes.add({"test.Broken", ClassInfo::Base::SimpleButton,
                 [] { return std::make_shared<BrokenButton>(); }});
  return broken;
}

TEST(Placements, AnErrorInAPlacedSymbolsConstructorIsReportedOnceAndPlayGoesOn) {
  PlayerFixture f(3);
  auto look = f.doc.shape({0, 0, 10, 10});
  auto broken = broken_button(f, look);
  f.doc.place(Place(broken).depth(1).frames(1, 3).name("btn"));
  f.doc.place(Place(look).depth(2).frames(1, 3).name("box"));
  f.start();
  // The failed placement also stands on frames 2 and 3. Playing through them must not try it
  // again, or the error would appear more than once.
  f.advance_to_step(2);
  EXPECT_EQ(f.errors.str(), "error in constructor of test.Broken: cannot build\n");
  EXPECT_EQ(f.root().currentFrame(), 3);
  EXPECT_FALSE(f.root().btn);
  ASSERT_TRUE(f.root().box);
  EXPECT_EQ(f.root().children().size(), 1u);
}

TEST(Placements, AButtonStateWhoseSymbolFailsLeavesTheRestOfTheButton) {
  PlayerFixture f(1);
  auto look = f.doc.shape({0, 0, 10, 10});
  auto broken = broken_button(f, look);
  ButtonDef outer;
  // Every state gets the plain shape, and Up also gets the failing symbol at depth 2. The failure
  // must cost only that one part, so the button is still bound and Up keeps 1 child.
  for (auto& state : outer.states) state.push_back(Place(look));
  outer.states[ButtonDef::Up].push_back(Place(broken).depth(2));
  auto button = f.doc.button_def(outer);
  f.doc.place(Place(button).name("btn"));
  f.start();
  EXPECT_EQ(f.errors.str(), "error in constructor of test.Broken: cannot build\n");
  ASSERT_TRUE(f.root().btn);
  EXPECT_EQ(f.root().btn->state_object(ButtonDef::Up)->children().size(), 1u);
}

// A button class with a field for the text that its states place.
class LabelledButton : public SimpleButton {
 public:
  Ref<TextField> caption;
  static const FieldTable& fields() {
    // Built on first use and kept for the rest of the program, since the class entry is given its
    // address.
    static const FieldTable table(
        {object_field("caption", FieldKind::TextField, &LabelledButton::caption)});
    return table;
  }
};

TEST(Binding, AButtonClassGetsTheNamedObjectsOfItsStates) {
  PlayerFixture f(1);
  auto look = f.doc.shape({0, 0, 10, 10});
  auto field = f.doc.text({0, 0, 10, 10}, "Back");
  ButtonDef def;
  for (auto& state : def.states) state.push_back(Place(look));
  def.states[ButtonDef::Up].push_back(Place(field).depth(2).name("caption"));
  auto button = f.doc.button_def(def);
  f.doc.bind(button, "test.Labelled");
  f.classes.add({"test.Labelled", ClassInfo::Base::SimpleButton,
                 [] { return std::make_shared<LabelledButton>(); }, &LabelledButton::fields()});
  f.doc.place(Place(button).name("btn"));
  f.start();
  // The root's field is typed for a general button, so a cast is needed to reach `caption`. It
  // also proves that the registered factory made the object.
  auto* labelled = dynamic_cast<LabelledButton*>(f.root().btn.get());
  ASSERT_NE(labelled, nullptr);
  ASSERT_TRUE(labelled->caption);
  EXPECT_EQ(labelled->caption->text(), "Back");
  // `caption` is placed only in the Up state, which is the one showing after the start, so it
  // counts as being on the stage.
  EXPECT_TRUE(labelled->caption->on_display_list());
}

TEST(NestedClips, AChildClipPlaysWhileOnTheDisplayListAndRestartsWhenPlacedAgain) {
  PlayerFixture f(4);
  auto look = f.doc.shape({0, 0, 10, 10});
  auto inner = f.doc.sprite(
      3, {Place(look).frames(1, 3).name("dot").motion(
             {Matrix::translation(1, 0), Matrix::translation(2, 0), Matrix::translation(3, 0)})});
  f.doc.place(Place(inner).frames(1, 2).name("clip"));
  // Frame 3 lies between the two placements, so the clip is removed there and frame 4 makes a new
  // one that begins at its frame 1.
  f.doc.place(Place(inner).frames(4, 4).name("clip"));
  f.start();
  auto clip = f.root().clip.shared();
  EXPECT_EQ(clip->currentFrame(), 1);
  f.advance_to_step(1);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_EQ(clip->child_by_name("dot")->x(), 2);
  f.advance_to_step(2);  // frame 3 has no clip; the old one stays where it was
  EXPECT_FALSE(clip->on_display_list());
  EXPECT_EQ(clip->currentFrame(), 2);
  f.advance_to_step(3);
  EXPECT_NE(f.root().clip.shared(), clip);
  EXPECT_EQ(f.root().clip->currentFrame(), 1);
}

TEST(Dirty, OnlyChangesToWhatTheStageShowsMarkIt) {
  Screens f;
  f.start();
  TestRoot& root = f.root();
  root.stop();
  struct Case {
    const char* name;
    std::function<void()> change;
    bool dirty;
  };
  // The cases share one fixture and depend on their order: "the same text again" needs the
  // untouched "initial", and "hiding what is hidden" needs the case before it.
  const Case cases[] = {
      {"a frame step with a stopped playhead", [&] { f.advance_to_step(1); }, false},
      {"the same text again", [&] { root.CS->set_text("initial"); }, false},
      {"new text", [&] { root.CS->set_text("15"); }, true},
      {"hiding", [&] { root.btn->set_visible(false); }, true},
      {"hiding what is hidden", [&] { root.btn->set_visible(false); }, false},
      {"moving", [&] { root.btn->set_transform(Matrix::translation(3, 4)); }, true},
      {"a move of the playhead that changes the display list", [&] { root.gotoAndStop(3); }, true},
      {"text in a field that left the stage",
       [&, old = std::shared_ptr<TextField>()]() mutable {
         root.gotoAndStop(1);
         old = root.CS.shared();
         root.gotoAndStop(4);
         f.player->clear_dirty();
         old->set_text("off stage");
       },
       false},
  };
  for (const Case& c : cases) {
    f.player->clear_dirty();
    c.change();
    EXPECT_EQ(f.player->dirty(), c.dirty) << c.name;
  }
}

TEST(Dirty, APlayingTimelineWhoseFramesShowTheSameIsNotRedrawn) {
  PlayerFixture f(3);
  auto look = f.doc.shape({0, 0, 10, 10});
  f.doc.place(Place(look).frames(1, 3).name("box"));
  f.start();
  f.player->clear_dirty();
  // The playhead moves from frame 1 to 2, but the one placement stands on both with the same
  // transform, so nothing on the stage differs.
  f.advance_to_step(1);
  EXPECT_EQ(f.root().currentFrame(), 2);
  EXPECT_FALSE(f.player->dirty());
}

}  // namespace
}  // namespace runtime
