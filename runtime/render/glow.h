#pragma once

// The glow filter on an offscreen layer: the layer's alpha is box-blurred once per quality pass,
// scaled by the strength, tinted with the glow's colour and drawn beneath the layer (or, for an
// inner glow, inside it).

#include <cstdint>
#include <vector>

#include "runtime/core/document.h"

namespace runtime {

// Premultiplied ARGB32 pixels in native byte order (Cairo's image format), rows `stride` bytes.
struct PixelView {
  std::uint8_t* data = nullptr;
  int width = 0, height = 0, stride = 0;
  std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(data + y * stride); }
};

// An 8-bit coverage plane, one byte per pixel, rows packed.
struct AlphaPlane {
  int width = 0, height = 0;
  std::vector<std::uint8_t> values;
  std::uint8_t at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const AlphaPlane&) const = default;
};

// Box blur of `passes` passes, each a horizontal box `box_x` pixels wide and a vertical one
// `box_y` high (fractional widths weigh the two end pixels partly). Pixels beyond the edge read
// as `outside`.
void box_blur(AlphaPlane& plane, double box_x, double box_y, int passes, std::uint8_t outside);

// The glow's coverage for a layer's alpha: blurred (sizes in output pixels: the filter's blur
// times `scale`), times the strength, clamped. For an inner glow the alpha is inverted first and
// the result is not yet clipped to the object.
AlphaPlane glow_mask(const AlphaPlane& alpha, const GlowFilter& glow, double scale);

// How far a glow can reach beyond the layer's content, in output pixels.
int glow_reach(double blur, int quality, double scale);

// Keeps the masks of recent layers, so a glow whose input did not change is not blurred again,
// and the glowed pixels of recent layers, so that one whose pixels did not change is not tinted
// and composed again either.
class GlowCache {
 public:
  const AlphaPlane& mask(const AlphaPlane& alpha, const GlowFilter& glow, double scale);

  // The layer's pixels, rows packed.
  using Pixels = std::vector<std::uint32_t>;
  // What the glow made of these pixels before, or null.
  const Pixels* result(const Pixels& input, int width, const GlowFilter& glow, double scale) const;
  void keep_result(Pixels input, int width, const GlowFilter& glow, double scale, Pixels output);

 private:
  struct Entry {
    GlowFilter glow;
    double scale = 0;
    AlphaPlane input, mask;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // the entry to replace next once full
  struct Result {
    GlowFilter glow;
    double scale = 0;
    int width = 0;
    Pixels input, output;
  };
  std::vector<Result> results_;
  std::size_t next_result_ = 0;
};

// Applies the glow to the layer in place: the layer ends up holding the glow and the object as
// the filter composes them (the object itself left out for a knockout).
void apply_glow(PixelView layer, const GlowFilter& glow, double scale, GlowCache* cache = nullptr);

}  // namespace runtime
