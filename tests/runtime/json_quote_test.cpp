// The runtime's one way of quoting text, in its JSON, its call log and its messages.

#include "runtime/base/json_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace runtime {
namespace {

TEST(JsonQuote, EscapesWhatJsonRequires) {
  EXPECT_EQ(json_quote(""), "\"\"");
  EXPECT_EQ(json_quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(json_quote("\n\r\t"), "\"\\n\\r\\t\"");
  EXPECT_EQ(json_quote(std::string("\x01\x1f", 2)), "\"\\u0001\\u001f\"");
  EXPECT_EQ(json_quote(std::string("\0", 1)), "\"\\u0000\"");
  EXPECT_EQ(json_quote("Strikes: \xc3\xa9\xe2\x82\xac"), "\"Strikes: \xc3\xa9\xe2\x82\xac\"");
  EXPECT_EQ(json_quote("\x7f/"), "\"\x7f/\"");
}

// Text from a game or a document may hold any bytes; quoting never fails on them.
TEST(JsonQuote, ReplacesBytesThatAreNotUtf8AndEscapesBeyondAsciiWhenAsked) {
  struct Case {
    std::string text;
    Quoting quoting;
    const char* quoted;
  };
  const Case cases[] = {
      {"\xff", Quoting::Utf8, "\"\xef\xbf\xbd\""},
      {"a\xc3", Quoting::Utf8, "\"a\xef\xbf\xbd\""},
      {"\xc3\xa9", Quoting::Ascii, "\"\\u00e9\""},
      {"\xff", Quoting::Ascii, "\"\\ufffd\""},
  };
  for (const Case& c : cases) EXPECT_EQ(json_quote(c.text, c.quoting), c.quoted) << c.text;
}

}  // namespace
}  // namespace runtime
