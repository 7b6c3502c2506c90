#include "setup/timeline_texts.h"

#include "runtime/styled_text/text_flow.h"
#include "runtime/xml.h"

namespace Plosko_fla {
namespace {

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

std::string open_tag(std::string_view element, const Attributes& attributes) {
  std::string out = "<" + std::string(element);
  for (auto& [name, value] : attributes)
    out += " " + std::string(name) + "=\"" + runtime::xml_escape(value, true) + "\"";
  return out + ">";
}

std::string element(std::string_view name, const Attributes& attributes, const std::string& inner) {
  return open_tag(name, attributes) + inner + "</" + std::string(name) + ">";
}

std::string paragraph_markup(const TextMarkup& m, const ParagraphText& p) {
  bool point = m.shape == TextShape::Point;
  Attributes paragraph =
      point ? Attributes{{"direction", "ltr"},          {"paragraphEndIndent", "0"},
                         {"paragraphSpaceAfter", "0"},  {"paragraphSpaceBefore", "0"},
                         {"paragraphStartIndent", "0"}, {"textAlign", m.text_align},
                         {"textAlignLast", "start"},    {"textIndent", "0"},
                         {"textJustify", "interWord"}}
            : Attributes{{"direction", "ltr"},
                         {"paragraphEndIndent", "0"},
                         {"paragraphStartIndent", "0"},
                         {"textAlign", m.text_align},
                         {"textIndent", "0"}};
  Attributes span =
      point ? Attributes{{"color", "#ffffff"},          {"fontFamily", p.font_family},
                         {"fontSize", p.font_size},     {"fontStyle", "normal"},
                         {"fontWeight", "normal"},      {"kerning", "auto"},
                         {"lineHeight", p.line_height}, {"textAlpha", "1"},
                         {"textRotation", "auto"},      {"trackingRight", m.tracking_right}}
            : Attributes{{"baselineShift", "0"},
                         {"color", "#ffffff"},
                         {"fontFamily", p.font_family},
                         {"fontSize", p.font_size},
                         {"fontStyle", "normal"},
                         {"fontWeight", "normal"},
                         {"kerning", "auto"},
                         {"lineHeight", p.line_height},
                         {"trackingRight", m.tracking_right}};
  return element("p", paragraph, element("span", span, runtime::xml_escape(p.words, false)));
}

ParagraphText arial(std::string_view words, std::string_view size, std::string_view line_height) {
  return {words, "Arial Black", size, line_height};
}

TextMarkup point(std::string_view edit_policy, std::string_view align,
                 std::vector<ParagraphText> paragraphs) {
  return {TextShape::Point, edit_policy, "advanced", "true",
          "explicit",       align,       "0%",       std::move(paragraphs)};
}

TextMarkup paragraph(std::string_view anti_alias, std::string_view embed, std::string_view align,
                     std::string_view tracking, std::vector<ParagraphText> paragraphs) {
  return {TextShape::Paragraph, "readOnly", anti_alias, embed, "toFit", align, tracking,
          std::move(paragraphs)};
}

TextMarkup level_title(std::string_view number) {
  return point("readOnly", "center", {arial("Level", "93", "120%"), arial(number, "93", "120%")});
}

TextMarkup end_title(std::string_view first, std::string_view second) {
  return paragraph("advanced", "true", "center", "0%",
                   {arial(first, "87", "143.275862%"), arial(second, "87", "143.275862%")});
}

}  // namespace

const std::vector<StyledText>& timeline_texts() {
  static const std::vector<StyledText> texts = [] {
    TextMarkup win = end_title("You", "Win!");
    for (auto& p : win.paragraphs) p.font_size = "112";
    return std::vector<StyledText>{
        {"__id1_", "__id0_", 306.6, 145.9, 6, 11,
         point("readSelect", "start",
               {arial("Creater: Qor.", "31", "120%"),
                arial("Designer: Qor.", "31", "120%"),
                arial("Programmer: Qor.", "31", "112%"),
                {" ", "Baby Kruffy", "31", "120%"}}),
         7.15, 115.85, std::nullopt},
        {"__id3_", "__id2_", 253.25, 281.75, 6, 11,
         paragraph("normal", "false", "start", "-4.166667%", {arial("C   R", "96", "148.333333%")}),
         38.9, 257.25, std::nullopt},
        {"__id5_", "__id4_", 291, 1106.95, 21, 33, end_title("Game", "Over!"), 9, 127,
         std::nullopt},
        {"__id7_", "__id6_", 273.1, 201.85, 34, 45, level_title("1"), 19.65, 158, std::nullopt},
        {"__id9_", "__id8_", 67.45, 17.9, 46, 658,
         point("readOnly", "center", {arial("Strikes:", "15", "120%")}), 4, 462.1, std::nullopt},
        {"__id11_", "__id10_", 273.1, 201.85, 304, 315, level_title("2"), 19.65, 158, std::nullopt},
        {"__id13_", "__id12_", 273.1, 201.85, 464, 475, level_title("3"), 19.65, 158, std::nullopt},
        {"__id15_", "__id14_", 273.1, 201.85, 542, 553, level_title("4"), 22.55, 182.8,
         std::nullopt},
        {"__id17_", "__id16_", 273.1, 201.85, 607, 618, level_title("5"), 22.55, 182.8,
         std::nullopt},
        {"__id19_", "__id18_", 291, 1106.95, 659, 667, win, 9, 110.9, 4.82},
    };
  }();
  return texts;
}

const StyledText& back_label() {
  static const StyledText label = [] {
    ParagraphText line{"Back", "Baby Kruffy", "96", "120%"};
    ParagraphText empty = line;
    empty.words = "";
    TextMarkup markup = paragraph("advanced", "false", "start", "0%", {line, empty});
    markup.line_break = "explicit";
    return StyledText{"__id21_", "__id20_", 213, 263.1, 0, 2, markup, -106.5, -130.05, 3.15};
  }();
  return label;
}

std::string text_markup(const TextMarkup& m) {
  bool point = m.shape == TextShape::Point;
  Attributes object = {{"type", point ? "Point" : "Paragraph"},
                       {"editPolicy", m.edit_policy},
                       {"columnCount", point ? "1" : "auto"},
                       {"columnGap", "20"},
                       {"verticalAlign", "top"},
                       {"firstBaselineOffset", "auto"},
                       {"paddingLeft", "2"},
                       {"paddingTop", "2"},
                       {"paddingRight", "2"},
                       {"paddingBottom", "2"},
                       {"background", "false"},
                       {"backgroundColor", "#ffffff"},
                       {"backgroundAlpha", "1"},
                       {"border", "false"},
                       {"borderColor", "#000000"},
                       {"borderAlpha", "1"},
                       {"borderWidth", "1"},
                       {"paddingLock", "false"},
                       {"multiline", "true"},
                       {"antiAliasType", m.anti_alias_type},
                       {"embedFonts", m.embed_fonts}};
  Attributes flow;
  if (point) flow.emplace_back("blockProgression", "tb");
  Attributes rest = {{"columnCount", "inherit"},
                     {"columnGap", "inherit"},
                     {"columnWidth", "inherit"},
                     {"lineBreak", m.line_break},
                     {"locale", "en_GB"},
                     {"paddingBottom", "inherit"},
                     {"paddingLeft", "inherit"},
                     {"paddingRight", "inherit"},
                     {"paddingTop", "inherit"},
                     {"verticalAlign", "inherit"},
                     {"whiteSpaceCollapse", "preserve"},
                     {"xmlns", runtime::kStyledTextNamespace}};
  flow.insert(flow.end(), rest.begin(), rest.end());
  std::string paragraphs;
  for (auto& p : m.paragraphs) paragraphs += paragraph_markup(m, p);
  return element("tlfTextObject", object, element("TextFlow", flow, paragraphs));
}

}  // namespace Plosko_fla
