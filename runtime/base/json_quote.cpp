/*
 * Dumps one JSON string value; the library's default handler would throw on malformed UTF-8.
 */
#include "runtime/base/json_quote.h"

#include <nlohmann/json.hpp>

namespace runtime {

std::string json_quote(std::string_view text, Quoting quoting) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', quoting == Quoting::Ascii, nlohmann::json::error_handler_t::replace);
}

}  // namespace runtime
