// Replays every input that once made a fuzzer fail, and the fuzzers' seeds, through the same
// entry points. The document fuzzer's inputs need the game's classes; tests/game replays them.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string_view>

#include "fuzz/input_script_entry.h"
#include "fuzz/replay.h"
#include "fuzz/xml_entry.h"

namespace {

const std::filesystem::path kFuzzDir = std::filesystem::path(PLOSKO_FIXTURES_DIR) / "../../fuzz";

struct Target {
  const char* name;
  std::function<void(std::string_view)> entry;
};

// Names the case in test output, in place of its bytes.
void PrintTo(const Target& c, std::ostream* os) {
  *os << c.name;
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, AreRejectedOrHandledCleanly) {
  ASSERT_FALSE(plosko_fuzz::files_in(kFuzzDir / "corpus" / GetParam().name).empty())
      << "no seed corpus under " << kFuzzDir.string();
  for (const char* folder : {"regressions", "corpus"}) {
    for (auto& file : plosko_fuzz::files_in(kFuzzDir / folder / GetParam().name)) {
      SCOPED_TRACE(file.string());
      EXPECT_NO_THROW(GetParam().entry(plosko_fuzz::bytes_of(file)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzInputs,
                         ::testing::Values(Target{"input_script", plosko_fuzz::parse_script},
                                           Target{"xml", plosko_fuzz::convert_markup}),
                         [](const auto& info) { return std::string(info.param.name); });

// Too large to keep as a file: markup nested far deeper than any game writes.
TEST(MarkupFuzzInputs, DeepNestingIsAnErrorNotACrash) {
  std::string markup;
  for (int i = 0; i < 200000; ++i) markup += "<a>";
  for (int i = 0; i < 200000; ++i) markup += "</a>";
  EXPECT_THROW(runtime::XML::parse(markup), runtime::Error);
  EXPECT_NO_THROW(plosko_fuzz::convert_markup(std::string(1, '\0') + markup));
}

}  // namespace
