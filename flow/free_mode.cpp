// Free mode: twenty targets, no time limit; back to the menu at the first tick after the last.

#include "flow/generated/frames.h"
#include "flow/generated/levels.h"
#include "setup/main_timeline.h"

namespace Plosko_fla {

void MainTimeline::frame13() {
  pop = 0;
  for (const TargetEntry& target : kFreeTargets) listen(target);
  start_timer(fl_TimerInstance_2, &MainTimelineBase::fl_TimerHandler_2, "fl_TimerHandler_2");
}

void MainTimeline::remove_free_target(Ref<runtime::SimpleButton>& target) {
  target->set_visible(false);
  pop = pop + 1.0;
}

void MainTimeline::fl_TimerHandler_2(TimerEvent&) {
  if (pop == 20) {
    fl_TimerInstance_2->stop();
    gotoAndStop(frames::kMenu);
  }
}

}  // namespace Plosko_fla
