/*
 * Blurs a layer's alpha into a mask, multiplies it by the strength and composites it in the glow's
 * colour with the layer's pixels, in place. apply_glow() first looks in the GlowCache for the
 * finished layer; on a miss glow_layer() extracts the alpha, takes the mask from the cache or from
 * glow_mask(), tints it and blends. The blur in box_blur() alternates row and column passes of a
 * running-sum box. Without a cache everything is computed afresh.
 */
#include "runtime/render/glow.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace runtime {

namespace {

// x / 255, rounded, for x in 0..255*255.
inline std::uint32_t div255(std::uint32_t x) {
  // Half rounds up without a division: 127 gives 255 >> 8 = 0, and 128 gives 257 >> 8 = 1.
  return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// A box of `width` pixels centred on each pixel: `full` pixels either side weigh 1 and the next
// one on each side weighs frac/256; `reciprocal` is 2^24 over the total weight (256ths).
struct Box {
  int full = 0;
  std::uint32_t frac = 0;
  std::uint64_t reciprocal = 0;

  // Needs a width of at least 1. A width of 4 gives r = 1.5, so full is 1, frac 128, total 1024 (4
  // pixels in 256ths) and reciprocal 16384.
  explicit Box(double width) {
    double r = (width - 1) / 2;
    full = static_cast<int>(std::floor(r));
    frac = static_cast<std::uint32_t>(std::lround((r - full) * 256));
    if (frac == 256) ++full, frac = 0;
    std::uint64_t total = (2 * static_cast<std::uint64_t>(full) + 1) * 256 + 2 * frac;
    reciprocal = ((std::uint64_t{1} << 24) + total / 2) / total;
  }
  std::uint8_t average(std::uint32_t inner_sum, std::uint32_t ends) const {
    std::uint64_t acc = std::uint64_t{inner_sum} * 256 + std::uint64_t{frac} * ends;
    return static_cast<std::uint8_t>(
        std::min<std::uint64_t>(255, (acc * reciprocal + (1 << 23)) >> 24));
  }
};

void blur_rows(const AlphaPlane& src, AlphaPlane& dst, const Box& box, std::uint8_t outside) {
  const int w = src.width, reach = box.full + 1;
  // Padding by `reach` on both sides puts pixel i at line[i + reach], so the window needs no edge
  // test.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(w + 2 * reach), outside);
  for (int y = 0; y < src.height; ++y) {
    const std::uint8_t* in = &src.values[static_cast<std::size_t>(y) * w];
    std::uint8_t* out = &dst.values[static_cast<std::size_t>(y) * w];
    std::copy(in, in + w, line.begin() + reach);
    std::uint32_t sum = 0;
    for (int j = 1; j <= 2 * box.full + 1; ++j) sum += line[j];
    for (int i = 0; i < w; ++i) {
      std::uint32_t ahead = line[i + 2 * reach];
      out[i] = box.average(sum, line[i] + ahead);
      // The window slides by one entry in and one out, so the cost per pixel does not grow with
      // the blur. The difference may wrap below zero, but the unsigned sum comes out right.
      sum += ahead - line[i + 1];
    }
  }
}

// Works along whole rows so that memory is read in order.
void blur_columns(const AlphaPlane& src, AlphaPlane& dst, const Box& box, std::uint8_t outside) {
  const int w = src.width, h = src.height;
  // Stands in for any row above or below the plane.
  std::vector<std::uint8_t> pad(static_cast<std::size_t>(w), outside);
  auto row = [&](int y) {
    return (y < 0 || y >= h) ? pad.data() : &src.values[static_cast<std::size_t>(y) * w];
  };
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(w), 0);
  for (int y = -box.full; y <= box.full; ++y) {
    const std::uint8_t* r = row(y);
    for (int x = 0; x < w; ++x) sums[x] += r[x];
  }
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* before = row(y - box.full - 1);
    const std::uint8_t* ahead = row(y + box.full + 1);
    const std::uint8_t* leaving = row(y - box.full);
    std::uint8_t* out = &dst.values[static_cast<std::size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      out[x] = box.average(sums[x], std::uint32_t{before[x]} + ahead[x]);
      sums[x] += std::uint32_t{ahead[x]} - leaving[x];
    }
  }
}

// The filter's ranges: blur 0 to 255 stage pixels, strength 0 to 255, 0 to 15 passes; a value
// that is not a number counts as the least.
double in_range(double v, double most) {
  // clamp() would pass NaN on to the rounding and integer conversions.
  return std::isnan(v) ? 0 : std::clamp(v, 0.0, most);
}
double box_size(double blur, double scale) {
  return in_range(blur, 255) * in_range(scale, 64);
}
int passes(int quality) {
  return std::clamp(quality, 0, 15);
}

}  // namespace

void box_blur(AlphaPlane& plane, double box_x, double box_y, int passes, std::uint8_t outside) {
  if (plane.values.empty()) return;
  // Copied for its size; each pass writes here and swaps, so the result is back in `plane` every
  // time.
  AlphaPlane scratch = plane;
  // A box of one pixel or less would change nothing, so that direction is skipped.
  const bool across = box_x > 1, down = box_y > 1;
  const Box bx(std::max(box_x, 1.0)), by(std::max(box_y, 1.0));
  for (int p = 0; p < passes; ++p) {
    if (across) {
      blur_rows(plane, scratch, bx, outside);
      std::swap(plane.values, scratch.values);
    }
    if (down) {
      blur_columns(plane, scratch, by, outside);
      std::swap(plane.values, scratch.values);
    }
  }
}

AlphaPlane glow_mask(const AlphaPlane& alpha, const GlowFilter& glow, double scale) {
  AlphaPlane mask = alpha;
  // An inner glow comes in from what is not covered: the alpha is inverted and the outside counts
  // as full, so the layer's own edges glow too.
  if (glow.inner)
    for (std::uint8_t& v : mask.values) v = static_cast<std::uint8_t>(255 - v);
  box_blur(mask, box_size(glow.blur_x, scale), box_size(glow.blur_y, scale), passes(glow.quality),
           glow.inner ? 255 : 0);
  // In 256ths: strength 2 is 512, which takes 100 to 200 and caps 200 at 255.
  const std::uint32_t strength =
      static_cast<std::uint32_t>(std::lround(in_range(glow.strength, 255) * 256));
  for (std::uint8_t& v : mask.values)
    v = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (v * strength + 128) >> 8));
  return mask;
}

int glow_reach(double blur, int quality, double scale) {
  // Blur 10 at scale 2 is a 20-pixel box, which spreads ceil(19 / 2) = 10 pixels a pass: 31 for
  // quality 3 with the spare pixel.
  double per_pass = std::ceil(std::max(box_size(blur, scale) - 1, 0.0) / 2);
  return static_cast<int>(per_pass) * passes(quality) + 1;
}

// The reference holds until the next call, which may grow the vector or reuse the slot.
const AlphaPlane& GlowCache::mask(const AlphaPlane& alpha, const GlowFilter& glow, double scale) {
  // Colour and knockout are left out because the mask does not depend on them, so a glow that only
  // changes colour keeps its mask.
  auto same_blur = [&](const GlowFilter& g) {
    return g.blur_x == glow.blur_x && g.blur_y == glow.blur_y && g.strength == glow.strength &&
           g.quality == glow.quality && g.inner == glow.inner;
  };
  for (Entry& e : entries_)
    if (e.scale == scale && same_blur(e.glow) && e.input == alpha) return e.mask;
  constexpr std::size_t kCapacity = 16;
  Entry fresh{glow, scale, alpha, glow_mask(alpha, glow, scale)};
  if (entries_.size() < kCapacity) {
    entries_.push_back(std::move(fresh));
    return entries_.back().mask;
  }
  Entry& slot = entries_[next_];
  next_ = (next_ + 1) % kCapacity;
  slot = std::move(fresh);
  return slot.mask;
}

const GlowCache::Pixels* GlowCache::result(const Pixels& input, int width, const GlowFilter& glow,
                                           double scale) const {
  // The width counts too, since the same flat pixels could be 2 by 3 or 3 by 2.
  for (const Result& r : results_)
    if (r.scale == scale && r.width == width && r.glow == glow && r.input == input)
      return &r.output;
  return nullptr;
}

void GlowCache::keep_result(Pixels input, int width, const GlowFilter& glow, double scale,
                            Pixels output) {
  // Fewer than the masks: a result holds two whole layers.
  constexpr std::size_t kCapacity = 8;
  Result fresh{glow, scale, width, std::move(input), std::move(output)};
  if (results_.size() < kCapacity) {
    results_.push_back(std::move(fresh));
    return;
  }
  results_[next_result_] = std::move(fresh);
  next_result_ = (next_result_ + 1) % kCapacity;
}

namespace {

// Leaves out the stride's padding, so that layers compare by their pixels alone.
GlowCache::Pixels packed(const PixelView& layer) {
  GlowCache::Pixels pixels(static_cast<std::size_t>(layer.width) * layer.height);
  for (int y = 0; y < layer.height; ++y)
    std::copy_n(layer.row(y), layer.width, &pixels[static_cast<std::size_t>(y) * layer.width]);
  return pixels;
}

void unpack(const GlowCache::Pixels& pixels, const PixelView& layer) {
  for (int y = 0; y < layer.height; ++y)
    std::copy_n(&pixels[static_cast<std::size_t>(y) * layer.width], layer.width, layer.row(y));
}

void glow_layer(PixelView layer, const GlowFilter& glow, double scale, GlowCache* cache);

}  // namespace

void apply_glow(PixelView layer, const GlowFilter& glow, double scale, GlowCache* cache) {
  if (layer.width <= 0 || layer.height <= 0) return;
  if (!cache) return glow_layer(layer, glow, scale, nullptr);
  // Copied before glow_layer() overwrites the layer in place, as it becomes the key.
  GlowCache::Pixels input = packed(layer);
  if (const GlowCache::Pixels* output = cache->result(input, layer.width, glow, scale))
    return unpack(*output, layer);
  glow_layer(layer, glow, scale, cache);
  cache->keep_result(std::move(input), layer.width, glow, scale, packed(layer));
}

namespace {

void glow_layer(PixelView layer, const GlowFilter& glow, double scale, GlowCache* cache) {
  AlphaPlane alpha{layer.width, layer.height, {}};
  alpha.values.resize(static_cast<std::size_t>(layer.width) * layer.height);
  for (int y = 0; y < layer.height; ++y) {
    const std::uint32_t* px = layer.row(y);
    for (int x = 0; x < layer.width; ++x)
      alpha.values[static_cast<std::size_t>(y) * layer.width + x] =
          static_cast<std::uint8_t>(px[x] >> 24);
  }
  AlphaPlane computed;
  const AlphaPlane* mask = nullptr;
  if (cache) {
    mask = &cache->mask(alpha, glow, scale);
  } else {
    computed = glow_mask(alpha, glow, scale);
    mask = &computed;
  }

  // The glow's premultiplied pixel for every coverage value.
  auto channel = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  const std::uint32_t ca = channel(glow.color.alpha), cr = channel(glow.color.r),
                      cg = channel(glow.color.g), cb = channel(glow.color.b);
  std::array<std::uint32_t, 256> tint;
  // At full coverage, a glow alpha of 0.5 gives a = 128, and a red of 1 gives 128 as well: colour
  // never exceeds alpha.
  for (std::uint32_t m = 0; m < 256; ++m) {
    std::uint32_t a = div255(m * ca);
    tint[m] = a << 24 | div255(a * cr) << 16 | div255(a * cg) << 8 | div255(a * cb);
  }
  // Each channel of a pixel times k/255.
  auto scaled = [](std::uint32_t px, std::uint32_t k) {
    return div255((px >> 24) * k) << 24 | div255((px >> 16 & 255) * k) << 16 |
           div255((px >> 8 & 255) * k) << 8 | div255((px & 255) * k);
  };

  for (int y = 0; y < layer.height; ++y) {
    std::uint32_t* px = layer.row(y);
    const std::uint8_t* m = &mask->values[static_cast<std::size_t>(y) * layer.width];
    for (int x = 0; x < layer.width; ++x) {
      const std::uint32_t object = px[x], pa = object >> 24, g = tint[m[x]];
      if (!glow.inner) {
        // Beneath the object; a knockout keeps only what shows around it.
        std::uint32_t around = scaled(g, 255 - pa);
        // The sum cannot carry between channels: `around` is at most 255 - pa, and the object's
        // premultiplied channels are at most pa.
        px[x] = glow.knockout ? around : object + around;
      } else {
        // On top of the object, inside it only.
        std::uint32_t inside = scaled(g, pa);
        // The object's alpha is kept: pa 200 under a glow alpha of 128 gives 100 + 100.
        px[x] = glow.knockout ? inside : inside + scaled(object, 255 - (g >> 24));
      }
    }
  }
}

}  // namespace

}  // namespace runtime
