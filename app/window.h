#pragma once

// The game's desktop window: SDL2, presenting through the window surface in software.

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/player.h"

struct SDL_Window;

namespace plosko {

struct WindowOptions {
  std::string title = "Plosko";
  // For measurements: one line on standard output per frame shown, with the wall-clock time in
  // microseconds and how long after the latest input it came.
  bool report_frames = false;
  // Called once the window is open, before its first event: tests push the input they play
  // (touches, for one, which a test display cannot make) through SDL's event queue.
  std::function<void(SDL_Window*)> on_open;
};

// Plays the started player in a window until it is closed; returns the exit code. Fails with
// one line on `error` and code 1 when there is no display.
int play_in_window(runtime::Player& player, const WindowOptions& options);

}  // namespace plosko
