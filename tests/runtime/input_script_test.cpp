// The language of timed input for headless runs: what it accepts and how it refuses.

#include "runtime/headless/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_file.h"

namespace runtime {
namespace {

using Kind = ScriptCommand::Kind;

// Gives the refusal's text, or "(accepted)" when parsing succeeds, so one comparison covers both
// outcomes. The fixed name "in.txt" is the one that the expected messages begin with.
std::string error_of(std::string_view text) {
  try {
    parse_input_script(text, "in.txt");
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "(accepted)";
}

// The text mixes line endings, indents with spaces and tabs, and ends without a newline. Its
// twelve lines hold ten commands, since the first is a comment and the second is blank.
TEST(InputScript, ReadsEveryCommand) {
  const std::string text =
      "# a run of the menu\n"
      "\n"
      "wait 250\n"
      "wait 0.5   # half a millisecond\n"
      "until 47\r\n"
      "  press 10 20.25\n"
      "\tmove -3 4\t\n"
      "release 0 0\n"
      "tap 160.5 240\n"
      "tap Free_Mode\n"
      "state\n"
      "shot out/menu.png";
  InputScript s = parse_input_script(text, "menu.txt");
  EXPECT_EQ(s.path, "menu.txt");
  // An assertion rather than an expectation, because the lines below index into the commands.
  ASSERT_EQ(s.commands.size(), 10u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_EQ(c[0].ms, 250);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Kind::Wait);
  EXPECT_EQ(c[1].ms, 0.5);
  EXPECT_EQ(c[2].kind, Kind::Until);
  EXPECT_EQ(c[2].frame, 47);
  EXPECT_EQ(c[2].line, 5);
  EXPECT_EQ(c[3].kind, Kind::Press);
  EXPECT_EQ(c[3].point, (Point{10, 20.25}));
  EXPECT_EQ(c[4].kind, Kind::Move);
  EXPECT_EQ(c[4].point, (Point{-3, 4}));
  EXPECT_EQ(c[5].kind, Kind::Release);
  EXPECT_EQ(c[6].kind, Kind::Tap);
  EXPECT_EQ(c[6].point, (Point{160.5, 240}));
  // A tap followed by one word is a tap by name, with the word in `text`; two numbers make it a
  // tap at a point.
  EXPECT_EQ(c[7].kind, Kind::TapName);
  EXPECT_EQ(c[7].text, "Free_Mode");
  EXPECT_EQ(c[8].kind, Kind::State);
  EXPECT_EQ(c[9].kind, Kind::Shot);
  EXPECT_EQ(c[9].text, "out/menu.png");
  EXPECT_EQ(c[9].line, 12);
}

TEST(InputScript, CrlfLinesCommentsAndBlankLinesCountAsLines) {
  InputScript s =
      parse_input_script("# first\r\n\r\n   \r\nstate\r\n\t# indented comment\r\nwait 1\r\n", "w");
  ASSERT_EQ(s.commands.size(), 2u);
  // The comment, the empty line and the line of spaces before it are counted too, and a CRLF pair
  // ends one line, not two.
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[1].line, 6);
  EXPECT_EQ(s.commands[1].ms, 1);
  EXPECT_TRUE(parse_input_script("", "empty").commands.empty());
  EXPECT_TRUE(parse_input_script("\n\n# only comments\n", "empty").commands.empty());
  EXPECT_EQ(error_of("state\r\n\r\nbad\r\n"),
            "in.txt:3: unknown command \"bad\"; expected wait, until, press, move, release, tap, "
            "state or shot");
}

// Both ends of the range are accepted. Leading zeros do not change the base: 007.50 is 7.5.
TEST(InputScript, LimitsOfWait) {
  EXPECT_EQ(parse_input_script("wait 3600000", "w").commands[0].ms, 3600000);
  EXPECT_EQ(parse_input_script("wait 0", "w").commands[0].ms, 0);
  EXPECT_EQ(parse_input_script("wait 007.50", "w").commands[0].ms, 7.5);
}

TEST(InputScript, RefusesEveryBadFormWithItsLineAndWhatWasExpected) {
  // A wrong number of words gets only the short form "expected wait MS"; one word that is not a
  // valid value gets this longer message.
  const std::string wait_range = "expected wait MS with MS a decimal number from 0 to 3600000";
  // Also the answer to 99999999999, which is a whole number above 1 but does not fit in 32 bits.
  const std::string frame = "expected until FRAME with FRAME a frame number from 1";
  struct Case {
    const char* line;
    // Holds the text after "in.txt:4: ", which the loop puts in front.
    std::string message;
  };
  // For tap, the number of words decides how they are read. One word is taken as a name, so "tap
  // 12" is told about instance names; two are taken as a point, so "tap x y" is told about decimal
  // numbers.
  const Case cases[] = {
      {"wait", "expected wait MS"},
      {"wait 1 2", "expected wait MS"},
      {"wait x", wait_range},
      {"wait -5", wait_range},
      {"wait 3600000.5", wait_range},
      {"wait 1.", wait_range},
      {"wait .5", wait_range},
      {"wait 1e3", wait_range},
      {"wait +4", wait_range},
      {"wait 0x10", wait_range},
      {"wait 1,5", wait_range},
      {"until", "expected until FRAME"},
      {"until 3 4", "expected until FRAME"},
      {"until 0", frame},
      {"until -2", frame},
      {"until 2.5", frame},
      {"until +2", frame},
      {"until x", frame},
      {"until 99999999999", frame},
      {"press", "expected press X Y"},
      {"press 1", "expected press X Y"},
      {"press 1 2 3", "expected press X Y"},
      {"press a 2", "expected press X Y with decimal numbers"},
      {"press 1 2e1", "expected press X Y with decimal numbers"},
      {"move 1", "expected move X Y"},
      {"move 1 y", "expected move X Y with decimal numbers"},
      {"release", "expected release X Y"},
      {"release - 1", "expected release X Y with decimal numbers"},
      {"tap", "expected tap X Y or tap NAME"},
      {"tap 1 2 3", "expected tap X Y or tap NAME"},
      {"tap 12", "expected tap NAME with NAME an instance name"},
      {"tap 1st", "expected tap NAME with NAME an instance name"},
      {"tap a-b", "expected tap NAME with NAME an instance name"},
      {"tap x y", "expected tap X Y or tap NAME with decimal numbers"},
      {"state now", "expected state with nothing after it"},
      {"shot", "expected shot PATH"},
      {"shot a b", "expected shot PATH"},
      {"jump 5",
       "unknown command \"jump\"; expected wait, until, press, move, release, tap, "
       "state or shot"},
      {"Wait 5",
       "unknown command \"Wait\"; expected wait, until, press, move, release, tap, "
       "state or shot"},
  };
  for (const Case& c : cases) {
    // The bad line comes after a good one, a comment and a blank line: it is line 4.
    std::string text = "wait 10\n# note\n\n" + std::string(c.line) + "\nstate\n";
    // The whole message is compared, so a short form cannot pass for a longer one that begins the
    // same way.
    EXPECT_EQ(error_of(text), "in.txt:4: " + c.message) << c.line;
  }
}

// Tests both sides of the limit: 64 characters pass and 65 do not.
TEST(InputScript, ANameLongerThanSixtyFourCharactersIsRefused) {
  EXPECT_EQ(error_of("tap " + std::string(64, 'a')), "(accepted)");
  EXPECT_EQ(error_of("tap " + std::string(65, 'a')),
            "in.txt:1: expected tap NAME with NAME an instance name");
}

TEST(InputScript, LoadsAFileAndNamesAMissingOne) {
  test_support::TempFile file(".txt");
  const std::string& path = file.path();
  {
    // Binary mode keeps the written "\r\n" as it is on platforms that translate newlines. The
    // block closes the stream, so the content is in the file before it is loaded.
    std::ofstream out(path, std::ios::binary);
    out << "wait 5\r\nbogus\r\n";
  }
  try {
    load_input_script(path);
    // Reached only if loading did not throw; without it, an accepted bad line would let the test
    // pass unnoticed.
    ADD_FAILURE() << "the bad line was accepted";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), path +
                                         ":2: unknown command \"bogus\"; expected "
                                         "wait, until, press, move, release, tap, "
                                         "state or shot");
  }
  {
    // Opening the file again empties it, so the bad line is gone and just the two good commands
    // are read.
    std::ofstream out(path, std::ios::binary);
    out << "wait 5\ntap btn\n";
  }
  EXPECT_EQ(load_input_script(path).commands.size(), 2u);
  // The same path now names no file. The message expected below has the path but no line number,
  // as no line was read.
  std::filesystem::remove(path);

  try {
    load_input_script(path);
    ADD_FAILURE() << "a missing file was read";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), path + ": cannot open the input script");
  }
}

}  // namespace
}  // namespace runtime
