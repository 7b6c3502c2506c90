#pragma once

#include <cstdint>

#include "runtime/core/events.h"

namespace runtime {

class Player;

// Sends TimerEvent.TIMER once every delay while running, at its start time plus whole
// multiples of the delay; a stopped timer sends nothing more. Runs on the current player.
class Timer : public EventDispatcher {
 public:
  explicit Timer(double delay_ms, int repeat_count = 0);
  ~Timer() override;

  void start();
  void stop();
  bool running() const { return running_; }
  double delay() const { return delay_ms_; }
  int repeatCount() const { return repeat_count_; }
  int currentCount() const { return count_; }

  // Runtime side: one tick fell due; the player that runs it ends.
  void tick();
  void detach();

 private:
  Player* player_ = nullptr;  // while running
  double delay_ms_;
  int repeat_count_;
  int count_ = 0;
  bool running_ = false;
};

}  // namespace runtime
