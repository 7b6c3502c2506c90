// Feeds arbitrary text to the headless input-script parser.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/input_script_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plosko_fuzz::parse_script(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
