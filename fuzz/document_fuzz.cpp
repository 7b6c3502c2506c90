// Feeds arbitrary text to the timeline-document loader with the game's classes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/document_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plosko_fuzz::load_and_play(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
