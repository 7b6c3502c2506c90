#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/core/document.h"

namespace runtime::loading {

// Larger than any position, size or translation of a stage, small enough that arithmetic on it
// (twips, bounds, motion) stays finite and exact enough.
constexpr double kMaxCoordinate = 1e7;
// The scale and skew terms of a matrix.
constexpr double kMaxScale = 32768;

// One value of a document and its place in it. The readers check the value and throw
// DocumentError with "FILE: POINTER: expected ..." when it is not what they expect.
class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string pointer, const std::string& file)
      : value_(&value), pointer_(std::move(pointer)), file_(&file) {}

  const nlohmann::json& value() const { return *value_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& file() const { return *file_; }

  [[noreturn]] void fail(std::string_view what) const;
  // "expected WHAT, found <the value>".
  [[noreturn]] void expected(std::string_view what) const;

  // An object whose keys are all among `keys`.
  void expect_object(std::initializer_list<std::string_view> keys) const;
  bool has(std::string_view key) const { return value_->contains(key); }
  JsonNode at(std::string_view key) const;  // a required member
  std::optional<JsonNode> find(std::string_view key) const;

  // An array of `min` to `max` items; returns its size.
  std::size_t array(std::size_t min = 0, std::size_t max = SIZE_MAX,
                    std::string_view what = "an array") const;
  JsonNode at(std::size_t index) const;

  int integer(int lo, int hi, std::string_view noun = "an integer") const;
  double number(double lo, double hi, std::string_view noun = "a number") const;
  double positive(double hi, std::string_view noun = "a positive number") const;
  double coordinate() const { return number(-kMaxCoordinate, kMaxCoordinate); }
  double size() const { return number(0, kMaxCoordinate, "a size"); }
  bool boolean() const;
  const std::string& string() const;
  const std::string& name(std::string_view noun = "a name") const;  // not empty
  Color color(double alpha = 1) const;                              // "#rrggbb"
  Point point() const;                                              // [x, y]

  // The value of an optional member, or `fallback`.
  bool boolean_or(std::string_view key, bool fallback) const;

 private:
  const nlohmann::json* value_;
  std::string pointer_;
  const std::string* file_;
};

// The value as messages show it: a number, a quoted string, "an object", ...
std::string describe(const nlohmann::json& value);
std::string format_number(double v);

}  // namespace runtime::loading
