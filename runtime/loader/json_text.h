#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace runtime::loading {

// Parses JSON text more strictly than nlohmann's DOM parser: a key repeated in one object, a
// number too large to be finite and nesting deeper than any document needs are errors, so that
// nothing is silently dropped. Throws DocumentError naming `file`.
nlohmann::json parse_json_text(std::string_view text, const std::string& file);

// A JSON pointer token for an object key, with "~" and "/" escaped.
std::string pointer_token(std::string_view key);

// A short, one-line, printable rendering of a string for messages.
std::string quote_text(std::string_view text);

}  // namespace runtime::loading
