/*
 * Wraps one JSON value together with its pointer and file name, so that an error can say where it
 * is. The at() and find() calls step to a child and lengthen the pointer; the readers check type
 * and range and return a plain value. Failures end in fail(), which throws DocumentError, and
 * expected() adds what was found. Code after a failed check relies on that throw.
 */
#include "runtime/loader/json_node.h"

#include <cmath>
#include <cstdio>

#include "runtime/loader/document_loader.h"
#include "runtime/loader/json_text.h"

namespace runtime::loading {

using nlohmann::json;

// Whole numbers below 1e15 are printed without an exponent, others with up to ten significant
// digits: 120 gives "120" and 0.5 gives "0.5".
std::string format_number(double v) {
  char buffer[32];
  if (std::floor(v) == v && std::fabs(v) < 1e15)
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  else
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
  return buffer;
}

// Objects and arrays are named by kind only, which keeps their contents out of a one-line message.
std::string describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case json::value_t::number_float:
      return format_number(value.get<double>());
    case json::value_t::string:
      return quote_text(value.get_ref<const std::string&>());
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    default:
      return "a value that is not JSON";
  }
}

void JsonNode::fail(std::string_view what) const {
  // The root's pointer is empty and is shown as "/".
  throw DocumentError(*file_ + ": " + (pointer_.empty() ? "/" : pointer_) + ": " +
                      std::string(what));
}

void JsonNode::expected(std::string_view what) const {
  fail("expected " + std::string(what) + ", found " + describe(*value_));
}

// Refuses unknown keys but does not ask for missing ones; at() does that when a required key is
// read.
void JsonNode::expect_object(std::initializer_list<std::string_view> keys) const {
  if (!value_->is_object()) expected("an object");
  for (auto& [key, member] : value_->items()) {
    bool known = false;
    for (auto k : keys) known = known || k == key;
    if (!known) fail("unknown key " + quote_text(key));
  }
}

JsonNode JsonNode::at(std::string_view key) const {
  if (!value_->is_object()) expected("an object");
  auto it = value_->find(key);
  if (it == value_->end()) fail("expected key " + quote_text(key));
  return {*it, pointer_ + "/" + pointer_token(key), *file_};
}

// An absent key gives nullopt. On a value that is not an object the library's find() also returns
// end(), so callers check the type beforehand.
std::optional<JsonNode> JsonNode::find(std::string_view key) const {
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return JsonNode{*it, pointer_ + "/" + pointer_token(key), *file_};
}

// Returns the length, so callers can loop over it. The message suits the limits: equal ones give
// "of 4 items", a max of SIZE_MAX gives "at least 1 item", and others give a range.
std::size_t JsonNode::array(std::size_t min, std::size_t max, std::string_view what) const {
  if (!value_->is_array()) expected(what);
  std::size_t n = value_->size();
  if (n < min || n > max) {
    auto items = [](std::size_t k) { return std::to_string(k) + (k == 1 ? " item" : " items"); };
    std::string count = min == max        ? items(min)
                        : max == SIZE_MAX ? "at least " + items(min)
                                          : "from " + std::to_string(min) + " to " + items(max);
    fail("expected " + std::string(what) + " of " + count + ", found " + items(n));
  }
  return n;
}

JsonNode JsonNode::at(std::size_t index) const {
  if (!value_->is_array() || index >= value_->size())
    fail("expected an array with an item at " + std::to_string(index));
  return {(*value_)[index], pointer_ + "/" + std::to_string(index), *file_};
}

// The number may be stored as unsigned, signed or floating point. Integers are held to 32 bits
// before they become a double, which represents them exactly; the common test then applies lo and
// hi.
int JsonNode::integer(int lo, int hi, std::string_view noun) const {
  std::string what =
      std::string(noun) + " from " + std::to_string(lo) + " to " + std::to_string(hi);
  double v = 0;
  // Asked first because is_number_integer() is true for unsigned values as well, and a huge one
  // would wrap when read as int64.
  if (value_->is_number_unsigned()) {
    auto u = value_->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT32_MAX)) expected(what);
    v = static_cast<double>(u);
  } else if (value_->is_number_integer()) {
    auto i = value_->get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) expected(what);
    v = static_cast<double>(i);
  } else if (value_->is_number_float()) {
    v = value_->get<double>();
  } else {
    expected(what);
  }
  // Also refuses fractions; JSON does not tell 3.0 from 3, so that one is an integer.
  if (!(v >= lo && v <= hi) || std::floor(v) != v) expected(what);
  // The value is whole and between two ints here, so the cast loses nothing.
  return static_cast<int>(v);
}

double JsonNode::number(double lo, double hi, std::string_view noun) const {
  std::string what = std::string(noun) + " from " + format_number(lo) + " to " + format_number(hi);
  if (!value_->is_number()) expected(what);
  double v = value_->get<double>();
  // Written as a negation so that NaN, which fails both comparisons, is refused.
  if (!(v >= lo && v <= hi)) expected(what);
  return v;
}

// Zero is refused while `hi` itself is allowed.
double JsonNode::positive(double hi, std::string_view noun) const {
  std::string what = std::string(noun) + " up to " + format_number(hi);
  if (!value_->is_number()) expected(what);
  double v = value_->get<double>();
  if (!(v > 0 && v <= hi)) expected(what);
  return v;
}

bool JsonNode::boolean() const {
  if (!value_->is_boolean()) expected("true or false");
  return value_->get<bool>();
}

// The reference points into the JSON tree and lasts as long as that does.
const std::string& JsonNode::string() const {
  if (!value_->is_string()) expected("a string");
  return value_->get_ref<const std::string&>();
}

const std::string& JsonNode::name(std::string_view noun) const {
  if (!value_->is_string() || value_->get_ref<const std::string&>().empty())
    expected(std::string(noun) + " (a string that is not empty)");
  return value_->get_ref<const std::string&>();
}

// Each pair of hex digits becomes a channel from 0 to 1: in "#ff8000" the pair 80 is 8 * 16 + 0 =
// 128, then 128 / 255, about 0.502. Alpha is not part of the text and comes from the caller.
Color JsonNode::color(double alpha) const {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const char* what = "a colour \"#rrggbb\"";
  if (!value_->is_string()) expected(what);
  auto& s = value_->get_ref<const std::string&>();
  // Exactly seven characters, so the indexes 1 to 6 used below exist.
  if (s.size() != 7 || s[0] != '#') expected(what);
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    int high = hex(s[1 + 2 * i]), low = hex(s[2 + 2 * i]);
    if (high < 0 || low < 0) expected(what);
    channel[i] = high * 16 + low;
  }
  return {channel[0] / 255.0, channel[1] / 255.0, channel[2] / 255.0, alpha};
}

Point JsonNode::point() const {
  array(2, 2, "a point [x, y]");
  return {at(std::size_t{0}).coordinate(), at(std::size_t{1}).coordinate()};
}

// The fallback is for an absent key only; a member that is present but not a boolean, null
// included, is an error.
bool JsonNode::boolean_or(std::string_view key, bool fallback) const {
  auto member = find(key);
  return member ? member->boolean() : fallback;
}

}  // namespace runtime::loading
