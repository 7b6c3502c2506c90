#pragma once

// The definitions that a timeline document loads into. They never change once loaded; every
// instance (display objects, playheads, timers) is built from them and holds what changes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/base/geometry.h"

namespace runtime {

using CharacterId = int;

struct Color {
  double r = 0, g = 0, b = 0;  // 0..1
  double alpha = 1;            // 0..1
  bool operator==(const Color&) const = default;
};

struct GradientStop {
  double offset = 0;  // 0..1
  Color color;
  bool operator==(const GradientStop&) const = default;
};

struct Paint {
  enum class Kind { None, Solid, Linear, Radial };
  Kind kind = Kind::None;
  Color color;                      // Solid
  Point from, to;                   // Linear: the gradient line
  Point centre, focus;              // Radial: outer circle centre and focal point
  double radius = 0;                // Radial
  std::vector<GradientStop> stops;  // Linear and Radial, offsets rising
  bool operator==(const Paint&) const = default;
};

struct PathCommand {
  enum class Op { Move, Line, Cubic, Close };
  Op op = Op::Move;
  Point c1, c2;  // Cubic control points
  Point to;      // end point (unused for Close)
  bool operator==(const PathCommand&) const = default;
};

struct ShapeLayer {
  std::vector<PathCommand> path;
  Paint fill;
  Paint stroke;
  double stroke_width = 0;
  bool even_odd = false;
  bool operator==(const ShapeLayer&) const = default;
};

struct ShapeDef {
  std::vector<ShapeLayer> layers;  // painted first to last
  Rectangle bounds;                // of every layer's path, strokes included
};

struct GlowFilter {
  Color color;  // alpha is the filter's alpha
  double blur_x = 6, blur_y = 6;
  double strength = 2;
  int quality = 1;  // passes of the box blur
  bool inner = false;
  bool knockout = false;
  bool operator==(const GlowFilter&) const = default;
};

using Filter = GlowFilter;

enum class TextAlign { Left, Center, Right };

struct TextFormat {
  std::string font;  // family name
  double size = 12;  // pixels
  Color color;
  TextAlign align = TextAlign::Left;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextFormat&) const = default;
};

// A classic text field.
struct TextFieldDef {
  Rectangle bounds;  // the field's box in its own coordinates
  TextFormat format;
  std::string text;  // initial content, UTF-8
  bool multiline = false;
  bool word_wrap = false;
  bool selectable = false;
  bool editable = false;
  bool embed_fonts = false;  // false: a device font
};

// An embedded font: its family and the characters that it carries glyphs for.
struct FontDef {
  std::string name;
  std::u32string glyphs;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontDef&) const = default;
};

// One object that a timeline or a button state places at a depth.
struct Placement {
  CharacterId character = 0;
  int depth = 1;
  std::string name;  // instance name, empty when unnamed
  int first = 1;     // first and last frame number (from 1), both included
  int last = 1;
  // One matrix per frame from `first` to `last`, or one for all of them.
  std::vector<Matrix> matrices;
  std::vector<Filter> filters;

  const Matrix& matrix_at(int frame) const {
    std::size_t i = matrices.size() == 1 ? 0 : static_cast<std::size_t>(frame - first);
    return matrices[i];
  }
  bool stands_on(int frame) const { return frame >= first && frame <= last; }
};

struct FrameLabel {
  int frame = 1;
  std::string name;
};

struct Scene {
  std::string name;
  int first = 1;  // first frame number of the scene
};

struct TimelineDef {
  int frame_count = 1;
  std::vector<Placement> placements;  // ordered by first frame, then depth
  std::vector<FrameLabel> labels;     // ordered by frame
  // For each frame number f, at index f - 1: the indices into `placements` that stand on f,
  // ordered by depth.
  std::vector<std::vector<int>> frames;
};

struct SpriteDef {
  TimelineDef timeline;
};

struct ButtonDef {
  enum State { Up, Over, Down, Hit };
  // The placements of each state, by depth; `first` and `last` are 1 for every one.
  std::vector<Placement> states[4];
};

using Character = std::variant<ShapeDef, ButtonDef, SpriteDef, TextFieldDef, FontDef>;

struct SymbolClass {
  CharacterId character = 0;
  std::string class_name;  // qualified, "Package.Class"
  int frame = 1;           // the frame on which the binding is defined
};

struct Document {
  std::string path;  // where it was loaded from, for messages
  double width = 0, height = 0;
  double frame_rate = 0;
  Color background;
  std::vector<Scene> scenes;
  std::map<CharacterId, Character> characters;
  std::vector<SymbolClass> symbol_classes;
  TimelineDef root;  // character 0

  const Character* character(CharacterId id) const {
    auto it = characters.find(id);
    return it == characters.end() ? nullptr : &it->second;
  }
  const SymbolClass* symbol_class(CharacterId id) const {
    for (auto& s : symbol_classes)
      if (s.character == id) return &s;
    return nullptr;
  }
  const SymbolClass* symbol_class(std::string_view class_name) const {
    for (auto& s : symbol_classes)
      if (s.class_name == class_name) return &s;
    return nullptr;
  }
  int frame_count() const { return root.frame_count; }
};

}  // namespace runtime
