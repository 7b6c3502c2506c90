/*
 * Turns wall time into game time by subtracting a running loss: with an event due at 1,000,000, a
 * wall time of 2,000,000 adds 1,000,000 to the loss.
 */
#include "app/game_clock.h"

namespace plosko {

std::int64_t GameClock::game_time(std::int64_t wall_us, std::int64_t next_due_us) {
  std::int64_t game = wall_us - lost_us_;
  if (game - next_due_us > kStallThresholdUs) {
    lost_us_ += game - next_due_us;
    game = next_due_us;
  }
  return game;
}

}  // namespace plosko
