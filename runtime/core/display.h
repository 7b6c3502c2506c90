#pragma once

// The display list: objects that a timeline places or the game creates, owned by their parents.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/geometry.h"
#include "runtime/core/context.h"
#include "runtime/core/document.h"
#include "runtime/core/events.h"

namespace runtime {

class Player;
struct ClassInfo;
struct TextFlow;

class DisplayObject : public EventDispatcher {
 public:
  std::string name;

  const Matrix& transform() const { return transform_; }
  void set_transform(const Matrix& m);
  double x() const { return transform_.tx; }
  double y() const { return transform_.ty; }

  bool visible() const { return visible_; }
  void set_visible(bool v);

  const std::vector<Filter>& filters() const { return filters_; }
  void set_filters(std::vector<Filter> f);

  // Set by tweens; the picture is the same either way.
  bool cache_as_bitmap() const { return cache_as_bitmap_; }
  void set_cache_as_bitmap(bool on) { cache_as_bitmap_ = on; }
  const std::string& blend_mode() const { return blend_mode_; }
  void set_blend_mode(std::string mode);

  DisplayObject* parent() const { return parent_; }
  int depth() const { return depth_; }
  CharacterId character() const { return character_; }

  // The transform from this object's coordinates to the stage's.
  Matrix concatenated_transform() const;
  // True when the object and all its ancestors stand on the stage's display list.
  bool on_display_list() const;
  // True when it and every ancestor are visible.
  bool visible_on_stage() const;

  // Bounds in the object's own coordinates.
  virtual Rectangle local_bounds() const { return {}; }
  // Whether a point in the object's own coordinates hits what it draws (visible children only).
  virtual bool hit_test_local(Point) const { return false; }

  // Runtime side.
  Player* player() const { return player_; }
  void attach(Player* player, CharacterId character, int depth);
  void set_parent(DisplayObject* p) { parent_ = p; }
  void set_depth(int d) { depth_ = d; }
  bool is_root() const { return is_root_; }
  void mark_root() { is_root_ = true; }

 protected:
  void invalidate() const;

 private:
  Matrix transform_;
  bool visible_ = true;
  std::vector<Filter> filters_;
  bool cache_as_bitmap_ = false;
  std::string blend_mode_ = "normal";
  DisplayObject* parent_ = nullptr;
  Player* player_ = nullptr;
  CharacterId character_ = -1;
  int depth_ = 0;
  bool is_root_ = false;
};

class InteractiveObject : public DisplayObject {};

class DisplayObjectContainer : public InteractiveObject {
 public:
  ~DisplayObjectContainer() override;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  // Adds at a depth, above any child already there.
  void add_child_at_depth(std::shared_ptr<DisplayObject> child, int depth);
  void remove_child(const DisplayObject* child);
  std::shared_ptr<DisplayObject> child_by_name(const std::string& name) const;

  Rectangle local_bounds() const override;
  bool hit_test_local(Point p) const override;

 private:
  std::vector<std::shared_ptr<DisplayObject>> children_;  // by depth, lowest first
};

class Sprite : public DisplayObjectContainer {};

class Shape : public DisplayObject {
 public:
  explicit Shape(const ShapeDef* def) : def_(def) {}
  const ShapeDef& def() const { return *def_; }
  Rectangle local_bounds() const override { return def_->bounds; }
  bool hit_test_local(Point p) const override;

 private:
  const ShapeDef* def_;
};

class TextField : public InteractiveObject {
 public:
  explicit TextField(const TextFieldDef* def);
  const std::string& text() const { return text_; }
  void set_text(std::string text);
  const TextFieldDef& def() const { return *def_; }
  const TextFormat& format() const { return def_->format; }
  Rectangle local_bounds() const override { return def_->bounds; }
  bool hit_test_local(Point p) const override { return def_->bounds.contains(p); }

 private:
  const TextFieldDef* def_;
  std::string text_;
};

class SimpleButton : public InteractiveObject {
 public:
  // Builds its states from the symbol that the runtime is placing; empty otherwise.
  SimpleButton();
  ~SimpleButton() override;

  ButtonDef::State state() const { return state_; }
  void set_state(ButtonDef::State s);
  // The object shown in a state (Hit: the area that takes the pointer); never null.
  const std::shared_ptr<Sprite>& state_object(ButtonDef::State s) const {
    return states_[static_cast<int>(s)];
  }
  Rectangle local_bounds() const override;
  bool hit_test_local(Point p) const override;

 private:
  std::array<std::shared_ptr<Sprite>, 4> states_;
  ButtonDef::State state_ = ButtonDef::Up;
};

// A styled text field made by the styled-text manager: its flow laid out in a box of its own
// coordinates.
class TLFTextField : public InteractiveObject {
 public:
  TLFTextField() = default;
  TLFTextField(const Rectangle& bounds, std::shared_ptr<const TextFlow> flow)
      : bounds_(bounds), flow_(std::move(flow)) {}
  const Rectangle& bounds() const { return bounds_; }
  // Null for a field that holds no text.
  const TextFlow* flow() const { return flow_.get(); }
  Rectangle local_bounds() const override { return bounds_; }
  bool hit_test_local(Point p) const override { return bounds_.contains(p); }

 private:
  Rectangle bounds_;
  std::shared_ptr<const TextFlow> flow_;
};

// Makes a symbol the pending one while its class is constructed, and brings back the one before.
class SymbolScope {
 public:
  explicit SymbolScope(SymbolContext ctx);
  ~SymbolScope();
  SymbolScope(const SymbolScope&) = delete;
  SymbolScope& operator=(const SymbolScope&) = delete;

 private:
  SymbolContext previous_;
};

// Takes the symbol being placed, if any, leaving none pending.
SymbolContext take_pending_symbol();

}  // namespace runtime
