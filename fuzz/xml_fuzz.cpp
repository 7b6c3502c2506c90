// Feeds arbitrary markup to the XML conversion under arbitrary parser settings.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/xml_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plosko_fuzz::convert_markup(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
