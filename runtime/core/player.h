#pragma once

// Plays a document: owns the root, the frame clock, the running timers and the pointer. Time
// is given from outside in microseconds (a steady clock in the app, virtual time in tests and
// headless runs), starting at 0 when the document starts.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/core/class_registry.h"
#include "runtime/core/document.h"
#include "runtime/core/movie_clip.h"

namespace runtime {

class Timer;

struct PlayerOptions {
  std::ostream* errors = nullptr;  // where script errors go; stderr when null
  std::ostream* trace = nullptr;   // one line per runtime event when set
};

class Player {
 public:
  Player(std::shared_ptr<const Document> document, const ClassRegistry& classes,
         PlayerOptions options = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Constructs the root and enters frame 1, at time 0.
  void start();

  std::int64_t now() const { return now_; }
  // Handles every event due up to and including `time`, in time order: at equal times the
  // frame step first, then timers in the order they were started.
  void advance_to(std::int64_t time);
  // When the next frame step or timer tick falls due.
  std::int64_t next_due() const;
  std::int64_t frame_step_time(std::int64_t step) const;
  std::int64_t next_frame_step() const { return frame_step_time(next_step_); }

  // Pointer input at stage coordinates, handled at the current time.
  void press(Point p);
  void move(Point p);
  void release(Point p);
  void leave();  // the pointer left the stage

  const Document& document() const { return *document_; }
  const ClassRegistry& classes() const { return classes_; }
  MovieClip& root() const { return *root_; }
  const std::shared_ptr<MovieClip>& root_ptr() const { return root_; }
  int running_timers() const { return static_cast<int>(timers_.size()); }

  // Anything that changes what the stage shows marks it dirty.
  bool dirty() const { return dirty_; }
  void clear_dirty() { dirty_ = false; }
  void invalidate() { dirty_ = true; }

  // The player whose events are being handled on this thread (runtime/context.h).
  static Player* current();

  // Runtime side.
  // State that a runtime service keeps for this player (the fonts registered), made on first use.
  template <class T>
  T& service() {
    auto& slot = services_[typeid(T)];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  const T* find_service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<const T*>(it->second.get());
  }
  std::shared_ptr<DisplayObject> instantiate(const Placement& placement, int frame);
  // Stores a named child in its owner's field of that name when the owner's class declares
  // fields; reports a name that the class lacks or an object of the wrong type.
  void bind(const ClassInfo* cls, Object& owner, const std::shared_ptr<DisplayObject>& child);
  void timer_started(Timer& timer);
  void timer_stopped(Timer& timer);
  bool tracing() const { return options_.trace != nullptr; }
  void trace(std::string_view event);
  void report_error(const std::string& where, const std::string& what);

 private:
  struct Scheduled {
    std::shared_ptr<Timer> timer;
    std::int64_t start;
    std::int64_t delay;
    std::int64_t ticks;
    std::uint64_t order;
    std::int64_t due() const { return start + (ticks + 1) * delay; }
  };

  void frame_step();
  void fire_timer(std::size_t index);
  std::shared_ptr<SimpleButton> button_at(Point p) const;
  bool on_stage(Point p) const;
  void set_hover(const std::shared_ptr<SimpleButton>& b);
  void refresh_button(const std::shared_ptr<SimpleButton>& b);
  void follow_pointer();

  std::shared_ptr<const Document> document_;
  const ClassRegistry& classes_;
  PlayerOptions options_;
  std::shared_ptr<MovieClip> root_;
  std::int64_t now_ = 0;
  std::int64_t next_step_ = 1;
  std::vector<Scheduled> timers_;
  std::uint64_t timer_order_ = 0;
  std::weak_ptr<SimpleButton> pressed_;
  std::weak_ptr<SimpleButton> hover_;
  std::optional<Point> pointer_;  // where the pointer stands on the stage, if it does
  bool dirty_ = true;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace runtime
