/*
 * Checks the conversion of doubles to text and back, with tables of exact cases and with random
 * values. number_to_text should give the shortest digits, in decimal form from 1e-6 up to but not
 * including 1e21 and in exponent form outside that range. string_to_number should read decimal,
 * hex, octal and binary literals, skip surrounding white space and give NaN for anything else. The
 * round-trip test joins the two by comparing bit patterns.
 */
#include "runtime/base/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace runtime {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Seventeen significant digits tell any two doubles apart, so failure messages do not depend on
// the function under test. The longest result, such as -1.7976931348623157e+308, has 24 characters
// and fits the buffer.
std::string exact(double x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

// Used in both directions: `number` is the input when writing text and the expected result when
// reading it.
struct TextCase {
  double number;
  const char* text;
};

TEST(NumberToText, SpecialValuesAndZeros) {
  EXPECT_EQ(number_to_text(kNaN), "NaN");
  EXPECT_EQ(number_to_text(-kNaN), "NaN");
  EXPECT_EQ(number_to_text(kInf), "Infinity");
  EXPECT_EQ(number_to_text(-kInf), "-Infinity");
  EXPECT_EQ(number_to_text(0.0), "0");
  // The sign of negative zero is lost in text, although reading "-0" does give negative zero.
  EXPECT_EQ(number_to_text(-0.0), "0");
}

TEST(NumberToText, WritesShortestDigitsInDecimalOrExponentForm) {
  // Some literals are rounded before the call: 9007199254740993 is not a double and becomes
  // 9007199254740992. In 12345678901234567000 the 17 shortest digits are followed by padding
  // zeros, not by the exact digits of the double.
  const TextCase cases[] = {
      // Integers: no point, trailing zeros spelt out up to 21 digits.
      {1, "1"},
      {15, "15"},
      {-15, "-15"},
      {100, "100"},
      {123456789, "123456789"},
      {9007199254740992.0, "9007199254740992"},
      {9007199254740993.0, "9007199254740992"},
      {1e20, "100000000000000000000"},
      {-1e20, "-100000000000000000000"},
      {123456789012345680000.0, "123456789012345680000"},
      {999999999999999900000.0, "999999999999999900000"},
      // The upper boundary: from 1e21 on, exponent form.
      {1e21, "1e+21"},
      {-1e21, "-1e+21"},
      {1.5e21, "1.5e+21"},
      {1.2345e22, "1.2345e+22"},
      {1e100, "1e+100"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {-1.7976931348623157e308, "-1.7976931348623157e+308"},
      // Fractions with digits on both sides of the point.
      {1.5, "1.5"},
      {-1.5, "-1.5"},
      {123.456, "123.456"},
      {4.35, "4.35"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {-2.0 / 3, "-0.6666666666666666"},
      {12345678901234567890.5, "12345678901234567000"},
      {98765.4321, "98765.4321"},
      // Below 1: leading zeros down to 1e-6, exponent form below it.
      {0.1, "0.1"},
      {-0.5, "-0.5"},
      {0.001, "0.001"},
      {0.000001, "0.000001"},
      {-0.000001, "-0.000001"},
      {0.0000012345, "0.0000012345"},
      {0.000009999, "0.000009999"},
      {1e-7, "1e-7"},
      {-1e-7, "-1e-7"},
      {1.5e-7, "1.5e-7"},
      {1.2345e-7, "1.2345e-7"},
      {9.99e-7, "9.99e-7"},
      {1.23e-18, "1.23e-18"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {5e-324, "5e-324"},
      {-5e-324, "-5e-324"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(number_to_text(c.number), c.text) << "for " << exact(c.number);
  }
}

void expect_reads_back(double x) {
  std::string text = number_to_text(x);
  // Comparing bits catches an error in the last place and a lost sign on zero, which == would
  // accept.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(string_to_number(text)), std::bit_cast<std::uint64_t>(x))
      << text << " for " << exact(x);
}

TEST(NumberToText, ReadsBackAsTheSameDouble) {
  // The fixed seed lets a failing value turn up again on the next run.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    double x = std::bit_cast<double>(random());
    // NaN and the infinities have their own cases, and negative zero could not pass, as it is
    // written as "0".
    if (std::isfinite(x) && x != 0) expect_reads_back(x);
  }
  // Most random bit patterns land in exponent form; these stay around the decimal range.
  std::uniform_real_distribution<double> exponent(-9, 24);
  // Exponents from -9 to 24 cross both switches of form, at 1e-6 and at 1e21.
  for (int i = 0; i < 20000; ++i) {
    double x = std::pow(10.0, exponent(random));
    expect_reads_back(i % 2 ? x : -x);
    // Only the positive value is rounded. A small one becomes +0, which reads back unchanged,
    // while rounding -x would give -0, which does not.
    expect_reads_back(std::round(x));
  }
}

TEST(StringToNumber, ReadsDecimalLiterals) {
  // The longest exponents do not fit a signed 64-bit integer, so they must saturate to infinity or
  // zero and not wrap around.
  const TextCase cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {12, "12"},
      {12, "+12"},
      {-12, "-12"},
      {12, "00012"},
      {1.5, "1.5"},
      {5, "5."},
      {0.5, ".5"},
      {-0.5, "-.5"},
      {1e5, "1e5"},
      {1e5, "1E+5"},
      {1.5e-7, "15e-8"},
      {0.30000000000000004, "0.30000000000000004"},
      {9007199254740992.0, "9007199254740993"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {kInf, "1e400"},
      {-kInf, "-1e400"},
      {kInf, "1e99999999999999999999"},
      {0, "1e-99999999999999999999"},
      {0, "1e-400"},
      {-0.0, "-1e-400"},
      {0, "0.00000000000000000000001e-400"},
      {kInf, "Infinity"},
      {kInf, "+Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const TextCase& c : cases) {
    double read = string_to_number(c.text);
    EXPECT_EQ(read, c.number) << "for \"" << c.text << '"';
    // The comparison above treats 0 and -0 as equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(read), std::signbit(c.number)) << "for \"" << c.text << '"';
  }
  EXPECT_EQ(string_to_number("1" + std::string(400, '0')), kInf);
  // This is 1e-401 written without an exponent, far below the smallest double, about 5e-324.
  EXPECT_EQ(string_to_number("0." + std::string(400, '0') + "1"), 0);
}

TEST(StringToNumber, IgnoresSurroundingWhiteSpaceAndLineTerminators) {
  const TextCase cases[] = {
      {0, ""},
      {0, "   "},
      {0, "\t\n\v\f\r"},
      {12, "  12  "},
      {12, "\n12\r\n"},
      {-3.5, "\u00A0-3.5\u3000"},
      {7, "\u2028\u20297\uFEFF"},
      {7, "\u20037\u205F"},
      {31, " 0x1F "},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(string_to_number(c.text), c.number) << "for \"" << c.text << '"';
  }
}

TEST(StringToNumber, ReadsHexOctalAndBinaryLiteralsWithCorrectRounding) {
  // 2^53 + 3 lies halfway between 2^53 + 2 and 2^53 + 4 and goes to the latter, whose significand
  // is even. The 65536 cases shift 2^53 + 1 left by 16 bits; a final 1 then puts the value above
  // the tie, so it rounds up.
  const TextCase cases[] = {
      {31, "0x1F"},
      {31, "0X1f"},
      {0, "0x0"},
      {255, "0x00ff"},
      {8, "0o10"},
      {5, "0B101"},
      {9007199254740992.0, "0x20000000000001"},  // 2^53 + 1: a tie, to even
      {9007199254740996.0, "0x20000000000003"},  // 2^53 + 3: a tie, to even
      // Beyond 64 bits: a tie stays a tie only if every dropped bit is zero.
      {9007199254740992.0 * 65536, "0x200000000000010000"},
      {9007199254740994.0 * 65536, "0x200000000000010001"},
      {18446744073709551616.0, "0xFFFFFFFFFFFFFFFF"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(string_to_number(c.text), c.number) << "for \"" << c.text << '"';
  }
  EXPECT_EQ(string_to_number("0x1" + std::string(300, '0')), kInf);
  // Each hex zero adds four bits: 255 of them give 2^1020, still in range, while the 300 above
  // give 2^1200, which overflows.
  EXPECT_EQ(string_to_number("0x1" + std::string(255, '0')), std::ldexp(1.0, 1020));
}

TEST(StringToNumber, RejectsWhatIsNotANumericLiteral) {
  // A sign is allowed before a decimal literal but not before a hex one, and "Infinity" must be
  // spelt exactly so.
  const char* cases[] = {
      "abc", "1a",  "1 2",   "--1",   "+-1",      "+",   "-",   ".",     "e5",
      ".e5", "1e",  "1e+",   "1e5.",  "1.2.3",    "0x",  "0xG", "-0x1F", "+0x1F",
      "0b2", "0o8", "0x1.8", "1_000", "infinity", "Inf", "NaN", "- 1",   "1\u00A0\u0001",
      "1,5",
  };
  for (const char* text : cases) {
    EXPECT_TRUE(std::isnan(string_to_number(text))) << "for \"" << text << '"';
  }
}

}  // namespace
}  // namespace runtime
