/*
 * Turns markup into a tree of XmlNode and back, steered by one settings object kept in the current
 * context. Parsing maps the settings to pugixml options, checks that there is a single root
 * element and copies it into nodes that no longer depend on the pugixml document. Writing walks
 * that tree recursively and reads the settings afresh, so a change between parsing and writing
 * affects the output. The static accessors read and change those same settings, either one at a
 * time or as an object that can be saved and put back.
 */
#include "runtime/services/xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/core/context.h"
#include "runtime/services/call_log.h"
#include "runtime/services/value_ops.h"

namespace runtime {

// How XML parses and writes markup; the defaults are what a fresh thread starts with.
struct XmlSettings {
  bool ignore_comments = true;
  bool ignore_processing_instructions = true;
  bool ignore_whitespace = true;
  bool pretty_printing = true;
  // May be negative; write() then indents by nothing.
  int pretty_indent = 2;
};

namespace {

// Makes the settings on first use and returns a reference into the context, so an assignment
// through it takes effect for later parsing and writing.
XmlSettings& settings_in_force() {
  std::shared_ptr<XmlSettings>& settings = context().xml_settings;
  if (!settings) settings = std::make_shared<XmlSettings>();
  return *settings;
}

bool is_xml_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool all_space(std::string_view s) {
  return std::all_of(s.begin(), s.end(), is_xml_space);
}

std::string trimmed(std::string_view s) {
  // For text that is all space, first ends at the end and last at the beginning, so the test below
  // gives an empty string. Inner space stays: " a b " becomes "a b".
  auto first = std::find_if_not(s.begin(), s.end(), is_xml_space);
  auto last = std::find_if_not(s.rbegin(), s.rend(), is_xml_space).base();
  return first < last ? std::string(first, last) : std::string();
}

// Far deeper than any markup a game writes; deeper nesting would exhaust the stack of the
// recursive conversion, writing and destruction of the tree.
constexpr int kMaxDepth = 1000;

// Copies an element with its attributes and, recursively, its children. The root counts as depth
// 1, so 1000 nested elements pass and the 1001st throws.
XmlNode convert(const pugi::xml_node& from, const XmlSettings& s, int depth = 1) {
  if (depth > kMaxDepth)
    throw Error("XML: markup nested deeper than " + std::to_string(kMaxDepth) + " elements");
  XmlNode node;
  node.name = from.name();
  for (auto& a : from.attributes()) node.attributes.emplace_back(a.name(), a.value());
  for (auto& child : from.children()) {
    XmlNode c;
    switch (child.type()) {
      case pugi::node_element:
        node.children.push_back(convert(child, s, depth + 1));
        // The element is already in place, so this skips the shared push below the switch.
        continue;
      case pugi::node_pcdata:
      case pugi::node_cdata: {
        std::string text = child.value();
        // Each piece is trimmed before it is joined: "a " followed by a CDATA section " b" gives
        // "ab" with ignore_whitespace on and "a  b" with it off.
        if (s.ignore_whitespace) text = trimmed(text);
        // Dropped before the join, so empty text never makes a node.
        if (text.empty()) continue;
        // Neighbouring character data and CDATA read as one text.
        if (!node.children.empty() && node.children.back().kind == XmlNode::Kind::Text) {
          // Also joins text on both sides of an ignored comment, since pugixml then makes no node
          // for it: "a<!--x-->b" becomes one text "ab". A kept comment separates the two.
          node.children.back().value += text;
          continue;
        }
        c.kind = XmlNode::Kind::Text;
        c.value = std::move(text);
        break;
      }
      case pugi::node_comment:
        c.kind = XmlNode::Kind::Comment;
        c.value = child.value();
        break;
      case pugi::node_pi:
        c.kind = XmlNode::Kind::ProcessingInstruction;
        c.name = child.name();
        c.value = child.value();
        break;
      default:
        continue;
    }
    node.children.push_back(std::move(c));
  }
  return node;
}

// Appends the markup of one node to out. The caller has already placed the node at its column;
// level matters only for the lines begun inside it.
void write(const XmlNode& node, const XmlSettings& s, int level, std::string& out) {
  switch (node.kind) {
    case XmlNode::Kind::Text:
      out += xml_escape(node.value, false);
      return;
    case XmlNode::Kind::Comment:
      // Written as is, because entities are not read inside comments; the same goes for processing
      // instructions.
      out += "<!--" + node.value + "-->";
      return;
    case XmlNode::Kind::ProcessingInstruction:
      out += "<?" + node.name + (node.value.empty() ? "" : " " + node.value) + "?>";
      return;
    case XmlNode::Kind::Element:
      break;
  }
  out += "<" + node.name;
  for (auto& [name, value] : node.attributes)
    out += " " + name + "=\"" + xml_escape(value, true) + "\"";
  // An element without children takes the short form, so a parsed <a></a> is written as <a/>.
  if (node.children.empty()) {
    out += "/>";
    return;
  }
  out += ">";
  // A lone text child stays on its element's line, as in <a>hi</a>, because a line break there
  // would become part of the text.
  bool simple = node.children.size() == 1 && node.children[0].kind == XmlNode::Kind::Text;
  bool indent = s.pretty_printing && !simple;
  auto new_line = [&](int at) {
    out += '\n';
    // Level 2 with an indent of 2 gives 4 spaces. The product is taken in long long so that a
    // large indent does not overflow int, and is held at 0 or above because a negative count would
    // become a huge size_t.
    out.append(static_cast<std::size_t>(std::max<long long>(0, 1LL * at * s.pretty_indent)), ' ');
  };
  for (auto& child : node.children) {
    if (indent) new_line(level + 1);
    write(child, s, level + 1, out);
  }
  // Brings the closing tag back to the element's own column: at level 0, <a><b/></a> puts <b/> two
  // spaces in on its own line and </a> at the margin.
  if (indent) new_line(level);
  out += "</" + node.name + ">";
}

// The names here must match those that setSettings() reads, or a saved setting would not be put
// back.
std::shared_ptr<DynamicObject> settings_object(const XmlSettings& s) {
  auto o = std::make_shared<DynamicObject>();
  o->set("ignoreComments", s.ignore_comments);
  o->set("ignoreProcessingInstructions", s.ignore_processing_instructions);
  o->set("ignoreWhitespace", s.ignore_whitespace);
  o->set("prettyPrinting", s.pretty_printing);
  o->set("prettyIndent", static_cast<std::int32_t>(s.pretty_indent));
  return o;
}

// flag refers to a field of the settings in force; the assignment is logged before it is made.
void set_flag(std::string_view kind, bool& flag, bool on) {
  log_call(kind, [on] { return std::string(" = ") + (on ? "true" : "false"); });
  flag = on;
}

}  // namespace

// Escapes what would not read back as itself: markup characters, and the whitespace that the
// parser normalises (line ends everywhere, tabs and line feeds in attribute values).
std::string xml_escape(std::string_view s, bool in_attribute) {
  std::string out;
  // One pass over the input, with the output never scanned again, so an entity already in the text
  // survives as text: "&lt;" becomes "&amp;lt;".
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#xD;";
        break;
      case '"':
        // Only attribute values need this, as write() encloses them in double quotes.
        out += in_attribute ? "&quot;" : "\"";
        break;
      case '\t':
        out += in_attribute ? "&#x9;" : "\t";
        break;
      case '\n':
        out += in_attribute ? "&#xA;" : "\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The first match wins. The pointer leads into this node and lasts only while its attributes stay
// unchanged.
const std::string* XmlNode::attribute(std::string_view attribute_name) const {
  for (auto& [n, v] : attributes)
    if (n == attribute_name) return &v;
  return nullptr;
}

// Text inside child elements is left out: <a>x<b>y</b>z</a> gives "xz".
std::string XmlNode::text() const {
  std::string out;
  for (auto& c : children)
    if (c.kind == Kind::Text) out += c.value;
  return out;
}

std::shared_ptr<XML> XML::parse(std::string_view markup) {
  log_call("XML", [&] { return "(" + log_text(Value(std::string(markup))) + ")"; });
  const XmlSettings& s = settings_in_force();
  // The default options drop comments, processing instructions and text that is only whitespace,
  // so each setting that is off adds the option that keeps them.
  unsigned options = pugi::parse_default;
  if (!s.ignore_comments) options |= pugi::parse_comments;
  if (!s.ignore_processing_instructions) options |= pugi::parse_pi;
  if (!s.ignore_whitespace) options |= pugi::parse_ws_pcdata;
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(markup.data(), markup.size(), options);
  if (!result)
    throw Error("XML: malformed markup at offset " + std::to_string(result.offset) + ": " +
                result.description());
  pugi::xml_node element;
  // pugixml accepts several top-level elements, so they are counted here. Only the element found
  // is converted; comments and processing instructions outside it do not reach the tree, whatever
  // the settings.
  for (auto& child : doc.children()) {
    if (child.type() == pugi::node_element) {
      if (element)
        throw Error("XML: malformed markup: expected one root element, found a second, <" +
                    std::string(child.name()) + ">");
      element = child;
    } else if (child.type() == pugi::node_pcdata && !all_space(child.value())) {
      throw Error("XML: malformed markup: expected only markup around the root element");
    }
  }
  if (!element) throw Error("XML: malformed markup: expected a root element");
  // element is a handle into doc, so the copying must finish before doc is destroyed on return.
  return std::make_shared<XML>(convert(element, s));
}

std::string XML::toXMLString() const {
  std::string out;
  write(root_, settings_in_force(), 0, out);
  return out;
}

std::shared_ptr<DynamicObject> XML::settings() {
  log_call("XML.settings");
  return settings_object(settings_in_force());
}

// Built from a new XmlSettings, so the settings in force are neither read nor changed.
std::shared_ptr<DynamicObject> XML::defaultSettings() {
  return settings_object(XmlSettings{});
}

void XML::setSettings(const std::shared_ptr<Object>& settings) {
  // Null for a null argument and for an object of another class alike, which is why settings
  // itself is tested first: null resets to the defaults, while a foreign object changes nothing.
  auto* object = dynamic_cast<const DynamicObject*>(settings.get());
  log_call("XML.setSettings", [&] { return "(" + log_text(settings.get()) + ")"; });
  if (!settings) {
    settings_in_force() = XmlSettings{};
    return;
  }
  if (!object) return;
  // Changes gather in a copy and are stored in one step at the end, so an exception on the way
  // leaves the settings as they were.
  XmlSettings s = settings_in_force();
  auto take = [object](const char* name, bool& flag) {
    // A missing property reads as undefined, which is no bool, so the flag keeps its current
    // value.
    Value v = object->get(name);
    if (v.is_bool()) flag = v.as_bool();
  };
  take("ignoreComments", s.ignore_comments);
  take("ignoreProcessingInstructions", s.ignore_processing_instructions);
  take("ignoreWhitespace", s.ignore_whitespace);
  take("prettyPrinting", s.pretty_printing);
  if (Value indent = object->get("prettyIndent"); indent.is_number())
    s.pretty_indent = to_int32(indent.as_number());  // prettyIndent is an int
  settings_in_force() = s;
}

bool XML::ignoreComments() {
  return settings_in_force().ignore_comments;
}
bool XML::ignoreProcessingInstructions() {
  return settings_in_force().ignore_processing_instructions;
}
bool XML::ignoreWhitespace() {
  return settings_in_force().ignore_whitespace;
}
bool XML::prettyPrinting() {
  return settings_in_force().pretty_printing;
}
int XML::prettyIndent() {
  return settings_in_force().pretty_indent;
}

void XML::set_ignoreComments(bool on) {
  set_flag("XML.ignoreComments", settings_in_force().ignore_comments, on);
}
void XML::set_ignoreProcessingInstructions(bool on) {
  set_flag("XML.ignoreProcessingInstructions", settings_in_force().ignore_processing_instructions,
           on);
}
void XML::set_ignoreWhitespace(bool on) {
  set_flag("XML.ignoreWhitespace", settings_in_force().ignore_whitespace, on);
}
void XML::set_prettyPrinting(bool on) {
  set_flag("XML.prettyPrinting", settings_in_force().pretty_printing, on);
}
// Takes the number unchecked; a negative one is stored and read back as it is.
void XML::set_prettyIndent(int spaces) {
  log_call("XML.prettyIndent", [spaces] { return " = " + std::to_string(spaces); });
  settings_in_force().pretty_indent = spaces;
}

}  // namespace runtime
