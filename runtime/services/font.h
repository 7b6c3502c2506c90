#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "runtime/base/object.h"
#include "runtime/core/document.h"

namespace runtime {

class Player;

// Base of the classes that a document binds its embedded fonts to.
class Font : public Object {
 public:
  // Makes the embedded font that the playing document binds to this class available, by its
  // family name, to styled texts that embed their fonts. The class must be registered with the
  // player's class registry as a font class and bound to a font character in the document.
  static void registerFont(std::type_index font_class);
  template <class FontClass>
  static void registerFont() {
    registerFont(typeid(FontClass));
  }
};

// The embedded fonts registered while one player plays, by family name.
class RegisteredFonts {
 public:
  void add(const FontDef& font) { fonts_[font.name] = &font; }
  const FontDef* find(std::string_view family) const {
    auto it = fonts_.find(family);
    return it == fonts_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, const FontDef*, std::less<>> fonts_;
};

// The embedded font of that family registered with the player, or null.
const FontDef* registered_font(const Player* player, std::string_view family);

}  // namespace runtime
