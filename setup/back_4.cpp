/*
 * Gives the button its label in two passes over the label's frames: the first registers the text
 * once per frame, the second builds a tween lasting one frame for each.
 */
#include "setup/back_4.h"

#include "setup/text_registration.h"
#include "setup/text_tween.h"
#include "setup/timeline_texts.h"

namespace Plosko_fla {

back_4::back_4() {
  const StyledText& label = back_label();
  register_styled_texts(*this, cacheXMLSettings, [&] {
    for (int frame = label.first; frame <= label.last; ++frame)
      register_text(*this, label, frame, -1, std::nullopt);
  });
  const auto tweens = label_tweens();
  for (int frame = label.first; frame <= label.last; ++frame)
    build_text_tween(*this, tweens.at(frame - label.first),
                     {label.name, label.placeholder, 1, frame, label.tx, label.ty, std::nullopt,
                      frame, label.glow_strength});
}

}  // namespace Plosko_fla
