#pragma once

// Classic text fields' text laid out with Pango: one family by name, an absolute size in
// pixels, one colour, aligned within the field's box less a 2 px gutter.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/document.h"
#include "runtime/render/canvas.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;
typedef struct _cairo cairo_t;

namespace runtime {

class Fonts;

// One laid-out text; coordinates are relative to the box's top-left corner.
class TextLayout {
 public:
  TextLayout(PangoLayout* layout, const TextFormat& format, const TextBox& box);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Where the layout's top-left corner stands, the gutter and the alignment included.
  Point origin() const { return origin_; }
  // The text's logical extent (every line's advance and height) and its inked extent.
  Rectangle logical() const { return logical_; }
  Rectangle ink() const { return ink_; }
  // The font files that the text's runs are drawn from, in order of first use.
  std::vector<std::string> font_files() const;

  // Draws in the colour of the format, the layout's origin at `box_origin` of the current
  // user space.
  void draw(cairo_t* cr, Point box_origin) const;

 private:
  PangoLayout* layout_;
  Color color_;
  Point origin_;
  Rectangle logical_, ink_;
};

// Lays out texts, keeping the layouts of recent ones. A layout is made for an output scale
// (output pixels per user unit), so its glyphs are picked for that size.
class TextLayouts {
 public:
  explicit TextLayouts(const Fonts& fonts);
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;

  std::shared_ptr<const TextLayout> layout(std::string_view text, const TextFormat& format,
                                           const TextBox& box, double scale);

 private:
  struct Key {
    std::string text;
    TextFormat format;
    double width = 0;
    bool wrap = false;
    double scale = 1;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  PangoContext* context_for(double scale);

  const Fonts& fonts_;
  std::unordered_map<double, PangoContext*> contexts_;
  std::unordered_map<Key, std::shared_ptr<const TextLayout>, KeyHash> layouts_;
};

}  // namespace runtime
