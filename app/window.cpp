/*
 * Plays a started player in an SDL window. The loop brings the player up to the current game time,
 * draws if something changed, then sleeps until the next event of the player, a postponed drawing
 * or some input. Input is turned into stage coordinates and passed to the player, whose dirty
 * flag, together with the window's own, decides whether to draw again. Due times and the limit on
 * drawing are all in game time, in microseconds, so they can be compared directly. SDL is started
 * and shut down here, around the life of the loop.
 */
#include "app/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/game_clock.h"
#include "app/stage_fit.h"
#include "runtime/render/cairo_canvas.h"
#include "runtime/render/renderer.h"

namespace plosko {
namespace {

using Clock = std::chrono::steady_clock;

// The largest whole multiple of the stage that fits the display's usable area, at least 1.
int initial_scale(const runtime::Document& doc) {
  // Division drops the fraction: a 320 by 480 stage on a usable area of 1920 by 1040 gives 6 and
  // 2, so the scale is 2. On a display smaller than the stage it gives 0, which is raised to 1.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int by_width = static_cast<int>(usable.w / doc.width);
  int by_height = static_cast<int>(usable.h / doc.height);
  return std::max(1, std::min(by_width, by_height));
}

// Holds the player, the SDL window and the options without owning them; all three must outlive it.
class Window {
 public:
  Window(runtime::Player& player, SDL_Window* window, const WindowOptions& options)
      : player_(player), window_(window), options_(options), canvas_(1, 1) {}

  int run() {
    auto start = Clock::now();
    GameClock game_clock;
    // Each reading asks the player afresh for its next due time, since the game clock measures a
    // stall against that event.
    auto now_us = [&] {
      auto wall = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
      return game_clock.game_time(wall.count(), player_.next_due());
    };
    for (;;) {
      player_.advance_to(now_us());
      present_if_needed(now_us());
      std::int64_t wait_us = player_.next_due() - now_us();
      // A drawing put off by the refresh limit may be due before the player's next event, so the
      // sleep must end for it too.
      if (pending_present_) wait_us = std::min(wait_us, next_present_allowed_ - now_us());
      SDL_Event event;
      // Rounds up to whole milliseconds, so that a wait of 1 us sleeps 1 ms instead of spinning
      // with a timeout of 0. A time already past gives 0, and no sleep lasts longer than a second.
      int timeout_ms = static_cast<int>(std::clamp<std::int64_t>((wait_us + 999) / 1000, 0, 1000));
      if (!SDL_WaitEventTimeout(&event, timeout_ms)) continue;
      do {
        // What fell due before this event runs first, so the input meets the stage as it stands
        // now and not as it stood before the sleep.
        player_.advance_to(now_us());
        if (is_input(event)) last_input_ = Clock::now();
        if (!handle(event)) return 0;
        present_if_needed(now_us());
      } while (SDL_PollEvent(&event));
    }
  }

 private:
  // Draws when the stage changed, at most once per display refresh.
  void present_if_needed(std::int64_t now) {
    if (!player_.dirty() && !window_dirty_) return;
    // Too early for another drawing: the dirty flags stay set, and the pending flag makes run()
    // wake when the limit has passed.
    if (now < next_present_allowed_) {
      pending_present_ = true;
      return;
    }
    present();
    // Counted from the time before drawing, so the time spent drawing does not lengthen the
    // interval.
    next_present_allowed_ = now + refresh_interval_us();
    pending_present_ = false;
  }

  // At 60 Hz this gives 16,666 us. The display is asked each time, so a window moved to another
  // one follows its rate; an unknown rate counts as 60.
  std::int64_t refresh_interval_us() const {
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
      return 1000000 / mode.refresh_rate;
    return 1000000 / 60;
  }

  void present() {
    // Fetched anew for each drawing, because SDL replaces the surface when the window changes
    // size. Without one, the dirty flags stay set and a later turn tries again.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // Both formats hold 32 bits a pixel with the colours in the same places, so the canvas can
    // draw straight into the surface's memory. For others it draws into its own buffer, which is
    // converted below.
    bool direct = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                  surface->format->format == SDL_PIXELFORMAT_RGB888;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (direct)
      canvas_.retarget(static_cast<unsigned char*>(surface->pixels), surface->w, surface->h,
                       surface->pitch);
    else if (canvas_.pixels().width != surface->w || canvas_.pixels().height != surface->h)
      canvas_.resize(surface->w, surface->h);
    StageFit fit = stage_fit();
    canvas_.begin_frame(fit.scale, fit.offset);
    runtime::draw_stage(canvas_, player_);
    // The surface must be unlocked before it is blitted to or shown.
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!direct) {
      runtime::PixelView view = canvas_.pixels();
      // Wraps the canvas's pixels without copying them; freeing this surface leaves them alone.
      // The blit converts them to the window's format.
      SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
          view.data, view.width, view.height, 32, view.stride, SDL_PIXELFORMAT_ARGB8888);
      if (frame) {
        SDL_BlitSurface(frame, nullptr, surface, nullptr);
        SDL_FreeSurface(frame);
      }
    }
    SDL_UpdateWindowSurface(window_);
    // Cleared only once the frame has been handed to the window, so that an early return above
    // loses no change.
    player_.clear_dirty();
    window_dirty_ = false;
    if (options_.report_frames) report_frame();
  }

  // Motion is left out, so the reported delay runs from the latest press or release.
  static bool is_input(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP;
  }

  void report_frame() {
    using namespace std::chrono;
    // The time shown comes from the system clock, while the delay uses the steady clock, which a
    // change of the system time cannot disturb. The delay is -1 until there has been input.
    auto wall = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    long long since_input =
        last_input_ ? duration_cast<microseconds>(Clock::now() - *last_input_).count() : -1;
    std::printf("shown %lld since_input %lld\n", static_cast<long long>(wall), since_input);
    std::fflush(stdout);
  }

  // The window's size in points, the surface's in pixels.
  StageFit stage_fit() const {
    Extent window, drawable;
    SDL_GetWindowSize(window_, &window.width, &window.height);
    // With no surface the drawable stays 0 by 0, and fit_stage falls back to a scale of 1.
    if (SDL_Surface* s = SDL_GetWindowSurface(window_)) drawable = {s->w, s->h};
    const runtime::Document& doc = player_.document();
    return fit_stage(doc.width, doc.height, window, drawable);
  }

  runtime::Point to_stage(double x, double y) const { return stage_fit().to_stage({x, y}); }

  runtime::Point finger_to_stage(const SDL_TouchFingerEvent& f) const {
    return stage_fit().fraction_to_stage({f.x, f.y});
  }

  // The desktop flag includes the plain full-screen bit, so this is true for either kind.
  bool fullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

  void set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_dirty_ = true;
  }

  // False when the program should end.
  bool handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) player_.leave();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          window_dirty_ = true;
        break;
      case SDL_KEYDOWN:
        // Holding F11 down would otherwise switch back and forth with each repeat.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) set_fullscreen(!fullscreen());
        if (e.key.keysym.sym == SDLK_ESCAPE && fullscreen()) set_fullscreen(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches. These are skipped here and below, since the
        // finger events already carry the touch and it would count twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          player_.press(to_stage(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          player_.release(to_stage(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) player_.move(to_stage(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        player_.press(finger_to_stage(e.tfinger));
        break;
      case SDL_FINGERMOTION:
        player_.move(finger_to_stage(e.tfinger));
        break;
      case SDL_FINGERUP:
        player_.release(finger_to_stage(e.tfinger));
        player_.leave();  // a finger does not hover
        break;
      default:
        break;
    }
    return true;
  }

  runtime::Player& player_;
  SDL_Window* window_;
  // A reference, not a copy: the caller's options must stay alive while run() is going.
  const WindowOptions& options_;
  std::optional<Clock::time_point> last_input_;
  runtime::CairoCanvas canvas_;
  // Starts true so that the first turn draws even if the player reports no change.
  bool window_dirty_ = true;
  bool pending_present_ = false;
  // In game time; 0 lets the first drawing through at once.
  std::int64_t next_present_allowed_ = 0;
};

}  // namespace

int play_in_window(runtime::Player& player, const WindowOptions& options) {
  // SDL2 holds the screen saver off by default. Both hints are set before SDL_Init, so that they
  // are in place when video starts.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window surface in software: a GPU-backed one would bring up OpenGL, which costs more
  // start-up time and memory than the whole game.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "plosko: no display to open a window on (" << SDL_GetError()
              << "); run without one with --headless --input FILE\n";
    return 1;
  }
  const runtime::Document& doc = player.document();
  int scale = initial_scale(doc);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(doc.width * scale), static_cast<int>(doc.height * scale),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::cerr << "plosko: cannot open a window (" << SDL_GetError()
              << "); run without one with --headless --input FILE\n";
    SDL_Quit();
    return 1;
  }
  // Runs before the loop reads its first event, so events pushed here wait in the queue for run().
  if (options.on_open) options.on_open(window);
  int code;
  {
    // The inner block ends the Window before SDL destroys the window: its canvas may still point
    // into the window surface's memory.
    Window w(player, window, options);
    code = w.run();
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace plosko
