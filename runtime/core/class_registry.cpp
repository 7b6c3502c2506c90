/*
 * Keeps class entries by name and finds them by name or by C++ type; a miss gives null.
 */
#include "runtime/core/class_registry.h"

namespace runtime {

void ClassRegistry::add(ClassInfo info) {
  // Copied, so that the stored entry keeps its own name beside the key.
  auto name = info.name;
  classes_.insert_or_assign(std::move(name), std::move(info));
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
  // void marks an entry without a C++ type, so it must not match one.
  if (type == typeid(void)) return nullptr;
  // If entries share a type, the first in name order wins.
  for (auto& [name, info] : classes_)
    if (info.type == type) return &info;
  return nullptr;
}

std::string_view field_kind_name(FieldKind kind) {
  switch (kind) {
    case FieldKind::Number:
      return "Number";
    case FieldKind::Shape:
      return "Shape";
    case FieldKind::SimpleButton:
      return "SimpleButton";
    case FieldKind::MovieClip:
      return "MovieClip";
    case FieldKind::TextField:
      return "TextField";
    case FieldKind::TLFTextField:
      return "TLFTextField";
    case FieldKind::Other:
      return "Object";
  }
  return "Object";
}

}  // namespace runtime
