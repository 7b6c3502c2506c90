/*
 * Builds the motion objects that animate one text and hands them to an AnimatorFactory, which then
 * receives the text as its target. The motion's property arrays run over the whole duration, one
 * entry per frame.
 */
#include "setup/text_tween.h"

#include <memory>
#include <string>

#include "runtime/services/geometry_objects.h"
#include "runtime/services/styled_text/runtime_manager.h"

namespace Plosko_fla {
namespace {

using runtime::Array;
using runtime::Value;

// Every entry is a copy of v; n of zero or less gives an empty array.
std::shared_ptr<Array> repeated(const Value& v, int n) {
  auto array = std::make_shared<Array>();
  for (int i = 0; i < n; ++i) array->push(v);
  return array;
}

std::shared_ptr<Array> one(const Value& v) {
  return repeated(v, 1);
}

// One black glow for frame k of the span.
void add_glow_group(runtime::MotionBase& motion, int k, double strength) {
  // The filter is set up for the frame before its properties are added.
  motion.initFilters(one("flash.filters.GlowFilter"), one(0), k, k + 1);
  const std::pair<const char*, Value> properties[] = {
      {"alpha", 1}, {"knockout", false}, {"strength", strength}, {"blurX", 5},
      {"blurY", 5}, {"inner", false},    {"color", 0},           {"quality", 3},
  };
  for (auto& [name, value] : properties)
    motion.addFilterPropertyArray(0, name, one(value), k, k + 1);
}

}  // namespace

void build_text_tween(runtime::DisplayObject& owner, const TweenFields& f, const TweenValues& v) {
  // The factory doubles as the mark that the tween is built, so a repeated call does nothing. It
  // is assigned after the motion is filled, so a failure before that lets a later call start over.
  if (f.factory != nullptr) return;
  f.motions = std::make_shared<Array>();
  f.motion = std::make_shared<runtime::Motion>();
  f.motion->set_duration(v.duration);
  f.motion->overrideTargetTransform();
  f.motion->addPropertyArray("cacheAsBitmap", repeated(false, v.duration));
  f.motion->addPropertyArray("blendMode", repeated("normal", v.duration));
  // Texts without a glow strength get no filter; the others get one group per frame, from the last
  // frame to the first.
  if (v.glow_strength)
    for (int k = v.duration - 1; k >= 0; --k) add_glow_group(*f.motion, k, *v.glow_strength);
  f.motion->set_spanStart(v.span_start);
  f.matrices = std::make_shared<Array>();
  f.matrices->push(runtime::make_matrix(1, 0, 0, 1, v.tx, v.ty));
  // Only the first frame carries a matrix, and null fills the rest: a duration of 3 gives matrix,
  // null, null.
  for (int i = 1; i < v.duration; ++i) f.matrices->push(runtime::null);
  f.motion->addPropertyArray("matrix", f.matrices.shared());
  f.motions->push(f.motion.shared());
  f.factory = std::make_shared<runtime::AnimatorFactory>(runtime::null, f.motions.shared());
  // Set only for a text that belongs to a scene; button labels pass none.
  if (v.scene) f.factory->set_sceneName(std::string(*v.scene));
  f.factory->addTargetInfo(owner, std::string(v.target), 0, true, v.frame, true, runtime::null, -1,
                           std::string(v.placeholder), typeid(runtime::RuntimeManager));
}

}  // namespace Plosko_fla
