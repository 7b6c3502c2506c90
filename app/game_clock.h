#pragma once

// The window's game time: the steady clock minus the time lost in stalls (a suspend, a stopped
// process, a loop held by the window manager or a debugger), so that play goes on where it
// stood instead of replaying every frame step and timer tick that fell due meanwhile.

#include <cstdint>

namespace plosko {

class GameClock {
 public:
  // A turn of the loop sleeps until the next due event, so it normally wakes within a few
  // milliseconds of it, and even a slow turn (the first drawing at a new window size) is late
  // by a frame step at most. Half a second (three frame steps at 6 fps) is far beyond that, yet
  // short enough that catching up a late turn shows no more than a small hitch.
  static constexpr std::int64_t kStallThresholdUs = 500'000;

  // Game time at wall time `wall_us`, given when the player's next event falls due. When the
  // game time would stand more than the threshold past that event, the excess is lost: the
  // game time becomes that event's time, so that it and nothing later is due. Both arguments
  // in microseconds.
  std::int64_t game_time(std::int64_t wall_us, std::int64_t next_due_us);

  // The wall time lost in stalls so far.
  std::int64_t lost_us() const { return lost_us_; }

 private:
  std::int64_t lost_us_ = 0;
};

}  // namespace plosko
