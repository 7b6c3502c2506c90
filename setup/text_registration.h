#pragma once

// Registering a container's styled texts with the runtime under the markup-settings guard.

#include <functional>
#include <optional>
#include <string_view>

#include "runtime/core/display.h"
#include "setup/timeline_texts.h"

namespace Plosko_fla {

// Saves the markup parser settings into `saved`, turns three parser flags off, makes the
// registrations and puts the saved settings back on every path. A failure passes on after the
// restore (a failing restore passes on in its place); on success the container's registrations
// are closed.
void register_styled_texts(runtime::DisplayObject& container, runtime::Ref<runtime::Object>& saved,
                           const std::function<void()>& registrations);

// Registers one text for frames first..last: of a scene on a timeline, or a button frame and -1
// (no scene) on a button.
void register_text(runtime::DisplayObject& container, const StyledText& text, int first, int last,
                   std::optional<std::string_view> scene);

}  // namespace Plosko_fla
