#pragma once

// What the markup fuzzer does with one input, shared with the test that replays the inputs that
// once failed. The first byte picks the parser settings, an optional eight more give a
// prettyIndent as a number, the rest is the markup. Malformed markup must raise the runtime's
// Error; well-formed markup must write out as markup that reads back to the same text.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/loader/json_text.h"
#include "runtime/services/xml.h"

namespace plosko_fuzz {

inline void convert_markup(std::string_view input) {
  using runtime::XML;
  if (input.empty()) return;
  auto flags = static_cast<std::uint8_t>(input[0]);
  input.remove_prefix(1);
  auto settings = XML::defaultSettings();
  settings->set("ignoreComments", (flags & 1) != 0);
  settings->set("ignoreProcessingInstructions", (flags & 2) != 0);
  settings->set("ignoreWhitespace", (flags & 4) != 0);
  settings->set("prettyPrinting", (flags & 8) != 0);
  if ((flags & 16) && input.size() >= sizeof(double)) {
    double indent;
    std::memcpy(&indent, input.data(), sizeof indent);
    input.remove_prefix(sizeof indent);
    settings->set("prettyIndent", indent);
  } else {
    settings->set("prettyIndent", static_cast<double>(flags >> 5));
  }
  XML::setSettings(settings);
  struct Defaults {
    ~Defaults() { XML::setSettings(nullptr); }
  } restore;

  std::shared_ptr<XML> xml;
  try {
    xml = XML::parse(input);
  } catch (const runtime::Error&) {
    return;
  }
  // An indent of millions of spaces writes gigabytes, as asked.
  if (XML::prettyPrinting() && XML::prettyIndent() > 256) return;
  std::string first = xml->toXMLString();
  // Pretty printing adds whitespace that only reads back away when whitespace is ignored.
  if (XML::prettyPrinting() && !XML::ignoreWhitespace()) return;
  std::string second;
  try {
    second = XML::parse(first)->toXMLString();
  } catch (const runtime::Error& e) {
    throw std::logic_error("written markup does not read back: " + std::string(e.what()) + "\n" +
                           first);
  }
  if (second != first) {
    auto at = static_cast<std::size_t>(
        std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first -
        first.begin());
    auto around = [at](const std::string& s) {
      std::size_t from = at < 40 ? 0 : at - 40;
      return runtime::loading::quote_text(s.substr(from, 80));
    };
    throw std::logic_error("written markup reads back differently from byte " + std::to_string(at) +
                           ":\n" + around(first) + "\n" + around(second));
  }
}

}  // namespace plosko_fuzz
