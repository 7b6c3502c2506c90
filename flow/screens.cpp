// The screens that only navigate: the menu, the credits, game over and the win screen.

#include "setup/main_timeline.h"

namespace Plosko_fla {

// The playhead stays on this frame until one of the three handlers moves it; without stop() the
// timeline would run on.
void MainTimeline::frame1() {
  listen(Credit, &MainTimelineBase::fl_ClickToGoToAndStopAtFrame_2,
         "fl_ClickToGoToAndStopAtFrame_2");
  listen(Free_Mode, &MainTimelineBase::fl_ClickToGoToAndStopAtFrame_5,
         "fl_ClickToGoToAndStopAtFrame_5");
  listen(button_3, &MainTimelineBase::fl_ClickToGoToAndPlayFromFrame,
         "fl_ClickToGoToAndPlayFromFrame");
  stop();
}

void MainTimeline::frame7() {
  stop();
  listen(back_c, &MainTimelineBase::fl_ClickToGoToAndStopAtFrame_4,
         "fl_ClickToGoToAndStopAtFrame_4");
}

void MainTimeline::frame22() {
  listen(back_go, &MainTimelineBase::fl_ClickToGoToAndStopAtFrame_go,
         "fl_ClickToGoToAndStopAtFrame_go");
  stop();
}

// Level 5 ends at frame 657 and, with at most 3 targets left, lets the timeline play on to here,
// where stop() holds it.
void MainTimeline::frame660() {
  listen(back_yw, &MainTimelineBase::fl_ClickToGoToAndStopAtFrame_yw,
         "fl_ClickToGoToAndStopAtFrame_yw");
  stop();
}

}  // namespace Plosko_fla
