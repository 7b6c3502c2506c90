#include "runtime/core/movie_clip.h"

#include <algorithm>
#include <exception>

#include "runtime/core/class_registry.h"
#include "runtime/core/player.h"

namespace runtime {
namespace {

// Frame scripts that keep moving the playhead between each other would never return.
constexpr int kMaxMovesInChain = 1000;

}  // namespace

MovieClip::MovieClip() {
  SymbolContext ctx = take_pending_symbol();
  class_ = ctx.cls;
  timeline_ = ctx.timeline;
  if (auto* sprite = ctx.def ? std::get_if<SpriteDef>(ctx.def) : nullptr)
    timeline_ = &sprite->timeline;
}

void MovieClip::set_frame_script(int index, std::function<void()> script) {
  if (index < 0 || index >= totalFrames())
    throw Error("frame script for frame index " + std::to_string(index) + " of a timeline of " +
                std::to_string(totalFrames()) + " frames");
  scripts_[index] = std::move(script);
}

void MovieClip::play() {
  playing_ = true;
}
void MovieClip::stop() {
  playing_ = false;
}
void MovieClip::gotoAndStop(int frame) {
  move_to(frame, false);
}
void MovieClip::gotoAndPlay(int frame) {
  move_to(frame, true);
}

std::string MovieClip::currentLabel() const {
  std::string label;
  if (!timeline_) return label;
  for (auto& l : timeline_->labels) {
    if (l.frame > current_) break;
    label = l.name;
  }
  return label;
}

void MovieClip::move_to(int frame, bool play) {
  frame = std::clamp(frame, 1, totalFrames());
  auto* p = player();
  if (p && p->tracing())
    p->trace(std::string(play ? "move gotoAndPlay " : "move gotoAndStop ") + std::to_string(frame) +
             (in_script_ ? " (after the script)" : ""));
  if (in_script_) {
    pending_ = Move{frame, play};
    return;
  }
  playing_ = play;
  if (frame != current_) enter(frame);
}

void MovieClip::enter_first_frame() {
  if (current_ == 0) enter(1);
}

void MovieClip::step() {
  if (!playing_ || totalFrames() <= 1 || current_ == 0) return;
  enter(current_ == totalFrames() ? 1 : current_ + 1);
}

void MovieClip::enter(int frame) {
  // A script may take this clip off the display list, and with it the last reference.
  auto keep_alive = weak_from_this().lock();
  for (int moves = 0;; ++moves) {
    current_ = frame;
    place(frame);
    if (!run_script(frame)) return;
    Move m = *pending_;
    pending_.reset();
    playing_ = m.play;
    if (m.frame == current_) return;
    if (moves == kMaxMovesInChain) {
      if (auto* p = player())
        p->report_error("frame script on frame " + std::to_string(current_),
                        "more than " + std::to_string(kMaxMovesInChain) +
                            " moves between frame scripts without a pause; the chain is cut off");
      return;
    }
    frame = m.frame;
  }
}

// Runs the frame's script, if it has one; true when the script asked for a move.
bool MovieClip::run_script(int frame) {
  auto it = scripts_.find(frame - 1);
  if (it == scripts_.end()) return false;
  auto* p = player();
  std::string where = "frame script on frame " + std::to_string(frame);
  if (p && p->tracing()) p->trace("script " + std::to_string(frame));
  auto script = it->second;  // the script may replace its own registration
  bool was_in_script = std::exchange(in_script_, true);
  pending_.reset();
  try {
    script();
  } catch (const std::exception& e) {
    if (p) p->report_error(where, e.what());
  } catch (...) {
    if (p) p->report_error(where, "unknown error");
  }
  in_script_ = was_in_script;
  return pending_.has_value();
}

void MovieClip::place(int frame) {
  auto* p = player();
  if (p && p->tracing() && is_root()) {
    std::string label = currentLabel();
    p->trace("enter " + std::to_string(frame) + (label.empty() ? "" : " (" + label + ")"));
  }
  if (!timeline_ || !p) return;
  const auto& placements = timeline_->placements;
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (placements[it->first].stands_on(frame)) {
      ++it;
      continue;
    }
    remove_child(it->second.get());
    it = placed_.erase(it);
  }
  for (int index : timeline_->frames[frame - 1]) {
    const Placement& placement = placements[index];
    auto found = placed_.find(index);
    if (found != placed_.end()) {
      if (found->second && placement.matrices.size() > 1)
        found->second->set_transform(placement.matrix_at(frame));
      continue;
    }
    // A placement whose symbol failed to construct (already reported) stays empty while it
    // stands, so that the failure is reported once, not on every frame.
    auto child = p->instantiate(placement, frame);
    placed_.emplace(index, child);
    if (!child) continue;
    add_child_at_depth(child, placement.depth);
    p->bind(class_, *this, child);
    // On the display list and bound before its own first script runs.
    if (auto* clip = dynamic_cast<MovieClip*>(child.get())) clip->enter_first_frame();
  }
  for (auto& [order, hook] : hooks_) hook->place(*this, frame);
}

FrameHook* MovieClip::frame_hook(FrameHookOrder order) const {
  auto it = hooks_.find(order);
  return it == hooks_.end() ? nullptr : it->second.get();
}

void MovieClip::set_frame_hook(FrameHookOrder order, std::shared_ptr<FrameHook> hook) {
  hooks_[order] = std::move(hook);
}

}  // namespace runtime
