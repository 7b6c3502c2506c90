#pragma once

// A game played headless on the virtual clock, for scenario tests.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/context.h"
#include "runtime/core/player.h"
#include "setup/main_timeline.h"

namespace plosko_test {

const std::shared_ptr<const runtime::Document>& game_document();
const runtime::ClassRegistry& game_classes();

class GameSession {
 public:
  enum class Tracing { On, Off };  // Off: nothing grows with the events played (memory checks)
  explicit GameSession(Tracing tracing = Tracing::On);

  runtime::Player& player() { return *player_; }
  Plosko_fla::MainTimeline& main();
  int frame() { return main().currentFrame(); }
  bool playing() { return main().isPlaying(); }
  double now_ms() const { return static_cast<double>(player_->now()) / 1000.0; }

  // Virtual time, one event at a time, checking after each that at most one timer runs.
  void wait(double ms);
  void until(int frame);
  void until_time(double ms);
  // Handles the next due event.
  void step_event() { step(); }

  void tap(double x, double y);
  void tap(const std::string& name);  // the centre of the object bound to that field
  // Whether the object bound to that field is on the stage, visible, and its centre on screen.
  bool tappable(const std::string& name);
  // Whether the object bound to that field has been hidden.
  bool hidden(const std::string& name);
  // The display object bound to that field; null when none is.
  std::shared_ptr<runtime::DisplayObject> object(const std::string& name);

  // Taps the named targets of level n (1..15) as soon as each is on screen.
  void tap_level_targets(int level, const std::vector<int>& targets);
  // Plays the level from its start frame, tapping away all but `left` targets, and waits for
  // its end frame's script to have run.
  void play_level(int level, int left);
  // From the menu: the credits and back, free mode with all twenty targets popped (which goes
  // back to the menu), then Play and level 1 with no target tapped, which ends in game over.
  void visit_every_screen();

  std::string state();
  std::string trace() const { return trace_.str(); }
  std::string errors() const { return errors_.str(); }
  int max_timers() const { return max_timers_; }

  static int start_frame(int level);
  static int end_frame(int level);

 private:
  void step();
  std::ostringstream trace_;
  std::ostringstream errors_;
  std::unique_ptr<runtime::Player> player_;
  // The tests reach the game's objects from outside its events too, as its handlers would.
  std::unique_ptr<runtime::CurrentPlayer> as_current_;
  int max_timers_ = 0;
};

std::string level_target(int level, int k);

// How many trace lines record exactly this event ("script 7", "move gotoAndStop 1").
int count_events(const std::string& trace, const std::string& event);

}  // namespace plosko_test
