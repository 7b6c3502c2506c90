/*
 * Checks the log that writes runtime calls down as text and can make a chosen call fail. A CallLog
 * records from its construction to its destruction and is reached through CallLog::current(), so
 * the scope of each log decides which calls it sees. The XML settings are global too, and the
 * fixture resets them after each test.
 */
#include "runtime/services/call_log.h"

#include <gtest/gtest.h>

#include "runtime/services/geometry_objects.h"
#include "runtime/services/xml.h"

namespace runtime {
namespace {

class CallLogTest : public ::testing::Test {
 protected:
  // Runs after the test's own logs are gone, so the reset is not recorded; later tests count on
  // ignoreWhitespace being true again.
  void TearDown() override { XML::setSettings(nullptr); }
};

TEST_F(CallLogTest, RecordsNothingWhenNoLogIsAlive) {
  EXPECT_EQ(CallLog::current(), nullptr);
  XML::set_prettyPrinting(false);
  {
    CallLog log;
    EXPECT_EQ(CallLog::current(), &log);
    EXPECT_TRUE(log.lines().empty());
  }
  EXPECT_EQ(CallLog::current(), nullptr);
}

TEST_F(CallLogTest, RecordsEachCallAsOneLine) {
  CallLog log;
  // Reading the settings is a logged call as well, and it comes before the change, so the last
  // line still shows ignoreWhitespace as true.
  auto saved = XML::settings();
  XML::set_ignoreWhitespace(false);
  make_rectangle(0, 0, 306.6, 145.9);
  make_matrix(1, 0, 0, 1, 7.15, -0.5);
  XML::setSettings(saved);
  EXPECT_EQ(log.text(),
            "XML.settings()\n"
            "XML.ignoreWhitespace = false\n"
            "new Rectangle(0, 0, 306.6, 145.9)\n"
            "new Matrix(1, 0, 0, 1, 7.15, -0.5)\n"
            "XML.setSettings({ignoreComments: true, ignoreProcessingInstructions: true, "
            "ignoreWhitespace: true, prettyIndent: 2, prettyPrinting: true})\n");
  EXPECT_EQ(log.lines_of("XML.ignoreWhitespace"),
            std::vector<std::string>{"XML.ignoreWhitespace = false"});
}

TEST_F(CallLogTest, ArraysFoldRunsOfEqualEntries) {
  Array a{false, false, false, "normal", Value(null), Value(null), 1, 1.5};
  EXPECT_EQ(log_text(&a), "[false*3, \"normal\", null*2, 1, 1.5]");
  // Two objects with equal contents are not folded, unlike the equal plain values above.
  Array matrices;
  matrices.push(std::make_shared<MatrixObject>(Matrix()));
  matrices.push(std::make_shared<MatrixObject>(Matrix()));
  EXPECT_EQ(log_text(&matrices), "[Matrix(1, 0, 0, 1, 0, 0), Matrix(1, 0, 0, 1, 0, 0)]");
}

TEST_F(CallLogTest, TheChosenCallFailsWithoutEffect) {
  CallLog log;
  log.fail_call(2);
  XML::set_prettyPrinting(false);
  EXPECT_THROW(XML::set_ignoreWhitespace(false), Error);
  EXPECT_TRUE(XML::ignoreWhitespace());
  XML::set_ignoreWhitespace(false);  // the third call goes through
  EXPECT_FALSE(XML::ignoreWhitespace());
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[1], "XML.ignoreWhitespace = false -> injected failure");
}

TEST_F(CallLogTest, TheNthCallOfAKindFails) {
  CallLog log;
  // The matrix is call 1 and the first rectangle call 2, so the second rectangle is call 3 but 2
  // of its kind. The failure strikes once: the third rectangle succeeds.
  log.fail_call("new Rectangle", 2);
  make_matrix(1, 0, 0, 1, 0, 0);
  make_rectangle(0, 0, 1, 1);
  try {
    make_rectangle(0, 0, 2, 2);
    FAIL() << "no failure";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "injected failure of new Rectangle (call 3, 2 of its kind)");
  }
  EXPECT_NO_THROW(make_rectangle(0, 0, 3, 3));
}

TEST_F(CallLogTest, LogsNestAndTheInnerOneRecords) {
  CallLog outer;
  {
    CallLog inner;
    XML::settings();
    EXPECT_EQ(inner.lines().size(), 1u);
  }
  // With the inner log gone the outer one records again, and it holds this call alone.
  XML::settings();
  EXPECT_EQ(outer.lines().size(), 1u);
}

}  // namespace
}  // namespace runtime
