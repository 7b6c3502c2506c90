/*
 * Registers styled texts with the runtime manager while the markup parser runs under temporary
 * settings. The registrations callback is expected to call register_text, whose parsing depends on
 * the flags set around it.
 */
#include "setup/text_registration.h"

#include <string>

#include "runtime/services/geometry_objects.h"
#include "runtime/services/styled_text/runtime_manager.h"
#include "runtime/services/xml.h"

namespace Plosko_fla {

using runtime::RuntimeManager;
using runtime::XML;

void register_styled_texts(runtime::DisplayObject& container, runtime::Ref<runtime::Object>& saved,
                           const std::function<void()>& registrations) {
  // A separate copy of the values, so the setters below do not alter what is restored.
  saved = XML::settings();
  try {
    XML::set_ignoreProcessingInstructions(false);
    XML::set_ignoreWhitespace(false);
    XML::set_prettyPrinting(false);
    registrations();
  } catch (...) {
    XML::setSettings(saved.shared());
    throw;
  }
  XML::setSettings(saved.shared());
  // Reached only on success, and after the settings are back in force.
  RuntimeManager::getSingleton().addInstanceComplete(container);
}

void register_text(runtime::DisplayObject& container, const StyledText& text, int first, int last,
                   std::optional<std::string_view> scene) {
  RuntimeManager& manager = RuntimeManager::getSingleton();
  runtime::Rectangle bounds = runtime::make_rectangle(0, 0, text.width, text.height);
  // Parsed outside the guard, under default settings, the text would lose its leading and trailing
  // space.
  auto markup = XML::parse(text_markup(text.markup));
  std::string name(text.name);
  if (scene)
    manager.addInstance(container, name, bounds, markup, nullptr, runtime::undefined, first, last,
                        std::string(*scene));
  else
    manager.addInstance(container, name, bounds, markup, nullptr, runtime::undefined, first, last);
}

}  // namespace Plosko_fla
