/*
 * Plays the game without a window, in game time that moves only when a test asks. Waiting goes
 * from one due event to the next through step(), while taps act at the current moment without
 * moving the clock. Both record the highest number of running timers seen so far. Names are
 * resolved through the main timeline's fields, and level play combines all of this: tap what can
 * be reached, step, and try again.
 */
#include "tests/game/game_session.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/state_fields.h"
#include "flow/generated/frames.h"
#include "runtime/headless/runner.h"
#include "runtime/headless/state_line.h"
#include "runtime/loader/document_loader.h"
#include "setup/classes.h"
#include "setup/font_files.h"

namespace plosko_test {

namespace {
// Every game test draws with the game's fonts, whichever test lays out the first text.
[[maybe_unused]] const bool kFontsInstalled =
    (runtime::Fonts::set_shared_table(Plosko_fla::font_files()), true);
}  // namespace

const runtime::ClassRegistry& game_classes() {
  return Plosko_fla::game_classes();
}

// Loaded at the first call and then shared by every session, so the cost of loading is paid once
// per test program.
const std::shared_ptr<const runtime::Document>& game_document() {
  static const std::shared_ptr<const runtime::Document> document =
      std::make_shared<runtime::Document>(runtime::load_document(PLOSKO_DOCUMENT, game_classes()));
  return document;
}

GameSession::GameSession(Tracing tracing) {
  runtime::PlayerOptions options;
  // With tracing off trace_ gets nothing from the player, so counting events in it proves nothing.
  if (tracing == Tracing::On) options.trace = &trace_;
  options.errors = &errors_;
  player_ = std::make_unique<runtime::Player>(game_document(), game_classes(), options);
  player_->start();
  as_current_ = std::make_unique<runtime::CurrentPlayer>(player_.get());
}

Plosko_fla::MainTimeline& GameSession::main() {
  return dynamic_cast<Plosko_fla::MainTimeline&>(player_->root());
}

void GameSession::step() {
  player_->advance_to(player_->next_due());
  max_timers_ = std::max(max_timers_, player_->running_timers());
}

// Milliseconds become whole microseconds: 37 gives 37000. Events due exactly at the end are still
// handled.
void GameSession::wait(double ms) {
  std::int64_t end = player_->now() + std::llround(ms * 1000);
  while (player_->next_due() <= end) step();
  // Brings the clock to the end itself, since the last event usually falls short of it.
  player_->advance_to(end);
}

void GameSession::until_time(double ms) {
  wait(ms - now_ms());
}

// Returns at once if the frame is already showing. The limit, counted from the call, keeps a frame
// that never comes from looping forever.
void GameSession::until(int target) {
  std::int64_t limit = player_->now() + runtime::kUntilLimit;
  while (frame() != target) {
    ASSERT_LE(player_->next_due(), limit) << "frame " << target << " never came";
    step();
  }
}

void GameSession::tap(double x, double y) {
  player_->press({x, y});
  player_->release({x, y});
  // A tap can start a timer without any step, so the count is taken here too.
  max_timers_ = std::max(max_timers_, player_->running_timers());
}

void GameSession::tap(const std::string& name) {
  auto at = runtime::tap_point(*player_, name);
  ASSERT_TRUE(at.has_value()) << name << " is not on the stage";
  tap(at->x, at->y);
}

bool GameSession::tappable(const std::string& name) {
  auto at = runtime::tap_point(*player_, name);
  // The far edges are outside: x = 319.9 can be tapped, x = 320 cannot.
  if (!at || at->x < 0 || at->y < 0 || at->x >= 320 || at->y >= 480) return false;
  auto bound = object(name);
  return bound && bound->visible_on_stage();
}

// A name with no object bound to it is not hidden, so this is not the opposite of tappable().
bool GameSession::hidden(const std::string& name) {
  auto bound = object(name);
  return bound && !bound->visible();
}

std::shared_ptr<runtime::DisplayObject> GameSession::object(const std::string& name) {
  const runtime::FieldInfo* f = Plosko_fla::MainTimeline::fields().find(name);
  return std::dynamic_pointer_cast<runtime::DisplayObject>(f->load(main()));
}

void GameSession::tap_level_targets(int level, const std::vector<int>& targets) {
  std::vector<int> pending = targets;
  while (!pending.empty()) {
    ASSERT_GE(frame(), start_frame(level));
    ASSERT_LT(frame(), end_frame(level)) << "level " << level << " ended before every tap";
    for (auto it = pending.begin(); it != pending.end();) {
      // A target behind the count or the caption takes no tap until it rises past them.
      std::string name = level_target(level, *it);
      if (tappable(name)) tap(name);
      // A target leaves the list once it is hidden, not once it is tapped, so a tap that had no
      // effect is tried again on the next pass.
      it = hidden(name) ? pending.erase(it) : it + 1;
    }
    // No step after the last target, so the caller goes on at the very moment it disappeared.
    if (!pending.empty()) step();
  }
}

// Taps the targets from 1 up and leaves the last ones: left = 3 taps 1 to 12, left = 15 taps none.
void GameSession::play_level(int level, int left) {
  until(start_frame(level));
  std::vector<int> targets;
  for (int k = 1; k <= 15 - left; ++k) targets.push_back(k);
  tap_level_targets(level, targets);
  // More than 3 left: the end script moves on to "Game Over" before the step returns.
  std::int64_t limit = player_->now() + runtime::kUntilLimit;
  while (frame() != end_frame(level) && frame() != Plosko_fla::frames::kGameOver) {
    ASSERT_LE(player_->next_due(), limit) << "level " << level << " never ended";
    step();
  }
}

std::string GameSession::state() {
  return runtime::state_line(*player_, plosko::state_fields());
}

// Levels count from 1 and the table from 0; at() throws for a level outside it.
int GameSession::start_frame(int level) {
  return Plosko_fla::frames::kLevelFrames.at(level - 1).start;
}

int GameSession::end_frame(int level) {
  return Plosko_fla::frames::kLevelFrames.at(level - 1).end;
}

void GameSession::visit_every_screen() {
  tap("Credit");
  tap("back_c");
  tap("Free_Mode");
  for (int k = 1; k <= 20; ++k) tap("p" + std::to_string(k));
  // Free mode ends at a later tick, not at the last tap, so the menu has to be awaited before its
  // next button is tapped.
  until(1);
  tap("button_3");
  play_level(1, 15);
}

std::string level_target(int level, int k) {
  return "l" + std::to_string(level) + "_p" + std::to_string(k);
}

// The space and the newline delimit the event, so "script 13" does not match "script 130".
int count_events(const std::string& trace, const std::string& event) {
  std::string line = " " + event + "\n";
  int n = 0;
  for (auto at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1)) ++n;
  return n;
}

}  // namespace plosko_test
