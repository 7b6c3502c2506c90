/*
 * Starts the program: it reads the command line, installs the fonts, loads a timeline document and
 * plays it either in a window or from an input script. Both ways build a player on the same
 * document and class registry and start it before handing it on. A bad command line, document or
 * script ends with code 2, and another standard exception raised while playing ends with code 1.
 */
#include <iostream>
#include <memory>

#include "app/game_document.h"
#include "app/options.h"
#include "app/state_fields.h"
#include "app/window.h"
#include "runtime/headless/runner.h"
#include "runtime/loader/document_loader.h"
#include "runtime/render/renderer.h"
#include "setup/classes.h"
#include "setup/font_files.h"

namespace {

int run_headless(const plosko::Options& options, std::shared_ptr<const runtime::Document> document,
                 const runtime::ClassRegistry& classes) {
  runtime::InputScript script;
  try {
    script = runtime::load_input_script(options.input);
    // Checked against the document before a player exists, so a script that does not fit it fails
    // without printing part of a run.
    runtime::check_input_script(script, *document);
  } catch (const runtime::ScriptError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  runtime::PlayerOptions player_options;
  if (options.trace) player_options.trace = &std::cout;
  // The pointer is moved only after the check above has used it; main still holds its own
  // reference.
  runtime::Player player(std::move(document), classes, player_options);
  player.start();
  int scale = options.scale;
  // Captures the scale by value; the runner supplies only the player, the path and the place for
  // an error message.
  auto shot = [scale](const runtime::Player& p, const std::string& path, std::string& error) {
    return runtime::write_stage_png(p, scale, path, &error);
  };
  return runtime::run_input_script(player, script, plosko::state_fields(), std::cout, std::cerr,
                                   shot);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  plosko::Options options = plosko::parse_options(argc, argv, error);
  if (!error.empty()) {
    std::cerr << "plosko: " << error << "\n" << plosko::kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << plosko::kUsage;
    return 0;
  }
  // Comes before either mode creates a player or draws text, so both work with the same font
  // table.
  runtime::Fonts::set_shared_table(Plosko_fla::font_files());
  const runtime::ClassRegistry& classes = Plosko_fla::game_classes();
  std::shared_ptr<const runtime::Document> document;
  try {
    document = std::make_shared<runtime::Document>(
        options.document.empty() ? runtime::parse_document(plosko::game_document_text(),
                                                           plosko::kGameDocumentName, classes)
                                 : runtime::load_document(options.document, classes));
  } catch (const runtime::DocumentError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  try {
    // Inside the try block, so what run_headless does not catch itself still ends in the message
    // and code 1 below.
    if (options.headless) return run_headless(options, document, classes);
    runtime::Player player(document, classes);
    player.start();
    plosko::WindowOptions window;
    window.report_frames = options.report_frames;
    return plosko::play_in_window(player, window);
  } catch (const std::exception& e) {
    std::cerr << "plosko: " << e.what() << '\n';
    return 1;
  }
}
