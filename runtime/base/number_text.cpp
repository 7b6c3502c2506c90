/*
 * Converts doubles to text and back. Towards text, std::to_chars supplies the shortest digits and
 * an exponent, and the rest only places the point and zeros. From text, white space is trimmed, a
 * radix prefix is tried while any sign is still in place, and a decimal literal must pass a
 * grammar check before std::from_chars reads it. Text that fits no form gives NaN.
 */
#include "runtime/base/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "runtime/base/utf8.h"

namespace runtime {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// ECMAScript's WhiteSpace and LineTerminator code points.
bool is_space(char32_t c) {
  static constexpr char32_t kSpaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0xA0,
                                         0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};
  return (c >= 0x2000 && c <= 0x200A) ||
         std::find(std::begin(kSpaces), std::end(kSpaces), c) != std::end(kSpaces);
}

std::string_view trim(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t next = begin;
    if (!is_space(next_code_point(s, next))) break;
    begin = next;
  }
  // The scan runs forward because code points vary in length; end follows the last one that is not
  // a space, so inner spaces stay.
  std::size_t end = begin;
  for (std::size_t pos = begin; pos < s.size();) {
    if (!is_space(next_code_point(s, pos))) end = pos;
  }
  return s.substr(begin, end - begin);
}

int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Larger than any radix used here, so the caller's range check rejects the character.
  return 99;
}

// Bits per digit of the literal that "0x", "0o" or "0b" opens, or 0 for no such prefix.
int radix_prefix_bits(char c) {
  // Setting bit 0x20 folds upper case to lower, so "0X" works like "0x".
  switch (c | 0x20) {
    case 'x':
      return 4;
    case 'o':
      return 3;
    case 'b':
      return 1;
    default:
      return 0;
  }
}

// Reads digits of radix 2, 8 or 16 with round-half-to-even, however many there are: the first
// 64 significant bits are kept, the rest only count and mark whether anything was dropped.
double read_power_of_two_radix(std::string_view digits, int bits_per_digit) {
  if (digits.empty()) return kNaN;
  std::uint64_t kept = 0;
  int kept_bits = 0;
  std::int64_t dropped_bits = 0;
  bool dropped_nonzero = false;
  for (char c : digits) {
    int d = digit_value(c);
    if (d >= (1 << bits_per_digit)) return kNaN;
    for (int i = bits_per_digit - 1; i >= 0; --i) {
      unsigned bit = (d >> i) & 1;
      // Leading zeros must not use up the 64 kept bits.
      if (kept_bits == 0 && bit == 0) continue;
      if (kept_bits < 64) {
        kept = (kept << 1) | bit;
        ++kept_bits;
      } else {
        ++dropped_bits;
        dropped_nonzero |= bit != 0;
      }
    }
  }
  std::int64_t scale = dropped_bits;
  // Rounds to the 53 bits a double holds. 0x20000000000001 has 54 bits: rest and half are both 1
  // and the shifted value is even, so it rounds down to 2^53. A nonzero dropped bit breaks such a
  // tie upwards. A carry to 2^53 is still exact.
  if (kept_bits > 53) {
    int shift = kept_bits - 53;
    std::uint64_t rest = kept & ((std::uint64_t{1} << shift) - 1);
    std::uint64_t half = std::uint64_t{1} << (shift - 1);
    kept >>= shift;
    scale += shift;
    if (rest > half || (rest == half && (dropped_nonzero || (kept & 1)))) ++kept;
  }
  // The cap keeps the cast to int in range, and 4096 is already far enough to give infinity.
  return std::ldexp(static_cast<double>(kept),
                    static_cast<int>(std::min<std::int64_t>(scale, 4096)));
}

// Whether `s` is StrUnsignedDecimalLiteral without "Infinity": digits with an optional point
// (at least one digit), then an optional exponent with at least one digit.
bool is_unsigned_decimal(std::string_view s) {
  std::size_t i = 0;
  std::size_t mantissa_digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
  }
  // "5." and ".5" pass, while "." and "e5" fail here.
  if (mantissa_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == s.size();
}

// For a well-formed decimal literal too large or too small for a double: whether its leading
// significant digit stands at or above the units place, i.e. whether it overflowed.
bool decimal_overflows(std::string_view s) {
  std::size_t e = s.find_first_of("eE");
  std::string_view mantissa = s.substr(0, e);
  std::int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view text = s.substr(e + 1);
    bool negative = text.front() == '-';
    if (text.front() == '+' || negative) text.remove_prefix(1);
    // The cap keeps a very long exponent from overflowing the integer.
    for (char c : text) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
    if (negative) exponent = -exponent;
  }
  std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  std::size_t first = mantissa.find_first_of("123456789");
  // The power of ten of the first nonzero digit: 2 for "123", -3 for "0.001". So "12e400" gives 1
  // + 400 and overflowed, while "0.001e-400" gives -403 and underflowed.
  std::int64_t place = first < point ? static_cast<std::int64_t>(point - first - 1)
                                     : -static_cast<std::int64_t>(first - point);
  return place + exponent >= 0;
}

}  // namespace

std::string number_to_text(double x) {
  if (std::isnan(x)) return "NaN";
  if (x == 0) return "0";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";

  std::string out;
  if (x < 0) {
    out = "-";
    x = -x;
  }
  // Shortest round-trip digits in the form "d.ddde±xx".
  char buffer[32];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific).ptr;
  std::string_view sci(buffer, end - buffer);
  std::size_t e = sci.find('e');
  std::string digits(1, sci[0]);
  // With more than one digit, index 1 holds the point, which is left out.
  if (e > 1) digits.append(sci.substr(2, e - 2));
  int exponent = 0;
  // Starts past the 'e' and its sign, because std::from_chars does not accept a plus.
  std::from_chars(sci.data() + e + 2, sci.data() + sci.size(), exponent);
  if (sci[e + 1] == '-') exponent = -exponent;

  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // the value is 0.digits * 10^n
  // Examples for the four layouts: 1500 has digits "15" and n = 4, so two zeros follow; 12.5 has n
  // = 2 and is split after "12"; 0.00015 has n = -3 and gets three zeros after the point; 1.5e-7
  // has n = -6 and takes the exponent form.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(n - k, '0');
  } else if (0 < n && n <= 21) {
    out.append(digits, 0, n);
    out += '.';
    out.append(digits, n);
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(-n, '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += n - 1 < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

double string_to_number(std::string_view text) {
  std::string_view s = trim(text);
  if (s.empty()) return 0;
  // Tested before the sign is removed, so "-0x10" goes on to the decimal check and is NaN.
  if (s.size() >= 2 && s[0] == '0') {
    if (int bits = radix_prefix_bits(s[1])) return read_power_of_two_radix(s.substr(2), bits);
  }
  bool negative = s.front() == '-';
  if (negative || s.front() == '+') s.remove_prefix(1);
  double magnitude;
  if (s == "Infinity") {
    magnitude = kInfinity;
  } else if (!is_unsigned_decimal(s)) {
    // This check is also what keeps out "inf", "nan" and trailing text, which std::from_chars
    // would accept or stop at without an error.
    return kNaN;
  } else {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // On a range error std::from_chars leaves magnitude unset and does not tell overflow from
    // underflow.
    if (ec == std::errc::result_out_of_range) magnitude = decimal_overflows(s) ? kInfinity : 0.0;
  }
  // Negating last keeps the sign of zero, so "-0" gives negative zero.
  return negative ? -magnitude : magnitude;
}

}  // namespace runtime
