#include "setup/font_files.h"

namespace Plosko_fla {

runtime::FontTable font_files() {
  // Free faces from Debian's packages that stand in for the document's fonts: Roboto Black
  // (fonts-roboto) is a heavy sans like Arial Black, and Cherry Bomb (fonts-cherrybomb) is round
  // and bubbly like Baby Kruffy.
  return {
      {
          {"Arial Black", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"},
          {"Baby Kruffy", "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf"},
      },
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
}

}  // namespace Plosko_fla
