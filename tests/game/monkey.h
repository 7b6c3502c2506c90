#pragma once

// Random play on the headless player: a seeded generator of presses, moves, releases and waits,
// the game's rules checked after every event, and the shrinking of a failing run to a short
// script in the headless input-script language.

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/base/geometry.h"
#include "runtime/core/player.h"
#include "setup/main_timeline.h"

namespace plosko_test {

struct MonkeyEvent {
  enum class Kind { Press, Move, Release, Wait };
  Kind kind = Kind::Wait;
  runtime::Point at;  // stage coordinates, in hundredths so that the script replays exactly
  int ms = 0;         // Wait
};

// "press 160.5 240", "wait 100": one line of an input script.
std::string script_line(const MonkeyEvent& event);
std::string script_text(const std::vector<MonkeyEvent>& events);

// A game on the virtual clock that checks the game's rules after each event it is given and
// after every frame step and timer tick that a wait lets happen.
class MonkeySession {
 public:
  MonkeySession();
  runtime::Player& player() { return *player_; }
  Plosko_fla::MainTimeline& main();

  // The first rule broken so far; empty while every rule holds.
  const std::string& failure() const { return failure_; }
  void apply(const MonkeyEvent& event);
  // Every frame that the playhead stood on when a rule was checked, by frame number.
  const std::vector<bool>& frames_seen() const { return frames_seen_; }

 private:
  void check();
  std::ostringstream errors_;
  std::unique_ptr<runtime::Player> player_;
  std::string failure_;
  std::vector<bool> frames_seen_;
};

// The rules that hold after every event; empty when they all hold, else the first broken one.
std::string broken_rule(Plosko_fla::MainTimeline& main, const runtime::Player& player);

struct MonkeyRun {
  std::vector<MonkeyEvent> events;  // as applied, up to and including the failing one
  std::string failure;
  std::vector<bool> frames_seen;
};

// One session from launch: `events` random events drawn from `seed`, stopping at the first
// broken rule. The same seed gives the same run.
MonkeyRun monkey_run(std::uint64_t seed, int events);
MonkeyRun replay(const std::vector<MonkeyEvent>& events);

// The shortest list found by deleting chunks of `events` while `still_fails` holds for the rest.
using EventsCheck = std::function<bool(const std::vector<MonkeyEvent>&)>;
std::vector<MonkeyEvent> shrink(std::vector<MonkeyEvent> events, const EventsCheck& still_fails);
// Shrinks a failing run to the events that still break a rule of the same kind as its failure
// (the text before its first colon), ending with the one that breaks it.
std::vector<MonkeyEvent> shrink_failure(const MonkeyRun& run);

}  // namespace plosko_test
