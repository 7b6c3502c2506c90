// Memory stays flat however many sessions are played: nothing of a session outlives it, and the
// memory in use after 100 runs is the memory in use after thousands more.
//
// Without AddressSanitizer the measure is the resident set (VmRSS). With it, freed memory is
// held in its quarantine and stays resident by design, so the measure is the heap in use as the
// sanitizer's allocator counts it. The sanitizer build runs 1,000 runs unless PLOSKO_LONG=1 asks
// for 10,000.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

std::size_t resident_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}

// What the check compares, in KiB.
std::size_t memory_kb() {
#ifdef PLOSKO_ASAN
  return __sanitizer_get_current_allocated_bytes() / 1024;
#else
  return resident_kb();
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
  }
}

TEST(Memory, StaysFlatFromAHundredRunsOn) {
#ifdef PLOSKO_ASAN
  const int runs = std::getenv("PLOSKO_LONG") ? 10000 : 1000;
#else
  const int runs = 10000;
#endif
  auto play = [](int from, int to) {
    for (int seed = from; seed < to; ++seed) ASSERT_EQ(monkey_run(seed, 30).failure, "");
  };
  play(0, 100);
  std::size_t after_100 = memory_kb(), rss_after_100 = resident_kb();
  play(100, runs);
  std::size_t after_all = memory_kb(), rss_after_all = resident_kb();
  RecordProperty("memory_kb_after_100", std::to_string(after_100));
  RecordProperty("memory_kb_after_all", std::to_string(after_all));
  std::printf("after 100 runs: %zu KiB (VmRSS %zu KiB); after %d runs: %zu KiB (VmRSS %zu KiB)\n",
              after_100, rss_after_100, runs, after_all, rss_after_all);
  EXPECT_LE(after_all, after_100 + after_100 / 20) << "after " << runs << " runs";
}

}  // namespace
}  // namespace plosko_test
