#pragma once

#include <array>

#include "setup/main_timeline.h"

namespace Plosko_fla {

// What one timed level's scripts and handlers name; the five levels differ in nothing else.
struct Level {
  using Target = Ref<runtime::SimpleButton> MainTimeline::*;
  using Tap = void (MainTimeline::*)(MouseEvent&);
  struct TargetEntry {
    Target target;
    Tap tap;
    const char* tap_name;
  };
  std::array<TargetEntry, 15> targets;
  Ref<runtime::Timer> MainTimeline::*timer;
  void (MainTimeline::*tick)(TimerEvent&);
  const char* tick_name;
  int cleared_move;  // where a tick that finds no target left sends the playhead, playing
};

extern const std::array<Level, 5> kLevels;

// Each level's start frame and end frame, whose scripts start and end it.
#define PLOSKO_LEVEL_FRAMES(X) \
  X(1, 47, 301) X(2, 317, 462) X(3, 477, 540) X(4, 555, 603) X(5, 620, 657)

}  // namespace Plosko_fla
