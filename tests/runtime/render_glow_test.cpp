/*
 * Checks the glow's alpha arithmetic from the bottom up: the box blur alone, then the mask made
 * from it, the cache that keeps masks and glowed layers, and last the composition into
 * premultiplied pixels. Inputs are tiny planes with one lit pixel or a uniform fill, so each
 * expected number can be worked out by hand. The cache tests compare with an uncached computation,
 * which makes a stale result show as a difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "runtime/render/glow.h"

namespace {

using namespace runtime;

AlphaPlane plane(int w, int h, std::uint8_t fill = 0) {
  return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, fill)};
}

// The int start value makes the sum an int; a byte-sized one would wrap beyond 255.
int total(const AlphaPlane& p) {
  return std::accumulate(p.values.begin(), p.values.end(), 0);
}

// A box of size b reaches (b - 1) / 2 pixels each way, rounded up, the outermost pixel taking a
// partial share. Box 6 reaches 2.5, so three pixels are touched; box 7.5 reaches 3.25, so four.
TEST(BoxBlur, SpreadsADotEvenlyAndKeepsItsMass) {
  struct Case {
    double box;
    int expected_reach;
  } cases[] = {{1, 0}, {3, 1}, {5, 2}, {6, 3}, {7.5, 4}};
  for (Case c : cases) {
    SCOPED_TRACE(c.box);
    AlphaPlane p = plane(21, 1);
    p.values[10] = 250;
    box_blur(p, c.box, 1, 1, 0);
    int reach = 0;
    while (reach < 10 && p.at(10 + reach + 1, 0) > 0) ++reach;
    EXPECT_EQ(reach, c.expected_reach);
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(p.at(10 - d, 0), p.at(10 + d, 0)) << d;
    EXPECT_NEAR(total(p), 250, 2 * c.expected_reach + 1);  // rounding of each pixel
  }
}

TEST(BoxBlur, BlursEachAxisByItsOwnSizeAndRepeatsPerPass) {
  AlphaPlane p = plane(15, 15);
  p.values[7 * 15 + 7] = 255;
  AlphaPlane once = p, twice = p;
  box_blur(once, 3, 1, 1, 0);
  EXPECT_GT(once.at(8, 7), 0);
  EXPECT_EQ(once.at(7, 8), 0);  // no vertical blur asked for
  // Two passes of a 3 box reach one pixel each, two in all: (9, 9) is two away on both axes, (10,
  // 7) is three away.
  box_blur(twice, 3, 3, 2, 0);
  EXPECT_GT(twice.at(9, 9), 0);
  EXPECT_EQ(twice.at(10, 7), 0);
}

TEST(BoxBlur, ReadsBeyondTheEdgeAsTheOutsideValue) {
  AlphaPlane opaque = plane(9, 9, 255);
  AlphaPlane padded_clear = opaque;
  box_blur(padded_clear, 5, 5, 1, 0);
  // The 5 box at x = 0 covers -2 to 2, and two of those five columns read the outside 0, leaving
  // about 153 of 255.
  EXPECT_LT(padded_clear.at(0, 4), 255);
  box_blur(opaque, 5, 5, 1, 255);
  EXPECT_EQ(opaque, plane(9, 9, 255));
}

TEST(GlowMask, StrengthScalesAndClamps) {
  AlphaPlane alpha = plane(3, 1, 100);
  GlowFilter glow;
  glow.quality = 0;  // no blur: the strength alone
  glow.strength = 1.5;
  EXPECT_EQ(glow_mask(alpha, glow, 1).at(1, 0), 150);
  glow.strength = 3;
  EXPECT_EQ(glow_mask(alpha, glow, 1).at(1, 0), 255);
}

TEST(GlowMask, ValuesOutOfRangeAreClampedNotObeyed) {
  AlphaPlane alpha = plane(8, 8);
  alpha.values[27] = 255;
  GlowFilter sane;
  sane.blur_x = sane.blur_y = 255;
  sane.quality = 15;
  sane.strength = 255;
  GlowFilter wild = sane;
  wild.blur_x = wild.blur_y = 1e12;
  wild.quality = 1000000;
  wild.strength = INFINITY;
  EXPECT_EQ(glow_mask(alpha, wild, 1), glow_mask(alpha, sane, 1));
  EXPECT_EQ(glow_reach(1e12, 1000000, 1), glow_reach(255, 15, 1));
  GlowFilter not_a_number;
  // NaN compares false with everything, so it needs its own path through the clamping; here it has
  // to end as no blur.
  not_a_number.blur_x = not_a_number.blur_y = NAN;
  not_a_number.strength = 1;
  EXPECT_EQ(glow_mask(alpha, not_a_number, 1), alpha);  // no blur, strength 1
}

TEST(GlowMask, InnerGlowBlursTheInvertedAlpha) {
  AlphaPlane alpha = plane(9, 9, 255);
  GlowFilter glow;
  glow.inner = true;
  glow.strength = 1;
  glow.blur_x = glow.blur_y = 3;
  AlphaPlane mask = glow_mask(alpha, glow, 1);
  EXPECT_GT(mask.at(0, 4), 0);  // outside counts as transparent: its inverse glows in
  // The inverse is zero over the whole plane, so light enters only from outside, one pixel per
  // pass of the 3 box, and the centre is five pixels from the first outside column.
  EXPECT_EQ(mask.at(4, 4), 0);
}

TEST(GlowCache, ReusesAMaskWhileItsInputIsUnchanged) {
  GlowCache cache;
  GlowFilter glow;
  AlphaPlane alpha = plane(8, 8);
  alpha.values[27] = 255;
  const AlphaPlane* first = &cache.mask(alpha, glow, 1);
  EXPECT_EQ(*first, glow_mask(alpha, glow, 1));
  // Addresses are compared, because a mask computed again would have equal values and hide the
  // miss.
  EXPECT_EQ(&cache.mask(alpha, glow, 1), first);

  GlowFilter recoloured = glow;
  recoloured.color = {1, 0, 0, 1};  // the colour does not change the mask
  EXPECT_EQ(&cache.mask(alpha, recoloured, 1), first);

  AlphaPlane moved = alpha;
  std::swap(moved.values[27], moved.values[28]);
  EXPECT_EQ(cache.mask(moved, glow, 1), glow_mask(moved, glow, 1));
  EXPECT_EQ(cache.mask(alpha, glow, 2), glow_mask(alpha, glow, 2));
}

TEST(GlowCache, GivesAGlowedLayerBackOnlyForTheSamePixelsAndFilter) {
  GlowFilter glow{{0, 0, 0, 1}, 3, 3, 2, 2, false, false};
  GlowFilter recoloured = glow, knockout = glow;
  recoloured.color = {1, 0, 0, 1};
  knockout.knockout = true;
  auto layer = [](std::uint32_t centre) {
    std::vector<std::uint32_t> pixels(8 * 8, 0);
    pixels[27] = centre;
    return pixels;
  };
  const struct {
    const char* name;
    std::vector<std::uint32_t> pixels;
    GlowFilter glow;
    double scale;
  } cases[] = {
      {"the same again", layer(0xff0000ffu), glow, 1},
      {"another colour of the same alpha", layer(0xffff0000u), glow, 1},
      {"another glow colour", layer(0xff0000ffu), recoloured, 1},
      {"a knockout", layer(0xff0000ffu), knockout, 1},
      {"another scale", layer(0xff0000ffu), glow, 2},
  };
  GlowCache cache;
  std::vector<std::uint32_t> first = layer(0xff0000ffu);
  // Fills the cache before the loop; each case then varies one input of this call, or none.
  apply_glow({reinterpret_cast<std::uint8_t*>(first.data()), 8, 8, 8 * 4}, glow, 1, &cache);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The glow is written into the pixels it reads, so the cached and the uncached run each need
    // their own copy.
    std::vector<std::uint32_t> cached = c.pixels, fresh = c.pixels;
    apply_glow({reinterpret_cast<std::uint8_t*>(cached.data()), 8, 8, 8 * 4}, c.glow, c.scale,
               &cache);
    apply_glow({reinterpret_cast<std::uint8_t*>(fresh.data()), 8, 8, 8 * 4}, c.glow, c.scale);
    EXPECT_EQ(cached, fresh);
  }
}

TEST(ApplyGlow, ComposesOverTheGlowPremultiplied) {
  // One row: an opaque blue pixel between clear ones, glowing half-transparent green.
  std::uint32_t row[5] = {0, 0, 0xff0000ffu, 0, 0};
  PixelView view{reinterpret_cast<std::uint8_t*>(row), 5, 1, 5 * 4};
  // The 3 box gives each neighbour 85 of the pixel's 255; strength 255 lifts that to full, and
  // alpha 0.5 makes it 0x80 in both alpha and green. The vertical size of 1 blurs nothing.
  GlowFilter glow{{0, 1, 0, 0.5}, 3, 1, 255, 1, false, false};
  apply_glow(view, glow, 1);
  EXPECT_EQ(row[2], 0xff0000ffu);  // the object, untouched
  EXPECT_EQ(row[1], 0x80008000u);  // the glow, clamped by the strength, times its alpha
  EXPECT_EQ(row[3], 0x80008000u);
  EXPECT_EQ(row[0], 0u);
}

}  // namespace
