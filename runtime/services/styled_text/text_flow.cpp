/*
 * Turns the XML of a styled text into a TextFlow, checking as it goes and raising Error at the
 * first thing it does not accept. Block settings are read from the root and then from its TextFlow
 * element into the same object, so the inner element overrides the outer one. Paragraphs and spans
 * follow in document order. A path grows along with the descent, so that an error can say where it
 * arose.
 */
#include "runtime/services/styled_text/text_flow.h"

#include <charconv>
#include <cmath>

#include "runtime/base/object.h"
#include "runtime/services/xml.h"

namespace runtime {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw Error("styled text markup: " + where + ": " + what);
}

// Gives, for instance, "/tlfTextObject/TextFlow/p[2]/span[1] @fontSize".
std::string place(const std::string& path, const char* attribute) {
  return path + " @" + attribute;
}

// The whole text has to be the number: "12px" leaves characters over, and an empty text or a
// leading space does not parse. The isfinite test is needed because from_chars also accepts "inf"
// and "nan". Negative numbers pass.
double number_of(const std::string& text, const std::string& where) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    fail(where, "expected a number, found \"" + text + "\"");
  return v;
}

// A number, or a percentage of `base` ("120%").
double length_of(const std::string& text, double base, const std::string& where) {
  // "120%" of a base of 12 gives 120 / 100 * 12 = 14.4, while "120" is 120 whatever the base. A
  // lone "%" leaves an empty text, which number_of rejects.
  if (!text.empty() && text.back() == '%')
    return number_of(text.substr(0, text.size() - 1), where) / 100 * base;
  return number_of(text, where);
}

Color color_of(const std::string& text, const std::string& where) {
  unsigned rgb = 0;
  // The size is tested first, so the six digits are there to read. Parsing must then reach the
  // end, which turns down "#12g456", where it stops at the g.
  if (text.size() != 7 || text[0] != '#' ||
      std::from_chars(text.data() + 1, text.data() + 7, rgb, 16).ptr != text.data() + 7)
    fail(where, "expected a colour \"#rrggbb\", found \"" + text + "\"");
  // "#ff8000" gives 255 / 255 = 1, 128 / 255 = about 0.5 and 0; the last component is fixed at 1.
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1};
}

// An attribute that may say "inherit": the inherited value then stands.
const std::string* own(const XmlNode& e, const char* name) {
  // Null stands for both a missing attribute and "inherit", so callers simply keep the value they
  // already have.
  const std::string* v = e.attribute(name);
  return v && *v != "inherit" ? v : nullptr;
}

void read_padding(const XmlNode& e, const std::string& path, TextFlow& flow) {
  // Pairs each attribute with the field it fills. A side that is not given keeps its value, so a
  // paddingLeft of 5 on the root survives a TextFlow element that sets only paddingTop.
  struct Side {
    const char* name;
    double* value;
  } sides[] = {{"paddingLeft", &flow.padding_left},
               {"paddingTop", &flow.padding_top},
               {"paddingRight", &flow.padding_right},
               {"paddingBottom", &flow.padding_bottom}};
  for (auto& side : sides)
    if (auto* v = own(e, side.name)) *side.value = number_of(*v, place(path, side.name));
}

void read_block(const XmlNode& e, const std::string& path, TextFlow& flow) {
  read_padding(e, path, flow);
  // Only checked, not stored: the flow has no field for it.
  if (auto* v = own(e, "verticalAlign"); v && *v != "top")
    fail(place(path, "verticalAlign"), "only \"top\" is supported, found \"" + *v + "\"");
  if (auto* v = own(e, "lineBreak")) {
    if (*v == "explicit")
      flow.line_break = LineBreak::Explicit;
    else if (*v == "toFit")
      flow.line_break = LineBreak::ToFit;
    else
      fail(place(path, "lineBreak"), "expected \"explicit\" or \"toFit\", found \"" + *v + "\"");
  }
}

// Makes one space of each run of spaces, tabs and line breaks: "a \n b" becomes "a b". A run at
// either end also leaves one space, which keeps words in neighbouring spans apart.
std::string collapsed(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    bool is_space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (is_space && space) continue;
    out += is_space ? ' ' : c;
    space = is_space;
  }
  return out;
}

SpanFormat read_span_format(const XmlNode& e, const std::string& path) {
  // Starts from the defaults for each span; nothing is carried over from the paragraph or the span
  // before.
  SpanFormat f;
  if (auto* v = own(e, "fontFamily")) f.font_family = *v;
  if (auto* v = own(e, "fontSize")) f.font_size = number_of(*v, place(path, "fontSize"));
  if (auto* v = own(e, "color")) f.color = color_of(*v, place(path, "color"));
  // Must follow the font size, on which this default and the percentages below are based. At size
  // 20 the line height is 24, and a trackingRight of "5%" adds 1 pixel.
  f.line_height = 1.2 * f.font_size;
  if (auto* v = own(e, "lineHeight"))
    f.line_height = length_of(*v, f.font_size, place(path, "lineHeight"));
  if (auto* v = own(e, "trackingRight"))
    f.tracking = length_of(*v, f.font_size, place(path, "trackingRight"));
  return f;
}

TextParagraph read_paragraph(const XmlNode& p, const std::string& path, bool preserve) {
  TextParagraph paragraph;
  if (auto* v = own(p, "textAlign")) {
    if (*v == "start" || *v == "left")
      paragraph.align = ParagraphAlign::Start;
    else if (*v == "center")
      paragraph.align = ParagraphAlign::Center;
    else
      fail(place(path, "textAlign"), "expected \"start\" or \"center\", found \"" + *v + "\"");
  }
  int n = 0;
  for (auto& child : p.children) {
    // Skips the white space between elements, which would otherwise fail as a non-span. It is not
    // counted either, so span[n] numbers elements only, from 1.
    if (child.kind != XmlNode::Kind::Element) continue;
    std::string span_path = path + "/span[" + std::to_string(++n) + "]";
    if (child.name != "span") fail(span_path, "expected a span, found <" + child.name + ">");
    TextSpan span{child.text(), read_span_format(child, span_path)};
    if (!preserve) span.text = collapsed(span.text);
    paragraph.spans.push_back(std::move(span));
  }
  // A paragraph without spans is kept, with an empty list.
  return paragraph;
}

}  // namespace

std::shared_ptr<const TextFlow> parse_text_flow(const XML& markup) {
  const XmlNode& root = markup.root();
  std::string path = "/" + root.name;
  if (root.name != "tlfTextObject") fail(path, "expected the root element <tlfTextObject>");
  auto flow = std::make_shared<TextFlow>();
  // The root comes before the TextFlow element, whose own values are then written over these.
  read_block(root, path, *flow);
  if (auto* v = own(root, "embedFonts")) {
    if (*v != "true" && *v != "false")
      fail(place(path, "embedFonts"), "expected \"true\" or \"false\", found \"" + *v + "\"");
    flow->embed_fonts = *v == "true";
  }
  // Points into `markup` and is used only during this call; the flow holds copies of what it
  // needs.
  const XmlNode* text_flow = nullptr;
  for (auto& child : root.children)
    if (child.kind == XmlNode::Kind::Element && child.name == "TextFlow") text_flow = &child;
  if (!text_flow) fail(path, "expected a <TextFlow> element");
  path += "/TextFlow";
  // The namespace must be declared on this very element and match exactly; a missing one fails as
  // well.
  if (auto* ns = text_flow->attribute("xmlns"); !ns || *ns != kStyledTextNamespace)
    fail(place(path, "xmlns"), std::string("expected the namespace ") + kStyledTextNamespace);
  read_block(*text_flow, path, *flow);
  // White space is kept unless the markup asks for "collapse"; the choice holds for every span of
  // the flow.
  bool preserve = true;
  if (auto* v = own(*text_flow, "whiteSpaceCollapse")) {
    if (*v != "preserve" && *v != "collapse")
      fail(place(path, "whiteSpaceCollapse"),
           "expected \"preserve\" or \"collapse\", found \"" + *v + "\"");
    preserve = *v == "preserve";
  }
  int n = 0;
  for (auto& child : text_flow->children) {
    if (child.kind != XmlNode::Kind::Element) continue;
    std::string p_path = path + "/p[" + std::to_string(++n) + "]";
    if (child.name != "p") fail(p_path, "expected a paragraph <p>, found <" + child.name + ">");
    flow->paragraphs.push_back(read_paragraph(child, p_path, preserve));
  }
  // Handed out as const, since several fields may share it.
  return flow;
}

}  // namespace runtime
