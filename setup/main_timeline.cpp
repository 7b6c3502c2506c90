#include "setup/main_timeline.h"

#include <array>

#include "runtime/font.h"
#include "setup/fonts.h"
#include "setup/text_registration.h"
#include "setup/text_tween.h"
#include "setup/timeline_texts.h"

namespace Plosko_fla {
namespace {

constexpr std::string_view kScene = "Scene 1";

}  // namespace

using runtime::FieldKind;

#define PLOSKO_FIELD_KIND_BUTTON FieldKind::SimpleButton
#define PLOSKO_FIELD_KIND_TEXT FieldKind::TextField
#define PLOSKO_FIELD_KIND_PLACEHOLDER FieldKind::MovieClip
#define PLOSKO_FIELD_KIND_STYLED_TEXT FieldKind::TLFTextField

MainTimeline::MainTimeline() {
  addFrameScript(
      0, &MainTimeline::frame1, 6, &MainTimeline::frame7, 12, &MainTimeline::frame13, 21,
      &MainTimeline::frame22, 46, &MainTimeline::frame47, 300, &MainTimeline::frame301, 316,
      &MainTimeline::frame317, 461, &MainTimeline::frame462, 476, &MainTimeline::frame477, 539,
      &MainTimeline::frame540, 554, &MainTimeline::frame555, 602, &MainTimeline::frame603, 619,
      &MainTimeline::frame620, 656, &MainTimeline::frame657, 659, &MainTimeline::frame660);

  const auto& texts = timeline_texts();
  register_styled_texts(*this, __cacheXMLSettings, [&] {
    for (const StyledText& text : texts) register_text(*this, text, text.first, text.last, kScene);
    runtime::Font::registerFont<Font_20>();
    runtime::Font::registerFont<Font_21>();
  });

#define PLOSKO_TWEEN_OF(text)                                               \
  std::pair{std::string_view(#text),                                        \
            TweenFields{__animFactory_##text##af1, __animArray_##text##af1, \
                        ____motion_##text##af1_matArray__, __motion_##text##af1}},
  const std::array tweens = {PLOSKO_STYLED_TEXTS(PLOSKO_TWEEN_OF)};
#undef PLOSKO_TWEEN_OF
  static_assert(tweens.size() == 10);
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    const StyledText& text = texts.at(i);
    if (tweens[i].first != text.name)
      throw runtime::Error("the tween fields of " + std::string(tweens[i].first) +
                           " stand where the text " + std::string(text.name) + " is registered");
    build_text_tween(*this, tweens[i].second,
                     {text.name, text.placeholder, text.last - text.first + 1, text.first, text.tx,
                      text.ty, kScene, 0, text.glow_strength});
  }
}

const runtime::FieldTable& MainTimeline::fields() {
  static const runtime::FieldTable table({
#define PLOSKO_FIELD_ENTRY(kind, name) \
  runtime::object_field(#name, PLOSKO_FIELD_KIND_##kind, &MainTimeline::name),
      PLOSKO_TIMELINE_FIELDS(PLOSKO_FIELD_ENTRY)
#undef PLOSKO_FIELD_ENTRY
          runtime::number_field("pop", &MainTimeline::pop),
      runtime::object_field("fl_TimerInstance_2", FieldKind::Other,
                            &MainTimeline::fl_TimerInstance_2),
      runtime::number_field("Strikes", &MainTimeline::Strikes),
#define PLOSKO_TIMER_ENTRY(n)                                      \
  runtime::object_field("fl_TimerInstance_L" #n, FieldKind::Other, \
                        &MainTimeline::fl_TimerInstance_L##n),
      PLOSKO_LEVELS(PLOSKO_TIMER_ENTRY)
#undef PLOSKO_TIMER_ENTRY
          runtime::object_field("__cacheXMLSettings", FieldKind::Other,
                                &MainTimeline::__cacheXMLSettings),
  });
  return table;
}

}  // namespace Plosko_fla
