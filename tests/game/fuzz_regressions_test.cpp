// Replays every document that once made the document fuzzer fail, and its seeds, through the
// same entry point: the loader with the game's classes, then a short play.

#include <gtest/gtest.h>

#include "fuzz/document_entry.h"
#include "fuzz/replay.h"

namespace {

TEST(FuzzDocuments, AreRejectedOrLoadAndPlay) {
  const std::filesystem::path fuzz = std::filesystem::path(PLOSKO_FIXTURES_DIR) / "../../fuzz";
  ASSERT_FALSE(plosko_fuzz::files_in(fuzz / "corpus" / "document").empty())
      << "no seed corpus under " << fuzz.string();
  for (const char* folder : {"regressions", "corpus"}) {
    for (auto& file : plosko_fuzz::files_in(fuzz / folder / "document")) {
      SCOPED_TRACE(file.string());
      EXPECT_NO_THROW(plosko_fuzz::load_and_play(plosko_fuzz::bytes_of(file)));
    }
  }
}

}  // namespace
