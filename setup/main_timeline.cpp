#include "setup/main_timeline.h"

namespace Plosko_fla {

using runtime::FieldKind;

#define PLOSKO_FIELD_KIND_BUTTON FieldKind::SimpleButton
#define PLOSKO_FIELD_KIND_TEXT FieldKind::TextField
#define PLOSKO_FIELD_KIND_PLACEHOLDER FieldKind::MovieClip
#define PLOSKO_FIELD_KIND_STYLED_TEXT FieldKind::TLFTextField

MainTimeline::MainTimeline() {
  addFrameScript(0, &MainTimeline::frame1, 6, &MainTimeline::frame7, 12, &MainTimeline::frame13,
                 21, &MainTimeline::frame22, 46, &MainTimeline::frame47, 300,
                 &MainTimeline::frame301, 316, &MainTimeline::frame317, 461,
                 &MainTimeline::frame462, 476, &MainTimeline::frame477, 539,
                 &MainTimeline::frame540, 554, &MainTimeline::frame555, 602,
                 &MainTimeline::frame603, 619, &MainTimeline::frame620, 656,
                 &MainTimeline::frame657, 659, &MainTimeline::frame660);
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
#define PLOSKO_TIMER_ENTRY(n) \
  runtime::object_field("fl_TimerInstance_L" #n, FieldKind::Other, &MainTimeline::fl_TimerInstance_L##n),
      PLOSKO_LEVELS(PLOSKO_TIMER_ENTRY)
#undef PLOSKO_TIMER_ENTRY
      runtime::object_field("__cacheXMLSettings", FieldKind::Other,
                            &MainTimeline::__cacheXMLSettings),
  });
  return table;
}

}  // namespace Plosko_fla
