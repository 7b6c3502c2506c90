/*
 * Turns script text into a list of commands, so mistakes in the text come to light before the list
 * is run. Each line loses its comment, is split into words and is checked by the branch for its
 * first word, and only then is the command added. The first bad line throws with the path and line
 * number, and no partial script is returned. Loading reads the whole file and hands it to the same
 * parser.
 */
#include "runtime/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace runtime {
namespace {

// The words are views into the text passed in, valid only as long as it lives. Runs of spaces and
// tabs count as one gap.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A decimal number: an optional minus, digits, and an optional fraction.
std::optional<double> decimal(std::string_view w) {
  // The form is checked by hand before converting, as from_chars would also take exponents, inf
  // and nan. So -5 and 0.25 pass, while .5, 5., +5 and 1e3 do not.
  std::size_t i = w.starts_with('-') ? 1 : 0, digits = 0;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    std::size_t fraction = 0;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++fraction;
    if (fraction == 0) return std::nullopt;
  }
  if (digits == 0 || i != w.size() || w.size() > 32) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  return value;
}

// Accepts ASCII letters, underscores and, after the first character, digits: _b2 passes and 2b
// does not.
bool is_name(std::string_view w) {
  if (w.empty() || w.size() > 64) return false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    char c = w[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

}  // namespace

InputScript parse_input_script(std::string_view text, const std::string& path) {
  InputScript script{path, {}};
  int line_number = 0;
  // The bound includes text.size() so that a last line without a newline is still read; pos then
  // becomes size + 1 and ends the loop. A final newline adds one blank line, which is skipped.
  for (std::size_t pos = 0; pos <= text.size();) {
    ++line_number;
    std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // This applies inside arguments too, so a shot path can hold neither a # nor a space.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Lines may end in CR LF. When there was a comment, the CR went with it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = words_of(line);
    if (words.empty()) continue;
    // Returns the error instead of throwing it, so the throw stands where the check fails.
    auto fail = [&](const std::string& message) -> ScriptError {
      return ScriptError(path + ":" + std::to_string(line_number) + ": " + message);
    };
    auto want_args = [&](std::size_t n, const char* usage) {
      // The verb is a word as well, hence n + 1.
      if (words.size() != n + 1) throw fail(std::string("expected ") + usage);
    };
    ScriptCommand cmd;
    cmd.line = line_number;
    std::string_view verb = words[0];
    auto point = [&](const char* usage) {
      want_args(2, usage);
      auto x = decimal(words[1]), y = decimal(words[2]);
      if (!x || !y) throw fail(std::string("expected ") + usage + " with decimal numbers");
      cmd.point = {*x, *y};
    };
    if (verb == "wait") {
      cmd.kind = ScriptCommand::Kind::Wait;
      want_args(1, "wait MS");
      auto ms = decimal(words[1]);
      if (!ms || *ms < 0 || *ms > kMaxWaitMs)
        throw fail("expected wait MS with MS a decimal number from 0 to 3600000");
      cmd.ms = *ms;
    } else if (verb == "until") {
      cmd.kind = ScriptCommand::Kind::Until;
      want_args(1, "until FRAME");
      int frame = 0;
      auto w = words[1];
      auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), frame);
      // Words such as 12x stop the conversion early and numbers too large for an int set ec, so
      // both are refused along with 0 and negatives.
      if (ec != std::errc() || p != w.data() + w.size() || frame < 1)
        throw fail("expected until FRAME with FRAME a frame number from 1");
      cmd.frame = frame;
    } else if (verb == "press") {
      cmd.kind = ScriptCommand::Kind::Press;
      point("press X Y");
    } else if (verb == "move") {
      cmd.kind = ScriptCommand::Kind::Move;
      point("move X Y");
    } else if (verb == "release") {
      cmd.kind = ScriptCommand::Kind::Release;
      point("release X Y");
    } else if (verb == "tap") {
      // The number of words decides the form: tap 5 is read as a name and refused, while tap 5 6
      // is a point.
      if (words.size() == 2) {
        if (!is_name(words[1])) throw fail("expected tap NAME with NAME an instance name");
        cmd.kind = ScriptCommand::Kind::TapName;
        cmd.text = std::string(words[1]);
      } else {
        cmd.kind = ScriptCommand::Kind::Tap;
        point("tap X Y or tap NAME");
      }
    } else if (verb == "state") {
      cmd.kind = ScriptCommand::Kind::State;
      want_args(0, "state with nothing after it");
    } else if (verb == "shot") {
      cmd.kind = ScriptCommand::Kind::Shot;
      want_args(1, "shot PATH");
      cmd.text = std::string(words[1]);
    } else {
      throw fail("unknown command \"" + std::string(verb) +
                 "\"; expected wait, until, press, move, release, tap, state or shot");
    }
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

InputScript load_input_script(const std::string& path) {
  std::error_code error;
  // Opening a directory can succeed on some systems, so it is ruled out first. A missing path
  // passes this test and fails at the open below.
  if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
    throw ScriptError(path + ": cannot open the input script: not a file");
  // Binary mode leaves line endings as they are, and the parser deals with them.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path + ": cannot open the input script");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ScriptError(path + ": cannot read the input script");
  return parse_input_script(text.str(), path);
}

}  // namespace runtime
