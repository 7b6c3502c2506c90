/*
 * Turns the JSON of one character into its definition. parse_character() picks a parser by type;
 * each of the parsers here first refuses unknown keys and then reads the members, throwing on the
 * first bad one. Buttons and sprites pass their placements on to the placement parser with a
 * TimelineScope, whose last member comes from fields_owner(). That lookup reads context.bindings,
 * so the symbol classes must be parsed before any character is.
 */
#include "runtime/loader/character_parser.h"

#include "runtime/loader/placement_parser.h"
#include "runtime/loader/shape_parser.h"

namespace runtime::loading {
namespace {

// The text is valid UTF-8 (the JSON parser checks strings); anything else is refused all the
// same rather than read past.
std::u32string decode_utf8(const JsonNode& node) {
  // Reads one code point per round: a lead byte that tells the length, then its continuation
  // bytes. The bytes C3 A9 give extra = 1 and c = C3 & 1F = 3, then (3 << 6) | 29 hex = E9, which
  // is "é".
  const std::string& s = node.string();
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto byte = static_cast<unsigned char>(s[i]);
    // A byte from 0x80 to 0xbf can only continue a character, so as a lead byte it gets -1.
    int extra = byte < 0x80 ? 0 : byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : -1;
    // Refuses a sequence cut off by the end of the string. As expected() throws, the loop below
    // can index s[i + k] without a check of its own.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) node.expected("UTF-8 text");
    char32_t c = extra == 0 ? byte : byte & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xc0) != 0x80) node.expected("UTF-8 text");
      c = (c << 6) | (next & 0x3f);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Members read with at() are required; `text` may be absent and then keeps the definition's
// default, and the flags default to false.
TextFieldDef parse_text(const JsonNode& node) {
  node.expect_object({"id", "type", "bounds", "font", "size", "color", "align", "text", "multiline",
                      "wordWrap", "selectable", "editable", "embedFonts", "bold", "italic"});
  TextFieldDef t;
  JsonNode bounds = node.at("bounds");
  bounds.array(4, 4, "bounds [x, y, width, height]");
  t.bounds = {bounds.at(std::size_t{0}).coordinate(), bounds.at(std::size_t{1}).coordinate(),
              bounds.at(std::size_t{2}).size(), bounds.at(std::size_t{3}).size()};
  t.format.font = node.at("font").name("a font name");
  t.format.size = node.at("size").positive(1000, "a positive size");
  t.format.color = node.at("color").color();
  JsonNode align = node.at("align");
  // A value that is not a string is not passed to string(), which would ask for a string; it falls
  // through to the last branch, whose message lists the allowed words.
  std::string a = align.value().is_string() ? align.string() : "";
  if (a == "left")
    t.format.align = TextAlign::Left;
  else if (a == "center")
    t.format.align = TextAlign::Center;
  else if (a == "right")
    t.format.align = TextAlign::Right;
  else
    align.expected("one of \"left\", \"center\", \"right\"");
  if (auto text = node.find("text")) t.text = text->string();
  t.multiline = node.boolean_or("multiline", false);
  t.word_wrap = node.boolean_or("wordWrap", false);
  t.selectable = node.boolean_or("selectable", false);
  t.editable = node.boolean_or("editable", false);
  t.embed_fonts = node.boolean_or("embedFonts", false);
  t.format.bold = node.boolean_or("bold", false);
  t.format.italic = node.boolean_or("italic", false);
  return t;
}

FontDef parse_font(const JsonNode& node) {
  node.expect_object({"id", "type", "name", "glyphs", "bold", "italic"});
  FontDef f;
  f.name = node.at("name").name("a font name");
  f.glyphs = decode_utf8(node.at("glyphs"));
  f.bold = node.boolean_or("bold", false);
  f.italic = node.boolean_or("italic", false);
  return f;
}

// The four states are required, though one character may serve in several of them. The scope gives
// a button a single frame and sets the flag that sprites and the main timeline leave false.
ButtonDef parse_button(const JsonNode& node, CharacterId id, LoadContext& context) {
  node.expect_object({"id", "type", "up", "over", "down", "hit"});
  TimelineScope scope{id, 1, true, fields_owner(context, id)};
  ButtonDef b;
  b.states[ButtonDef::Up] = parse_button_state(node.at("up"), scope, context);
  b.states[ButtonDef::Over] = parse_button_state(node.at("over"), scope, context);
  b.states[ButtonDef::Down] = parse_button_state(node.at("down"), scope, context);
  b.states[ButtonDef::Hit] = parse_button_state(node.at("hit"), scope, context);
  return b;
}

SpriteDef parse_sprite(const JsonNode& node, CharacterId id, LoadContext& context) {
  node.expect_object({"id", "type", "frameCount", "timeline"});
  JsonNode frame_count = node.at("frameCount");
  int frames = frame_count.integer(1, kMaxFrames, "a frame count");
  // Sprite frames are added to the context's count before the timeline is parsed, as
  // read_document() does for the main timeline; the node goes along to give the count its place in
  // the document.
  context.count_frames(static_cast<std::size_t>(frames), frame_count);
  TimelineScope scope{id, frames, false, fields_owner(context, id)};
  return {parse_timeline(node.at("timeline"), scope, context)};
}

}  // namespace

// Returns null both for a character without a binding and for one whose class has no field table.
// Id 0 asks for the main timeline's class.
const ClassInfo* fields_owner(const LoadContext& context, CharacterId id) {
  auto it = context.bindings.find(id);
  return it != context.bindings.end() && it->second.info->fields ? it->second.info : nullptr;
}

Character parse_character(const JsonNode& node, CharacterId id, CharacterType type,
                          LoadContext& context) {
  switch (type) {
    case CharacterType::Shape:
      return parse_shape(node);
    case CharacterType::Button:
      return parse_button(node, id, context);
    case CharacterType::Sprite:
      return parse_sprite(node, id, context);
    case CharacterType::Text:
      return parse_text(node);
    case CharacterType::Font:
      return parse_font(node);
  }
  // Reached only when `type` matches none of the cases. fail() throws, so nothing needs to be
  // returned.
  node.fail("expected a character");
}

}  // namespace runtime::loading
