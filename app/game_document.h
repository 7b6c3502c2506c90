#pragma once

#include <string_view>

namespace plosko {

// The game's timeline document, built into the program from content/plosko.json.
std::string_view game_document_text();

// How messages name the built-in document.
inline constexpr const char* kGameDocumentName = "plosko.json (built in)";

}  // namespace plosko
