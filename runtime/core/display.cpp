/*
 * Keeps the parent-linked tree of display objects, where transforms, bounds and hit tests recurse
 * with each level working in its own coordinates. Containers own children through shared pointers
 * while children point back with raw ones, so removal and destruction clear the back link. Setters
 * that change the picture end in invalidate(), which reaches the player only from under a marked
 * root. A symbol's definition reaches a constructor through a pending slot in the shared context,
 * filled by SymbolScope and emptied by take_pending_symbol().
 */
#include "runtime/core/display.h"

#include <algorithm>

#include "runtime/core/movie_clip.h"
#include "runtime/core/path_hit.h"
#include "runtime/core/player.h"

namespace runtime {

void DisplayObject::set_transform(const Matrix& m) {
  if (m == transform_) return;
  transform_ = m;
  invalidate();
}

void DisplayObject::set_visible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  invalidate();
}

void DisplayObject::set_filters(std::vector<Filter> f) {
  filters_ = std::move(f);
  invalidate();
}

void DisplayObject::set_blend_mode(std::string mode) {
  if (mode == blend_mode_) return;
  blend_mode_ = std::move(mode);
  invalidate();
}

Matrix DisplayObject::concatenated_transform() const {
  Matrix m = transform_;
  // Each parent's matrix goes on the left, so the object's own transform applies first: shifted by
  // 5 inside a parent scaled by 2, x = 0 lands at 10.
  for (auto* p = parent_; p; p = p->parent_) m = p->transform_ * m;
  return m;
}

bool DisplayObject::on_display_list() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->is_root_;
}

bool DisplayObject::visible_on_stage() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible_) return false;
  return true;
}

void DisplayObject::attach(Player* player, CharacterId character, int depth) {
  player_ = player;
  character_ = character;
  depth_ = depth;
}

void DisplayObject::invalidate() const {
  if (player_ && on_display_list()) player_->invalidate();
}

DisplayObjectContainer::~DisplayObjectContainer() {
  // A child held elsewhere outlives its container, and its raw parent pointer would then dangle.
  for (auto& c : children_) c->set_parent(nullptr);
}

void DisplayObjectContainer::add_child_at_depth(std::shared_ptr<DisplayObject> child, int depth) {
  // Leaving the old parent comes first: remove_child() clears the parent link that is set below,
  // and it shifts children_ when the child is already in this container.
  if (auto* old = child->parent())
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(old)) c->remove_child(child.get());
  child->set_depth(depth);
  child->set_parent(this);
  // The first greater depth is the insertion point, so a new depth 3 among 1, 3, 5 goes just
  // before the 5.
  auto at = std::upper_bound(children_.begin(), children_.end(), depth,
                             [](int d, const auto& c) { return d < c->depth(); });
  children_.insert(at, std::move(child));
  invalidate();
}

void DisplayObjectContainer::remove_child(const DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  invalidate();
  (*it)->set_parent(nullptr);
  children_.erase(it);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::child_by_name(const std::string& n) const {
  for (auto& c : children_)
    if (c->name == n) return c;
  return nullptr;
}

Rectangle DisplayObjectContainer::local_bounds() const {
  Rectangle r;
  for (auto& c : children_) r = r.united(c->transform().apply(c->local_bounds()));
  return r;
}

bool DisplayObjectContainer::hit_test_local(Point p) const {
  for (auto& c : children_) {
    // A matrix without an inverse, such as a scale of 0, cannot map the point back. Otherwise a
    // child shifted by 100 tests x = 130 as its own 30.
    if (!c->visible() || !c->transform().invertible()) continue;
    if (c->hit_test_local(c->transform().inverted().apply(p))) return true;
  }
  return false;
}

bool Shape::hit_test_local(Point p) const {
  if (!def_->bounds.contains(p)) return false;
  // What is filled takes the pointer; a bare outline does not.
  for (auto& layer : def_->layers)
    if (layer.fill.kind != Paint::Kind::None && path_contains(layer.path, layer.even_odd, p))
      return true;
  return false;
}

TextField::TextField(const TextFieldDef* def) : def_(def), text_(def->text) {}

void TextField::set_text(std::string text) {
  // Traced before the equality check, so setting the same text again still shows in the trace.
  if (auto* p = player(); p && p->tracing()) p->trace("text " + name + " \"" + text + "\"");
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
}

SimpleButton::SimpleButton() {
  // The states exist before the early return below, so state_object() has a sprite to give even
  // without a button definition.
  for (auto& s : states_) {
    s = std::make_shared<Sprite>();
    s->set_parent(this);
  }
  SymbolContext ctx = take_pending_symbol();
  auto* def = ctx.def ? std::get_if<ButtonDef>(ctx.def) : nullptr;
  if (!def) return;
  for (int i = 0; i < 4; ++i) {
    states_[i]->attach(ctx.player, -1, 0);
    for (auto& placement : def->states[i])
      if (auto child = ctx.player->instantiate(placement, 1)) {  // null: failed and reported
        states_[i]->add_child_at_depth(child, placement.depth);
        if (auto* clip = dynamic_cast<MovieClip*>(child.get())) clip->enter_first_frame();
      }
  }
}

SimpleButton::~SimpleButton() {
  for (auto& s : states_) s->set_parent(nullptr);
}

void SimpleButton::set_state(ButtonDef::State s) {
  if (s == state_) return;
  state_ = s;
  invalidate();
}

Rectangle SimpleButton::local_bounds() const {
  return states_[ButtonDef::Up]->local_bounds().united(states_[ButtonDef::Hit]->local_bounds());
}

bool SimpleButton::hit_test_local(Point p) const {
  // The Hit state decides, whichever state is being shown.
  return states_[ButtonDef::Hit]->hit_test_local(p);
}

SymbolScope::SymbolScope(SymbolContext ctx)
    : previous_(std::exchange(context().pending_symbol, ctx)) {}
SymbolScope::~SymbolScope() {
  // Runs on an exception too, so a constructor that throws cannot leave its symbol pending.
  context().pending_symbol = previous_;
}

SymbolContext take_pending_symbol() {
  return std::exchange(context().pending_symbol, SymbolContext{});
}

}  // namespace runtime
