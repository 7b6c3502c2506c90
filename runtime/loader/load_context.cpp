/*
 * Supplies the words that messages use for character types and keeps the document's running total
 * of frame entries within its limit.
 */
#include "runtime/loader/load_context.h"

namespace runtime::loading {

std::string_view type_name(CharacterType type) {
  switch (type) {
    case CharacterType::Shape:
      return "shape";
    case CharacterType::Button:
      return "button";
    case CharacterType::Sprite:
      return "sprite";
    case CharacterType::Text:
      return "text";
    case CharacterType::Font:
      return "font";
  }
  return "character";
}

void LoadContext::count_frames(std::size_t frames, const JsonNode& where) {
  // Subtracting cannot wrap because this check keeps the total within the limit.
  if (frames > kMaxFrameEntries - frame_entries)
    where.fail("expected the document's timelines and placements to span at most " +
               std::to_string(kMaxFrameEntries) + " frames in all");
  frame_entries += frames;
}

}  // namespace runtime::loading
