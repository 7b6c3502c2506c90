#pragma once

// Classes that a document's symbol-class table can name, bound by their qualified names.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "runtime/base/object.h"
#include "runtime/core/fields.h"

namespace runtime {

struct ClassInfo {
  enum class Base { MovieClip, SimpleButton, Font };
  std::string name;  // qualified, "Package.Class"
  Base base = Base::MovieClip;
  // Makes an instance. For display classes the runtime constructs it while it places a symbol,
  // and the base constructor picks up the symbol's definition.
  std::function<std::shared_ptr<Object>()> construct;
  const FieldTable* fields = nullptr;  // null: the class declares no fields
  // The C++ class, so that code holding a class reference (a font class) can find its entry.
  std::type_index type = typeid(void);
};

class ClassRegistry {
 public:
  void add(ClassInfo info);
  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace runtime
