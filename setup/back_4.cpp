#include "setup/back_4.h"

#include "setup/text_registration.h"
#include "setup/text_tween.h"
#include "setup/timeline_texts.h"

namespace Plosko_fla {

back_4::back_4() {
  const StyledText& label = back_label();
  register_styled_texts(*this, __cacheXMLSettings, [&] {
    for (int frame = label.first; frame <= label.last; ++frame)
      register_text(*this, label, frame, -1, std::nullopt);
  });
  const TweenFields tweens[] = {
      {__animFactory___id21_af1, __animArray___id21_af1, ____motion___id21_af1_matArray__,
       __motion___id21_af1},
      {__animFactory___id21_af2, __animArray___id21_af2, ____motion___id21_af2_matArray__,
       __motion___id21_af2},
      {__animFactory___id21_af3, __animArray___id21_af3, ____motion___id21_af3_matArray__,
       __motion___id21_af3},
  };
  for (int frame = label.first; frame <= label.last; ++frame)
    build_text_tween(*this, tweens[frame - label.first],
                     {label.name, label.placeholder, 1, frame, label.tx, label.ty, std::nullopt,
                      frame, label.glow_strength});
}

const runtime::FieldTable& back_4::fields() {
  static const runtime::FieldTable table({
      runtime::object_field("__id20_", runtime::FieldKind::MovieClip, &back_4::__id20_),
      runtime::object_field("__id21_", runtime::FieldKind::TLFTextField, &back_4::__id21_),
  });
  return table;
}

}  // namespace Plosko_fla
