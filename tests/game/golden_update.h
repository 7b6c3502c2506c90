#pragma once

// PLOSKO_UPDATE_GOLDENS=1 makes the tests that compare with committed files (the screens'
// pictures, the recorded call logs) write those files anew after a deliberate change, instead
// of comparing.

#include <gtest/gtest.h>

#include <cstdlib>

namespace plosko_test {

// Whether to write the committed file instead of comparing with it. Under continuous
// integration (CI set) the switch is a failure, and the comparison runs: a run that rewrote its
// references would pass whatever it drew.
inline bool updating_goldens() {
  if (!std::getenv("PLOSKO_UPDATE_GOLDENS")) return false;
  if (std::getenv("CI")) {
    ADD_FAILURE() << "PLOSKO_UPDATE_GOLDENS is set under CI: the committed files stay as they are";
    return false;
  }
  return true;
}

}  // namespace plosko_test
