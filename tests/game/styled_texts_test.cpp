// The styled texts, fonts and text-pinning tweens that the main timeline and the Back button
// register as they are constructed: the calls they make, in order, what a failure does, and
// what the stage then shows.
//
// PLOSKO_UPDATE_GOLDENS=1 rewrites the recorded call sequences under tests/fixtures/ (see
// golden_update.h).

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "runtime/services/call_log.h"
#include "runtime/services/font.h"
#include "runtime/services/styled_text/text_flow.h"
#include "runtime/services/xml.h"
#include "setup/back_4.h"
#include "tests/game/game_session.h"
#include "tests/game/golden_update.h"

namespace plosko_test {
namespace {

using runtime::CallLog;
using runtime::XML;

std::string golden_path(const std::string& name) {
  return std::string(PLOSKO_FIXTURES_DIR) + "/" + name;
}

// Compares the whole text exactly, so one added, dropped or reordered call fails the test. In
// update mode it overwrites the file and checks nothing.
void expect_golden(const std::string& name, const std::string& text) {
  if (updating_goldens()) {
    std::ofstream(golden_path(name)) << text;
    return;
  }
  std::ifstream in(golden_path(name));
  ASSERT_TRUE(in) << "missing " << golden_path(name);
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(text, golden.str()) << "the calls differ from " << name;
}

// The index of the first line that starts with `prefix`, from `from` on; -1 when none.
int find_line(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[i].starts_with(prefix)) return i;
  return -1;
}

// Callers end the prefix with an opening bracket where one call name begins another: without it,
// RuntimeManager.addInstance would also count the addInstanceComplete lines.
int count_lines(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (auto& l : lines) n += l.starts_with(prefix);
  return n;
}

// Parser settings that differ from the defaults, to see that they come back as they were.
struct OddSettings {
  // Goes back to the defaults first, so that nothing set earlier shows through, then changes two
  // values. Declare it before the CallLog: these calls would otherwise be recorded ahead of those
  // under test and shift the line numbers that the tests rely on.
  OddSettings() {
    XML::setSettings(nullptr);
    XML::set_ignoreComments(false);
    XML::set_prettyIndent(5);
  }
  // The settings are static and outlive the test, so they are reset even when an ASSERT leaves it
  // early.
  ~OddSettings() { XML::setSettings(nullptr); }
  // Read through the flags, which are no calls of the log.
  static void expect_restored() {
    // The three flags expected true are the ones the constructors switch off while they parse. The
    // false flag and the indent of 5 show that the caller's own values came back, not the
    // defaults.
    EXPECT_FALSE(XML::ignoreComments());
    EXPECT_TRUE(XML::ignoreProcessingInstructions());
    EXPECT_TRUE(XML::ignoreWhitespace());
    EXPECT_TRUE(XML::prettyPrinting());
    EXPECT_EQ(XML::prettyIndent(), 5);
  }
};

TEST(MainTimelineConstruction, MakesItsCallsInOrder) {
  OddSettings settings;
  CallLog log;
  // The main timeline is built in here, so the log must already exist. The order is settings, log,
  // session.
  GameSession session;
  const auto& lines = log.lines();
  expect_golden("main_timeline_calls.txt", log.text());
  settings.expect_restored();

  // The guard: settings saved first, the three flags off in order, then the registrations.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "XML.settings()");
  EXPECT_EQ(lines[1], "XML.ignoreProcessingInstructions = false");
  EXPECT_EQ(lines[2], "XML.ignoreWhitespace = false");
  EXPECT_EQ(lines[3], "XML.prettyPrinting = false");
  // Each registration: the manager, the box, the parse, then the call with nine arguments.
  const struct {
    const char* name;
    // First and last frame, counted from zero: "46, 658" covers frames 47 to 659 of the timeline,
    // which is 613 frames.
    const char* frames;
  } texts[] = {{"__id1_", "6, 11"},     {"__id3_", "6, 11"},     {"__id5_", "21, 33"},
               {"__id7_", "34, 45"},    {"__id9_", "46, 658"},   {"__id11_", "304, 315"},
               {"__id13_", "464, 475"}, {"__id15_", "542, 553"}, {"__id17_", "607, 618"},
               {"__id19_", "659, 667"}};
  int at = 4;
  for (auto [name, frames] : texts) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lines[at], "RuntimeManager.getSingleton()");
    EXPECT_TRUE(lines[at + 1].starts_with("new Rectangle(0, 0, "));
    EXPECT_TRUE(lines[at + 2].starts_with("XML(\"<tlfTextObject "));
    std::string call = lines[at + 3];
    EXPECT_TRUE(call.starts_with("RuntimeManager.addInstance(Plosko_fla.MainTimeline, \"" +
                                 std::string(name) + "\", Rectangle(0, 0, "));
    EXPECT_TRUE(call.ends_with(", null, undefined, " + std::string(frames) + ", \"Scene 1\")"))
        << call;
    at += 4;
  }
  EXPECT_EQ(lines[at], "Font.registerFont(Plosko_fla.Font_20)");
  EXPECT_EQ(lines[at + 1], "Font.registerFont(Plosko_fla.Font_21)");
  // The settings come back once the parsing and the fonts are done, before the registrations are
  // declared complete and before the first tween.
  EXPECT_TRUE(lines[at + 2].starts_with("XML.setSettings({ignoreComments: false, "));
  EXPECT_EQ(lines[at + 3], "RuntimeManager.getSingleton()");
  EXPECT_EQ(lines[at + 4], "RuntimeManager.addInstanceComplete(Plosko_fla.MainTimeline)");
  // Then one tween per text, in text order, each ending with its target registration.
  int tween = at + 5;
  for (auto [name, frames] : texts) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lines[tween], "new Motion()");
    // The tweens differ in length, so the end of each is searched for rather than counted. The
    // next one must begin on the very next line, which leaves no room for stray calls between
    // them.
    int target = find_line(lines, "AnimatorFactory.addTargetInfo(", tween);
    ASSERT_GT(target, tween);
    EXPECT_EQ(lines[target - 1], "AnimatorFactory.sceneName = \"Scene 1\"");
    EXPECT_TRUE(
        lines[target].starts_with("AnimatorFactory.addTargetInfo(Plosko_fla.MainTimeline, \"" +
                                  std::string(name) + "\", 0, true, 0, true, null, -1, "));
    EXPECT_TRUE(lines[target].ends_with(", RuntimeManager)"));
    tween = target + 1;
  }
  EXPECT_EQ(tween, static_cast<int>(lines.size())) << "nothing after the last tween";
  EXPECT_EQ(count_lines(lines, "Motion.initFilters("), 9) << "the win title's glow groups";
  EXPECT_EQ(session.errors(), "");
}

// Each text has an array with one entry per frame of its span. The first entry is a matrix and the
// rest are not objects, as the text stands still after it is placed.
TEST(MainTimelineConstruction, HoldsOneMatrixAndNullsPerFrameOfEachText) {
  GameSession session;
  auto& main = session.main();
  const runtime::Array* matrices[] = {
      main.motion_id1_af1_matArray.get(),  main.motion_id3_af1_matArray.get(),
      main.motion_id5_af1_matArray.get(),  main.motion_id7_af1_matArray.get(),
      main.motion_id9_af1_matArray.get(),  main.motion_id11_af1_matArray.get(),
      main.motion_id13_af1_matArray.get(), main.motion_id15_af1_matArray.get(),
      main.motion_id17_af1_matArray.get(), main.motion_id19_af1_matArray.get(),
  };
  int entries = 0, matrices_made = 0;
  for (auto* m : matrices) {
    ASSERT_NE(m, nullptr);
    entries += static_cast<int>(m->length());
    for (auto& v : m->items()) matrices_made += v.is_object();
    EXPECT_TRUE((*m)[0].is_object());
  }
  // The sum of the spans: 6 + 6 + 13 + 12 + 613 + 12 + 12 + 12 + 12 + 9 = 707.
  EXPECT_EQ(entries, 707);
  // One for each of the ten texts. As every first entry is an object, no later entry can be one.
  EXPECT_EQ(matrices_made, 10);
  EXPECT_EQ(main.motion_id9_af1_matArray->length(), 613u);
  EXPECT_EQ(main.animArray_id9_af1->length(), 1u);
  EXPECT_EQ(main.motion_id9_af1->spanStart(), 46);
  EXPECT_EQ(main.motion_id9_af1->duration(), 613);
}

// Names one call to break: the kind is the name it has in the log, and the number counts calls of
// that kind from 1.
struct Failure {
  const char* kind;
  int number;
  int registrations_made;  // addInstance calls that went through
};

// Names the case in test output, in place of its bytes.
void PrintTo(const Failure& c, std::ostream* os) {
  *os << c.kind << " #" << c.number;
}

class MainTimelineFailure : public ::testing::TestWithParam<Failure> {};

// A failure while the texts are registered must leave the caller's parser settings as they were,
// still reach the caller, and stop the steps that come later. The Player is driven directly here
// so that the exception from start() can be caught.
TEST_P(MainTimelineFailure, RestoresTheSettingsAndPassesTheFailureOn) {
  const Failure& f = GetParam();
  OddSettings settings;
  CallLog log;
  log.fail_call(f.kind, f.number);
  runtime::PlayerOptions options;
  std::ostringstream errors;
  options.errors = &errors;
  runtime::Player player(game_document(), game_classes(), options);
  try {
    player.start();
    ADD_FAILURE() << "the failure did not pass on";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("injected failure of " + std::string(f.kind)),
              std::string::npos)
        << e.what();
  }
  settings.expect_restored();
  const auto& lines = log.lines();
  // The failing call is logged too, so it adds one when it is itself an addInstance: breaking the
  // fifth gives 4 + 1 = 5 lines, while breaking the third parse gives 2.
  EXPECT_EQ(count_lines(lines, "RuntimeManager.addInstance("),
            f.registrations_made + (std::string(f.kind) == "RuntimeManager.addInstance"));
  EXPECT_EQ(count_lines(lines, "Font.registerFont("), 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("XML.setSettings({ignoreComments: false, "))
      << "the restore is the last call";
  // The failed call stands just before the restore, so nothing else was attempted between them.
  EXPECT_TRUE(lines[lines.size() - 2].ends_with(" -> injected failure"));
  EXPECT_EQ(count_lines(lines, "RuntimeManager.addInstanceComplete("), 0);
  EXPECT_EQ(count_lines(lines, "new Motion("), 0);
}

// The cases break a different step each: the fifth registration; the guard itself, before there is
// a text; and the parse of the third text, after two went through.
INSTANTIATE_TEST_SUITE_P(Cases, MainTimelineFailure,
                         ::testing::Values(Failure{"RuntimeManager.addInstance", 5, 4},
                                           Failure{"XML.ignoreWhitespace", 1, 0},
                                           Failure{"XML", 3, 2}),
                         [](const auto& info) {
                           std::string name = info.param.kind;
                           // Gtest allows no dots in case names, so the first case becomes
                           // RuntimeManager_addInstance_5.
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name + "_" + std::to_string(info.param.number);
                         });

// Restoring the settings can fail as well, while the first failure is being handled. The second
// error then replaces the first, and that is the one the caller sees.
TEST(MainTimelineConstruction, AFailingRestorePassesOnInPlaceOfTheFirstFailure) {
  OddSettings settings;
  CallLog log;
  log.fail_call("RuntimeManager.addInstance", 2);
  // The call made by OddSettings came before the log and is not counted, so number 1 is the
  // restore. The log is also destroyed before the settings, whose destructor calls setSettings
  // once more.
  log.fail_call("XML.setSettings", 1);
  runtime::Player player(game_document(), game_classes());
  try {
    player.start();
    ADD_FAILURE() << "no failure";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("injected failure of XML.setSettings"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(count_lines(log.lines(), "RuntimeManager.addInstanceComplete("), 0);
}

// Gives null both when no child has the name and when the child is of another type, so a null
// result alone does not tell which.
std::shared_ptr<runtime::TLFTextField> styled_text(GameSession& s, const std::string& name) {
  return std::dynamic_pointer_cast<runtime::TLFTextField>(s.main().child_by_name(name));
}

// Throws where a null would otherwise be followed, so gtest reports a failed test in place of a
// crash. The result refers into the text field, so the caller must keep the field alive while
// using it.
const runtime::TextFlow& flow_of(const std::shared_ptr<runtime::TLFTextField>& text) {
  if (!text || !text->flow()) throw std::runtime_error("no styled text");
  return *text->flow();
}

TEST(TimelineTexts, TheCreditsShowBothTextsInPlaceOnTheFrameOfTheJump) {
  GameSession s;
  // On the menu the text does not exist yet; the jump to frame 7 has to create it and place it at
  // once, with no wait before the checks.
  EXPECT_EQ(styled_text(s, "__id1_"), nullptr);
  s.tap("Credit");
  ASSERT_EQ(s.frame(), 7);
  auto credits = styled_text(s, "__id1_");
  auto letters = styled_text(s, "__id3_");
  ASSERT_NE(credits, nullptr);
  ASSERT_NE(letters, nullptr);
  EXPECT_EQ(credits->transform(), runtime::Matrix::translation(7.15, 115.85));
  EXPECT_EQ(letters->transform(), runtime::Matrix::translation(38.9, 257.25));
  // Equal depths show that each text takes the place of id0 or id2 in the drawing order.
  EXPECT_EQ(credits->depth(), s.main().id0->depth());
  EXPECT_EQ(letters->depth(), s.main().id2->depth());
  EXPECT_EQ(credits->bounds(), runtime::Rectangle(0, 0, 306.6, 145.9));

  const auto& credit_lines = flow_of(credits).paragraphs;
  ASSERT_EQ(credit_lines.size(), 4u);
  EXPECT_EQ(credit_lines[2].spans[0].text, "Programmer: Qor.");
  // This paragraph depends on ignoreWhitespace being off during the parse: with it on, text made
  // of nothing but whitespace would be dropped.
  ASSERT_EQ(credit_lines[3].spans.size(), 1u);
  EXPECT_EQ(credit_lines[3].spans[0].text, " ") << "the single space survives the parse";
  EXPECT_EQ(credit_lines[3].spans[0].format.font_family, "Baby Kruffy");
  EXPECT_TRUE(flow_of(credits).embed_fonts);
  EXPECT_EQ(flow_of(letters).paragraphs[0].spans[0].text, "C   R");
  EXPECT_FALSE(flow_of(letters).embed_fonts);
  EXPECT_EQ(flow_of(letters).line_break, runtime::LineBreak::ToFit);

  // Both fonts were registered before any text was shown.
  const runtime::FontDef* arial = runtime::registered_font(&s.player(), "Arial Black");
  const runtime::FontDef* kruffy = runtime::registered_font(&s.player(), "Baby Kruffy");
  ASSERT_NE(arial, nullptr);
  ASSERT_NE(kruffy, nullptr);
  // A single glyph is enough for the lone space span above, which uses this font.
  EXPECT_EQ(kruffy->glyphs, U" ");
  EXPECT_EQ(s.errors(), "");
}

TEST(TimelineTexts, TheStrikesCaptionStandsThroughEveryLevelAndTheWinTitleGlows) {
  GameSession s;
  s.tap("button_3");
  s.until(46);
  // Frame 46 is the last of the title and 47 the first of the caption, so this pair of checks
  // catches a span that is off by one at either end.
  EXPECT_EQ(styled_text(s, "__id9_"), nullptr);
  EXPECT_NE(styled_text(s, "__id7_"), nullptr) << "the level 1 title";
  s.until(47);
  auto caption = styled_text(s, "__id9_");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(styled_text(s, "__id7_"), nullptr);
  EXPECT_EQ(flow_of(caption).paragraphs[0].spans[0].text, "Strikes:");
  for (int level = 1; level <= 5; ++level) {
    s.play_level(level, 0);
    // Compares pointers, not contents: the caption must be the same object from level to level,
    // not an equal one built anew.
    ASSERT_EQ(styled_text(s, "__id9_"), caption) << "the same caption through level " << level;
  }
  s.until(659);
  EXPECT_EQ(styled_text(s, "__id9_"), caption);
  s.until(660);
  EXPECT_EQ(styled_text(s, "__id9_"), nullptr);
  auto title = styled_text(s, "__id19_");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->transform(), runtime::Matrix::translation(9, 110.9));
  EXPECT_EQ(title->blend_mode(), "normal");
  EXPECT_FALSE(title->cache_as_bitmap());
  ASSERT_EQ(title->filters().size(), 1u);
  const runtime::GlowFilter& glow = title->filters()[0];
  EXPECT_EQ(glow.strength, 4.82);
  // The inner parentheses are needed, as the preprocessor would otherwise split the macro's
  // arguments at the commas within the braces.
  EXPECT_EQ(glow.color, (runtime::Color{0, 0, 0, 1}));
  EXPECT_EQ(glow.blur_x, 5);
  EXPECT_EQ(glow.quality, 3);
  EXPECT_FALSE(glow.inner || glow.knockout);
  // The last frame of the timeline still shows it.
  s.main().gotoAndStop(668);
  // Frame 668 closes the span "659, 667", which counts from zero. A jump within the span must keep
  // the same object and must not add a second glow.
  EXPECT_EQ(styled_text(s, "__id19_"), title);
  EXPECT_EQ(title->filters().size(), 1u);
}

// The session starts before the log, so the timeline's own calls stay out of it. Entering the
// credits builds the button, and its calls are what gets recorded.
TEST(BackButtonLabel, MakesItsCallsInOrder) {
  GameSession s;
  OddSettings settings;
  CallLog log;
  s.tap("Credit");
  expect_golden("back_4_calls.txt", log.text());
  settings.expect_restored();
  const auto& lines = log.lines();
  EXPECT_EQ(count_lines(lines,
                        "RuntimeManager.addInstance(SimpleButton, \"__id21_\", "
                        "Rectangle(0, 0, 213, 263.1), XML("),
            3);
  // The button's Up, Over and Down states count as frames 0, 1 and 2, each with its own
  // registration and tween under the one name __id21_. The inner loops step on to the match for
  // the current state.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    std::string tail = ", null, undefined, " + std::to_string(frame) + ", -1)";
    int at = find_line(lines, "RuntimeManager.addInstance(");
    for (int k = 0; k < frame; ++k) at = find_line(lines, "RuntimeManager.addInstance(", at + 1);
    ASSERT_GE(at, 0);
    // The second frame number is -1 here, and the scene name that ends the timeline's nine
    // arguments is absent.
    EXPECT_TRUE(lines[at].ends_with(tail)) << "eight arguments, no scene: " << lines[at];
    int target = find_line(lines, "AnimatorFactory.addTargetInfo(");
    for (int k = 0; k < frame; ++k)
      target = find_line(lines, "AnimatorFactory.addTargetInfo(", target + 1);
    EXPECT_EQ(lines[target], "AnimatorFactory.addTargetInfo(SimpleButton, \"__id21_\", 0, true, " +
                                 std::to_string(frame) +
                                 ", true, null, -1, \"__id20_\", RuntimeManager)");
  }
  EXPECT_EQ(count_lines(lines, "AnimatorFactory.sceneName"), 0);
  // The fonts were registered with the main timeline, so the button must not register them again.
  EXPECT_EQ(count_lines(lines, "Font.registerFont"), 0);
  // All registrations must be declared complete before the first tween is made. Were the
  // completing call missing, its index of -1 would pass this check, but the recorded file above
  // would differ.
  EXPECT_LT(find_line(lines, "RuntimeManager.addInstanceComplete(SimpleButton)"),
            find_line(lines, "new Motion()"));
}

TEST(BackButtonLabel, ReadsBackInEveryStateButTheHitState) {
  GameSession s;
  s.tap("Credit");
  auto& button = *s.main().back_c;
  // The motion fields belong to back_4, so the button has to be cast before the checks near the
  // end can read them.
  auto* back = dynamic_cast<Plosko_fla::back_4*>(&button);
  ASSERT_NE(back, nullptr);
  for (auto state : {runtime::ButtonDef::Up, runtime::ButtonDef::Over, runtime::ButtonDef::Down}) {
    SCOPED_TRACE(state);
    // Each state has its own display object with its own label, so the search goes through the
    // state and not through the button.
    auto label = std::dynamic_pointer_cast<runtime::TLFTextField>(
        button.state_object(state)->child_by_name("__id21_"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform(), runtime::Matrix::translation(-106.5, -130.05));
    ASSERT_EQ(label->filters().size(), 1u);
    EXPECT_EQ(label->filters()[0].strength, 3.15);
    const auto& paragraphs = flow_of(label).paragraphs;
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].spans[0].text, "Back");
    ASSERT_EQ(paragraphs[1].spans.size(), 1u);
    EXPECT_EQ(paragraphs[1].spans[0].text, "") << "an empty second paragraph";
    EXPECT_EQ(flow_of(label).line_break, runtime::LineBreak::Explicit);
    EXPECT_FALSE(flow_of(label).embed_fonts);
  }
  EXPECT_EQ(button.state_object(runtime::ButtonDef::Hit)->child_by_name("__id21_"), nullptr);
  EXPECT_NE(back->motion_id21_af3, nullptr);
  // The third motion starts at 2, the Down state, as the states count from zero.
  EXPECT_EQ(back->motion_id21_af3->spanStart(), 2);
  // Another entry builds another button with a label of its own.
  s.tap("back_c");
  s.tap("Credit");
  EXPECT_NE(s.main().back_c.get(), &button);
}

// Unlike a failure while the player starts, this one happens during a tap: it does not leave tap()
// as an exception but ends up in the session's error text.
TEST(BackButtonLabel, AFailedRegistrationRestoresTheSettingsAndLeavesNoButton) {
  GameSession s;
  OddSettings settings;
  CallLog log;
  // The timeline's ten registrations came before the log and are not counted, so number 2 is the
  // label of the button's second state. By then the settings have been changed and one label has
  // gone through.
  log.fail_call("RuntimeManager.addInstance", 2);
  s.tap("Credit");
  settings.expect_restored();
  // Neither the completing call nor a tween may follow the failure, just as with the main
  // timeline.
  EXPECT_EQ(count_lines(log.lines(), "RuntimeManager.addInstanceComplete("), 0);
  EXPECT_EQ(count_lines(log.lines(), "new Motion("), 0);
  EXPECT_NE(s.errors().find("injected failure of RuntimeManager.addInstance"), std::string::npos)
      << s.errors();
}

}  // namespace
}  // namespace plosko_test
