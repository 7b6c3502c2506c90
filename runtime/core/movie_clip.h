#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "runtime/core/display.h"

namespace runtime {

class MovieClip;

// A runtime service that puts objects of its own on a timeline (styled texts, tweens). It is
// called on every frame that the clip enters, after the timeline's own placements and before
// the frame's script, so a script finds them in place.
class FrameHook {
 public:
  virtual ~FrameHook() = default;
  virtual void place(MovieClip& clip, int frame) = 0;
};

// Hooks run in this order: texts are made before tweens move them.
enum class FrameHookOrder { StyledTexts, Tweens };

// A sprite with a timeline and a playhead. The root of a document is one.
class MovieClip : public Sprite {
 public:
  // Takes the symbol being placed (its timeline) if the runtime is placing one.
  MovieClip();

  // Registers scripts by frame index (from 0), one per frame: pairs of index and method of the
  // derived class, e.g. addFrameScript(0, &Game::frame1, 6, &Game::frame7).
  template <class C, class... Rest>
  void addFrameScript(int index, void (C::*script)(), Rest... rest) {
    C* self = static_cast<C*>(this);
    set_frame_script(index, [self, script] { (self->*script)(); });
    if constexpr (sizeof...(rest) > 0) addFrameScript(rest...);
  }
  void set_frame_script(int index, std::function<void()> script);

  void play();
  void stop();
  // Frame numbers count from 1. From a frame script of this clip the move is carried out when
  // the script returns; from anywhere else at once, with the destination's script.
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);

  int currentFrame() const { return current_; }
  int totalFrames() const { return timeline_ ? timeline_->frame_count : 1; }
  bool isPlaying() const { return playing_; }
  // The label of the last labelled frame at or before the current one; empty when none.
  std::string currentLabel() const;

  // Runtime side.
  const TimelineDef* timeline() const { return timeline_; }
  const ClassInfo* class_info() const { return class_; }
  // Enters frame 1: places its objects and runs its script.
  void enter_first_frame();
  // One step of the frame clock: a playing playhead enters the next frame.
  void step();
  // The clip's hook of that order, or null.
  FrameHook* frame_hook(FrameHookOrder order) const;
  void set_frame_hook(FrameHookOrder order, std::shared_ptr<FrameHook> hook);

 private:
  struct Move {
    int frame;
    bool play;
  };
  void move_to(int frame, bool play);
  void enter(int frame);
  void place(int frame);
  bool run_script(int frame);

  const TimelineDef* timeline_ = nullptr;
  const ClassInfo* class_ = nullptr;
  int current_ = 0;  // 0 until frame 1 is entered
  bool playing_ = true;
  std::map<int, std::function<void()>> scripts_;  // by frame index
  bool in_script_ = false;
  std::optional<Move> pending_;
  std::map<int, std::shared_ptr<DisplayObject>> placed_;  // by placement index
  std::map<FrameHookOrder, std::shared_ptr<FrameHook>> hooks_;
};

}  // namespace runtime
