#pragma once

#include "runtime/display.h"
#include "runtime/fields.h"
#include "runtime/motion.h"
#include "runtime/value.h"
#include "setup/main_timeline.h"

namespace Plosko_fla {

// The Back button symbol: a plain button that gives itself its label when it is placed.
class back_4 : public runtime::SimpleButton {
 public:
  Ref<runtime::MovieClip> __id20_;
  Ref<runtime::TLFTextField> __id21_;
  Ref<runtime::Object> __cacheXMLSettings;
  PLOSKO_TWEEN_FIELDS(__id21_, 1)
  PLOSKO_TWEEN_FIELDS(__id21_, 2)
  PLOSKO_TWEEN_FIELDS(__id21_, 3)

  back_4();

  static const runtime::FieldTable& fields();
};

}  // namespace Plosko_fla
