// Touches through the window's own event handling, on SDL's display-less video driver: a finger
// pops the target it lands on, once, wherever the window letterboxes the stage, and the mouse
// events that SDL makes from a finger are not taken as a second pointer.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/stage_fit.h"
#include "app/window.h"
#include "runtime/headless/runner.h"
#include "runtime/loader/document_loader.h"
#include "setup/classes.h"
#include "setup/font_files.h"
#include "setup/main_timeline.h"

namespace plosko {
namespace {

// The order matters: name_of uses the enumerator's value as an index into its list of names.
enum class Gesture {
  kFingerAsSdlSendsIt,  // the finger's events, each after the mouse events SDL makes from it
  kFingerAlone,
  kMouseMadeFromFinger,
  kRealMouse,
};

// The scale and offset are written out by hand, so that the test places its taps without asking
// the window's own fitting code. For 700 by 500 the height decides: 500 / 480 makes the stage
// 333.3 wide, and half of the remaining 366.7 is cut to the whole offset 183.
struct WindowCase {
  const char* name;
  Extent extent;  // points, and pixels too on this driver
  double scale;
  runtime::Point offset;
};

const char* name_of(Gesture g) {
  const char* names[] = {"FingerAsSdlSendsIt", "FingerAlone", "MouseMadeFromFinger", "RealMouse"};
  return names[static_cast<int>(g)];
}

// Name the cases in test output, in place of their bytes.
void PrintTo(Gesture g, std::ostream* os) {
  *os << name_of(g);
}
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as points. The touch and
// finger ids are the same in each call, so a down and an up belong to one finger.
SDL_Event finger(Uint32 type, SDL_Window* window, runtime::Point fraction) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = static_cast<float>(fraction.x);
  e.tfinger.y = static_cast<float>(fraction.y);
  e.tfinger.pressure = 1;
  e.tfinger.windowID = SDL_GetWindowID(window);
  return e;
}

// SDL's mouse positions are whole numbers, so the point is rounded and may lie up to half a point
// from where the finger lands. The value of which tells the pointers apart: SDL_TOUCH_MOUSEID
// marks an event made from a touch.
SDL_Event mouse(Uint32 type, SDL_Window* window, runtime::Point at, Uint32 which) {
  SDL_Event e{};
  e.type = type;
  int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
  // SDL_Event is a union, so the fields have to be set through the member that matches the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// What the window receives for one tap at a window point.
std::vector<SDL_Event> tap_events(Gesture g, SDL_Window* window, runtime::Point at, Extent size) {
  runtime::Point fraction{at.x / size.width, at.y / size.height};
  std::vector<SDL_Event> copies_down = {mouse(SDL_MOUSEMOTION, window, at, SDL_TOUCH_MOUSEID),
                                        mouse(SDL_MOUSEBUTTONDOWN, window, at, SDL_TOUCH_MOUSEID)};
  SDL_Event copy_up = mouse(SDL_MOUSEBUTTONUP, window, at, SDL_TOUCH_MOUSEID);
  SDL_Event down = finger(SDL_FINGERDOWN, window, fraction);
  SDL_Event up = finger(SDL_FINGERUP, window, fraction);
  switch (g) {
    case Gesture::kFingerAsSdlSendsIt:
      // Each copy comes ahead of the finger event it belongs to, so a window that also acted on
      // copies would see two presses for one tap.
      return {copies_down[0], copies_down[1], down, copy_up, up};
    case Gesture::kFingerAlone:
      return {down, up};
    case Gesture::kMouseMadeFromFinger:
      return {copies_down[0], copies_down[1], copy_up};
    case Gesture::kRealMouse:
      return {mouse(SDL_MOUSEMOTION, window, at, 0), mouse(SDL_MOUSEBUTTONDOWN, window, at, 0),
              mouse(SDL_MOUSEBUTTONUP, window, at, 0)};
  }
  return {};
}

// Counts occurrences of a piece of text, not whole lines, so the caller supplies the space before
// and any newline after that pin it down.
int count(const std::string& text, const std::string& line) {
  int n = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

class WindowTouch : public ::testing::TestWithParam<std::tuple<Gesture, WindowCase>> {};

// The player is brought into free mode by direct presses before any window exists; only the tap on
// p1 travels through SDL events.
TEST_P(WindowTouch, ATapOnATargetPopsItOnceUnlessOnlyMadeFromAFinger) {
  auto [gesture, shape] = GetParam();
  runtime::Fonts::set_shared_table(Plosko_fla::font_files());
  const runtime::ClassRegistry& classes = Plosko_fla::game_classes();
  auto document =
      std::make_shared<runtime::Document>(runtime::load_document(PLOSKO_DOCUMENT, classes));
  std::ostringstream trace;
  runtime::PlayerOptions player_options;
  player_options.trace = &trace;
  runtime::Player player(document, classes, player_options);
  player.start();
  auto free_mode = runtime::tap_point(player, "Free_Mode");
  ASSERT_TRUE(free_mode);
  player.press(*free_mode);
  player.release(*free_mode);
  auto target = runtime::tap_point(player, "p1");
  ASSERT_TRUE(target) << "free mode shows no p1";
  // Marks where the trace stands now, so that the click on Free_Mode is not counted below.
  std::string before = trace.str();

  WindowOptions options;
  // The init captures copy gesture and shape, since C++17 does not let a lambda capture structured
  // bindings directly.
  options.on_open = [&, gesture = gesture, shape = shape](SDL_Window* window) {
    SDL_SetWindowSize(window, shape.extent.width, shape.extent.height);
    // Stage to window: in the 700 by 500 case the stage point (160, 240) becomes 183 + 160 *
    // 1.0417 = 349.7 across and 250 down.
    runtime::Point at{shape.offset.x + target->x * shape.scale,
                      shape.offset.y + target->y * shape.scale};
    for (SDL_Event e : tap_events(gesture, window, at, shape.extent)) SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued last, so the tap is handled before the loop is told to end. SDL copies pushed events,
    // so these locals may go out of scope.
    SDL_PushEvent(&quit);
  };
  // The hint counts only if it is set before SDL starts its video part.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(play_in_window(player, options), 0);

  int expected = gesture == Gesture::kMouseMadeFromFinger ? 0 : 1;
  std::string during = trace.str().substr(before.size());
  // The newline keeps p10 to p19 from matching. The next check counts clicks on anything, so
  // together they rule out a click on another target.
  EXPECT_EQ(count(during, " click p1\n"), expected) << during;
  EXPECT_EQ(count(during, " click "), expected) << during;
  EXPECT_EQ(dynamic_cast<Plosko_fla::MainTimeline&>(player.root()).pop, expected);
}

// googletest accepts only letters, digits and underscores here, and each name must be unique:
// FingerAlone_Wide700x500, for example.
std::string case_name(const ::testing::TestParamInfo<WindowTouch::ParamType>& info) {
  return std::string(name_of(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    Taps, WindowTouch,
    ::testing::Combine(
        ::testing::Values(Gesture::kFingerAsSdlSendsIt, Gesture::kFingerAlone,
                          Gesture::kMouseMadeFromFinger, Gesture::kRealMouse),
        ::testing::Values(WindowCase{"StageSize", {320, 480}, 1, {0, 0}},
                          WindowCase{"Wide700x500", {700, 500}, 500.0 / 480, {183, 0}},
                          WindowCase{"Tall500x900", {500, 900}, 500.0 / 320, {0, 75}})),
    case_name);

}  // namespace
}  // namespace plosko
