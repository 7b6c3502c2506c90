/*
 * Carries out a parsed script on a player in order. Only wait and until move the clock; pointer
 * input, state lines and shots happen at the time reached so far. The first command that fails
 * writes its path and line to the error stream and ends the run with 1, leaving the effects of
 * earlier commands in place.
 */
#include "runtime/headless/runner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace runtime {

// Finds the object through the field of that name in the root's class, not by searching the
// display list. A numeric field, an empty one or an object off the display list gives nothing.
std::optional<Point> tap_point(const Player& player, const std::string& name) {
  const ClassInfo* cls = player.root().class_info();
  const FieldInfo* f = cls && cls->fields ? cls->fields->find(name) : nullptr;
  if (!f || f->kind == FieldKind::Number) return std::nullopt;
  auto object = std::dynamic_pointer_cast<DisplayObject>(f->load(player.root()));
  if (!object || !object->on_display_list()) return std::nullopt;
  // The part on the stage: a button may reach past the stage's edge.
  Rectangle box = object->concatenated_transform().apply(object->local_bounds());
  // The player ignores presses off the stage. On a stage 800 wide, a box from 700 to 900 has its
  // centre at 800, just outside; cut to 700 to 800 it is tapped at 750. A box with no part on the
  // stage is left as it is.
  const Document& doc = player.document();
  double left = std::max(box.x, 0.0), top = std::max(box.y, 0.0);
  double right = std::min(box.right(), doc.width), bottom = std::min(box.bottom(), doc.height);
  if (right > left && bottom > top) box = {left, top, right - left, bottom - top};
  return box.centre();
}

// Catches frames beyond the end of the timeline without playing anything.
void check_input_script(const InputScript& script, const Document& document) {
  for (const ScriptCommand& cmd : script.commands)
    if (cmd.kind == ScriptCommand::Kind::Until && cmd.frame > document.frame_count())
      throw ScriptError(script.path + ":" + std::to_string(cmd.line) +
                        ": the timeline has no frame " + std::to_string(cmd.frame) + "; it has " +
                        std::to_string(document.frame_count()));
}

int run_input_script(Player& player, const InputScript& script,
                     const std::vector<StateField>& fields, std::ostream& out, std::ostream& errors,
                     const ShotWriter& shot) {
  auto fail = [&](const ScriptCommand& cmd, const std::string& message) {
    errors << script.path << ':' << cmd.line << ": " << message << '\n';
    return 1;
  };
  for (const ScriptCommand& cmd : script.commands) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
      case Kind::Wait:
        // Waits count from the present time, in microseconds: wait 16.7 adds 16700.
        player.advance_to(player.now() + std::llround(cmd.ms * 1000));
        break;
      case Kind::Until: {
        if (cmd.frame > player.root().totalFrames())
          return fail(cmd, "the timeline has no frame " + std::to_string(cmd.frame));
        // Bounds the wait for a frame the timeline may never reach, for instance when it is
        // stopped.
        std::int64_t limit = player.now() + kUntilLimit;
        // Goes from one due time to the next, so the frame is tested after each moment at which
        // something happens. If the frame is already showing, no time passes.
        while (player.root().currentFrame() != cmd.frame) {
          std::int64_t next = player.next_due();
          if (next > limit)
            return fail(cmd, "frame " + std::to_string(cmd.frame) + " not reached within " +
                                 std::to_string(kUntilLimit / 1000000) + " s");
          player.advance_to(next);
        }
        break;
      }
      case Kind::Press:
        player.press(cmd.point);
        break;
      case Kind::Move:
        player.move(cmd.point);
        break;
      case Kind::Release:
        player.release(cmd.point);
        break;
      case Kind::Tap:
        // Both halves happen at the same time, with no frame step or timer tick between them.
        player.press(cmd.point);
        player.release(cmd.point);
        break;
      case Kind::TapName: {
        // Looked up when the command runs, because the timeline may have moved or replaced the
        // object since the script began.
        auto at = tap_point(player, cmd.text);
        if (!at) return fail(cmd, "no object bound to " + cmd.text + " is on the stage");
        player.press(*at);
        player.release(*at);
        break;
      }
      case Kind::State:
        out << state_line(player, fields) << '\n';
        break;
      case Kind::Shot:
        // The writer is optional, and a script without shots runs without one.
        if (!shot) return fail(cmd, "this run cannot draw; shot is not available");
        if (std::string error; !shot(player, cmd.text, error)) return fail(cmd, error);
        break;
    }
  }
  out.flush();
  return 0;
}

}  // namespace runtime
