#pragma once

// What the document fuzzer does with one input, shared with the test that replays the inputs
// that once failed. Returns normally when the loader rejects the text with a proper message or
// loads it and the document plays; anything else escapes as an exception or a sanitizer report.
// A main-timeline class may refuse to start on a document that lacks what it needs (the app
// reports that as it reports a bad document); once started, nothing may escape the player.

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core/player.h"
#include "runtime/loader/document_loader.h"
#include "setup/classes.h"

namespace plosko_fuzz {

inline void load_and_play(std::string_view text) {
  static const std::string kPath = "fuzz.json";
  std::shared_ptr<const runtime::Document> document;
  try {
    document = std::make_shared<runtime::Document>(
        runtime::parse_document(text, kPath, Plosko_fla::game_classes()));
  } catch (const runtime::DocumentError& e) {
    std::string_view message = e.what();
    if (!message.starts_with(kPath + ": ") || message.find('\n') != std::string_view::npos)
      throw std::logic_error("not a one-line message naming the file: " + std::string(message));
    return;
  }
  // Script errors are expected here (the game's scripts meet documents they were not written
  // for); the player reports them and goes on.
  std::ostream discard(nullptr);
  runtime::PlayerOptions options;
  options.errors = &discard;
  runtime::Player player(document, Plosko_fla::game_classes(), options);
  try {
    player.start();
  } catch (const runtime::Error&) {
    return;
  }
  const runtime::Point points[] = {{160, 240}, {10, 10}, {300, 460}, {-5, 500}};
  for (int second = 1; second <= 2; ++second) {
    for (auto p : points) {
      player.press(p);
      player.move({p.x + 1, p.y + 1});
      player.release(p);
    }
    player.advance_to(second * 1'000'000LL);
  }
}

}  // namespace plosko_fuzz
