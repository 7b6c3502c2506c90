/*
 * Walks the display list depth first and turns visible objects into canvas calls. Each is drawn
 * between a save and a restore with its transform applied, then handled by its dynamic type:
 * containers and buttons lead on to further objects, the others emit a picture or text.
 */
#include "runtime/render/renderer.h"

#include <string>

#include "runtime/render/image.h"
#include "runtime/render/styled_text_draw.h"

namespace runtime {
namespace {

void draw_contents(Canvas& canvas, const DisplayObject& object);

void draw_children(Canvas& canvas, const DisplayObjectContainer& container) {
  // List order is paint order: later children cover earlier ones.
  for (auto& child : container.children()) draw_display_object(canvas, *child);
}

void draw_contents(Canvas& canvas, const DisplayObject& object) {
  // Containers, the most numerous, first: no other kind below is one.
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
    draw_children(canvas, *container);
  } else if (auto* shape = dynamic_cast<const Shape*>(&object)) {
    const ShapeDef& def = shape->def();
    // A shape's definition never changes, so its picture can be drawn once and kept.
    std::string key = "shape@" + std::to_string(reinterpret_cast<std::uintptr_t>(&def));
    // The key is the definition's address, so instances that share a definition share a key; their
    // placement comes from the transform already set.
    canvas.draw_picture(key, def.bounds, [&def](Canvas& c) { draw_shape(c, def); });
  } else if (auto* text = dynamic_cast<const TextField*>(&object)) {
    if (!text->text().empty())
      canvas.draw_text(text->text(), text->format(), text_box(text->def()));
  } else if (auto* styled = dynamic_cast<const TLFTextField*>(&object)) {
    draw_styled_text(canvas, *styled);
  } else if (auto* button = dynamic_cast<const SimpleButton*>(&object)) {
    // A button in its Hit state shows its Up object; the other states show their own.
    ButtonDef::State state = button->state();
    draw_display_object(canvas,
                        *button->state_object(state == ButtonDef::Hit ? ButtonDef::Up : state));
  }
}

}  // namespace

void draw_display_object(Canvas& canvas, const DisplayObject& object) {
  // Hiding an object hides its whole subtree, since its children are reached only through it.
  if (!object.visible()) return;
  canvas.save();
  canvas.concat(object.transform());
  if (object.filters().empty()) {
    draw_contents(canvas, object);
  } else {
    // The layer opens after the transform is applied, so the bounds can be given in the object's
    // own coordinates.
    canvas.begin_filters(object.local_bounds(), object.filters());
    draw_contents(canvas, object);
    canvas.end_filters();
  }
  canvas.restore();
}

void draw_stage(Canvas& canvas, const Player& player) {
  const Document& doc = player.document();
  canvas.clear(doc.background);
  canvas.save();
  canvas.clip_rect({0, 0, doc.width, doc.height});
  // Without a root only the background is drawn.
  if (player.root_ptr()) draw_display_object(canvas, player.root());
  canvas.restore();
}

bool write_stage_png(const Player& player, int scale, const std::string& path, std::string* error) {
  return write_png(render_stage(player, scale), path, error);
}

}  // namespace runtime
