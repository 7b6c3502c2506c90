#pragma once

// Pictures in memory: premultiplied ARGB32, one 32-bit word a pixel, rows packed.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/player.h"

namespace runtime {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// False with a message in `error` when the file cannot be read as PNG.
bool read_png(const std::string& path, Image& image, std::string* error = nullptr);
bool write_png(const Image& image, const std::string& path, std::string* error = nullptr);

// The stage as the window shows it, at a whole scale.
Image render_stage(const Player& player, int scale);

}  // namespace runtime
