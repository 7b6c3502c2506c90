#include "setup/back_4.h"

namespace Plosko_fla {

back_4::back_4() {}

const runtime::FieldTable& back_4::fields() {
  static const runtime::FieldTable table({
      runtime::object_field("__id20_", runtime::FieldKind::MovieClip, &back_4::__id20_),
      runtime::object_field("__id21_", runtime::FieldKind::TLFTextField, &back_4::__id21_),
  });
  return table;
}

}  // namespace Plosko_fla
