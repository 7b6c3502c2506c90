/*
 * Reduces Values to text, doubles or 32-bit integers, and builds both comparisons on those
 * reductions. A comparison asks primitive_text about each side first and compares text only when
 * both have some; otherwise both sides go through to_number.
 */
#include "runtime/services/value_ops.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "runtime/base/number_text.h"
#include "runtime/base/utf8.h"

namespace runtime {
namespace {

const std::string kObjectText = "[object Object]";

// The text that ToPrimitive makes of `v`, or null when that is not a string.
const std::string* primitive_text(const Value& v) {
  // The pointer leads into v or to the constant, so it must not outlive v.
  if (v.is_string()) return &v.as_string();
  if (v.is_object()) return &kObjectText;
  return nullptr;
}

// UTF-8 byte order is code point order; UTF-16 code unit order differs from it only where a code
// point beyond U+FFFF (a surrogate pair, 0xD800..) meets one in U+E000..U+FFFF.
bool code_units_less(std::string_view a, std::string_view b) {
  // The lead surrogate for a large code point: U+1F600 gives 0xD800 + 0x3D = 0xD83D, which sorts
  // before U+FF5E although its code point is higher.
  auto first_unit = [](char32_t c) -> char32_t {
    return c > 0xFFFF ? 0xD800 + ((c - 0x10000) >> 10) : c;
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t ca = next_code_point(a, i);
    char32_t cb = next_code_point(b, j);
    if (ca == cb) continue;
    if (first_unit(ca) != first_unit(cb)) return first_unit(ca) < first_unit(cb);
    // Both share a lead surrogate here, and the trail surrogate rises with the code point.
    return ca < cb;
  }
  // When one string is a prefix of the other, the shorter is less; equal strings are not less.
  return i == a.size() && j < b.size();
}

}  // namespace

double to_number(const Value& v) {
  if (v.is_number()) return v.as_number();
  if (v.is_bool()) return v.as_bool() ? 1 : 0;
  if (v.is_null()) return 0;
  if (v.is_string()) return string_to_number(v.as_string());
  return std::numeric_limits<double>::quiet_NaN();
}

std::string to_text(const Value& v) {
  if (v.is_string()) return v.as_string();
  if (v.is_number()) return number_to_text(v.as_number());
  if (v.is_bool()) return v.as_bool() ? "true" : "false";
  if (v.is_null()) return "null";
  if (v.is_undefined()) return "undefined";
  return kObjectText;
}

std::optional<bool> less_than(const Value& x, const Value& y) {
  const std::string* x_text = primitive_text(x);
  const std::string* y_text = primitive_text(y);
  if (x_text && y_text) return code_units_less(*x_text, *y_text);
  double a = to_number(x);
  double b = to_number(y);
  // Must precede the comparison, where NaN would give a plain false.
  if (std::isnan(a) || std::isnan(b)) return std::nullopt;
  return a < b;
}

bool loose_equals(const Value& x, const Value& y) {
  // Identity comes first: both objects have the same primitive text and would otherwise be equal.
  if (x.is_object() && y.is_object()) return x.as_object() == y.as_object();
  bool x_nullish = x.is_null() || x.is_undefined();
  bool y_nullish = y.is_null() || y.is_undefined();
  // Settled before to_number, which turns null into 0 and would make null equal 0.
  if (x_nullish || y_nullish) return x_nullish && y_nullish;
  const std::string* x_text = primitive_text(x);
  const std::string* y_text = primitive_text(y);
  if (x_text && y_text) return *x_text == *y_text;
  return to_number(x) == to_number(y);
}

std::uint32_t to_uint32(double v) {
  if (!std::isfinite(v)) return 0;
  // fmod keeps the sign, so -1 stays -1 and the next line lifts it to 4294967295; to_int32 then
  // turns that back into -1.
  double wrapped = std::fmod(std::trunc(v), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<std::uint32_t>(wrapped);
}

std::int32_t to_int32(double v) {
  return static_cast<std::int32_t>(to_uint32(v));
}

}  // namespace runtime
