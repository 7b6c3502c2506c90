/*
 * A timer has no clock of its own: start() registers it with the current player, which calls
 * tick() as delays fall due until stop() or detach() breaks the link.
 */
#include "runtime/core/timer.h"

#include "runtime/core/player.h"

#include <utility>

namespace runtime {

Timer::Timer(double delay_ms, int repeat_count)
    : delay_ms_(delay_ms), repeat_count_(repeat_count) {}

Timer::~Timer() = default;

void Timer::start() {
  if (running_) return;
  Player* p = Player::current();
  if (!p) throw Error("Timer.start: no player is running");
  // The player keeps a running timer alive, which needs a timer held by a shared pointer.
  if (weak_from_this().expired()) throw Error("Timer.start: the timer is not held by a shared_ptr");
  running_ = true;
  player_ = p;
  p->timer_started(*this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  // The pointer is cleared first, because the player drops its reference in this call and that may
  // be the last one.
  std::exchange(player_, nullptr)->timer_stopped(*this);
}

void Timer::detach() {
  running_ = false;
  player_ = nullptr;
}

void Timer::tick() {
  if (!running_) return;
  ++count_;
  TimerEvent e(TimerEvent::TIMER);
  dispatchEvent(e);
  // Tested again because a listener may have stopped the timer. A repeat count of 0 sets no limit.
  if (running_ && repeat_count_ > 0 && count_ >= repeat_count_) stop();
}

}  // namespace runtime
