#pragma once

#include <string>
#include <string_view>

namespace runtime {

enum class Quoting {
  Utf8,   // characters outside ASCII stay as they are
  Ascii,  // characters outside ASCII are escaped too, so that the text prints anywhere
};

// Text as a JSON string literal, written by the JSON library: quotes, backslashes and control
// characters escaped, bytes that are not UTF-8 replaced by U+FFFD. The runtime quotes text this
// way wherever it writes a string literal, in call log lines as in messages.
std::string json_quote(std::string_view text, Quoting quoting = Quoting::Utf8);

}  // namespace runtime
