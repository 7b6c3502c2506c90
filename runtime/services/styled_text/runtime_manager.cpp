/*
 * Registers the styled texts of movie clips and buttons and puts their fields on the display list.
 * Every addInstance form ends in add, which checks the arguments and parses the markup before it
 * changes anything. For a clip, the parsed text goes to a StyledTexts frame hook kept on that
 * clip, whose place makes and removes fields for the frame it is given. For a button, the field is
 * made at once in the chosen state, and no record of it is kept here. A pin finds its text by
 * name, so it has to come after the addInstance of that text.
 */
#include "runtime/services/styled_text/runtime_manager.h"

#include "runtime/base/number_text.h"
#include "runtime/core/class_registry.h"
#include "runtime/core/context.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_frames.h"
#include "runtime/services/call_log.h"
#include "runtime/services/styled_text/text_flow.h"
#include "runtime/services/xml.h"

namespace runtime {
namespace {

// Puts the name of the text in the message. Since it never returns, the code after a check can
// rely on what was checked, such as a markup that is not null.
[[noreturn]] void fail(const std::string& name, const std::string& what) {
  throw Error("RuntimeManager.addInstance of \"" + name + "\": " + what);
}

// The depth just above every child.
int top_depth(const DisplayObjectContainer& c) {
  // Reads only the last child, so it relies on children() being in ascending depth order: a last
  // child at depth 7 gives 8.
  return c.children().empty() ? 1 : c.children().back()->depth() + 1;
}

// The field comes back named and attached but in no container; the caller picks the depth and adds
// it.
std::shared_ptr<TLFTextField> make_field(Player* player, const std::string& name,
                                         const Rectangle& bounds,
                                         std::shared_ptr<const TextFlow> flow) {
  auto field = std::make_shared<TLFTextField>(bounds, std::move(flow));
  field->name = name;
  field->attach(player, -1, 0);
  return field;
}

// Moves `child` of `container` to the depth of its sibling `placeholder`, if it stands there.
void move_to_placeholder(DisplayObjectContainer& container,
                         const std::shared_ptr<DisplayObject>& child,
                         const std::string& placeholder) {
  auto place = container.child_by_name(placeholder);
  // Either lookup may come up empty, when the placeholder is not on this frame or the text does
  // not stand; the child then keeps its depth.
  if (place && child) container.add_child_at_depth(child, place->depth());
}

// The texts of one movie clip, made and removed as its playhead moves.
class StyledTexts : public FrameHook {
 public:
  // One registration. It outlives its field: the flow and bounds stay here so that each entry into
  // the span can build a new one.
  struct Text {
    std::string name;
    Rectangle bounds;
    std::shared_ptr<const TextFlow> flow;
    int first = 1, last = 1;  // frame numbers, both included
    std::string placeholder;
    std::shared_ptr<TLFTextField> field;  // while it stands
  };

  void add(Text text) { texts_.push_back(std::move(text)); }

  // Stores the placeholder for fields made later and also moves a field that already stands. The
  // loop does not stop at the first match, because the same name may be registered for several
  // spans.
  void pin(MovieClip& clip, const std::string& target, const std::string& placeholder) {
    for (auto& t : texts_) {
      if (t.name != target) continue;
      t.placeholder = placeholder;
      move_to_placeholder(clip, t.field, placeholder);
    }
  }

  // Brings the fields in line with `frame`. A field whose span still holds the frame is left
  // alone, so repeating the call for the same frame changes nothing.
  void place(MovieClip& clip, int frame) override {
    // Fields that leave go first, so that top_depth below does not count them when it picks a
    // depth for those that enter.
    for (auto& t : texts_) {
      if (!t.field || (frame >= t.first && frame <= t.last)) continue;
      clip.remove_child(t.field.get());
      t.field.reset();
    }
    // Texts without a placeholder that enter on the same frame stack in registration order, each
    // one above the last.
    for (auto& t : texts_) {
      if (t.field || frame < t.first || frame > t.last) continue;
      t.field = make_field(clip.player(), t.name, t.bounds, t.flow);
      // Looked up at each entry, since the clip's children can differ from frame to frame. Without
      // a placeholder on this frame the text goes on top.
      auto place = t.placeholder.empty() ? nullptr : clip.child_by_name(t.placeholder);
      clip.add_child_at_depth(t.field, place ? place->depth() : top_depth(clip));
      // Comes after the add, so the field is already a child of the clip when it is bound; a clip
      // without a player skips this.
      if (Player* p = clip.player()) p->bind(clip.class_info(), clip, t.field);
    }
  }

 private:
  std::vector<Text> texts_;
};

// Finds the clip's hook or installs one on first use. The cast is unchecked, so this hook slot
// must hold nothing but a StyledTexts.
StyledTexts& texts_of(MovieClip& clip) {
  if (auto* hook = clip.frame_hook(FrameHookOrder::StyledTexts))
    return static_cast<StyledTexts&>(*hook);
  auto made = std::make_shared<StyledTexts>();
  clip.set_frame_hook(FrameHookOrder::StyledTexts, made);
  return *made;
}

}  // namespace

RuntimeManager& RuntimeManager::getSingleton() {
  log_call("RuntimeManager.getSingleton");
  // A reference to the context's own slot, so the reset below fills it and later calls in the same
  // context get the same manager.
  std::shared_ptr<RuntimeManager>& manager = context().styled_text_manager;
  if (!manager) manager.reset(new RuntimeManager);  // the constructor is private
  return *manager;
}

// The shorter forms fill in first and last as 0 and pass the count of arguments the caller really
// gave, which only the log uses.
void RuntimeManager::addInstance(DisplayObject& container, const std::string& name,
                                 const Rectangle& bounds, const std::shared_ptr<XML>& markup,
                                 const std::shared_ptr<Array>& array) {
  add(container, name, bounds, markup, array, undefined, 0, 0, null, 5);
}
void RuntimeManager::addInstance(DisplayObject& container, const std::string& name,
                                 const Rectangle& bounds, const std::shared_ptr<XML>& markup,
                                 const std::shared_ptr<Array>& array, const Value& value) {
  add(container, name, bounds, markup, array, value, 0, 0, null, 6);
}
void RuntimeManager::addInstance(DisplayObject& container, const std::string& name,
                                 const Rectangle& bounds, const std::shared_ptr<XML>& markup,
                                 const std::shared_ptr<Array>& array, const Value& value,
                                 int first) {
  add(container, name, bounds, markup, array, value, first, 0, null, 7);
}
void RuntimeManager::addInstance(DisplayObject& container, const std::string& name,
                                 const Rectangle& bounds, const std::shared_ptr<XML>& markup,
                                 const std::shared_ptr<Array>& array, const Value& value, int first,
                                 int last) {
  add(container, name, bounds, markup, array, value, first, last, null, 8);
}
void RuntimeManager::addInstance(DisplayObject& container, const std::string& name,
                                 const Rectangle& bounds, const std::shared_ptr<XML>& markup,
                                 const std::shared_ptr<Array>& array, const Value& value, int first,
                                 int last, const Value& scene) {
  add(container, name, bounds, markup, array, value, first, last, scene, 9);
}

void RuntimeManager::add(DisplayObject& container, const std::string& name, const Rectangle& bounds,
                         const std::shared_ptr<XML>& markup, const std::shared_ptr<Array>& array,
                         const Value& value, int first, int last, const Value& scene,
                         int arguments) {
  // Logged before the checks, so a rejected call shows up too, with just the arguments that were
  // passed.
  log_call("RuntimeManager.addInstance", [&] {
    std::string args = log_text(&container) + ", " + log_text(Value(name)) + ", " +
                       log_text(bounds) + ", " + log_text(markup.get()) + ", " +
                       log_text(array.get());
    if (arguments > 5) args += ", " + log_text(value);
    if (arguments > 6) args += ", " + std::to_string(first);
    if (arguments > 7) args += ", " + std::to_string(last);
    if (arguments > 8) args += ", " + log_text(scene);
    return "(" + args + ")";
  });
  if (!markup) fail(name, "the markup is null");
  if (!scene.is_null() && !scene.is_undefined() && !scene.is_string())
    fail(name, "the scene name is not a string");
  // Parsed ahead of any change to the container, so an error in the markup leaves it as it was.
  auto flow = parse_text_flow(*markup);

  if (auto* clip = dynamic_cast<MovieClip*>(&container)) {
    // Stays 0 without a scene name, and the indices then count from the clip's first frame.
    int offset = 0;
    if (scene.is_string()) {
      try {
        offset = scene_offset(clip, scene.as_string());
      } catch (const Error& e) {
        // Raised again through fail so that the message also names the text.
        fail(name, e.what());
      }
    }
    // The end of the span is checked against the whole clip, not the end of the scene. With 20
    // frames and an offset of 10, last may be at most 9.
    if (first < 0 || last < first || offset + last >= clip->totalFrames())
      fail(name, "expected frame indices 0 <= first <= last < " +
                     std::to_string(clip->totalFrames() - offset) + ", found " +
                     std::to_string(first) + " to " + std::to_string(last));
    // Turns indices from 0 into frame numbers from 1: offset 10 with first 2 and last 4 gives
    // frames 13 to 15. The field stays null until place runs.
    texts_of(*clip).add(
        {name, bounds, std::move(flow), offset + first + 1, offset + last + 1, {}, nullptr});
    return;
  }
  if (auto* button = dynamic_cast<SimpleButton*>(&container)) {
    if (scene.is_string()) fail(name, "a button has no scenes");
    // The state is chosen by `first` alone; `last` may be -1 or repeat it, which lets the shorter
    // forms through with 0 and 0.
    if (first < ButtonDef::Up || first > ButtonDef::Hit || (last != -1 && last != first))
      fail(name, "expected a button frame from 0 to 3 and the last frame -1, found " +
                     std::to_string(first) + " and " + std::to_string(last));
    auto& state = *button->state_object(static_cast<ButtonDef::State>(first));
    state.add_child_at_depth(make_field(state.player(), name, bounds, std::move(flow)),
                             top_depth(state));
    return;
  }
  fail(name, "the container is neither a movie clip nor a button");
}

// Does nothing for a button, whose fields already stand, or for a clip on frame 0, which has no
// frame to show yet. It asks for the hook directly, so a clip without texts does not gain one.
void RuntimeManager::addInstanceComplete(DisplayObject& container) {
  log_call("RuntimeManager.addInstanceComplete", [&] { return "(" + log_text(&container) + ")"; });
  auto* clip = dynamic_cast<MovieClip*>(&container);
  if (!clip || clip->currentFrame() == 0) return;
  if (auto* hook = clip->frame_hook(FrameHookOrder::StyledTexts))
    hook->place(*clip, clip->currentFrame());
}

// An owner of another kind, a clip without texts or a button frame out of range is passed over
// without an error.
void RuntimeManager::pin(DisplayObject& owner, int button_frame, const std::string& target,
                         const std::string& placeholder) {
  if (auto* clip = dynamic_cast<MovieClip*>(&owner)) {
    if (auto* hook = clip->frame_hook(FrameHookOrder::StyledTexts))
      static_cast<StyledTexts*>(hook)->pin(*clip, target, placeholder);
    return;
  }
  auto* button = dynamic_cast<SimpleButton*>(&owner);
  if (!button || button_frame < ButtonDef::Up || button_frame > ButtonDef::Hit) return;
  auto& state = *button->state_object(static_cast<ButtonDef::State>(button_frame));
  // Unlike on a clip, nothing is stored for later: the text and the placeholder must both be in
  // the state by now.
  move_to_placeholder(state, state.child_by_name(target), placeholder);
}

}  // namespace runtime
