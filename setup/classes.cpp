/*
 * Lists the game's classes for the runtime, pairing each qualified name with a base kind, a
 * factory, a field table and its C++ type. A caller can fill its own registry or use the shared
 * one.
 */
#include "setup/classes.h"

#include <memory>

#include "setup/back_4.h"
#include "setup/fonts.h"
#include "setup/main_timeline.h"

namespace Plosko_fla {

void register_classes(runtime::ClassRegistry& registry) {
  using Base = runtime::ClassInfo::Base;
  registry.add({"Plosko_fla.MainTimeline", Base::MovieClip,
                [] { return std::make_shared<MainTimeline>(); }, &MainTimeline::fields(),
                typeid(MainTimeline)});
  registry.add({"Plosko_fla.back_4", Base::SimpleButton, [] { return std::make_shared<back_4>(); },
                &back_4::fields(), typeid(back_4)});
  // The font classes pass null where the others give a field table.
  registry.add({"Plosko_fla.Font_20", Base::Font, [] { return std::make_shared<Font_20>(); },
                nullptr, typeid(Font_20)});
  registry.add({"Plosko_fla.Font_21", Base::Font, [] { return std::make_shared<Font_21>(); },
                nullptr, typeid(Font_21)});
}

const runtime::ClassRegistry& game_classes() {
  // Filled once, on the first call, and read-only afterwards; C++ makes that initialisation
  // thread-safe.
  static const runtime::ClassRegistry registry = [] {
    runtime::ClassRegistry r;
    register_classes(r);
    return r;
  }();
  return registry;
}

}  // namespace Plosko_fla
