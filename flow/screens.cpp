// The screens that only navigate: the menu, the credits, game over and the win screen.

#include "setup/main_timeline.h"

namespace Plosko_fla {

using runtime::Handler;

#define PLOSKO_LISTENER(button, handler) \
  button->addEventListener(MouseEvent::CLICK, Handler::bind(this, &MainTimeline::handler, #handler))

void MainTimeline::frame1() {
  PLOSKO_LISTENER(Credit, fl_ClickToGoToAndStopAtFrame_2);
  PLOSKO_LISTENER(Free_Mode, fl_ClickToGoToAndStopAtFrame_5);
  PLOSKO_LISTENER(button_3, fl_ClickToGoToAndPlayFromFrame);
  stop();
}

void MainTimeline::frame7() {
  stop();
  PLOSKO_LISTENER(back_c, fl_ClickToGoToAndStopAtFrame_4);
}

void MainTimeline::frame22() {
  PLOSKO_LISTENER(back_go, fl_ClickToGoToAndStopAtFrame_go);
  stop();
}

void MainTimeline::frame660() {
  PLOSKO_LISTENER(back_yw, fl_ClickToGoToAndStopAtFrame_yw);
  stop();
}

void MainTimeline::fl_ClickToGoToAndStopAtFrame_2(MouseEvent&) {
  gotoAndStop(7);
}
void MainTimeline::fl_ClickToGoToAndStopAtFrame_5(MouseEvent&) {
  gotoAndStop(13);
}
void MainTimeline::fl_ClickToGoToAndPlayFromFrame(MouseEvent&) {
  gotoAndPlay(35);
}
void MainTimeline::fl_ClickToGoToAndStopAtFrame_4(MouseEvent&) {
  gotoAndStop(1);
}
void MainTimeline::fl_ClickToGoToAndStopAtFrame_go(MouseEvent&) {
  gotoAndStop(1);
}
void MainTimeline::fl_ClickToGoToAndStopAtFrame_yw(MouseEvent&) {
  gotoAndStop(1);
}

}  // namespace Plosko_fla
