/*
 * Checks how XML is parsed and written back under settings that control comments, processing
 * instructions, whitespace and indentation. A test sets its flags first, then parses, and mostly
 * compares the text from toXMLString(); some also look into the node tree. Pretty printing is
 * switched off where the exact output matters, so that added indentation does not hide what the
 * parser kept.
 */
#include "runtime/services/xml.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

// Each test starts and ends with the default settings, which are process-wide.
class XmlTest : public ::testing::Test {
 protected:
  void SetUp() override { XML::setSettings(nullptr); }
  // This also runs when a failed assertion ends a test early, so its flags do not reach the next
  // test.
  void TearDown() override { XML::setSettings(nullptr); }
};

TEST_F(XmlTest, SettingsHoldTheFlagsAndPutThemBack) {
  auto defaults = XML::settings();
  EXPECT_EQ(defaults->get("ignoreComments"), Value(true));
  EXPECT_EQ(defaults->get("ignoreProcessingInstructions"), Value(true));
  EXPECT_EQ(defaults->get("ignoreWhitespace"), Value(true));
  EXPECT_EQ(defaults->get("prettyPrinting"), Value(true));
  EXPECT_EQ(defaults->get("prettyIndent"), Value(2));

  XML::set_ignoreProcessingInstructions(false);
  XML::set_ignoreWhitespace(false);
  XML::set_prettyPrinting(false);
  EXPECT_FALSE(XML::ignoreProcessingInstructions());
  EXPECT_FALSE(XML::ignoreWhitespace());
  EXPECT_FALSE(XML::prettyPrinting());
  EXPECT_TRUE(XML::ignoreComments());
  // The object is a snapshot: changing the flags does not change it.
  EXPECT_EQ(defaults->get("ignoreWhitespace"), Value(true));

  // The snapshot was taken under the defaults, so passing it back undoes the three changes above.
  XML::setSettings(defaults);
  EXPECT_TRUE(XML::ignoreProcessingInstructions());
  EXPECT_TRUE(XML::ignoreWhitespace());
  EXPECT_TRUE(XML::prettyPrinting());
}

// A property missing from the object leaves its flag alone: ignoreWhitespace stays false and does
// not return to its default of true.
TEST_F(XmlTest, SetSettingsTakesOnlyThePropertiesOfTheRightType) {
  XML::set_ignoreWhitespace(false);
  auto partial = std::make_shared<DynamicObject>();
  partial->set("prettyPrinting", false);
  partial->set("ignoreComments", "no");  // not a Boolean: ignored
  XML::setSettings(partial);
  EXPECT_FALSE(XML::prettyPrinting());
  EXPECT_FALSE(XML::ignoreWhitespace());
  EXPECT_TRUE(XML::ignoreComments());
}

struct WhitespaceCase {
  bool ignore_whitespace;
  const char* markup;
  const char* written;
};

// Deriving from XmlTest gives each case the same reset before and after.
class XmlWhitespaceTest : public XmlTest, public ::testing::WithParamInterface<WhitespaceCase> {};

TEST_P(XmlWhitespaceTest, TextKeepsOrLosesItsWhitespace) {
  const WhitespaceCase& c = GetParam();
  XML::set_ignoreWhitespace(c.ignore_whitespace);
  XML::set_prettyPrinting(false);
  EXPECT_EQ(XML::parse(c.markup)->toXMLString(), c.written);
}

// Cases come in pairs, one per flag value. When ignored, whitespace-only text vanishes and its
// element is written empty, while other text is trimmed at its ends and keeps the three spaces
// inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlWhitespaceTest,
    ::testing::Values(WhitespaceCase{true, "<p><span> </span></p>", "<p><span/></p>"},
                      WhitespaceCase{false, "<p><span> </span></p>", "<p><span> </span></p>"},
                      WhitespaceCase{true, "<span>  C   R </span>", "<span>C   R</span>"},
                      WhitespaceCase{false, "<span>  C   R </span>", "<span>  C   R </span>"},
                      WhitespaceCase{true, "<a>\n  <b/>\n</a>", "<a><b/></a>"},
                      WhitespaceCase{false, "<a>\n  <b/>\n</a>", "<a>\n  <b/>\n</a>"}));

// The same markup is parsed again after each flag change, and one more kind of node appears each
// time.
TEST_F(XmlTest, ProcessingInstructionsAndCommentsFollowTheirFlags) {
  XML::set_prettyPrinting(false);
  const char* markup = "<a><?app data?><!--note--><b/></a>";
  EXPECT_EQ(XML::parse(markup)->toXMLString(), "<a><b/></a>");
  XML::set_ignoreProcessingInstructions(false);
  EXPECT_EQ(XML::parse(markup)->toXMLString(), "<a><?app data?><b/></a>");
  XML::set_ignoreComments(false);
  auto xml = XML::parse(markup);
  // Must hold before the children are indexed. Their order is that of the markup.
  ASSERT_EQ(xml->root().children.size(), 3u);
  EXPECT_EQ(xml->root().children[0].kind, XmlNode::Kind::ProcessingInstruction);
  EXPECT_EQ(xml->root().children[0].name, "app");
  EXPECT_EQ(xml->root().children[1].kind, XmlNode::Kind::Comment);
}

// Values are held unescaped and escaped again on writing. The tab goes in as a decimal reference
// and comes out as a hexadecimal one; written raw, it would be read back as a space.
TEST_F(XmlTest, AttributesKeepTheirOrderAndWriteBackEscaped) {
  XML::set_prettyPrinting(false);
  auto xml = XML::parse(R"(<e z="1" a="&lt;&quot;&amp;" m="&#9;x"/>)");
  const auto& attrs = xml->root().attributes;
  ASSERT_EQ(attrs.size(), 3u);
  EXPECT_EQ(attrs[0].first, "z");
  EXPECT_EQ(attrs[1].second, "<\"&");
  EXPECT_EQ(*xml->root().attribute("m"), "\tx");
  // An absent attribute gives a null pointer, so a caller must check before dereferencing, as the
  // line above does not need to for "m".
  EXPECT_EQ(xml->root().attribute("q"), nullptr);
  std::string written = xml->toXMLString();
  EXPECT_EQ(written, R"(<e z="1" a="&lt;&quot;&amp;" m="&#x9;x"/>)");
  // The written form is stable: parsing and writing it once more changes nothing.
  EXPECT_EQ(XML::parse(written)->toXMLString(), written);
}

// Pretty printing is on by default, and 4 replaces the default indent of 2. The element holding
// just text stays on one line, as a break there would add whitespace to its text.
TEST_F(XmlTest, PrettyPrintingIndentsElementsButNotSimpleText) {
  XML::set_prettyIndent(4);
  EXPECT_EQ(XML::parse("<a><b>text</b><c/></a>")->toXMLString(),
            "<a>\n    <b>text</b>\n    <c/>\n</a>");
}

TEST_F(XmlTest, MalformedMarkupRaisesAnErrorAndChangesNothing) {
  XML::set_ignoreWhitespace(false);
  // In turn: an unclosed element, no input, text without an element, two roots, and an attribute
  // value without quotes.
  for (const char* bad : {"<a><b></a>", "", "text only", "<a/><b/>", "<a x=1/>"}) {
    SCOPED_TRACE(bad);
    try {
      XML::parse(bad);
      ADD_FAILURE() << "parsed";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("XML: malformed markup"), std::string::npos) << e.what();
    }
  }
  // Whitespace was set away from its default above, so this would notice a failed parse that reset
  // the flags.
  EXPECT_FALSE(XML::ignoreWhitespace());
  EXPECT_TRUE(XML::ignoreComments());
}

}  // namespace
}  // namespace runtime
