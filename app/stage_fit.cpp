#include "app/stage_fit.h"

#include <algorithm>
#include <cmath>

namespace plosko {

namespace {
// Drawable pixels per window point along one axis; 1 while the window has no size yet.
double pixels_per_point(int pixels, int points) {
  return points > 0 && pixels > 0 ? static_cast<double>(pixels) / points : 1;
}
}  // namespace

StageFit fit_stage(double stage_width, double stage_height, Extent window, Extent drawable) {
  StageFit fit;
  fit.window = window;
  fit.drawable = drawable;
  fit.scale = std::min(drawable.width / stage_width, drawable.height / stage_height);
  if (!(fit.scale > 0)) fit.scale = 1;
  // Whole pixels, so that the stage's edges fall on pixel boundaries. The side that the stage
  // fills has a margin of zero that rounding can make a hair negative (480 * (500 / 480) is a
  // little over 500): the nudge keeps it from flooring to -1, which would cut off the top row.
  auto half_margin = [](double margin) { return std::floor(margin / 2 + 1e-9); };
  fit.offset = {half_margin(drawable.width - stage_width * fit.scale),
                half_margin(drawable.height - stage_height * fit.scale)};
  return fit;
}

runtime::Point StageFit::to_stage(runtime::Point p) const {
  double px = p.x * pixels_per_point(drawable.width, window.width);
  double py = p.y * pixels_per_point(drawable.height, window.height);
  return {(px - offset.x) / scale, (py - offset.y) / scale};
}

runtime::Point StageFit::fraction_to_stage(runtime::Point f) const {
  return to_stage({f.x * window.width, f.y * window.height});
}

}  // namespace plosko
