#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/headless/input_script.h"
#include "runtime/headless/state_line.h"

namespace runtime {

// How long `until` waits for its frame, in virtual time.
inline constexpr std::int64_t kUntilLimit = 600LL * 1000 * 1000;

// Writes the stage as a PNG; absent in runs that cannot draw. False, with a message in `error`,
// when the file cannot be written.
using ShotWriter = std::function<bool(const Player&, const std::string& path, std::string& error)>;

// Checks what the script asks of the document before anything runs: every `until` frame must be
// on the timeline. Throws ScriptError "FILE:LINE: message".
void check_input_script(const InputScript& script, const Document& document);

// Plays a checked script on a started player, on the virtual clock. `state` lines, showing
// `fields` of the root, go to `out`. Returns 0, or 1 after writing "FILE:LINE: message" to
// `errors` when a command cannot be carried out (an `until` whose frame never comes, a
// `tap NAME` with nothing on the stage).
int run_input_script(Player& player, const InputScript& script,
                     const std::vector<StateField>& fields, std::ostream& out, std::ostream& errors,
                     const ShotWriter& shot = {});

// Where `tap NAME` taps: the centre of the root's child bound to NAME, or of the part of it
// that is on the stage.
std::optional<Point> tap_point(const Player& player, const std::string& name);

}  // namespace runtime
