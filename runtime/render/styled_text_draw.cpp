/*
 * Draws a styled field by fetching the pieces of its flow at the field's width from the shared
 * cache and drawing them in order; a field without a flow draws nothing.
 */
#include "runtime/render/styled_text_draw.h"

#include "runtime/render/fonts.h"
#include "runtime/render/styled_text_cache.h"
#include "runtime/services/font.h"

namespace runtime {

void draw_styled_text(Canvas& canvas, const TLFTextField& field) {
  const TextFlow* flow = field.flow();
  if (!flow) return;
  const Player* player = field.player();
  // With a null player every lookup gives null.
  EmbeddedFontLookup embedded = [player](std::string_view family) {
    return registered_font(player, family);
  };
  Fonts& fonts = Fonts::shared();
  for (const StyledTextPiece& piece :
       fonts.styled_texts().pieces(*flow, field.bounds().width, embedded, fonts.metrics()))
    canvas.draw_text(piece.text, piece.format, piece.box);
}

}  // namespace runtime
