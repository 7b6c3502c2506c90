#pragma once

// The markup parser: the XML conversion of a string, under process-wide parser settings.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/services/value.h"

namespace runtime {

struct XmlNode {
  enum class Kind { Element, Text, Comment, ProcessingInstruction };
  Kind kind = Kind::Element;
  std::string name;   // an element's name, a processing instruction's target
  std::string value;  // text, a comment's or a processing instruction's content
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order
  std::vector<XmlNode> children;

  // The attribute's value, or null when the element has none of that name.
  const std::string* attribute(std::string_view attribute_name) const;
  // The concatenated text of the node's text children.
  std::string text() const;
};

class XML : public Object {
 public:
  // The conversion of a string: parses one root element under the settings in force. Malformed
  // markup raises Error (with the place and what was expected) and changes nothing.
  static std::shared_ptr<XML> parse(std::string_view markup);

  const XmlNode& root() const { return root_; }
  // The markup, indented when prettyPrinting is on, one line when it is off.
  std::string toXMLString() const;

  // The settings as an object with ignoreComments, ignoreProcessingInstructions,
  // ignoreWhitespace, prettyPrinting and prettyIndent.
  static std::shared_ptr<DynamicObject> settings();
  // Puts back the settings that an object holds (those of its properties that it has, of the
  // right types); null or undefined puts back the defaults.
  static void setSettings(const std::shared_ptr<Object>& settings);
  // The defaults: true, true, true, true, 2.
  static std::shared_ptr<DynamicObject> defaultSettings();

  static bool ignoreComments();
  static bool ignoreProcessingInstructions();
  static bool ignoreWhitespace();
  static bool prettyPrinting();
  static int prettyIndent();
  static void set_ignoreComments(bool on);
  static void set_ignoreProcessingInstructions(bool on);
  static void set_ignoreWhitespace(bool on);
  static void set_prettyPrinting(bool on);
  static void set_prettyIndent(int spaces);

  explicit XML(XmlNode root) : root_(std::move(root)) {}

 private:
  XmlNode root_;
};

// Text as markup that reads back as the same text: markup characters as entities, and the
// whitespace that parsing normalises as character references.
std::string xml_escape(std::string_view text, bool in_attribute);

}  // namespace runtime
