#include "runtime/render/fonts.h"
#include "runtime/base/object.h"
#include "runtime/core/context.h"
#include "runtime/render/pango_metrics.h"
#include "runtime/render/styled_text_cache.h"
#include "runtime/services/xml.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <iostream>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define PLOSKO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOSKO_LEAK_CHECKED 1
#endif
#endif

#ifdef PLOSKO_LEAK_CHECKED
// Fontconfig links a pattern's elements by offsets rather than pointers, so the leak checker
// takes what a live configuration holds for lost.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif

namespace runtime {

namespace {

const FcChar8* fc_text(const std::string& s) {
  return reinterpret_cast<const FcChar8*>(s.c_str());
}

// Adds a file to the configuration; returns the most specific family name it declares (Roboto
// Black declares "Roboto" and "Roboto Black"), or empty when it cannot be loaded.
std::string add_font_file(FcConfig* config, const std::string& file) {
  auto loaded = [config] {
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    return set ? set->nfont : 0;
  };
  const int before = loaded();
  if (!FcConfigAppFontAddFile(config, fc_text(file)) || loaded() == before) return {};
  FcPattern* font = FcConfigGetFonts(config, FcSetApplication)->fonts[before];
  std::string family;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    family = reinterpret_cast<const char*>(name);
  return family;
}

}  // namespace

Fonts::Fonts(const FontTable& table, std::ostream& log) {
  config_ = FcConfigCreate();
  std::string rules = "<?xml version=\"1.0\"?>\n<fontconfig>\n";

  std::string fallback_family = add_font_file(config_, table.fallback);
  if (fallback_family.empty())
    log << "fonts: cannot load the fallback font " << table.fallback << "\n";

  for (const FontFile& f : table.families) {
    std::string family = add_font_file(config_, f.file);
    if (family.empty()) {
      log << "fonts: cannot load " << f.file << " for \"" << f.family << "\"; drawing it with "
          << (fallback_family.empty() ? "no font" : fallback_family) << "\n";
      continue;
    }
    rules += "<alias binding=\"same\"><family>" + xml_escape(f.family, false) +
             "</family><prefer><family>" + xml_escape(family, false) +
             "</family></prefer></alias>\n";
  }
  // Last in every pattern's family list, so any family without a file of its own lands here.
  if (!fallback_family.empty())
    rules +=
        "<match target=\"pattern\"><edit name=\"family\" mode=\"append_last\" "
        "binding=\"strong\"><string>" +
        xml_escape(fallback_family, false) + "</string></edit></match>\n";
  rules += "</fontconfig>\n";
  if (!FcConfigParseAndLoadFromMemory(config_, fc_text(rules), FcTrue))
    log << "fonts: the font aliases did not parse\n";

  // With a current configuration in place, nothing in Pango or Cairo loads the system's
  // configuration (a scan of every installed font) behind our back.
  static bool current_set = false;
  if (!current_set) current_set = FcConfigSetCurrent(config_);

  font_map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map_), config_);
}

Fonts::~Fonts() {
  // What was measured with the font map goes before it.
  styled_texts_.reset();
  metrics_.reset();
  g_object_unref(font_map_);
  FcConfigDestroy(config_);
}

void Fonts::set_shared_table(FontTable table) {
  if (context().fonts)
    throw Error("fonts: the shared font table was set after text had been laid out with it");
  context().font_table = std::make_shared<const FontTable>(std::move(table));
}

Fonts& Fonts::shared() {
  RuntimeContext& ambient = context();
  // Never destroyed: Pango's caches may hold its fonts until the process ends.
  if (!ambient.fonts)
    ambient.fonts = new Fonts(ambient.font_table ? *ambient.font_table : FontTable{}, std::cerr);
  return *ambient.fonts;
}

TextMetrics& Fonts::metrics() {
  if (!metrics_) metrics_ = std::make_unique<PangoMetrics>(font_map_);
  return *metrics_;
}

StyledTextCache& Fonts::styled_texts() {
  if (!styled_texts_) styled_texts_ = std::make_unique<StyledTextCache>();
  return *styled_texts_;
}

std::string Fonts::file_for(std::string_view family) const {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, fc_text(std::string(family)));
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config_, pattern, &result);
  std::string file;
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch)
    file = reinterpret_cast<const char*>(name);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace runtime
