// Free mode: twenty targets, no time limit; back to the menu at the first tick after the last.

#include <memory>

#include "setup/main_timeline.h"

namespace Plosko_fla {

using runtime::Handler;
using runtime::SimpleButton;
using runtime::Timer;

void MainTimeline::frame13() {
  pop = 0;
#define PLOSKO_FREE_LISTENER(k) \
  p##k->addEventListener(       \
      MouseEvent::CLICK,        \
      Handler::bind(this, &MainTimeline::MouseClickRemove_##k, "MouseClickRemove_" #k));
  PLOSKO_FREE_TARGETS(PLOSKO_FREE_LISTENER)
#undef PLOSKO_FREE_LISTENER
  fl_TimerInstance_2 = std::make_shared<Timer>(100);
  fl_TimerInstance_2->addEventListener(
      TimerEvent::TIMER,
      Handler::bind(this, &MainTimeline::fl_TimerHandler_2, "fl_TimerHandler_2"));
  fl_TimerInstance_2->start();
}

void MainTimeline::remove_free_target(Ref<SimpleButton>& target) {
  target->set_visible(false);
  pop = pop + 1.0;
}

#define PLOSKO_FREE_TAP(k)                               \
  void MainTimeline::MouseClickRemove_##k(MouseEvent&) { \
    remove_free_target(p##k);                            \
  }
PLOSKO_FREE_TARGETS(PLOSKO_FREE_TAP)
#undef PLOSKO_FREE_TAP

void MainTimeline::fl_TimerHandler_2(TimerEvent&) {
  if (pop == 20) {
    fl_TimerInstance_2->stop();
    gotoAndStop(1);
  }
}

}  // namespace Plosko_fla
