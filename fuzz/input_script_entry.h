#pragma once

// What the input-script fuzzer does with one input, shared with the test that replays the
// inputs that once failed. A bad script must give one ScriptError naming the file and line; a
// good one must hold only commands that a run can carry out.

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/headless/input_script.h"

namespace plosko_fuzz {

inline void parse_script(std::string_view text) {
  static const std::string kPath = "fuzz.txt";
  auto fault = [](const std::string& what) { throw std::logic_error(what); };
  runtime::InputScript script;
  try {
    script = runtime::parse_input_script(text, kPath);
  } catch (const runtime::ScriptError& e) {
    std::string_view message = e.what();
    if (!message.starts_with(kPath + ":") || message.find('\n') != std::string_view::npos)
      fault("not a one-line message naming the file: " + std::string(message));
    return;
  }
  int line = 0;
  for (const auto& cmd : script.commands) {
    if (cmd.line <= line) fault("line numbers out of order");
    line = cmd.line;
    using Kind = runtime::ScriptCommand::Kind;
    switch (cmd.kind) {
      case Kind::Wait:
        if (!(cmd.ms >= 0 && cmd.ms <= runtime::kMaxWaitMs)) fault("wait out of range");
        break;
      case Kind::Until:
        if (cmd.frame < 1) fault("until a frame before 1");
        break;
      case Kind::Press:
      case Kind::Move:
      case Kind::Release:
      case Kind::Tap:
        if (!std::isfinite(cmd.point.x) || !std::isfinite(cmd.point.y)) fault("point not finite");
        break;
      case Kind::TapName:
      case Kind::Shot:
        if (cmd.text.empty()) fault("empty name or path");
        break;
      case Kind::State:
        break;
    }
  }
}

}  // namespace plosko_fuzz
