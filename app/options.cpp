/*
 * Turns the command line into an Options value in one pass, then checks that the options given go
 * together. The first error stops the pass and stays in the caller's string, which has to be empty
 * on entry because the loop and the later checks run only while it is. On an error the returned
 * options may be half filled, so the caller must look at the error first.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace plosko {

const char* const kUsage =
    "usage: plosko [--document PATH] [--report-frames]\n"
    "       plosko [--document PATH] --headless --input FILE [--trace] [--scale N]\n"
    "  --document PATH  the timeline document to play (default: the game's own, built in)\n"
    "  --headless       run without a window, on a virtual clock, driven by --input\n"
    "  --input FILE     the script of timed input for a headless run\n"
    "  --trace          print one line per runtime event (headless)\n"
    "  --scale N        pixels per stage pixel for headless shots, 1 to 8 (default 1)\n"
    "  --report-frames  window: print the wall-clock time of every frame shown (measurements)\n"
    "  --help           print this and exit\n";

Options parse_options(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc && error.empty(); ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument and moves the loop index past it, so it is not read again as an
    // option. A following argument that begins with "--" counts as a missing value: "--input
    // --trace" reports that --input needs a file.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        error = std::string(arg) + " needs " + what;
        return {};
      }
      return argv[++i];
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg == "--report-frames") {
      o.report_frames = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--input") {
      o.input = value("a file");
    } else if (arg == "--document") {
      o.document = value("a file");
      // An empty path would fall back to the built-in document without a word.
      if (error.empty() && o.document.empty()) error = "--document needs a file";
    } else if (arg == "--scale") {
      std::string n = value("a number");
      // Without this, the empty string would fail the number check and replace the message already
      // set.
      if (!error.empty()) break;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), o.scale);
      // The end pointer must reach the end of the text: "2x" parses as 2 but stops at the x and is
      // refused, as are "0" and "9" by the range.
      if (ec != std::errc() || end != n.data() + n.size() || o.scale < 1 || o.scale > 8)
        error = "--scale needs a whole number from 1 to 8";
    } else {
      error = "unknown argument \"" + std::string(arg) + "\"";
    }
  }
  // Checked after the loop, so --input may stand before or after --headless.
  if (error.empty() && o.headless && o.input.empty()) error = "--headless needs --input FILE";
  if (error.empty() && !o.headless && !o.input.empty()) error = "--input goes with --headless";
  return o;
}

}  // namespace plosko
