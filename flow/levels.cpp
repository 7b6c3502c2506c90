// The five timed levels: fifteen rising targets, a count of those left, and a 100 ms tick that
// shows the count or, once none is left, sends the playhead on to the level's end.

#include "flow/generated/levels.h"
#include "runtime/base/number_text.h"
#include "setup/main_timeline.h"

namespace Plosko_fla {

void MainTimeline::start_level(const Level& level) {
  Strikes = 15.0;
  for (const TargetEntry& target : level.targets) listen(target);
  start_timer(this->*level.timer, level.tick, level.tick_name);
}

void MainTimeline::remove_level_target(Ref<runtime::SimpleButton>& target) {
  target->set_visible(false);
  Strikes = Strikes + (-1.0);
}

void MainTimeline::level_tick(const Level& level) {
  if (Strikes == 0)
    gotoAndPlay(level.cleared_move);
  else
    CS->set_text(runtime::number_to_text(Strikes));
}

}  // namespace Plosko_fla
