#pragma once

// Motion tweens: per-frame values for a display object (its matrix, bitmap caching, blend mode
// and glow filters) that a factory applies while the owner's playhead, or a button's state, is on
// the frames of the motion's span.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/core/display.h"
#include "runtime/services/value.h"

namespace runtime {

class MotionBase : public Object {
 public:
  int duration() const { return duration_; }
  void set_duration(int frames);
  // The matrix entries replace the target's transform; without it the transform stays as placed.
  void overrideTargetTransform();
  // Per-frame values, entry i for frame spanStart + i: "matrix" (a Matrix, or null to keep the
  // last one), "cacheAsBitmap" (Boolean) or "blendMode" (String).
  void addPropertyArray(const std::string& name, const std::shared_ptr<Array>& values);
  // Starts a group of filters (class names, "flash.filters.GlowFilter") that covers the motion's
  // frames start to end, end excluded; `second` has one int per filter.
  void initFilters(const std::shared_ptr<Array>& filter_classes,
                   const std::shared_ptr<Array>& second, int start, int end);
  // Values of one property of filter `index` of the group that covers start to end.
  void addFilterPropertyArray(int index, const std::string& name,
                              const std::shared_ptr<Array>& values, int start, int end);
  int spanStart() const { return span_start_; }
  void set_spanStart(int frame);

  // Runtime side: shows entry i (0 <= i < duration) on the target.
  void apply(DisplayObject& target, int i) const;
  bool covers(int i) const { return i >= 0 && i < duration_; }

 protected:
  MotionBase() = default;

 private:
  struct FilterGroup {
    int start = 0, end = 0;
    // Per filter: its property arrays by name.
    std::vector<std::map<std::string, std::shared_ptr<Array>>> filters;
  };

  int duration_ = 0;
  int span_start_ = 0;
  bool override_transform_ = false;
  std::map<std::string, std::shared_ptr<Array>> properties_;
  std::vector<FilterGroup> groups_;
};

class Motion : public MotionBase {
 public:
  Motion();
};

class AnimatorFactory : public Object {
 public:
  // `source` is accepted as passed (null); `motions` holds the MotionBase objects to apply.
  AnimatorFactory(const Value& source, const std::shared_ptr<Array>& motions);

  const std::string& sceneName() const { return scene_name_; }
  void set_sceneName(const std::string& scene);

  // Applies the motions to the owner's child named `target` (for a button, in the state of
  // button frame `frame`) while the owner shows a frame of a motion's span, counted from the
  // start of the scene `sceneName` when it is set. The text stands at the depth of its sibling
  // `placeholder`, as the styled-text manager of class `text_manager` placed it. The remaining
  // arguments are accepted as passed.
  void addTargetInfo(DisplayObject& owner, const std::string& target, int depth, bool add_to_frame,
                     int frame, bool on_timeline, const Value& init, int layer,
                     const std::string& placeholder, std::type_index text_manager);

 private:
  std::shared_ptr<Array> motions_;
  std::string scene_name_;
};

}  // namespace runtime
