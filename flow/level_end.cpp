// A level's end: stop its timer, then more than 3 targets left ends the run on "Game Over";
// otherwise the timeline plays on into the next level's title, or after level 5 the win screen.

#include "flow/generated/frames.h"
#include "flow/generated/levels.h"
#include "runtime/services/value_ops.h"
#include "setup/main_timeline.h"

namespace Plosko_fla {

void MainTimeline::end_level(const Level& level) {
  (this->*level.timer)->stop();
  // The general less-than: a count that is not a number is not greater than 3.
  if (runtime::less_than(runtime::Value(3), runtime::Value(Strikes)).value_or(false))
    gotoAndStop(frames::kGameOver);
}

}  // namespace Plosko_fla
