// Memory stays flat however many times the screens are visited: nothing of a screen outlives
// it. The checks count what the program holds, so that they are exact: the runtime's live
// objects, and under AddressSanitizer also the heap's bytes in use as its allocator counts them.
// (glibc's own count takes the chunks that its per-thread cache keeps for in use, so it wanders
// by a few hundred bytes from one round to the next.)

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/game_session.h"
#include "tests/game/monkey.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLOSKO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOSKO_ASAN 1
#endif
#endif

#ifdef PLOSKO_ASAN
// From the sanitizer's allocator interface, whose header not every compiler ships.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace plosko_test {
namespace {

// The heap's bytes in use where the allocator counts them exactly; 0 elsewhere.
std::size_t heap_bytes_in_use() {
#ifdef PLOSKO_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return 0;
#endif
}

void collect(const std::shared_ptr<runtime::DisplayObject>& object,
             std::vector<std::weak_ptr<runtime::DisplayObject>>& out) {
  out.push_back(object);
  if (auto* container = dynamic_cast<runtime::DisplayObjectContainer*>(object.get()))
    for (auto& child : container->children()) collect(child, out);
  if (auto* button = dynamic_cast<runtime::SimpleButton*>(object.get()))
    for (int s = 0; s < 4; ++s)
      collect(button->state_object(static_cast<runtime::ButtonDef::State>(s)), out);
}

TEST(Memory, NothingOfASessionOutlivesIt) {
  const std::size_t live_before = runtime::Object::live_count();
  // A run through free mode, one deep into the levels, and one that stops mid-level.
  for (auto [seed, events] : {std::pair{7, 300}, std::pair{1'000'000, 2500}, std::pair{3, 120}}) {
    std::vector<MonkeyEvent> script = monkey_run(seed, events).events;
    std::vector<std::weak_ptr<runtime::DisplayObject>> objects;
    std::weak_ptr<runtime::Timer> timers[6];
    {
      MonkeySession session;
      for (auto& e : script) session.apply(e);
      ASSERT_EQ(session.failure(), "");
      collect(session.player().root_ptr(), objects);
      auto& main = session.main();
      runtime::Ref<runtime::Timer>* refs[] = {&main.fl_TimerInstance_2,  &main.fl_TimerInstance_L1,
                                              &main.fl_TimerInstance_L2, &main.fl_TimerInstance_L3,
                                              &main.fl_TimerInstance_L4, &main.fl_TimerInstance_L5};
      for (int i = 0; i < 6; ++i) timers[i] = refs[i]->shared();
    }
    for (auto& o : objects) EXPECT_TRUE(o.expired()) << "seed " << seed << ": an object lives on";
    for (auto& t : timers) EXPECT_TRUE(t.expired()) << "seed " << seed << ": a timer lives on";
    EXPECT_EQ(runtime::Object::live_count(), live_before) << "seed " << seed;
  }
}

// Every screen, and back to the menu.
void visit_every_screen(GameSession& game) {
  game.visit_every_screen();
  game.tap("back_go");
  ASSERT_EQ(game.frame(), 1);
}

TEST(Memory, EveryVisitToTheScreensLeavesWhatTheProgramHoldsAsItWas) {
  GameSession game(GameSession::Tracing::Off);
  // The first rounds fill what is made once (caches, the containers' capacity).
  visit_every_screen(game);
  visit_every_screen(game);
  const std::size_t objects = runtime::Object::live_count(), bytes = heap_bytes_in_use();
  for (int round = 3; round <= 60; ++round) {
    visit_every_screen(game);
    ASSERT_EQ(runtime::Object::live_count(), objects) << "after " << round << " rounds";
    ASSERT_EQ(heap_bytes_in_use(), bytes) << "after " << round << " rounds";
  }
  EXPECT_EQ(game.errors(), "");
}

}  // namespace
}  // namespace plosko_test
