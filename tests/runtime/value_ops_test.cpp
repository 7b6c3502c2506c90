/*
 * Checks the conversions and comparisons of script values against tables of inputs and expected
 * results. A loop calls the function under test for each row and names the operands in the failure
 * message through show(), which keeps apart values that would print alike. Signed zero, NaN and
 * the undefined result of a comparison need care, because plain equality hides or breaks them. The
 * last test covers the wrap of doubles to 32-bit integers.
 */
#include "runtime/services/value_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace runtime {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A Value as a failure message shows it: strings quoted, ints and doubles told apart.
std::string show(const Value& v) {
  // Quotes tell the text "1" from the number 1 in a message.
  if (v.is_string()) return '"' + v.as_string() + '"';
  if (v.is_int()) return "int " + to_text(v);
  // to_text gives "0" for negative zero, so it is picked out here. The sign bit alone would also
  // catch -7, hence the second condition.
  if (v.is_number()) return std::signbit(v.as_number()) && v.as_number() == 0 ? "-0" : to_text(v);
  return to_text(v);
}

std::string show(std::optional<bool> b) {
  // An empty optional is the third outcome of less_than, neither true nor false.
  return b ? (*b ? "true" : "false") : "undefined";
}

Value object() {
  // Makes a new object on each call, so two calls give values that are not equal by identity.
  return std::make_shared<DynamicObject>();
}

TEST(ToNumber, ConvertsEachKind) {
  struct Case {
    Value value;
    double number;
  };
  // Blank text counts as 0, spaces around a number are dropped, and hexadecimal is read: "0x1F" is
  // 16 + 15 = 31.
  const Case cases[] = {
      {null, 0},
      {false, 0},
      {true, 1},
      {0, 0},
      {-7, -7},
      {2147483647, 2147483647.0},
      {-0.0, -0.0},
      {2.5, 2.5},
      {kInf, kInf},
      {"", 0},
      {"  ", 0},
      {" 42 ", 42},
      {"-1.5e3", -1500},
      {"-0", -0.0},
      {"0x1F", 31},
      {"Infinity", kInf},
      {"-Infinity", -kInf},
  };
  for (const Case& c : cases) {
    double n = to_number(c.value);
    EXPECT_EQ(n, c.number) << "for " << show(c.value);
    // -0.0 == 0.0 holds, so the check above cannot see a lost sign; the sign bit is compared
    // apart.
    EXPECT_EQ(std::signbit(n), std::signbit(c.number)) << "for " << show(c.value);
  }
}

TEST(ToNumber, GivesNaNForWhatIsNotANumber) {
  // The whole text must be a number: "12px" is not read as 12. The words "true" and "null" are
  // text here and do not convert as the values of those names do.
  const Value cases[] = {undefined, kNaN, "abc", "12px", "1 2", "true", "null", object()};
  // NaN is unequal even to itself, so isnan is the test and not a comparison.
  for (const Value& v : cases) EXPECT_TRUE(std::isnan(to_number(v))) << "for " << show(v);
}

TEST(ToText, ConvertsEachKind) {
  struct Case {
    Value value;
    const char* text;
  };
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int. A whole
  // double prints without a fraction, and 1e21 and 1e-7 are the first powers of ten to be written
  // with an exponent.
  const Case cases[] = {
      {undefined, "undefined"},
      {null, "null"},
      {true, "true"},
      {false, "false"},
      {0, "0"},
      {-2147483647 - 1, "-2147483648"},
      {-0.0, "0"},
      {kNaN, "NaN"},
      {-kInf, "-Infinity"},
      {15.0, "15"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
      {1e-7, "1e-7"},
      {"", ""},
      {" text as it is ", " text as it is "},
      {object(), "[object Object]"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_text(c.value), c.text) << "for " << show(c.value);
}

// When both sides are text they are compared unit by unit, so "10" is less than "9" as '1' comes
// before '9'; one number among them makes it 10 against 9. The surrogate rows tell UTF-16 order
// from byte order: U+1F600 starts with D83D, below FF21, though its UTF-8 bytes sort above. In the
// object rows the ninth character decides, N before O before P.
TEST(LessThan, ComparesNumbersAndTextByECMAScriptRules) {
  struct Case {
    Value x;
    Value y;
    std::optional<bool> less;
  };
  const std::optional<bool> undef;
  const Case cases[] = {
      // Numbers, ints and doubles mixed.
      {1, 2, true},
      {2, 1, false},
      {2, 2, false},
      {1, 1.5, true},
      {-0.0, 0, false},
      {0, -0.0, false},
      {-kInf, -1e308, true},
      {1e308, kInf, true},
      // NaN on either side, however it arises, is undefined.
      {kNaN, 1, undef},
      {1, kNaN, undef},
      {kNaN, kNaN, undef},
      {undefined, 0, undef},
      {0, undefined, undef},
      {"abc", 1, undef},
      {1, "abc", undef},
      {object(), 1, undef},
      // null is 0, booleans 0 and 1.
      {null, 1, true},
      {-1, null, true},
      {null, null, false},
      {null, undefined, undef},
      {false, true, true},
      {true, 2, true},
      // Text against a number compares numbers.
      {"10", 9, false},
      {9, "10", true},
      {"", 1, true},
      {" 0x10 ", 17, true},
      // Text against text compares code units, not numbers.
      {"10", "9", true},
      {"9", "10", false},
      {"a", "b", true},
      {"B", "a", true},
      {"ab", "abc", true},
      {"abc", "ab", false},
      {"", "a", true},
      {"a", "", false},
      {"", "", false},
      {"abc", "abc", false},
      {"z", "\u00E9", true},
      // A code point beyond U+FFFF is a surrogate pair (0xD83D...), below U+E000..U+FFFF.
      {"\U0001F600", "\uFF21", true},
      {"\uFF21", "\U0001F600", false},
      {"\U0001F600", "\U0001F601", true},
      {"\U0001F601", "\U0001F600", false},
      // An object is "[object Object]" against text.
      {object(), "[object P", true},
      {"[object N", object(), true},
  };
  for (const Case& c : cases) {
    // Comparing the shown words keeps undefined apart from false and makes the failure readable.
    EXPECT_EQ(show(less_than(c.x, c.y)), show(c.less)) << show(c.x) << " < " << show(c.y);
  }
}

// A boolean turns into a number before anything else, so true equals "1" but false does not equal
// "false", which converts to NaN.
TEST(LooseEquals, ComparesPrimitivesByECMAScriptRules) {
  struct Case {
    Value x;
    Value y;
    bool equal;
  };
  const Case cases[] = {
      // null and undefined equal each other only.
      {null, undefined, true},
      {null, null, true},
      {undefined, undefined, true},
      {null, 0, false},
      {null, false, false},
      {null, "", false},
      {undefined, 0, false},
      {undefined, kNaN, false},
      {undefined, "undefined", false},
      {null, object(), false},
      // Numbers: by value, ints and doubles alike; NaN equals nothing, -0 equals 0.
      {1, 1.0, true},
      {1, 2, false},
      {-0.0, 0, true},
      {-0.0, 0.0, true},
      {kNaN, kNaN, false},
      {kNaN, 0, false},
      {kInf, kInf, true},
      // Text against a number goes through ToNumber.
      {"1", 1, true},
      {" 1.0 ", 1, true},
      {"0x10", 16, true},
      {"", 0, true},
      {"-0", 0, true},
      {"abc", kNaN, false},
      {"NaN", kNaN, false},
      {"Infinity", kInf, true},
      // Booleans become 0 and 1 first.
      {true, 1, true},
      {true, 2, false},
      {false, 0, true},
      {true, "1", true},
      {false, "", true},
      {false, "false", false},
      {true, true, true},
      {true, false, false},
      // Text against text compares the text.
      {"1", "1.0", false},
      {"abc", "abc", true},
      {"", "", true},
      // Objects: by identity, and as "[object Object]" against text.
      {object(), object(), false},
      {object(), "[object Object]", true},
      {object(), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loose_equals(c.x, c.y), c.equal) << show(c.x) << " == " << show(c.y);
    // Each pair is tried in both orders, since equality must not depend on which side needs
    // converting.
    EXPECT_EQ(loose_equals(c.y, c.x), c.equal) << show(c.y) << " == " << show(c.x);
  }
  // The table can only show that two distinct objects differ; this needs one object on both sides.
  // A copied Value still refers to the same object.
  Value same = object();
  EXPECT_TRUE(loose_equals(same, same));
  EXPECT_TRUE(loose_equals(same, Value(same)));
}

}  // namespace
}  // namespace runtime

namespace runtime {
namespace {

// One input with both readings of the same 32 bits: -1 is 4294967295 when unsigned.
struct IntCase {
  double in;
  std::int32_t as_int32;
  std::uint32_t as_uint32;
};

// The fraction is cut toward zero before wrapping: -3.9 becomes -3, and 4294967296 - 3 =
// 4294967293. 2147483648 is one past the largest int32 and wraps to the lowest. 1e300 is finite
// but, as a double, a multiple of 2 to the 32, so it leaves 0.
TEST(ToInt32, WrapsModuloTwoToTheThirtyTwoAndTakesNaNAsZero) {
  const IntCase cases[] = {
      {0, 0, 0},
      {-1, -1, 4294967295u},
      {3.9, 3, 3},
      {-3.9, -3, 4294967293u},
      {4294967296.0 + 5, 5, 5},
      {2147483648.0, -2147483647 - 1, 2147483648u},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {std::numeric_limits<double>::infinity(), 0, 0},
      {-std::numeric_limits<double>::infinity(), 0, 0},
      {1e300, 0, 0},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(to_int32(c.in), c.as_int32) << c.in;
    EXPECT_EQ(to_uint32(c.in), c.as_uint32) << c.in;
  }
}

}  // namespace
}  // namespace runtime
