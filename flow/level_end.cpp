// A level's end: stop its timer, then more than 3 targets left ends the run on "Game Over";
// otherwise the timeline plays on into the next level's title, or after level 5 the win screen.

#include "flow/level.h"
#include "runtime/value_ops.h"

namespace Plosko_fla {

void MainTimeline::end_level(const Level& level) {
  (this->*level.timer)->stop();
  // The general less-than: a count that is not a number is not greater than 3.
  if (runtime::less_than(runtime::Value(3), runtime::Value(Strikes)).value_or(false))
    gotoAndStop(22);
}

#define PLOSKO_END_SCRIPT(n, start, end) \
  void MainTimeline::frame##end() {      \
    end_level(kLevels[n - 1]);           \
  }
PLOSKO_LEVEL_FRAMES(PLOSKO_END_SCRIPT)
#undef PLOSKO_END_SCRIPT

}  // namespace Plosko_fla
