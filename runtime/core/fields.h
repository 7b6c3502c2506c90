#pragma once

// Binding by instance name: a class with named fields declares them in one table, and the
// runtime stores each named object that a timeline places into the field of that name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/base/object.h"

namespace runtime {

// What kind of placed object a field can hold; checked against the document at load time.
enum class FieldKind { Number, Shape, SimpleButton, MovieClip, TextField, TLFTextField, Other };

std::string_view field_kind_name(FieldKind kind);

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Other;
  // Stores an object; false when the object is not of the field's type.
  std::function<bool(Object& owner, const std::shared_ptr<Object>& value)> store;
  std::function<std::shared_ptr<Object>(Object& owner)> load;
  std::function<double(Object& owner)> number;  // Number fields only
};

// The fields of one class, in declaration order.
class FieldTable {
 public:
  FieldTable() = default;
  explicit FieldTable(std::vector<FieldInfo> fields) : fields_(std::move(fields)) {
    for (auto& f : fields_) by_name_.emplace(f.name, &f);
  }
  FieldTable(const FieldTable&) = delete;
  FieldTable& operator=(const FieldTable&) = delete;

  // Binding looks a name up for every object placed, so the lookup is hashed.
  const FieldInfo* find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
  }
  const std::vector<FieldInfo>& fields() const { return fields_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<FieldInfo> fields_;
  std::unordered_map<std::string_view, const FieldInfo*, Hash, std::equal_to<>> by_name_;
};

template <class Owner, class T>
FieldInfo object_field(std::string name, FieldKind kind, Ref<T> Owner::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = kind;
  f.store = [member](Object& owner, const std::shared_ptr<Object>& value) {
    auto typed = std::dynamic_pointer_cast<T>(value);
    if (value && !typed) return false;
    static_cast<Owner&>(owner).*member = typed;
    return true;
  };
  f.load = [member](Object& owner) -> std::shared_ptr<Object> {
    return (static_cast<Owner&>(owner).*member).shared();
  };
  return f;
}

template <class Owner>
FieldInfo number_field(std::string name, double Owner::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = FieldKind::Number;
  f.store = [](Object&, const std::shared_ptr<Object>&) { return false; };
  f.load = [](Object&) -> std::shared_ptr<Object> { return nullptr; };
  f.number = [member](Object& owner) { return static_cast<Owner&>(owner).*member; };
  return f;
}

}  // namespace runtime
