/*
 * Checks the parser that turns styled-text XML into a TextFlow, then the manager that puts such
 * texts on a timeline or a button. In the manager tests a setup function registers the text while
 * its owner is being constructed, f.start() builds and runs the document, and go() moves the
 * playhead so that the children can be examined. Registrations count frames from 0 and go() counts
 * from 1, so indices 2 to 5 are frames 3 to 6. Calls that should fail are caught and their
 * messages matched in part.
 */
#include <gtest/gtest.h>

#include "runtime/base/number_text.h"
#include "runtime/services/geometry_objects.h"
#include "runtime/services/motion.h"
#include "runtime/services/styled_text/runtime_manager.h"
#include "runtime/services/styled_text/text_flow.h"
#include "tests/runtime/styled_text_fixture.h"

namespace runtime {
namespace {

using fixture::markup;
using fixture::parsed;
using fixture::StyledTextFixture;

// Attributes come from two levels: paddingTop 5 on the flow wins over 3 on the outer element,
// while "inherit" for paddingLeft falls back to the outer 2.
TEST(TextFlowTest, ReadsParagraphsSpansAndTheirFormats) {
  auto flow = parse_text_flow(*parsed(
      "<tlfTextObject paddingLeft=\"2\" paddingTop=\"3\" embedFonts=\"true\">"
      "<TextFlow lineBreak=\"toFit\" paddingLeft=\"inherit\" paddingTop=\"5\" "
      "whiteSpaceCollapse=\"preserve\" xmlns=\"urn:plosko:styled-text\">"
      "<p textAlign=\"center\"><span fontFamily=\"Arial Black\" fontSize=\"96\" color=\"#ff8000\" "
      "lineHeight=\"148.333333%\" trackingRight=\"-4.166667%\">C   R</span></p>"
      "<p textAlign=\"start\"><span fontFamily=\"Baby Kruffy\" fontSize=\"31\"> </span>"
      "<span fontSize=\"10\" lineHeight=\"14\"></span></p></TextFlow></tlfTextObject>"));
  EXPECT_TRUE(flow->embed_fonts);
  EXPECT_EQ(flow->line_break, LineBreak::ToFit);
  EXPECT_EQ(flow->padding_left, 2);
  EXPECT_EQ(flow->padding_top, 5);
  ASSERT_EQ(flow->paragraphs.size(), 2u);
  const TextParagraph& first = flow->paragraphs[0];
  EXPECT_EQ(first.align, ParagraphAlign::Center);
  ASSERT_EQ(first.spans.size(), 1u);
  EXPECT_EQ(first.spans[0].text, "C   R");
  const SpanFormat& f = first.spans[0].format;
  EXPECT_EQ(f.font_family, "Arial Black");
  // Percentages are taken of the font size: 148.333333 percent of 96 is about 142.4, and -4.166667
  // percent is about -4. The given decimals are rounded, hence the tolerance.
  EXPECT_NEAR(f.line_height, 142.4, 1e-4);
  EXPECT_NEAR(f.tracking, -4, 1e-4);
  // The channels are scaled to 0..1: ff is 255 and gives 1, 80 is 128 and gives 128/255. The last
  // 1 is the alpha, which the markup does not mention.
  EXPECT_EQ(f.color, (Color{1, 128 / 255.0, 0, 1}));
  const TextParagraph& second = flow->paragraphs[1];
  ASSERT_EQ(second.spans.size(), 2u);
  EXPECT_EQ(second.spans[0].text, " ");
  // Without a lineHeight the span gets 120 percent of its size, 37.2 here; a plain number such as
  // 14 below is taken as a length. The empty span is kept, so its format is not lost.
  EXPECT_EQ(second.spans[0].format.line_height, 31 * 1.2);
  EXPECT_EQ(second.spans[1].text, "");
  EXPECT_EQ(second.spans[1].format.line_height, 14);
}

TEST(TextFlowTest, CollapsesWhitespaceUnlessPreserved) {
  // Two spaces, a line break and another space are one run of whitespace and become one space.
  auto flow = parse_text_flow(*parsed(markup({"a  \n b"}, "whiteSpaceCollapse=\"collapse\"")));
  EXPECT_EQ(flow->paragraphs[0].spans[0].text, "a b");
}

// Messages give the place of the error as well as its cause, and p[1]/span[1] shows that elements
// are counted from 1.
TEST(TextFlowTest, RefusesWhatTheLayoutCannotDo) {
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"<text/>", "/text: expected the root element <tlfTextObject>"},
      {"<tlfTextObject/>", "/tlfTextObject: expected a <TextFlow> element"},
      {"<tlfTextObject><TextFlow/></tlfTextObject>", "@xmlns: expected the namespace"},
      {"<tlfTextObject><TextFlow xmlns=\"urn:other\"/></tlfTextObject>",
       "@xmlns: expected the namespace urn:plosko:styled-text"},
      {markup({"x"}, "lineBreak=\"sometimes\""), "TextFlow @lineBreak: expected"},
      {markup({"x"}, "verticalAlign=\"middle\""), "@verticalAlign: only \"top\""},
      {markup({"x"}, "", "fontSize=\"big\""),
       "/TextFlow/p[1]/span[1] @fontSize: expected a number"},
      {markup({"x"}, "", "color=\"white\""), "@color: expected a colour"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parse_text_flow(*parsed(c.text));
      // Reached only when the parser did not throw, which is the failure here.
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Registers "label" on frame indices 2..5 of the root, pinned over the placeholder "ph".
void register_label(DisplayObject& root, int first = 2, int last = 5, const Value& scene = null) {
  // With a null scene the indices count over the whole timeline; with a scene name they count from
  // that scene's first frame.
  auto& manager = RuntimeManager::getSingleton();
  manager.addInstance(root, "label", make_rectangle(0, 0, 100, 30), parsed(markup({"AB"})), nullptr,
                      undefined, first, last, scene);
  manager.addInstanceComplete(root);
}

std::shared_ptr<AnimatorFactory> pin(DisplayObject& owner, const std::string& target, int start,
                                     int duration, double tx, double ty, int frame = 0,
                                     const std::string& scene = "") {
  auto motion = std::make_shared<Motion>();
  motion->set_duration(duration);
  motion->overrideTargetTransform();
  auto none = std::make_shared<Array>();
  auto matrices = std::make_shared<Array>();
  // The first entry carries the translation and the rest are null, one entry per frame: a duration
  // of 4 gives a matrix and three nulls. A null keeps the matrix before it.
  matrices->push(make_matrix(1, 0, 0, 1, tx, ty));
  for (int i = 1; i < duration; ++i) {
    // Assigned, not constructed: GCC 12 takes a Value made from null for uninitialised when
    // optimising (-Wmaybe-uninitialized).
    Value no_matrix;
    no_matrix = null;
    matrices->push(std::move(no_matrix));
  }
  motion->addPropertyArray("matrix", matrices);
  motion->set_spanStart(start);
  auto factory = std::make_shared<AnimatorFactory>(null, std::make_shared<Array>(Array{motion}));
  if (!scene.empty()) factory->set_sceneName(scene);
  // The placeholder's name depends on the owner: an unnamed owner with frame 0 is the root and
  // uses "ph". The button test passes frame 1 and so gets "bph".
  factory->addTargetInfo(owner, target, 0, true, frame, true, null, -1,
                         owner.name.empty() && frame == 0 ? "ph" : "bph", typeid(RuntimeManager));
  return factory;
}

// Goes to both edges of the range: frames 3 and 6 show the text, 1 and 7 do not.
TEST(StyledTextManagerTest, ATextStandsOnItsFramesAndIsFreshOnEachEntry) {
  StyledTextFixture f;
  f.root_setup = [](DisplayObject& root) { register_label(root); };
  f.start();
  EXPECT_EQ(f.text("label"), nullptr);
  f.go(3);
  auto first = f.text("label");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->bounds(), Rectangle(0, 0, 100, 30));
  ASSERT_NE(first->flow(), nullptr);
  EXPECT_EQ(first->flow()->paragraphs[0].spans[0].text, "AB");
  f.go(6);
  EXPECT_EQ(f.text("label"), first) << "kept while the playhead stays on its frames";
  EXPECT_EQ(dynamic_cast<fixture::SetupRoot&>(f.root()).label.get(), first.get())
      << "bound to the field of its name";
  f.go(7);
  EXPECT_EQ(f.text("label"), nullptr);
  f.go(4);
  ASSERT_NE(f.text("label"), nullptr);
  // The old field is still held by first, so its address cannot be reused and the comparison is
  // sound.
  EXPECT_NE(f.text("label"), first) << "a fresh field on re-entry";
  EXPECT_EQ(f.errors.str(), "");
}

// Scene "Two" starts at frame 6, so indices 0 and 1 are frames 6 and 7. Frames 5 and 8 check that
// neither side leaks.
TEST(StyledTextManagerTest, FramesCountFromTheStartOfTheScene) {
  StyledTextFixture f;
  f.root_setup = [](DisplayObject& root) { register_label(root, 0, 1, "Two"); };
  f.start();
  f.go(5);
  EXPECT_EQ(f.text("label"), nullptr);
  f.go(6);
  EXPECT_NE(f.text("label"), nullptr);
  f.go(7);
  EXPECT_NE(f.text("label"), nullptr);
  f.go(8);
  EXPECT_EQ(f.text("label"), nullptr);
}

TEST(StyledTextManagerTest, ATextSitsAtItsPlaceholdersDepthWithItsTweensTransform) {
  StyledTextFixture f;
  std::vector<std::string> seen;
  f.root_setup = [&](DisplayObject& root) {
    register_label(root);
    // Start 2 and duration 4 cover the same frames as the label, 3 to 6.
    pin(root, "label", 2, 4, 7.15, 115.85);
    auto& clip = static_cast<MovieClip&>(root);
    // Index 2 is frame 3, the first with the label. The script notes what it sees, so one entry
    // with the tweened position proves that placing and moving both come before the script.
    clip.set_frame_script(2, [&] {
      auto t = clip.child_by_name("label");
      seen.push_back(t ? number_to_text(t->x()) + "," + number_to_text(t->y()) : "none");
    });
  };
  f.start();
  f.go(3);
  EXPECT_EQ(seen, std::vector<std::string>{"7.15,115.85"}) << "in place when the script runs";
  auto label = f.text("label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->depth(), 5);
  const auto& children = f.root().children();
  auto at = std::find(children.begin(), children.end(), label);
  // std::prev needs an element before the label, so this must hold first. Label and placeholder
  // share depth 5, and the order of the list decides which is above.
  ASSERT_NE(at, children.begin());
  EXPECT_EQ((*std::prev(at))->name, "ph") << "right above its placeholder";
  // Frame 6 is the fourth of the tween, where the matrix entry is null.
  f.go(6);
  EXPECT_EQ(label->transform(), Matrix::translation(7.15, 115.85)) << "null entries keep it";
}

// The upper limit depends on the scene: 10 for the whole timeline, but 5 for "Two", which has
// frames 6 to 10.
TEST(StyledTextManagerTest, ABadRegistrationRaisesAndRegistersNothing) {
  struct Case {
    int first, last;
    Value scene;
    const char* message;
  } cases[] = {
      {-1, 2, null, "expected frame indices 0 <= first <= last < 10, found -1 to 2"},
      {3, 2, null, "found 3 to 2"},
      {0, 10, null, "found 0 to 10"},
      {0, 5, "Two", "< 5, found 0 to 5"},
      {0, 1, "Three", "no scene named \"Three\""},
      {0, 1, 7, "the scene name is not a string"},
  };
  for (auto& c : cases) {
    StyledTextFixture f;
    std::string message;
    f.root_setup = [&](DisplayObject& root) {
      // Catching the error inside the setup lets the root finish constructing, so the player can
      // start and the frames can be searched.
      try {
        register_label(root, c.first, c.last, c.scene);
      } catch (const Error& e) {
        message = e.what();
      }
    };
    f.start();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // Goes through the whole timeline, since a text registered in part could turn up on any frame.
    for (int frame = 1; frame <= 10; ++frame) {
      f.go(frame);
      EXPECT_EQ(f.text("label"), nullptr) << frame;
    }
  }
}

TEST(StyledTextManagerTest, AButtonGetsItsTextInTheStateOfTheButtonFrame) {
  StyledTextFixture f;
  f.button_setup = [](DisplayObject& button) {
    // For a button the index picks a state: index 1 puts the text in Over and leaves Up without
    // it. A last index of -1 is accepted here.
    RuntimeManager::getSingleton().addInstance(button, "lbl", make_rectangle(0, 0, 50, 20),
                                               parsed(markup({"B"})), nullptr, undefined, 1, -1);
    pin(button, "lbl", 1, 1, -3, -4, 1);
  };
  f.start();
  SimpleButton& b = f.button();
  EXPECT_EQ(b.state_object(ButtonDef::Up)->child_by_name("lbl"), nullptr);
  auto lbl = b.state_object(ButtonDef::Over)->child_by_name("lbl");
  ASSERT_NE(lbl, nullptr);
  EXPECT_EQ(lbl->transform(), Matrix::translation(-3, -4));
  EXPECT_EQ(lbl->depth(), 1) << "at its placeholder's depth";
  EXPECT_EQ(f.errors.str(), "");
}

}  // namespace
}  // namespace runtime
