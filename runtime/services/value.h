/*
 * Carries values of changing kinds in one variant and gives two object classes that store such
 * values by position or by name. The is_ methods tell which alternative is held and the as_
 * readers fetch it, so test before reading: std::get throws std::bad_variant_access on the wrong
 * kind. Objects are held by shared_ptr, so copying a Value copies a string but shares an object.
 */
#pragma once

// The one value type for what the game passes to the runtime's generic calls.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/base/object.h"

namespace runtime {

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};
inline constexpr Undefined undefined{};
inline constexpr Null null{};

class Array;

class Value {
 public:
  using Storage = std::variant<Undefined, Null, bool, std::int32_t, double, std::string,
                               std::shared_ptr<Object>>;

  // The first alternative of Storage is Undefined, so a default-made Value is undefined, not null.
  Value() = default;
  Value(Undefined) {}
  Value(Null) : v_(Null{}) {}
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  Value(std::int32_t i) : v_(i) {}
  Value(double d) : v_(d) {}
  // Without this overload a string literal would pick the bool constructor, since pointer to bool
  // is a built-in conversion and beats one through std::string.
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  // Takes pointers to Object and its descendants only. An empty pointer is stored as Null, so no
  // constructor yields an object Value that points to nothing.
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(std::shared_ptr<T> o) {
    if (o)
      v_ = std::shared_ptr<Object>(std::move(o));
    else
      v_ = Null{};
  }

  bool is_undefined() const { return std::holds_alternative<Undefined>(v_); }
  bool is_null() const { return std::holds_alternative<Null>(v_); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }
  bool is_int() const { return std::holds_alternative<std::int32_t>(v_); }
  bool is_number() const { return is_int() || std::holds_alternative<double>(v_); }
  bool is_string() const { return std::holds_alternative<std::string>(v_); }
  bool is_object() const { return std::holds_alternative<std::shared_ptr<Object>>(v_); }

  bool as_bool() const { return std::get<bool>(v_); }
  std::int32_t as_int() const { return std::get<std::int32_t>(v_); }
  double as_number() const {
    return is_int() ? static_cast<double>(std::get<std::int32_t>(v_)) : std::get<double>(v_);
  }
  const std::string& as_string() const { return std::get<std::string>(v_); }
  const std::shared_ptr<Object>& as_object() const { return std::get<std::shared_ptr<Object>>(v_); }
  // Gives null both for a Value that is no object and for an object of another class.
  template <class T>
  std::shared_ptr<T> as() const {
    return is_object() ? std::dynamic_pointer_cast<T>(as_object()) : nullptr;
  }

  const Storage& storage() const { return v_; }
  // Strict about kind: Value(1) differs from Value(1.0), since int32 and double are separate
  // alternatives. loose_equals compares across kinds.
  bool operator==(const Value& o) const { return v_ == o.v_; }

 private:
  Storage v_;
};

class Array : public Object {
 public:
  Array() = default;
  Array(std::initializer_list<Value> items) : items_(items) {}

  void push(Value v) { items_.push_back(std::move(v)); }
  std::size_t length() const { return items_.size(); }
  // Throws std::out_of_range past the end, despite the operator form.
  const Value& operator[](std::size_t i) const { return items_.at(i); }
  const std::vector<Value>& items() const { return items_; }

 private:
  std::vector<Value> items_;
};

// An object with named properties, as the generic calls hand back (the parser settings).
class DynamicObject : public Object {
 public:
  // A missing name reads as undefined, just like a stored undefined, and the lookup adds no entry.
  Value get(const std::string& name) const {
    auto it = props_.find(name);
    return it == props_.end() ? Value() : it->second;
  }
  void set(const std::string& name, Value v) { props_[name] = std::move(v); }
  const std::map<std::string, Value>& properties() const { return props_; }

 private:
  std::map<std::string, Value> props_;
};

}  // namespace runtime
