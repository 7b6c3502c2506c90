#pragma once

// Where the stage stands in the window, and which stage point a window point falls on.

#include "runtime/base/geometry.h"

namespace plosko {

struct Extent {
  int width = 0;
  int height = 0;
};

// The stage at the largest scale that keeps its shape, centred in the drawable. The drawable is
// counted in pixels, the window (and so the pointer) in points; the two differ on HiDPI displays.
struct StageFit {
  double scale = 1;       // drawable pixels per stage unit
  runtime::Point offset;  // the stage's top left corner in drawable pixels, whole
  Extent window;          // points
  Extent drawable;        // pixels

  // A point in window coordinates, as mouse events give it.
  runtime::Point to_stage(runtime::Point window_point) const;
  // A point as a fraction of the window's width and height, as touch events give it.
  runtime::Point fraction_to_stage(runtime::Point fraction) const;
};

StageFit fit_stage(double stage_width, double stage_height, Extent window, Extent drawable);

}  // namespace plosko
