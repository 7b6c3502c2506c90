/*
 * Connects a font class to the embedded font that the playing document binds to it, and finds such
 * fonts again by family name. Registration goes from the class to its registry entry, then to the
 * document's symbol and its character, and throws at the first link that is missing. Fonts are
 * kept per player.
 */
#include "runtime/services/font.h"

#include "runtime/core/player.h"
#include "runtime/services/call_log.h"

namespace runtime {

void Font::registerFont(std::type_index font_class) {
  Player* player = Player::current();
  const ClassInfo* cls = player ? player->classes().find(font_class) : nullptr;
  // Logged before the checks, so a refused call still shows in the log.
  log_call("Font.registerFont",
           [&] { return "(" + (cls ? cls->name : std::string("an unregistered class")) + ")"; });
  if (!player) throw Error("Font.registerFont: no document is playing");
  if (!cls) throw Error("Font.registerFont: the class is not registered with the runtime");
  if (cls->base != ClassInfo::Base::Font)
    throw Error("Font.registerFont: " + cls->name + " is not a font class");
  const Document& doc = player->document();
  const SymbolClass* bound = doc.symbol_class(cls->name);
  if (!bound) throw Error("Font.registerFont: " + doc.path + " binds no font to " + cls->name);
  const Character* def = doc.character(bound->character);
  const FontDef* font = def ? std::get_if<FontDef>(def) : nullptr;
  if (!font)
    throw Error("Font.registerFont: " + doc.path + " binds " + cls->name + " to character " +
                std::to_string(bound->character) + ", which is not a font");
  // Only the address is stored, so the definition must stay in place while the player's fonts are
  // used. A second font with the same name replaces the first.
  player->service<RegisteredFonts>().add(*font);
}

const FontDef* registered_font(const Player* player, std::string_view family) {
  const RegisteredFonts* fonts = player ? player->find_service<RegisteredFonts>() : nullptr;
  return fonts ? fonts->find(family) : nullptr;
}

}  // namespace runtime
