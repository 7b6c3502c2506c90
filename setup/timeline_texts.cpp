/*
 * Builds a text's markup from the inside out: the words are escaped into a span, the span goes
 * into a p, and the paragraphs are joined inside a TextFlow, itself wrapped in a tlfTextObject.
 * The shape chooses between two attribute sets at each level. Attributes are kept in a vector of
 * pairs rather than a map, so they come out in the order they are listed here; reordering a list
 * changes the string.
 */
#include "setup/timeline_texts.h"

#include "runtime/services/styled_text/text_flow.h"
#include "runtime/services/xml.h"

namespace Plosko_fla {
namespace {

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

// Values are escaped for use between double quotes, but names are written as given, so they have
// to be valid XML names already. One pair, direction and ltr, on a p gives <p direction="ltr">.
std::string open_tag(std::string_view element, const Attributes& attributes) {
  std::string out = "<" + std::string(element);
  for (auto& [name, value] : attributes)
    out += " " + std::string(name) + "=\"" + runtime::xml_escape(value, true) + "\"";
  return out + ">";
}

// The inner text goes in unescaped because it is usually markup built by a deeper call; a caller
// with plain words has to escape them first.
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
  // The two lists differ in more than layout: a point span carries textAlpha and textRotation, a
  // paragraph span carries baselineShift instead.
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
  // The words are escaped here, at the innermost level and only once. Escaping any further out
  // would turn the tags themselves into text.
  return element("p", paragraph, element("span", span, runtime::xml_escape(p.words, false)));
}

}  // namespace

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
  // blockProgression has to lead the list, so it is added before the shared attributes are
  // appended; a paragraph text leaves it out altogether.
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
  // Paragraphs follow one another with no separator, in the order of the list. An empty list
  // leaves a TextFlow with no content.
  for (auto& p : m.paragraphs) paragraphs += paragraph_markup(m, p);
  return element("tlfTextObject", object, element("TextFlow", flow, paragraphs));
}

}  // namespace Plosko_fla
