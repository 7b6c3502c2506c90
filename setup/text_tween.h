#pragma once

// The tween that pins a styled text: the same translation on every frame of its span, no bitmap
// caching, the normal blend mode and, for some texts, a black glow.

#include <optional>
#include <string_view>

#include "runtime/core/display.h"
#include "runtime/services/motion.h"
#include "runtime/services/value.h"

namespace Plosko_fla {

// The owner's four fields of one tween.
struct TweenFields {
  runtime::Ref<runtime::AnimatorFactory>& factory;
  runtime::Ref<runtime::Array>& motions;
  runtime::Ref<runtime::Array>& matrices;
  runtime::Ref<runtime::MotionBase>& motion;
};

struct TweenValues {
  std::string_view target;
  std::string_view placeholder;
  int duration = 1;    // frames
  int span_start = 0;  // frame index of the first
  double tx = 0, ty = 0;
  std::optional<std::string_view> scene;  // unset on a button
  int frame = 0;                          // the button frame of a button's tween, 0 on a timeline
  std::optional<double> glow_strength;
};

// Builds the tween once: nothing happens when its factory field is already set.
void build_text_tween(runtime::DisplayObject& owner, const TweenFields& fields,
                      const TweenValues& values);

}  // namespace Plosko_fla
