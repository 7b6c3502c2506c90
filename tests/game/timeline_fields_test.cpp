// The main timeline's named objects and the fields that they bind to.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/game/game_session.h"

namespace plosko_test {
namespace {

// Compares the main timeline's field table with the document, then follows the binding in a
// running game. The first test reads only the placements' names and the table; the others start a
// GameSession and read its fields. The taps share one session, so each relies on the screen that
// the one before it left.
TEST(TimelineFields, TheNamedObjectsAreExactlyTheFieldsThatTheRuntimeFills) {
  std::set<std::string> placed;
  for (auto& p : game_document()->root.placements)
    if (!p.name.empty()) placed.insert(p.name);

  std::set<std::string> filled;
  // Numbers, TLF text fields and fields of kind Other stay out of the comparison with the named
  // placements.
  for (auto& f : Plosko_fla::MainTimeline::fields().fields())
    if (f.kind != runtime::FieldKind::Number && f.kind != runtime::FieldKind::Other &&
        f.kind != runtime::FieldKind::TLFTextField)
      filled.insert(f.name);
  EXPECT_EQ(placed, filled);
  EXPECT_EQ(filled.size(), 113u);
}

TEST(TimelineFields, FieldsStartNullAndCountersNotANumber) {
  GameSession game;
  auto& main = game.main();
  EXPECT_TRUE(std::isnan(main.pop));
  EXPECT_TRUE(std::isnan(main.Strikes));
  // NaN makes all three comparisons false, so a script that compares the counter before setting it
  // takes none of these branches.
  EXPECT_FALSE(main.Strikes < 0 || main.Strikes > 0 || main.Strikes == 0);
  EXPECT_FALSE(main.p1);
  EXPECT_FALSE(main.CS);
  EXPECT_FALSE(main.fl_TimerInstance_2);
  EXPECT_FALSE(main.fl_TimerInstance_L1);
  EXPECT_TRUE(main.Credit);  // frame 1 has placed and bound the menu
}

struct Binding {
  const char* field;
  int frame;
};

// Each screen's objects are in their fields before the screen's script runs.
TEST(TimelineFields, EachScreenBindsItsObjectsOnItsFrame) {
  GameSession game;
  // False covers both an empty field, where the cast gives null, and an object that has left the
  // display list.
  auto bound_on_stage = [&](const std::string& name) {
    auto f = Plosko_fla::MainTimeline::fields().find(name);
    auto o = std::dynamic_pointer_cast<runtime::DisplayObject>(f->load(game.main()));
    return o && o->on_display_list();
  };
  game.tap("Credit");
  EXPECT_TRUE(bound_on_stage("back_c"));
  EXPECT_TRUE(bound_on_stage("__id0_"));
  EXPECT_TRUE(bound_on_stage("__id2_"));
  EXPECT_FALSE(bound_on_stage("Credit"));
  game.tap("back_c");
  game.tap("button_3");
  EXPECT_TRUE(bound_on_stage("__id6_"));
  game.until(47);
  EXPECT_TRUE(bound_on_stage("CS"));
  EXPECT_TRUE(bound_on_stage("__id8_"));
  EXPECT_TRUE(bound_on_stage("l1_p15"));
}

}  // namespace
}  // namespace plosko_test
