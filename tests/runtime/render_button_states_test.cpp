// A button draws the picture of the state that the pointer gives it, each state its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/class_registry.h"
#include "runtime/core/player.h"
#include "runtime/loader/document_loader.h"
#include "runtime/render/cairo_canvas.h"
#include "runtime/render/renderer.h"
#include "tests/runtime/render_test_support.h"

namespace runtime {
namespace {

const std::string kButtonStates =
    std::string(PLOSKO_FIXTURES_DIR) + "/documents/button_states.json";

// The fixture's button covers stage x and y 20 to 80 in red when up, green when over and blue
// when down, on a black stage.
TEST(ButtonStatesDrawn, TheDrawnStateFollowsThePointer) {
  enum class Input { None, Press, Move, Release };
  struct Step {
    const char* name;
    Input input;
    Point at;
    render_test::Rgba centre;
  } steps[] = {
      {"not hovered", Input::None, {}, {255, 0, 0, 255}},
      {"hovered", Input::Move, {50, 50}, {0, 255, 0, 255}},
      {"pressed", Input::Press, {50, 50}, {0, 0, 255, 255}},
      {"pressed, dragged off", Input::Move, {90, 90}, {255, 0, 0, 255}},
      {"pressed, dragged back", Input::Move, {30, 70}, {0, 0, 255, 255}},
      {"released over it", Input::Release, {30, 70}, {0, 255, 0, 255}},
      {"left", Input::Move, {5, 5}, {255, 0, 0, 255}},
  };
  ClassRegistry classes;
  Player player(std::make_shared<Document>(load_document(kButtonStates, classes)), classes);
  player.start();
  // One canvas throughout, so that a picture kept from an earlier state would show.
  CairoCanvas canvas(100, 100);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.input == Input::Press) player.press(s.at);
    if (s.input == Input::Move) player.move(s.at);
    if (s.input == Input::Release) player.release(s.at);
    canvas.begin_frame(1);
    draw_stage(canvas, player);
    auto centre = render_test::pixel(canvas.pixels(), 50, 50);
    EXPECT_EQ(centre.r, s.centre.r);
    EXPECT_EQ(centre.g, s.centre.g);
    EXPECT_EQ(centre.b, s.centre.b);
    EXPECT_EQ(centre.a, s.centre.a);
    EXPECT_EQ(render_test::pixel(canvas.pixels(), 10, 10).r, 0);  // the stage around it
  }
}

}  // namespace
}  // namespace runtime
