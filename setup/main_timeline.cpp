/*
 * Sets up the main timeline's texts and tweens when it is constructed, and provides the helpers
 * that attach click handlers and start timers. Texts are registered before the tweens are built,
 * and both passes read the same table.
 */
#include "setup/main_timeline.h"

#include <memory>

#include "flow/generated/levels.h"
#include "runtime/services/font.h"
#include "setup/fonts.h"
#include "setup/text_registration.h"
#include "setup/timeline_texts.h"

namespace Plosko_fla {
namespace {

constexpr std::string_view kScene = "Scene 1";

}  // namespace

MainTimeline::MainTimeline() {
  const auto& texts = timeline_texts();
  register_styled_texts(*this, cacheXMLSettings, [&] {
    for (const StyledText& text : texts) register_text(*this, text, text.first, text.last, kScene);
    runtime::Font::registerFont<Font_20>();
    runtime::Font::registerFont<Font_21>();
  });
  // The tweens stand in the order of the texts, both made from one table.
  const auto tweens = text_tweens();
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    // at() throws if there are more tweens than texts, so the two never pair up wrongly past the
    // end.
    const StyledText& text = texts.at(i);
    build_text_tween(*this, tweens[i],
                     {text.name, text.placeholder, text.last - text.first + 1, text.first, text.tx,
                      text.ty, kScene, 0, text.glow_strength});
  }
}

void MainTimeline::listen(Ref<runtime::SimpleButton>& button,
                          void (MainTimelineBase::*handler)(MouseEvent&), const char* name) {
  button->addEventListener(MouseEvent::CLICK,
                           runtime::Handler::bind<MainTimelineBase>(this, handler, name));
}

void MainTimeline::listen(const TargetEntry& target) {
  // The entry holds a pointer to a member, which picks the button field of this timeline.
  listen(this->*target.target, target.tap, target.tap_name);
}

void MainTimeline::start_timer(Ref<runtime::Timer>& timer,
                               void (MainTimelineBase::*tick)(TimerEvent&), const char* name) {
  // Each call puts a new timer in the field rather than reusing the one there.
  timer = std::make_shared<runtime::Timer>(100);
  timer->addEventListener(TimerEvent::TIMER,
                          runtime::Handler::bind<MainTimelineBase>(this, tick, name));
  // Started only once its listener is attached, so no tick goes by unheard.
  timer->start();
}

}  // namespace Plosko_fla
