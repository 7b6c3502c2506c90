/*
 * Checks the loader that turns a document's JSON text into a Document: what a good document
 * becomes and which message a bad one gives. The content tests start from one fixture: minimal()
 * parses it, edited() changes that copy through JSON pointers and dumps it to text, and
 * load_text() or error_of() hands the text to parse_document with the registry from
 * test_classes(). Indices in the pointers and messages are positions in the fixture's lists, so
 * reordering the fixture breaks the expectations. load_document is used where a real path matters,
 * such as a missing file.
 */
#include "runtime/loader/document_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/temp_file.h"

namespace runtime {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

const std::string kMinimal = std::string(PLOSKO_FIXTURES_DIR) + "/documents/minimal.json";

FieldInfo field(std::string name, FieldKind kind) {
  FieldInfo f;  // the loader reads only the name and the kind
  f.name = std::move(name);
  f.kind = kind;
  return f;
}

// Built once and shared by the tests. The registry keeps the addresses of the field tables, so the
// tables are static too and are declared ahead of it. Test.Clip and Test.Font have a null table,
// which leaves instance names inside them unchecked; Test.Root and Test.Button accept only the
// names listed here.
const ClassRegistry& test_classes() {
  static const FieldTable root_fields(
      {field("b1", FieldKind::SimpleButton), field("t1", FieldKind::TextField)});
  static const FieldTable button_fields({field("face", FieldKind::Shape)});
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    r.add({"Test.Root", ClassInfo::Base::MovieClip, nullptr, &root_fields});
    r.add({"Test.Button", ClassInfo::Base::SimpleButton, nullptr, &button_fields});
    r.add({"Test.Clip", ClassInfo::Base::MovieClip, nullptr, nullptr});
    r.add({"Test.Font", ClassInfo::Base::Font, nullptr, nullptr});
    return r;
  }();
  return registry;
}

// Parses the fixture again on each call, so a test may change its copy without touching what the
// next test gets.
json minimal() {
  std::ifstream in(kMinimal);
  return json::parse(in);
}

// The name "doc.json" stands for no file: it is the prefix that the loader puts before its
// messages, and the error tests expect it there.
Document load_text(const std::string& text) {
  return parse_document(text, "doc.json", test_classes());
}

// The message of the DocumentError that loading `text` throws, or "" when it loads.
std::string error_of(const std::string& text) {
  // Only DocumentError is caught. Any other exception, such as one escaping from the JSON library,
  // leaves this function and fails the test instead of passing for a message.
  try {
    load_text(text);
  } catch (const DocumentError& e) {
    return e.what();
  }
  return "";
}

// One change to the minimal document: a value set at a pointer ("-" appends to an array), or the
// member at the pointer removed when `value` is empty.
struct Edit {
  std::string pointer;
  std::string value;
};

// Applies the edits in order to one copy, so a later edit sees the earlier ones. Each value is
// itself JSON text, so a string needs its own quotes inside the C++ literal: R"("p21")" sets the
// string p21, while a bare 2 sets a number. An entry appended with "/symbolClasses/-" lands at
// index 2, after the fixture's two, and that is the index its message names.
std::string edited(const std::vector<Edit>& edits) {
  json doc = minimal();
  for (auto& e : edits) {
    // Removal goes through a JSON Patch because assigning at a pointer can only set a value. The
    // patch throws when nothing stands at the path, so an edit that no longer fits the fixture
    // shows up at once.
    if (e.value.empty())
      doc = doc.patch(json::array({{{"op", "remove"}, {"path", e.pointer}}}));
    else
      doc[json::json_pointer(e.pointer)] = json::parse(e.value);
  }
  return doc.dump();
}

TEST(DocumentLoader, LoadsTheMinimalDocument) {
  Document doc = load_document(kMinimal, test_classes());
  // The path is kept just as the caller gave it, since messages about the file begin with it.
  EXPECT_EQ(doc.path, kMinimal);
  EXPECT_EQ(doc.width, 320);
  EXPECT_EQ(doc.height, 480);
  EXPECT_EQ(doc.frame_rate, 6);
  EXPECT_EQ(doc.frame_count(), 10);
  // Each pair of hex digits is divided by 255, so 6e becomes 110 / 255, and a colour written
  // without an alpha is opaque.
  EXPECT_EQ(doc.background, (Color{1 / 255.0, 0x6e / 255.0, 0x9b / 255.0, 1}));
  ASSERT_EQ(doc.scenes.size(), 1u);
  EXPECT_EQ(doc.scenes[0].name, "Scene 1");
  ASSERT_EQ(doc.root.labels.size(), 2u);
  EXPECT_EQ(doc.root.labels[1].frame, 5);
  EXPECT_EQ(doc.root.labels[1].name, "Play");
  ASSERT_EQ(doc.symbol_classes.size(), 2u);
  // The lookup goes by character id and not by position: the button's entry is the second in the
  // list but is found under 4. Id 0 stands for the main timeline.
  EXPECT_EQ(doc.symbol_class(4)->class_name, "Test.Button");
  // The ids run from 1 to 5: shape, font, text, button and sprite. The main timeline is held in
  // root and is not counted among them.
  EXPECT_EQ(doc.characters.size(), 5u);
}

TEST(DocumentLoader, OrdersPlacementsAndIndexesFrames) {
  Document doc = load_text(minimal().dump());
  auto& placements = doc.root.placements;
  ASSERT_EQ(placements.size(), 4u);
  // By first frame, then depth: b1 (1, depth 1), t1 (1, 2), the shape (2, 4), the sprite (5, 3).
  std::vector<int> characters, depths;
  // The file lists the sprite first, then the button, the shape and the text, as the pointers in
  // the error cases show. The order read here is therefore the loader's own sorting, and code that
  // needs the file position cannot take it from these indices.
  for (auto& p : placements) characters.push_back(p.character), depths.push_back(p.depth);
  EXPECT_EQ(characters, (std::vector<int>{4, 3, 1, 5}));
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(placements[0].name, "b1");

  ASSERT_EQ(doc.root.frames.size(), 10u);
  using Frame = std::vector<int>;
  // The outer index counts from 0 while document frames count from 1, so frames[3] is frame 4. The
  // entries are indices into the sorted placements, not character ids, and stand in depth order.
  // The text (index 1) is still there on frame 4 and gone on frame 5, where the sprite (index 3)
  // comes in; the shape (index 2) shows on frame 2 and has left by frame 4.
  EXPECT_EQ(doc.root.frames[0], (Frame{0, 1}));
  EXPECT_EQ(doc.root.frames[1], (Frame{0, 1, 2}));
  EXPECT_EQ(doc.root.frames[3], (Frame{0, 1}));
  EXPECT_EQ(doc.root.frames[4], (Frame{0, 3}));  // by depth: 1, then 3
  EXPECT_EQ(doc.root.frames[9], (Frame{0, 3}));

  // The filter belongs to the shape, which is at index 2 after sorting. Its alpha travels as the
  // fourth part of the colour.
  GlowFilter glow = placements[2].filters.at(0);
  EXPECT_EQ(glow.color, (Color{1, 0, 0, 0.5}));
  EXPECT_EQ(glow.blur_y, 6);
  EXPECT_EQ(glow.quality, 3);
  EXPECT_TRUE(glow.knockout);
}

TEST(DocumentLoader, PutsTranslationsOnTheTwipGridAndExpandsMotion) {
  Document doc = load_text(minimal().dump());
  const Placement& button = doc.root.placements[0];
  // A placement without motion stores a single matrix for its whole span, and matrix_at gives that
  // one for whichever frame is asked, here frame 7.
  ASSERT_EQ(button.matrices.size(), 1u);
  EXPECT_DOUBLE_EQ(button.matrix_at(7).tx, 10.0);   // 10.013 px is 200.26 twips
  EXPECT_DOUBLE_EQ(button.matrix_at(7).ty, 20.05);  // 400.52 twips

  // From (47.7, 136.65) by (21.95, -10) over frames 5 to 10: 4.39 px a frame, each position
  // rounded to a twip.
  const Placement& sprite = doc.root.placements[3];
  // Motion stores one matrix for each frame of the span, both ends included: frames 5 to 10 make
  // six positions but only five steps, hence 21.95 / 5 = 4.39.
  ASSERT_EQ(sprite.matrices.size(), 6u);
  // Each position is computed from the start and then rounded, so rounding errors do not add up.
  // Frame 6 is 47.7 + 4.39 = 52.09 px, or 1041.8 twips, which rounds to 1042 and gives 52.1. Frame
  // 8 is 60.87 px, or 1217.4 twips, which gives 60.85. Adding a rounded step of 4.4 each time
  // would end at 69.7 instead of 69.65.
  const double x[] = {47.7, 52.1, 56.5, 60.85, 65.25, 69.65};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(sprite.matrix_at(5 + i).tx, x[i], 1e-9);
    EXPECT_NEAR(sprite.matrix_at(5 + i).ty, 136.65 - 2 * i, 1e-9);
    // Motion changes the translation alone, so the scale stays as it was placed.
    EXPECT_EQ(sprite.matrix_at(5 + i).a, 1);
  }
}

TEST(DocumentLoader, ReadsButtonStatesByDepth) {
  Document doc = load_text(minimal().dump());
  auto& button = std::get<ButtonDef>(*doc.character(4));
  auto& up = button.states[ButtonDef::Up];
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0].depth, 1);
  // A button state behaves as a timeline of one frame, so 1 is the frame to ask for.
  EXPECT_EQ(up[0].matrix_at(1), Matrix::translation(1, 2));
  EXPECT_EQ(up[1].depth, 2);
  EXPECT_EQ(up[1].name, "face");
  // An empty state is allowed, but its key is not optional: an error case below removes "over" and
  // is refused.
  EXPECT_TRUE(button.states[ButtonDef::Over].empty());
  EXPECT_EQ(button.states[ButtonDef::Down].size(), 1u);
  ASSERT_EQ(button.states[ButtonDef::Hit].size(), 1u);
  // Placements in a state begin and end on frame 1; a last frame of 2 is rejected in the error
  // cases below.
  EXPECT_EQ(button.states[ButtonDef::Hit][0].first, 1);
  EXPECT_EQ(button.states[ButtonDef::Hit][0].last, 1);
}

TEST(DocumentLoader, ReadsShapesTextsAndFonts) {
  Document doc = load_text(minimal().dump());
  auto& shape = std::get<ShapeDef>(*doc.character(1));
  ASSERT_EQ(shape.layers.size(), 2u);
  EXPECT_EQ(shape.layers[0].path.size(), 4u);
  EXPECT_EQ(shape.layers[0].path[2].op, PathCommand::Op::Cubic);
  // Control points are absolute coordinates, as the path commands are, and not offsets from the
  // previous point.
  EXPECT_EQ(shape.layers[0].path[2].c2, (Point{14, 2}));
  EXPECT_EQ(shape.layers[0].fill.kind, Paint::Kind::Solid);
  EXPECT_EQ(shape.layers[1].stroke.color, (Color{0, 0, 0, 0.5}));
  // The path spans (0, 0) to (14, 4); the rectangle (20, 20) to (30, 25) and half its stroke.
  EXPECT_EQ(shape.bounds, Rectangle(0, 0, 31, 26));

  auto& text = std::get<TextFieldDef>(*doc.character(3));
  EXPECT_EQ(text.bounds, Rectangle(0, 0, 40, 20));
  EXPECT_EQ(text.format.align, TextAlign::Center);
  EXPECT_EQ(text.format.size, 15);
  EXPECT_FALSE(text.multiline);

  auto& font = std::get<FontDef>(*doc.character(2));
  EXPECT_EQ(font.name, "Arial Black");
  // The glyphs are decoded from UTF-8 to one element per code point. The accented letter takes two
  // bytes in the file but one element here, so the string has three elements, the last being the
  // space.
  EXPECT_EQ(font.glyphs, U"A\u00e9 ");
}

TEST(DocumentLoader, ReadsPathDataAndPrimitives) {
  using Op = PathCommand::Op;
  // One layer as JSON text beside the commands it must become, each given as operation, first
  // control point, second control point and end point.
  struct Case {
    std::string layer;
    std::vector<PathCommand> path;
  };
  // The first case turns Q into a cubic: from (10, 5) with control (10, 11) to (4, 11), each new
  // control lies two thirds of the way from an end to the old one, which gives (10, 9) and (8,
  // 11). H and V keep the other coordinate, so V5 goes to (10, 5). In the second case the pairs
  // after the first one of M or L are further lines. The third covers signs, bare decimal points
  // and exponents. The last walks the rectangle from (1, 2) to the far corner (1 + 3, 2 + 4) and
  // closes it.
  const Case cases[] = {
      {R"({"path": "M0,0 H10 V5 Q10 11 4 11 Z", "fill": {"color": "#000000"}})",
       {{Op::Move, {}, {}, {0, 0}},
        {Op::Line, {}, {}, {10, 0}},
        {Op::Line, {}, {}, {10, 5}},
        {Op::Cubic, {10, 9}, {8, 11}, {4, 11}},
        {Op::Close, {}, {}, {}}}},
      {R"({"path": " M 1 2 3 4 L5 6,7 8 ", "fill": {"color": "#000000"}})",
       {{Op::Move, {}, {}, {1, 2}},
        {Op::Line, {}, {}, {3, 4}},
        {Op::Line, {}, {}, {5, 6}},
        {Op::Line, {}, {}, {7, 8}}}},
      {R"({"path": "M-1.5e1 +.5 L0. 2E0", "fill": {"color": "#000000"}})",
       {{Op::Move, {}, {}, {-15, 0.5}}, {Op::Line, {}, {}, {0, 2}}}},
      {R"({"rect": [1, 2, 3, 4], "fill": {"color": "#000000"}})",
       {{Op::Move, {}, {}, {1, 2}},
        {Op::Line, {}, {}, {4, 2}},
        {Op::Line, {}, {}, {4, 6}},
        {Op::Line, {}, {}, {1, 6}},
        {Op::Close, {}, {}, {}}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.layer);
    // The edit replaces the whole layer list, so the case's layer is the only one left. The list
    // index 0 in the pointer and the id 1 in the lookup below name the same character.
    Document doc = load_text(edited({{"/characters/0/layers", "[" + c.layer + "]"}}));
    auto& shape = std::get<ShapeDef>(*doc.character(1));
    ASSERT_EQ(shape.layers.size(), 1u);
    auto& path = shape.layers[0].path;
    // Stops the test on a length mismatch, as the loop below reads both lists by the same index.
    ASSERT_EQ(path.size(), c.path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
      EXPECT_EQ(path[i].op, c.path[i].op) << i;
      // A small tolerance is needed because the thirds in the Q conversion have no exact double.
      // Operations without control points are compared as well, so theirs must stay at zero.
      EXPECT_NEAR(path[i].to.x, c.path[i].to.x, 1e-12) << i;
      EXPECT_NEAR(path[i].to.y, c.path[i].to.y, 1e-12) << i;
      EXPECT_NEAR(path[i].c1.x, c.path[i].c1.x, 1e-12) << i;
      EXPECT_NEAR(path[i].c1.y, c.path[i].c1.y, 1e-12) << i;
      EXPECT_NEAR(path[i].c2.x, c.path[i].c2.x, 1e-12) << i;
      EXPECT_NEAR(path[i].c2.y, c.path[i].c2.y, 1e-12) << i;
    }
  }
}

TEST(DocumentLoader, BoundsOfRoundedShapesStayInsideTheirBox) {
  Document doc = load_text(edited({{"/characters/0/layers",
                                    R"([{"rect": [0, 0, 10, 6], "radius": 50,
                                         "fill": {"color": "#000000"}},
                                        {"ellipse": [20, 20, 4, 2], "fill": {"color": "#000000"},
                                         "stroke": {"color": "#000000"}, "width": 1}])"}}));
  auto& shape = std::get<ShapeDef>(*doc.character(1));
  // Half of the height 6 is 3, so the radius of 50 becomes 3; unclamped corners would reach
  // outside the box.
  EXPECT_EQ(shape.layers[0].path.size(), 10u);  // the radius is clamped to half the height
  // The ellipse's box ends at (20 + 4, 20 + 2) = (24, 22), and half of its stroke of 1 adds 0.5 on
  // each side. The rectangle has no stroke and supplies the corner at (0, 0).
  EXPECT_EQ(shape.bounds, Rectangle(0, 0, 24.5, 22.5));
}

TEST(DocumentLoader, ChecksNamesOnlyAgainstClassesWithFields) {
  // Sprite 5 has no class: its names are free. Bound to a class without fields, likewise.
  EXPECT_EQ(error_of(edited({{"/characters/4/timeline/0/name", R"("whatever")"}})), "");
  EXPECT_EQ(error_of(edited({{"/symbolClasses/-", R"({"character": 5, "class": "Test.Clip",
                                                       "frame": 1})"}})),
            "");
}

// One way to break the fixture and the message it must give. The message is matched as a part of
// the full text, so it may stop early where the rest adds nothing.
struct ErrorCase {
  // Also becomes the test's name, so it must differ from the others even after its spaces have
  // turned into underscores.
  const char* what;
  std::vector<Edit> edits;
  const char* message;  // after "doc.json: "
};

// Names the case in test output, in place of its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.what;
}

// Some cases need several edits so that the intended rule is the first to fail. "nested before
// binding" moves the button's binding and its root placement to frame 6, which leaves only the
// button inside sprite 5, on stage from frame 5, to complain about. Depth clashes are reported on
// the placement that starts later: with the shape moved to depth 3 over frames 2 to 5, the message
// names /timeline/0, which begins on frame 5, although it is first in the file. On equal starts
// the later entry is named. The huge integer is the largest unsigned 64-bit value, which would
// read as -1 if narrowed to a signed type.
const ErrorCase kErrorCases[] = {
    // Top level
    {"version", {{"/version", "2"}}, "/version: expected version 1, found 2"},
    {"unknown key", {{"/colour", "1"}}, "/: unknown key \"colour\""},
    {"missing key", {{"/stage", ""}}, "/: expected key \"stage\""},
    {"stage type", {{"/stage/width", R"("320")"}}, "/stage/width: expected a positive number"},
    {"stage key", {{"/stage/depth", "1"}}, "/stage: unknown key \"depth\""},
    {"rate", {{"/frameRate", "0"}}, "/frameRate: expected a positive number up to 120, found 0"},
    {"rate high", {{"/frameRate", "121"}}, "/frameRate: expected a positive number up to 120"},
    {"frame count",
     {{"/frameCount", "16001"}},
     "/frameCount: expected a frame count from 1 to 16000, found 16001"},
    {"fraction", {{"/frameCount", "2.5"}}, "/frameCount: expected a frame count from 1 to 16000"},
    {"huge integer",
     {{"/frameCount", "18446744073709551615"}},
     "/frameCount: expected a frame count from 1 to 16000, found 18446744073709551615"},
    {"huge number", {{"/frameCount", "1e300"}}, "/frameCount: expected a frame count"},
    {"colour", {{"/background", R"("#01e9b")"}}, "/background: expected a colour \"#rrggbb\""},
    {"colour digits", {{"/background", R"("#01e9bg")"}}, "/background: expected a colour"},
    {"no scenes", {{"/scenes", "[]"}}, "/scenes: expected a list of scenes of at least 1 item"},
    {"first scene",
     {{"/scenes/0/firstFrame", "2"}},
     "/scenes/0/firstFrame: expected frame 1, where the first scene starts"},
    {"scenes rise",
     {{"/scenes/-", R"({"name": "Scene 2", "firstFrame": 1})"}},
     "/scenes/1/firstFrame: expected a frame after frame 1"},
    {"scene name", {{"/scenes/0/name", R"("")"}}, "/scenes/0/name: expected a scene name"},
    {"label order", {{"/labels/1/frame", "1"}}, "/labels/1/frame: expected a frame after frame 1"},
    {"label range",
     {{"/labels/1/frame", "11"}},
     "/labels/1/frame: expected a frame number from 1 to 10, found 11"},
    {"label twice",
     {{"/labels/1/name", R"("Menu")"}},
     "/labels/1/name: expected a label name not used before, /labels/0 has it"},

    // Characters
    {"characters", {{"/characters", "{}"}}, "/characters: expected a list of characters"},
    {"character", {{"/characters/0", "7"}}, "/characters/0: expected a character (an object)"},
    {"duplicate id",
     {{"/characters/1/id", "1"}},
     "/characters/1/id: expected a character id not used before, /characters/0 has it"},
    {"id zero", {{"/characters/1/id", "0"}}, "/characters/1/id: expected a character id from 1"},
    {"id range", {{"/characters/1/id", "65536"}}, "/characters/1/id: expected a character id"},
    {"type",
     {{"/characters/3/type", R"("movie")"}},
     "/characters/3/type: expected one of \"shape\", \"button\", \"sprite\", \"text\", \"font\", "
     "found \"movie\""},
    {"character key", {{"/characters/2/colour", "1"}}, "/characters/2: unknown key \"colour\""},
    {"path number",
     {{"/characters/0/layers/0/path", R"("M0 0 L10 x")"}},
     "/characters/0/layers/0/path: expected a number for L, found \"x\" at character 10"},
    {"path relative",
     {{"/characters/0/layers/0/path", R"("M0 0 l 1 2")"}},
     "/characters/0/layers/0/path: expected a command M, L, H, V, C, Q or Z (absolute, upper "
     "case), found \"l\" at character 6"},
    {"path empty",
     {{"/characters/0/layers/0/path", R"("  ")"}},
     "/characters/0/layers/0/path: expected path data that starts with M, found \"  \""},
    {"path start",
     {{"/characters/0/layers/0/path", R"("L0 0")"}},
     "/characters/0/layers/0/path: expected M to start the path, found \"L\" at character 1"},
    {"path end",
     {{"/characters/0/layers/0/path", R"("M0 0 C1 2 3")"}},
     "/characters/0/layers/0/path: expected a number for C, found the end at character 12"},
    {"path glued",
     {{"/characters/0/layers/0/path", R"("M0 0 L10-5")"}},
     "/characters/0/layers/0/path: expected a space or comma after a number, found \"-\" at "
     "character 9"},
    {"path huge",
     {{"/characters/0/layers/0/path", R"("M0 1e400")"}},
     "/characters/0/layers/0/path: expected a number from -10000000 to 10000000 at character 4"},
    {"path garbage",
     {{"/characters/0/layers/0/path", "\"M0 0 \\u0001\""}},
     "/characters/0/layers/0/path: expected a command, found byte 0x01 at character 6"},
    {"path exponent",
     {{"/characters/0/layers/0/path", R"("M0 1e")"}},
     "/characters/0/layers/0/path: expected the digits of an exponent at character 6"},
    {"path after Z",
     {{"/characters/0/layers/0/path", R"("M0 0 Z 1 1")"}},
     "/characters/0/layers/0/path: expected a command, found \"1\" at character 8"},
    {"path type",
     {{"/characters/0/layers/0/path", "[]"}},
     "/characters/0/layers/0/path: expected a string, found an array"},
    {"no paint",
     {{"/characters/0/layers/0/fill", ""}},
     "/characters/0/layers/0: expected a \"fill\", a \"stroke\" or both"},
    {"stroke width",
     {{"/characters/0/layers/1/width", ""}},
     "/characters/0/layers/1: expected key \"width\""},
    {"negative width",
     {{"/characters/0/layers/1/width", "-1"}},
     "/characters/0/layers/1/width: expected a stroke width from 0 to 1000"},
    {"width alone",
     {{"/characters/0/layers/0/width", "1"}},
     "/characters/0/layers/0/width: expected only with a \"stroke\""},
    {"two outlines",
     {{"/characters/0/layers/0/rect", "[0, 0, 1, 1]"}},
     "/characters/0/layers/0: expected one outline"},
    {"radius alone",
     {{"/characters/0/layers/0/radius", "1"}},
     "/characters/0/layers/0/radius: expected only with \"rect\""},
    {"rect size",
     {{"/characters/0/layers/1/rect/2", "-10"}},
     "/characters/0/layers/1/rect/2: expected a size from 0"},
    {"rect arity",
     {{"/characters/0/layers/1/rect/-", "1"}},
     "/characters/0/layers/1/rect: expected a rectangle [x, y, width, height] of 4 items, found 5 "
     "items"},
    {"two paints",
     {{"/characters/0/layers/0/fill/linear", "[0, 0, 1, 1]"}},
     "/characters/0/layers/0/fill: expected a paint with one of"},
    {"paint key",
     {{"/characters/0/layers/0/fill/stops", "[]"}},
     "/characters/0/layers/0/fill: unknown key \"stops\""},
    {"alpha",
     {{"/characters/0/layers/0/fill/alpha", "2"}},
     "/characters/0/layers/0/fill/alpha: expected an alpha from 0 to 1, found 2"},
    {"one stop",
     {{"/characters/0/layers/0/fill", R"({"linear": [0, 0, 1, 0], "stops": [[0, "#000000"]]})"}},
     "/characters/0/layers/0/fill/stops: expected gradient stops of at least 2 items, found 1 "
     "item"},
    {"stops fall",
     {{"/characters/0/layers/0/fill",
       R"({"linear": [0, 0, 1, 0], "stops": [[0.5, "#000000"], [0.25, "#ffffff"]]})"}},
     "/characters/0/layers/0/fill/stops/1/0: expected an offset from 0.5 to 1, found 0.25"},
    {"stop arity",
     {{"/characters/0/layers/0/fill", R"({"radial": [0, 0, 5], "stops": [[0, "#000000"], [1]]})"}},
     "/characters/0/layers/0/fill/stops/1: expected a stop"},
    {"radius zero",
     {{"/characters/0/layers/0/fill", R"({"radial": [0, 0, 0], "stops": []})"}},
     "/characters/0/layers/0/fill/radial/2: expected a positive radius"},
    {"align",
     {{"/characters/2/align", R"("justify")"}},
     "/characters/2/align: expected one of \"left\", \"center\", \"right\", found \"justify\""},
    {"text size", {{"/characters/2/size", "-1"}}, "/characters/2/size: expected a positive size"},
    {"text flag", {{"/characters/2/bold", "1"}}, "/characters/2/bold: expected true or false"},
    {"glyphs", {{"/characters/1/glyphs", "5"}}, "/characters/1/glyphs: expected a string"},
    {"font name", {{"/characters/1/name", R"("")"}}, "/characters/1/name: expected a font name"},
    {"button motion",
     {{"/characters/3/down/0/motion", R"({"by": [1, 1]})"}},
     "/characters/3/down/0: unknown key \"motion\""},
    {"button frames",
     {{"/characters/3/down/0/frames", "[1, 2]"}},
     "/characters/3/down/0/frames/1: expected a frame number from 1 to 1, found 2"},
    {"button state", {{"/characters/3/over", ""}}, "/characters/3: expected key \"over\""},
    {"button depth",
     {{"/characters/3/up/0/depth", "1"}},
     "/characters/3/up/1/depth: expected a depth that is free on frame 1, /characters/3/up/0"},
    {"sprite frames",
     {{"/characters/4/frameCount", "0"}},
     "/characters/4/frameCount: expected a frame count from 1 to 16000, found 0"},
    {"sprite placement frames",
     {{"/characters/4/timeline/0/frames/1", "3"}},
     "/characters/4/timeline/0/frames/1: expected a frame number from 1 to 2, found 3"},

    // Placements
    {"first frame",
     {{"/timeline/0/frames/0", "0"}},
     "/timeline/0/frames/0: expected a frame number from 1 to 10, found 0"},
    {"last frame",
     {{"/timeline/0/frames/1", "4"}},
     "/timeline/0/frames/1: expected a frame number from 5 to 10, found 4"},
    {"past the end",
     {{"/timeline/0/frames/1", "11"}},
     "/timeline/0/frames/1: expected a frame number from 5 to 10, found 11"},
    {"frames arity", {{"/timeline/0/frames/-", "7"}}, "/timeline/0/frames: expected frames"},
    {"frames missing", {{"/timeline/0/frames", ""}}, "/timeline/0: expected key \"frames\""},
    {"negative frame", {{"/timeline/0/frames/0", "-3"}}, "/timeline/0/frames/0: expected a frame"},
    {"depth", {{"/timeline/0/depth", "16001"}}, "/timeline/0/depth: expected a depth from 1 to"},
    {"fractional depth", {{"/timeline/0/depth", "1.5"}}, "/timeline/0/depth: expected a depth"},
    {"same depth",
     {{"/timeline/3/depth", "1"}},
     "/timeline/3/depth: expected a depth that is free on frame 1, /timeline/1 stands at depth 1 "
     "there"},
    {"later on the same depth",
     {{"/timeline/2/depth", "3"}, {"/timeline/2/frames", "[2, 5]"}},
     "/timeline/0/depth: expected a depth that is free on frame 5, /timeline/2 stands"},
    {"unknown character",
     {{"/timeline/2/character", "99"}},
     "/timeline/2/character: expected the id of a shape, button, sprite or text character, "
     "found 99: an unknown character"},
    {"main timeline placed",
     {{"/timeline/2/character", "0"}},
     "/timeline/2/character: expected the id of a shape"},
    {"font placed",
     {{"/timeline/2/character", "2"}},
     "/timeline/2/character: expected the id of a shape, button, sprite or text character, found "
     "2: a font"},
    {"placement", {{"/timeline/2", "[]"}}, "/timeline/2: expected an object, found an array"},
    {"placement key", {{"/timeline/2/colour", "1"}}, "/timeline/2: unknown key \"colour\""},
    {"at and matrix",
     {{"/timeline/0/matrix", "[1, 0, 0, 1, 0, 0]"}},
     "/timeline/0: expected either \"at\" or \"matrix\", not both"},
    {"matrix arity",
     {{"/timeline/3/matrix", "[1, 0, 0, 1, 0]"}},
     "/timeline/3/matrix: expected a matrix [a, b, c, d, tx, ty] of 6 items, found 5 items"},
    {"matrix scale", {{"/timeline/3/matrix", "[1e9, 0, 0, 1, 0, 0]"}}, "/timeline/3/matrix/0:"},
    {"at far", {{"/timeline/0/at/0", "1e300"}}, "/timeline/0/at/0: expected a number from"},
    {"motion on one frame",
     {{"/timeline/2/frames", "[2, 2]"}, {"/timeline/2/motion", R"({"by": [1, 1]})"}},
     "/timeline/2/motion: expected only on a placement over more than one frame"},
    {"motion by",
     {{"/timeline/0/motion/by", R"("far")"}},
     "/timeline/0/motion/by: expected a point"},
    {"motion key", {{"/timeline/0/motion/to", "[1, 1]"}}, "/timeline/0/motion: unknown key \"to\""},
    {"empty name", {{"/timeline/0/name", R"("")"}}, "/timeline/0/name: expected an instance name"},
    {"filter type",
     {{"/timeline/2/filters/0/type", R"("blur")"}},
     "/timeline/2/filters/0/type: expected \"glow\", found \"blur\""},
    {"filter quality",
     {{"/timeline/2/filters/0/quality", "16"}},
     "/timeline/2/filters/0/quality: expected a quality from 1 to 15, found 16"},
    {"filter blur",
     {{"/timeline/2/filters/0/blurX", "256"}},
     "/timeline/2/filters/0/blurX: expected a blur from 0 to 255, found 256"},
    {"filter key",
     {{"/timeline/2/filters/0/inner", ""}},
     "/timeline/2/filters/0: expected key \"inner\""},
    {"filters", {{"/timeline/2/filters", "{}"}}, "/timeline/2/filters: expected a list of filters"},

    // Symbol classes
    {"unknown class",
     {{"/symbolClasses/0/class", R"("Test.Nope")"}},
     "/symbolClasses/0/class: expected a class that the runtime knows, found \"Test.Nope\""},
    {"main timeline base",
     {{"/symbolClasses/0/class", R"("Test.Button")"}},
     "/symbolClasses/0/class: expected a class based on MovieClip for the main timeline, "
     "\"Test.Button\" is based on SimpleButton"},
    {"button base",
     {{"/symbolClasses/1/class", R"("Test.Clip")"}},
     "/symbolClasses/1/class: expected a class based on SimpleButton for button 4"},
    {"font base",
     {{"/symbolClasses/-", R"({"character": 2, "class": "Test.Clip", "frame": 1})"}},
     "/symbolClasses/2/class: expected a class based on Font for font 2"},
    {"sprite base",
     {{"/symbolClasses/-", R"({"character": 5, "class": "Test.Font", "frame": 1})"}},
     "/symbolClasses/2/class: expected a class based on MovieClip for sprite 5, \"Test.Font\" is "
     "based on Font"},
    {"shape bound",
     {{"/symbolClasses/-", R"({"character": 1, "class": "Test.Clip", "frame": 1})"}},
     "/symbolClasses/2/character: expected 0 or the id of a sprite, button or font character, "
     "character 1 is a shape"},
    {"unknown bound",
     {{"/symbolClasses/-", R"({"character": 99, "class": "Test.Clip", "frame": 1})"}},
     "/symbolClasses/2/character: expected 0 or the id of a sprite, button or font character, "
     "found 99"},
    {"bound twice",
     {{"/symbolClasses/-", R"({"character": 4, "class": "Test.Button", "frame": 1})"}},
     "/symbolClasses/2/character: expected a character that no other entry binds, "
     "/symbolClasses/1 binds button 4"},
    {"class twice",
     {{"/symbolClasses/-", R"({"character": 5, "class": "Test.Root", "frame": 1})"}},
     "/symbolClasses/2/class: expected a class that no other entry binds, /symbolClasses/0"},
    {"binding frame",
     {{"/symbolClasses/1/frame", "11"}},
     "/symbolClasses/1/frame: expected a frame number from 1 to 10, found 11"},
    {"placed before binding",
     {{"/symbolClasses/1/frame", "2"}},
     "/timeline/1/frames: expected a first frame from 2 on, button 4 is bound to Test.Button on "
     "frame 2"},
    {"nested before binding",
     {{"/characters/4/timeline/-", R"({"character": 4, "depth": 2, "frames": [2, 2]})"},
      {"/symbolClasses/1/frame", "6"},
      {"/timeline/1/frames", "[6, 10]"}},
     "/characters/4/timeline/1/character: expected a character that can stand on frame 5, where "
     "sprite 5 first stands, but button 4 is bound to Test.Button on frame 6"},
    {"sprite in itself",
     {{"/characters/4/timeline/-", R"({"character": 5, "depth": 2, "frames": [1, 1]})"}},
     "/characters/4/timeline/1/character: expected a character that does not contain sprite 5, "
     "sprite 5 is that character"},
    {"sprite in its button",
     {{"/characters/4/timeline/-", R"({"character": 4, "depth": 2, "frames": [1, 1]})"},
      {"/characters/3/hit/-", R"({"character": 5, "depth": 2})"}},
     "/characters/4/timeline/1/character: expected a character that does not contain sprite 5, "
     "button 4 contains it"},

    // Binding by instance name
    {"not a field",
     {{"/timeline/1/name", R"("p21")"}},
     "/timeline/1/name: \"p21\" is not a field of Test.Root"},
    {"field kind",
     {{"/timeline/1/name", R"("t1")"}},
     "/timeline/1/name: expected a field of kind SimpleButton, \"t1\" is a TextField field of "
     "Test.Root"},
    {"field of a shape",
     {{"/timeline/2/name", R"("b1")"}},
     "/timeline/2/name: expected a field of kind Shape, \"b1\" is a SimpleButton field"},
    {"field of a sprite",
     {{"/timeline/0/name", R"("b1")"}},
     "/timeline/0/name: expected a field of kind MovieClip, \"b1\" is a SimpleButton field of "
     "Test.Root"},
    {"button field",
     {{"/characters/3/down/0/name", R"("nope")"}},
     "/characters/3/down/0/name: \"nope\" is not a field of Test.Button"},
};

// Makes each table entry a test of its own, so one failing case is named by itself and does not
// stop the rest.
class DocumentErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DocumentErrors, NameThePlaceAndWhatWasExpected) {
  // When the edited document loads after all, the message is empty and the substring check below
  // fails, so no separate check for the throw is needed.
  std::string message = error_of(edited(GetParam().edits));
  EXPECT_THAT(message, HasSubstr(std::string("doc.json: ") + GetParam().message));
  // A message must fit on one line, even when it quotes bytes from the document; the control byte
  // in "path garbage" is therefore written out as 0x01.
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Edits, DocumentErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "button state" becomes "button_state". The cast to unsigned
                           // char matters because isalnum is undefined for negative values, which
                           // a plain char may hold.
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(DocumentLoader, RefusesJsonThatItCannotTrust) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Well-formed JSON with 100000 arrays inside one another. Code that recursed once for each level
  // could run out of stack, so the depth limit has to act before such a walk goes far.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const Case cases[] = {
      {"", "doc.json: not valid JSON: parse error at line 1, column 1"},
      {"{\"version\": 1,\n  \"stage\": }",
       "doc.json: not valid JSON: parse error at line 2, column"},
      {"{} trailing", "doc.json: not valid JSON: parse error at line 1, column"},
      {"\xff\xfe{}", "doc.json: not valid JSON"},
      {"{\"a\": \"\xc3\"}", "doc.json: not valid JSON"},
      {R"({"stage": {"width": 320, "width": 321}})", "doc.json: /stage: duplicate key \"width\""},
      {R"({"frameRate": 1e999})",
       "doc.json: not valid JSON: at line 1, column 20: number overflow parsing '1e999'"},
      {R"({"a": [1, -1e400]})", "doc.json: not valid JSON: at line 1, column 17: number overflow"},
      {deep,
       "doc.json: /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
       "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: expected at most 64 levels"},
      {"[]", "doc.json: /: expected an object, found an array"},
      {"null", "doc.json: /: expected an object, found null"},
  };
  for (auto& c : cases) {
    std::string message = error_of(c.text);
    // Failure output shows only the first 40 characters, as the nested case is 200000 long.
    EXPECT_THAT(message, HasSubstr(c.message)) << c.text.substr(0, 40);
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(DocumentLoader, ReportsAFileThatCannotBeRead) {
  struct Case {
    std::string path;
    std::string message;
  };
  // The whole message is compared here, the system's error text included. A directory needs its
  // own case because on Linux it can be opened for reading and fails only once it is read, so
  // checking that the open succeeded would not catch it.
  const Case cases[] = {
      {kMinimal + ".missing", kMinimal + ".missing: cannot open: No such file or directory"},
      {PLOSKO_FIXTURES_DIR, std::string(PLOSKO_FIXTURES_DIR) + ": cannot open: Is a directory"},
  };
  for (auto& c : cases) {
    try {
      load_document(c.path, test_classes());
      // Records the failure without leaving the function, unlike FAIL, so the remaining paths are
      // still tried.
      ADD_FAILURE() << c.path << " loaded";
    } catch (const DocumentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(DocumentLoader, ReportsAFileThatIsNotJson) {
  test_support::TempFile file(".json");
  const std::string& path = file.path();
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the loader opens it.
  std::ofstream(path) << "version: 1\n";
  try {
    load_document(path, test_classes());
    ADD_FAILURE() << "loaded";
  } catch (const DocumentError& e) {
    // No JSON value starts with a "v", so the very first column is reported. The prefix is the
    // file's real path, in place of the "doc.json" used for text.
    EXPECT_THAT(e.what(), HasSubstr(path + ": not valid JSON: parse error at line 1, column 1"));
  }
}

// Frame indices and expanded motions grow with the frames that placements span, not with the
// size of the file: a few kilobytes must not claim gigabytes.
TEST(DocumentLoader, BoundsTheFramesThatPlacementsSpanInAll) {
  json doc = minimal();
  // The fixture's scene and labels stay valid, since a longer timeline only widens the range of
  // frames they may use.
  doc["frameCount"] = 16000;
  doc["symbolClasses"] = json::array();
  doc["timeline"] = json::array();
  // Each placement gets a depth of its own because they all stand on the same frames; a shared
  // depth would be refused for that reason instead. The motion makes each one expand to 16000
  // matrices.
  for (int depth = 1; depth <= 200; ++depth)
    doc["timeline"].push_back(
        {{"character", 1}, {"depth", depth}, {"frames", {1, 16000}}, {"motion", {{"by", {1, 1}}}}});
  // The timelines span 16000 + 2 frames and the sprite's and buttons' placements 6: the 124th
  // placement of 16000 frames is one too many.
  std::string message = error_of(doc.dump());
  // With 123 placements the total is 16008 + 123 * 16000 = 1984008, still within the limit; the
  // next makes 2000008, and as list indices count from 0 it is entry 123. The margin is only 8
  // frames, so a fixture whose sprite and buttons span 8 frames less would move the failure to
  // entry 124.
  EXPECT_THAT(message, HasSubstr("doc.json: /timeline/123: expected the document's timelines and "
                                 "placements to span at most 2000000 frames in all"));
}

}  // namespace
}  // namespace runtime
