/*
 * Plays tweens: arrays with one value per frame, set on display objects as frames are shown. A
 * motion is filled first, and its setters check lengths and types so that apply can index and
 * convert without checks. The duration must be set before property arrays are added, and a filter
 * group set up before its values. An AnimatorFactory then ties a list of motions to a named child:
 * a movie clip gets a hook that applies them on each frame it enters, while a button's state gets
 * them once. The setters log before they check or change anything.
 */
#include "runtime/services/motion.h"

#include "runtime/base/number_text.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/scene_frames.h"
#include "runtime/services/call_log.h"
#include "runtime/services/geometry_objects.h"
#include "runtime/services/styled_text/runtime_manager.h"
#include "runtime/services/value_ops.h"

namespace runtime {
namespace {

constexpr const char* kGlowFilter = "flash.filters.GlowFilter";

[[noreturn]] void fail(const std::string& call, const std::string& what) {
  throw Error(call + ": " + what);
}

// Joins the parts as "(a, b)"; with no parts the result is "()".
std::string args(std::initializer_list<std::string> parts) {
  std::string out = "(";
  for (auto& p : parts) out += (out.size() > 1 ? ", " : "") + p;
  return out + ")";
}

// The kind to test for is passed as a member of Value, such as &Value::is_bool. An empty array
// passes.
bool all_of_kind(const Array& values, bool (Value::*is)() const, bool null_allowed = false) {
  for (auto& v : values.items())
    if (!(v.*is)() && !(null_allowed && v.is_null())) return false;
  return true;
}

// Null entries are accepted for "matrix" alone, because apply can fall back to an earlier matrix,
// while it converts the entries of the other two directly.
void check_property(const std::string& name, const Array& values) {
  const char* call = "Motion.addPropertyArray";
  if (name == "matrix") {
    for (auto& v : values.items())
      if (!v.is_null() && !v.as<MatrixObject>())
        fail(call, "\"matrix\" takes Matrix objects or null, found " + log_text(v));
  } else if (name == "cacheAsBitmap") {
    if (!all_of_kind(values, &Value::is_bool)) fail(call, "\"cacheAsBitmap\" takes Booleans");
  } else if (name == "blendMode") {
    if (!all_of_kind(values, &Value::is_string)) fail(call, "\"blendMode\" takes Strings");
  } else {
    fail(call, "no motion property \"" + name + "\"");
  }
}

void check_glow_property(const std::string& name, const Array& values) {
  // The names here and the ones that glow_at reads must agree: a name added only here would be
  // accepted and then have no effect.
  static const std::map<std::string, bool (Value::*)() const> kinds = {
      {"alpha", &Value::is_number}, {"knockout", &Value::is_bool},  {"strength", &Value::is_number},
      {"blurX", &Value::is_number}, {"blurY", &Value::is_number},   {"inner", &Value::is_bool},
      {"color", &Value::is_number}, {"quality", &Value::is_number},
  };
  auto it = kinds.find(name);
  if (it == kinds.end())
    fail("Motion.addFilterPropertyArray", "a glow has no property \"" + name + "\"");
  if (!all_of_kind(values, it->second))
    fail("Motion.addFilterPropertyArray",
         "\"" + name + "\" of a glow takes " +
             (it->second == &Value::is_bool ? "Booleans" : "numbers"));
}

// j counts from the start of the filter group, not of the span. Properties without an array keep
// the GlowFilter's own defaults, apart from the colour.
GlowFilter glow_at(const std::map<std::string, std::shared_ptr<Array>>& props, std::size_t j) {
  GlowFilter g;
  g.color = {1, 0, 0, 1};  // a glow that is given no colour is red
  for (auto& [name, values] : props) {
    const Value& v = (*values)[j];
    if (name == "alpha") g.color.alpha = v.as_number();
    if (name == "knockout") g.knockout = v.as_bool();
    if (name == "strength") g.strength = v.as_number();
    if (name == "blurX") g.blur_x = v.as_number();
    if (name == "blurY") g.blur_y = v.as_number();
    if (name == "inner") g.inner = v.as_bool();
    if (name == "quality") g.quality = to_int32(v.as_number());
    if (name == "color") {
      // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.5, and b = 0. Alpha is left alone, so
      // a value from the "alpha" array is kept.
      std::uint32_t rgb = to_uint32(v.as_number());
      g.color.r = ((rgb >> 16) & 255) / 255.0;
      g.color.g = ((rgb >> 8) & 255) / 255.0;
      g.color.b = (rgb & 255) / 255.0;
    }
  }
  return g;
}

// The motions of one clip's tweens, applied on every frame that the clip enters.
class Tweens : public FrameHook {
 public:
  struct Target {
    std::string name;
    // Shared with the factory that made the target, not copied.
    std::shared_ptr<Array> motions;
    int offset = 0;  // frames before the scene that the spans count from
  };

  void add(Target t) { targets_.push_back(std::move(t)); }

  void place(MovieClip& clip, int frame) override {
    for (auto& t : targets_) apply(clip, t, frame);
  }

  // The child is looked up by name each time, and a frame on which it is absent is skipped. When
  // several motions cover a frame they are applied in list order, so a later one overrides what an
  // earlier one set.
  static void apply(MovieClip& clip, const Target& t, int frame) {
    auto child = clip.child_by_name(t.name);
    if (!child) return;
    // Frames count from 1 and spans from 0. With an offset of 10 and a span starting at 5, frame
    // 18 gives index 7 and so entry 2 of the motion.
    int index = frame - 1 - t.offset;
    for (auto& m : t.motions->items()) {
      // Not null, since AnimatorFactory's constructor refuses entries that are not motions.
      auto motion = m.as<MotionBase>();
      int i = index - motion->spanStart();
      if (motion->covers(i)) motion->apply(*child, i);
    }
  }

 private:
  std::vector<Target> targets_;
};

// The cast relies on this slot holding nothing but the Tweens set here. The returned reference
// relies on the clip keeping the hook once `made` is gone.
Tweens& tweens_of(MovieClip& clip) {
  if (auto* hook = clip.frame_hook(FrameHookOrder::Tweens)) return static_cast<Tweens&>(*hook);
  auto made = std::make_shared<Tweens>();
  clip.set_frame_hook(FrameHookOrder::Tweens, made);
  return *made;
}

}  // namespace

// An injected failure or a negative number leaves the old duration in place.
void MotionBase::set_duration(int frames) {
  log_call("Motion.duration", [&] { return " = " + std::to_string(frames); });
  if (frames < 0)
    fail("Motion.duration", "expected a number of frames, found " + std::to_string(frames));
  duration_ = frames;
}

// Until this is called, apply ignores the "matrix" array and leaves the target's transform alone.
void MotionBase::overrideTargetTransform() {
  log_call("Motion.overrideTargetTransform");
  override_transform_ = true;
}

// Keeps the caller's array itself, not a copy. Adding the same name again replaces the earlier
// array.
void MotionBase::addPropertyArray(const std::string& name, const std::shared_ptr<Array>& values) {
  log_call("Motion.addPropertyArray", [&] {
    return args({log_text(Value(name)), log_text(values.get())});
  });
  // Comes after the log call, which writes a null array as "null", and before the first use of
  // values.
  if (!values) fail("Motion.addPropertyArray", "the values of \"" + name + "\" are null");
  if (values->length() != static_cast<std::size_t>(duration_))
    fail("Motion.addPropertyArray", "\"" + name + "\" has " + std::to_string(values->length()) +
                                        " values for a duration of " + std::to_string(duration_) +
                                        " frames");
  check_property(name, *values);
  properties_[name] = values;
}

// Opens a group of filters for the frames from start up to but not including end, counted from the
// start of the span. Each filter begins with no properties, and addFilterPropertyArray fills them
// in. Of the second array only the length is checked.
void MotionBase::initFilters(const std::shared_ptr<Array>& filter_classes,
                             const std::shared_ptr<Array>& second, int start, int end) {
  log_call("Motion.initFilters", [&] {
    return args({log_text(filter_classes.get()), log_text(second.get()), std::to_string(start),
                 std::to_string(end)});
  });
  const char* call = "Motion.initFilters";
  if (!filter_classes || !second) fail(call, "the arrays are null");
  if (second->length() != filter_classes->length())
    fail(call, "expected one entry of the second array per filter");
  for (auto& c : filter_classes->items())
    if (!c.is_string() || c.as_string() != kGlowFilter)
      fail(call, std::string("only \"") + kGlowFilter + "\" is supported, found " + log_text(c));
  // An empty range is refused, so a group has at least one frame.
  if (start < 0 || end <= start)
    fail(call, "expected frames 0 <= start < end, found " + std::to_string(start) + " to " +
                   std::to_string(end));
  groups_.push_back(
      {start, end,
       std::vector<std::map<std::string, std::shared_ptr<Array>>>(filter_classes->length())});
}

// The group is found by its exact start and end. If two groups have the same frames, the search
// from the back picks the one set up last.
void MotionBase::addFilterPropertyArray(int index, const std::string& name,
                                        const std::shared_ptr<Array>& values, int start, int end) {
  log_call("Motion.addFilterPropertyArray", [&] {
    return args({std::to_string(index), log_text(Value(name)), log_text(values.get()),
                 std::to_string(start), std::to_string(end)});
  });
  const char* call = "Motion.addFilterPropertyArray";
  FilterGroup* group = nullptr;
  for (auto it = groups_.rbegin(); it != groups_.rend() && !group; ++it)
    if (it->start == start && it->end == end) group = &*it;
  if (!group)
    fail(call, "no filters were set up for frames " + std::to_string(start) + " to " +
                   std::to_string(end));
  // The test for a negative index must come first, because the cast would turn it into a huge
  // number.
  if (index < 0 || static_cast<std::size_t>(index) >= group->filters.size())
    fail(call, "no filter " + std::to_string(index) + " in the group");
  // A group from 5 to 12 needs 7 values, as its end is not included.
  if (!values || values->length() != static_cast<std::size_t>(end - start))
    fail(call, "expected " + std::to_string(end - start) + " values of \"" + name + "\"");
  check_glow_property(name, *values);
  group->filters[static_cast<std::size_t>(index)][name] = values;
}

// Zero-based: a span that begins on a scene's first frame starts at 0. For a button it is compared
// with the number of the state.
void MotionBase::set_spanStart(int frame) {
  log_call("Motion.spanStart", [&] { return " = " + std::to_string(frame); });
  if (frame < 0) fail("Motion.spanStart", "expected a frame index, found " + std::to_string(frame));
  span_start_ = frame;
}

// Sets the target to entry i of the span. The index is not checked here, so callers ask covers(i)
// first.
void MotionBase::apply(DisplayObject& target, int i) const {
  auto k = static_cast<std::size_t>(i);
  if (auto it = properties_.find("matrix"); it != properties_.end() && override_transform_) {
    // A null entry keeps the matrix of the last entry before it that has one.
    for (std::size_t j = k + 1; j-- > 0;) {
      // j runs from k down to 0. For the entries A, null, B, null and k = 3 it passes entry 3 and
      // sets B, so jumping straight to a frame gives the same matrix as playing up to it. If no
      // entry has a matrix, the transform is left as it was.
      if (auto m = (*it->second)[j].as<MatrixObject>()) {
        target.set_transform(m->value);
        break;
      }
    }
  }
  if (auto it = properties_.find("cacheAsBitmap"); it != properties_.end())
    target.set_cache_as_bitmap((*it->second)[k].as_bool());
  if (auto it = properties_.find("blendMode"); it != properties_.end())
    target.set_blend_mode((*it->second)[k].as_string());
  // A motion without filter groups leaves the target's filters alone. One that has groups, none of
  // them covering frame i, goes on with an empty list and so clears them.
  if (groups_.empty()) return;
  std::vector<Filter> filters;
  for (auto& g : groups_) {
    // Groups may overlap; their filters are then added in the order the groups were set up.
    if (i < g.start || i >= g.end) continue;
    for (auto& f : g.filters) filters.push_back(glow_at(f, static_cast<std::size_t>(i - g.start)));
  }
  // The filters are set only when they differ, so frames with the same glow cause no change to the
  // target.
  if (filters != target.filters()) target.set_filters(std::move(filters));
}

Motion::Motion() {
  log_call("new Motion");
}

// The source is only logged. The array of motions is kept as it is, after a check that each entry
// is a motion.
AnimatorFactory::AnimatorFactory(const Value& source, const std::shared_ptr<Array>& motions)
    : motions_(motions) {
  log_call("new AnimatorFactory", [&] {
    return args({log_text(source), log_text(motions.get())});
  });
  if (!motions) fail("new AnimatorFactory", "the motions are null");
  for (auto& m : motions->items())
    if (!m.as<MotionBase>()) fail("new AnimatorFactory", "expected motions, found " + log_text(m));
}

// Must be set before addTargetInfo, which turns the name into a frame offset at once. Without a
// name the offset is 0 and spans count from the clip's first frame.
void AnimatorFactory::set_sceneName(const std::string& scene) {
  log_call("AnimatorFactory.sceneName", [&] { return " = " + log_text(Value(scene)); });
  scene_name_ = scene;
}

// Ties the motions to the child named `target` of a movie clip or a button. For a clip, `frame` is
// used for pinning only, and the timing comes from the motions' spans and the scene. The depth,
// the two flags, init and layer are just logged.
void AnimatorFactory::addTargetInfo(DisplayObject& owner, const std::string& target, int depth,
                                    bool add_to_frame, int frame, bool on_timeline,
                                    const Value& init, int layer, const std::string& placeholder,
                                    std::type_index text_manager) {
  log_call("AnimatorFactory.addTargetInfo", [&] {
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return args({log_text(&owner), log_text(Value(target)), std::to_string(depth),
                 flag(add_to_frame), std::to_string(frame), flag(on_timeline), log_text(init),
                 std::to_string(layer), log_text(Value(placeholder)),
                 text_manager == typeid(RuntimeManager) ? "RuntimeManager" : "an unknown class"});
  });
  const char* call = "AnimatorFactory.addTargetInfo";
  if (text_manager != typeid(RuntimeManager)) fail(call, "unknown text manager class");
  if (auto* clip = dynamic_cast<MovieClip*>(&owner)) {
    int offset = 0;
    if (!scene_name_.empty()) offset = scene_offset(clip, scene_name_);
    RuntimeManager::pin(owner, frame, target, placeholder);
    Tweens::Target t{target, motions_, offset};
    // The hook acts on frames entered later, so the frame already on show is handled here. This
    // has to come before t is moved into the hook.
    if (clip->currentFrame() > 0) Tweens::apply(*clip, t, clip->currentFrame());
    tweens_of(*clip).add(std::move(t));
    return;
  }
  auto* button = dynamic_cast<SimpleButton*>(&owner);
  if (!button) fail(call, "the owner is neither a movie clip nor a button");
  // Checked before the number is pinned and cast to a state.
  if (frame < ButtonDef::Up || frame > ButtonDef::Hit)
    fail(call, "expected a button frame from 0 to 3, found " + std::to_string(frame));
  RuntimeManager::pin(owner, frame, target, placeholder);
  // Unlike a clip's child, which may appear on a later frame, a button's child must exist now,
  // because the motions are applied only this once.
  auto child = button->state_object(static_cast<ButtonDef::State>(frame))->child_by_name(target);
  if (!child)
    fail(call,
         "no object named \"" + target + "\" in state " + std::to_string(frame) + " of the button");
  // A button's state shows one frame: the motions' entries for it never change.
  for (auto& m : motions_->items()) {
    auto motion = m.as<MotionBase>();
    // States count from 0, so unlike in Tweens::apply nothing is taken off for a first frame of 1
    // or for a scene. State 2 with a span starting at 2 uses entry 0.
    int i = frame - motion->spanStart();
    if (motion->covers(i)) motion->apply(*child, i);
  }
}

}  // namespace runtime
