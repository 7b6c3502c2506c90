// The state line of headless runs: its keys, in order, and the value of each.

#include "runtime/headless/state_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fixture_document.h"

namespace runtime {
namespace {

using fixture::Place;
using fixture::PlayerFixture;
using fixture::TestRoot;

// `btn2` and `btn` on frames 1-3, `CS` on 1-2 and a fresh one on 3, nothing on 4.
struct Stage : PlayerFixture {
  // One button definition is placed twice and one text definition twice, each placement making an
  // instance of its own. The two `CS` placements share depth 3 but not their frames, which is what
  // makes the field on frame 3 a new one.
  Stage() : PlayerFixture(4) {
    auto button = doc.button(doc.shape({0, 0, 20, 20}));
    auto field = doc.text({0, 0, 40, 20}, "");
    doc.place(Place(button).depth(1).frames(1, 3).name("btn2"));
    doc.place(Place(button).depth(2).frames(1, 3).name("btn"));
    doc.place(Place(field).depth(3).frames(1, 2).name("CS"));
    doc.place(Place(field).depth(3).frames(3, 3).name("CS"));
    doc.label(2, "Level 1");
  }
};

// `CS` is an empty string and not null, because its field is on the stage at frame 1. The visible
// list gives `btn` first although `btn2` is placed earlier and lower.
TEST(StateLine, AtTheStart) {
  Stage f;
  f.start();
  EXPECT_EQ(state_line(*f.player, fixture::kStateFields),
            "{\"t\":0,\"frame\":1,\"label\":null,\"playing\":true,\"pop\":null,\"Strikes\":null,"
            "\"CS\":\"\",\"visible\":[\"btn\",\"btn2\"],\"timers\":0}");
}

TEST(StateLine, ReadsTheRootsFieldsAndThePlayer) {
  Stage f;
  f.start();
  TestRoot& root = f.root();
  // One step moves the clock to 166.666 and the playhead to frame 2, which carries the label. The
  // stop has to come after it, or the playhead would stay on frame 1.
  f.advance_to_step(1);
  root.stop();
  root.pop = 3;
  root.Strikes = 14.5;
  // The quotes and the line break must come out escaped, or the line would no longer be one line
  // of valid JSON.
  root.CS->set_text("say \"15\"\n");
  root.btn2->set_visible(false);
  auto timer = f.start_timer(100, root.on_tick());
  EXPECT_EQ(state_line(*f.player, fixture::kStateFields),
            "{\"t\":166.666,\"frame\":2,\"label\":\"Level 1\",\"playing\":false,\"pop\":3,"
            "\"Strikes\":14.5,\"CS\":\"say \\\"15\\\"\\n\",\"visible\":[\"btn\"],\"timers\":1}");
}

TEST(StateLine, NumbersThatJsonCannotHoldAreNull) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {fixture::kNaN, "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {0, "0"},
      {-0.0, "0"},
      {15, "15"},
      {-1, "-1"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
  };
  Stage f;
  f.start();
  for (const Case& c : cases) {
    f.root().Strikes = c.value;
    std::string line = state_line(*f.player, fixture::kStateFields);
    // Searching from the key before the value to the key after it makes the match whole: a wrong
    // 15 could not pass for 1.
    EXPECT_NE(line.find(std::string(",\"Strikes\":") + c.text + ",\"CS\""), std::string::npos)
        << c.value << ": " << line;
  }
}

TEST(StateLine, CsIsNullWhileItsFieldIsOffTheDisplayList) {
  Stage f;
  f.start();
  TestRoot& root = f.root();
  root.CS->set_text("15");
  // Frame 4 holds no placements, so both the field and the buttons leave the display list, while
  // the root's member keeps its reference. The value must therefore come from what is displayed,
  // not from the member alone.
  root.gotoAndStop(4);
  EXPECT_TRUE(root.CS) << "the field still holds the field that left";
  std::string line = state_line(*f.player, fixture::kStateFields);
  EXPECT_NE(line.find("\"CS\":null"), std::string::npos) << line;
  EXPECT_NE(line.find("\"visible\":[]"), std::string::npos) << line;
  root.gotoAndStop(3);
  line = state_line(*f.player, fixture::kStateFields);
  // The text "15" went with the old instance; this one starts from its definition.
  EXPECT_NE(line.find("\"CS\":\"\""), std::string::npos) << "a fresh field: " << line;
}

// The button's own flag is never changed here; only the root above it is hidden, so visibility has
// to be judged along the chain of parents.
TEST(StateLine, AButtonInsideAHiddenParentIsNotVisible) {
  PlayerFixture f(1);
  auto button = f.doc.button(f.doc.shape({0, 0, 20, 20}));
  f.doc.place(Place(button).name("btn"));
  f.start();
  f.root().set_visible(false);
  EXPECT_NE(state_line(*f.player, fixture::kStateFields).find("\"visible\":[]"), std::string::npos);
}

TEST(StateLine, ARootWithoutTheFieldsGivesNull) {
  fixture::DocumentBuilder doc(2);
  // A displayed field named `CS` is not enough. No class is registered to give the root such
  // members, so the value is null and not "x".
  doc.place(Place(doc.text({0, 0, 10, 10}, "x")).name("CS"));
  ClassRegistry classes;
  Player player(doc.build(), classes);
  player.start();
  EXPECT_EQ(state_line(player, fixture::kStateFields),
            "{\"t\":0,\"frame\":1,\"label\":null,\"playing\":true,\"pop\":null,\"Strikes\":null,"
            "\"CS\":null,\"visible\":[],\"timers\":0}");
}

}  // namespace
}  // namespace runtime
