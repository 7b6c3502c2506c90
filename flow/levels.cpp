// The five timed levels: fifteen rising targets, a count of those left, and a 100 ms tick that
// shows the count or, once none is left, sends the playhead on to the level's end.

#include <memory>

#include "flow/level.h"
#include "runtime/number_text.h"

namespace Plosko_fla {

using runtime::Handler;
using runtime::SimpleButton;
using runtime::Timer;

#define PLOSKO_LEVEL_TARGET_ENTRY(n, k)                                            \
  Level::TargetEntry{&MainTimeline::l##n##_p##k, &MainTimeline::L##n##_Remove_##k, \
                     "L" #n "_Remove_" #k},
#define PLOSKO_LEVEL_ENTRY(n, cleared_move)                                                       \
  Level {                                                                                         \
    {{PLOSKO_LEVEL_TARGETS(PLOSKO_LEVEL_TARGET_ENTRY, n)}}, &MainTimeline::fl_TimerInstance_L##n, \
        &MainTimeline::fl_TimerHandler_L##n, "fl_TimerHandler_L" #n, cleared_move                 \
  }

// Levels 1 to 3 move to the frame before their end frame, levels 4 and 5 onto it.
const std::array<Level, 5> kLevels = {
    PLOSKO_LEVEL_ENTRY(1, 300), PLOSKO_LEVEL_ENTRY(2, 461), PLOSKO_LEVEL_ENTRY(3, 539),
    PLOSKO_LEVEL_ENTRY(4, 603), PLOSKO_LEVEL_ENTRY(5, 657),
};

#undef PLOSKO_LEVEL_ENTRY
#undef PLOSKO_LEVEL_TARGET_ENTRY

void MainTimeline::start_level(const Level& level) {
  Strikes = 15.0;
  for (auto& entry : level.targets)
    (this->*entry.target)
        ->addEventListener(MouseEvent::CLICK, Handler::bind(this, entry.tap, entry.tap_name));
  Ref<Timer>& timer = this->*level.timer;
  timer = std::make_shared<Timer>(100);
  timer->addEventListener(TimerEvent::TIMER, Handler::bind(this, level.tick, level.tick_name));
  timer->start();
}

void MainTimeline::remove_level_target(Ref<SimpleButton>& target) {
  target->set_visible(false);
  Strikes = Strikes + (-1.0);
}

void MainTimeline::level_tick(const Level& level) {
  if (Strikes == 0)
    gotoAndPlay(level.cleared_move);
  else
    CS->set_text(runtime::number_to_text(Strikes));
}

#define PLOSKO_START_SCRIPT(n, start, end) \
  void MainTimeline::frame##start() {      \
    start_level(kLevels[n - 1]);           \
  }
PLOSKO_LEVEL_FRAMES(PLOSKO_START_SCRIPT)
#undef PLOSKO_START_SCRIPT

#define PLOSKO_LEVEL_TAP(n, k)                        \
  void MainTimeline::L##n##_Remove_##k(MouseEvent&) { \
    remove_level_target(l##n##_p##k);                 \
  }
#define PLOSKO_LEVEL_HANDLERS(n)                         \
  PLOSKO_LEVEL_TARGETS(PLOSKO_LEVEL_TAP, n)              \
  void MainTimeline::fl_TimerHandler_L##n(TimerEvent&) { \
    level_tick(kLevels[n - 1]);                          \
  }
PLOSKO_LEVELS(PLOSKO_LEVEL_HANDLERS)
#undef PLOSKO_LEVEL_HANDLERS
#undef PLOSKO_LEVEL_TAP

}  // namespace Plosko_fla
