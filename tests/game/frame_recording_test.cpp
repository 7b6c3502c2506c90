// A frame's draw calls, recorded as text: what the stage draws, and what it leaves out.

#include <gtest/gtest.h>

#include <regex>

#include "runtime/render/recording_canvas.h"
#include "runtime/render/renderer.h"
#include "tests/game/game_session.h"

namespace plosko_test {
namespace {

std::string record(GameSession& game) {
  runtime::RecordingCanvas canvas;
  runtime::draw_stage(canvas, game.player());
  return canvas.text();
}

int count_lines(const std::string& text, const std::regex& line) {
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
}

TEST(FrameRecording, ALevelFrameDrawsItsTargetsAndTheGlowingCount) {
  GameSession game;
  game.tap("button_3");
  game.until(120);
  std::string frame = record(game);
  // The background fills the output, then the stage is clipped to its box.
  EXPECT_EQ(frame.rfind("clear", 0), 0u) << frame.substr(0, 200);
  EXPECT_NE(frame.find("\nclip 0.000 0.000 320.000 480.000\n"), std::string::npos);
  // The count sits in its black glow, at the field's place.
  EXPECT_NE(
      frame.find("concat 1.000 0.000 0.000 1.000 73.050 450.200\n"
                 "begin_filters 0.000 0.000 35.100 25.150 | glow rgba(0.000 0.000 0.000 1.000) "
                 "blur 5.000 5.000 strength 1.590 quality 3\n"
                 "  text \"15\" font \"Arial Black\" 15.000 rgba(1.000 1.000 1.000 1.000) center"),
      std::string::npos)
      << frame;

  // Each target's up state: its 70 by 70 picture centred on its place.
  static const std::regex target_picture("\npicture \"[^\"]*\" -35.000 -35.000 70.000 70.000\n");
  int before = count_lines(frame, target_picture);
  EXPECT_EQ(before, 15) << frame;
  // A hidden target is not drawn at all.
  std::vector<int> shown;
  for (int k = 1; k <= 15; ++k)
    if (game.tappable(level_target(1, k))) shown.push_back(k);
  ASSERT_FALSE(shown.empty());
  game.tap(level_target(1, shown.front()));
  EXPECT_EQ(count_lines(record(game), target_picture), before - 1);
}

}  // namespace
}  // namespace plosko_test
