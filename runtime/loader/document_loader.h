#pragma once

// Loads a timeline document (docs/timeline-document.md) into its definitions, checking every
// rule of the format and the symbol-class table against the class registry.

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core/class_registry.h"
#include "runtime/core/document.h"

namespace runtime {

// A document that breaks a rule. The message is one line: "FILE: /json/pointer: expected ...".
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws DocumentError; a file that cannot be read gives "FILE: cannot open: <reason>".
Document load_document(const std::string& path, const ClassRegistry& classes);

// `path_for_messages` names the document in messages and becomes Document::path.
Document parse_document(std::string_view json, const std::string& path_for_messages,
                        const ClassRegistry& classes);

}  // namespace runtime
