#pragma once

#include <optional>
#include <string>

namespace plosko {

struct Options {
  bool headless = false;
  bool trace = false;
  bool help = false;
  bool report_frames = false;  // window: a line per frame shown, for measurements
  std::string input;           // headless: the input script
  std::string document;        // the timeline document; empty: the built-in one
  int scale = 1;               // headless shots: pixels per stage pixel
};

// Reads the command line; on a bad one, sets `error` to one line that says what is wrong.
Options parse_options(int argc, char** argv, std::string& error);

extern const char* const kUsage;

}  // namespace plosko
