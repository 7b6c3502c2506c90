#pragma once

// The fonts that text is drawn with: a private fontconfig configuration that holds only the
// chosen font files, so the picture does not depend on what else is installed; and what is
// measured with them, which is kept with them.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _FcConfig FcConfig;

namespace runtime {

class StyledTextCache;
class TextMetrics;

// A family name that documents ask for, and the file that draws it.
struct FontFile {
  std::string family;
  std::string file;
};

// Which files draw which families; the program that draws says which faces it wants.
struct FontTable {
  std::vector<FontFile> families;
  // Draws every family that the table does not name.
  std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class Fonts {
 public:
  // Loads the table's files into a configuration of its own. A file that cannot be loaded is
  // reported once on `log`, and its family is drawn with the fallback.
  explicit Fonts(const FontTable& table, std::ostream& log);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Chooses the table that shared() is made from (kept in the runtime's context). Call it
  // once, before the first text is laid out: fonts already in use cannot change, so a later
  // call throws Error.
  static void set_shared_table(FontTable table);

  // The fonts of the table that set_shared_table() chose (with none chosen, the fallback alone),
  // set up on first use; problems go to standard error.
  static Fonts& shared();

  // A font map for Pango's cairo backend, bound to this configuration.
  PangoFontMap* font_map() const { return font_map_; }
  FcConfig* config() const { return config_; }

  // The file that fontconfig picks for a family (regular weight and slant).
  std::string file_for(std::string_view family) const;

  // Measures text with these fonts as the canvas lays it out (unhinted), keeping recent
  // measures. Made on first use; kept as long as the fonts.
  TextMetrics& metrics();
  // The styled texts laid out with metrics(), kept from draw to draw. Made on first use; kept
  // as long as the fonts.
  StyledTextCache& styled_texts();

 private:
  FcConfig* config_ = nullptr;
  PangoFontMap* font_map_ = nullptr;
  std::unique_ptr<TextMetrics> metrics_;
  std::unique_ptr<StyledTextCache> styled_texts_;
};

}  // namespace runtime
