#pragma once

// The language of timed input for headless runs: one command per line, blank lines and `#`
// comments ignored.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/geometry.h"

namespace runtime {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptCommand {
  enum class Kind { Wait, Until, Press, Move, Release, Tap, TapName, State, Shot };
  Kind kind = Kind::State;
  int line = 0;
  double ms = 0;     // Wait
  int frame = 0;     // Until
  Point point;       // Press, Move, Release, Tap
  std::string text;  // TapName: the field name; Shot: the file path
};

struct InputScript {
  std::string path;
  std::vector<ScriptCommand> commands;
};

// The longest single wait, so that a script cannot make a run take for ever.
inline constexpr double kMaxWaitMs = 3600.0 * 1000.0;

// Checks the whole script; a bad line throws ScriptError "FILE:LINE: message".
InputScript parse_input_script(std::string_view text, const std::string& path);
InputScript load_input_script(const std::string& path);

}  // namespace runtime
