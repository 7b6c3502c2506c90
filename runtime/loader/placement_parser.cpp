/*
 * Reads lists of placements for timelines and button states. Each entry is checked against the
 * character types already in the shared context, charged to the document's frame total and
 * recorded as a use of its character. The list is then sorted, and a second ordering by depth
 * serves both to find clashes and to fill the frames of a timeline from the lowest depth up. The
 * types must be in the context before a list is parsed, since an id that is not there is an error.
 */
#include "runtime/loader/placement_parser.h"

#include <algorithm>
#include <numeric>

#include "runtime/loader/document_loader.h"
#include "runtime/loader/json_text.h"

namespace runtime::loading {
namespace {

// Fonts have no field kind of their own; parse_placement() turns them away before it checks a
// field.
FieldKind field_kind_for(CharacterType type) {
  switch (type) {
    case CharacterType::Shape:
      return FieldKind::Shape;
    case CharacterType::Button:
      return FieldKind::SimpleButton;
    case CharacterType::Sprite:
      return FieldKind::MovieClip;
    case CharacterType::Text:
      return FieldKind::TextField;
    case CharacterType::Font:
      break;
  }
  return FieldKind::Other;
}

void check_field(const JsonNode& name, CharacterType placed, const ClassInfo& owner) {
  const std::string& text = name.string();
  const FieldInfo* field = owner.fields->find(text);
  if (!field) name.fail(quote_text(text) + " is not a field of " + owner.name);
  FieldKind wanted = field_kind_for(placed);
  // A field of kind Other accepts whatever is placed, so only a specific kind that differs is an
  // error.
  if (field->kind != wanted && field->kind != FieldKind::Other)
    name.fail("expected a field of kind " + std::string(field_kind_name(wanted)) + ", " +
              quote_text(text) + " is a " + std::string(field_kind_name(field->kind)) +
              " field of " + owner.name);
}

Filter parse_filter(const JsonNode& node) {
  node.expect_object(
      {"type", "color", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout"});
  JsonNode type = node.at("type");
  // The type test comes first so that a number or an object gets the same "glow" message as a
  // wrong string.
  if (!type.value().is_string() || type.string() != "glow") type.expected("\"glow\"");
  GlowFilter f;
  f.color = node.at("color").color(node.at("alpha").number(0, 1, "an alpha"));
  f.blur_x = node.at("blurX").number(0, 255, "a blur");
  f.blur_y = node.at("blurY").number(0, 255, "a blur");
  f.strength = node.at("strength").number(0, 255, "a strength");
  f.quality = node.at("quality").integer(1, 15, "a quality");
  f.inner = node.at("inner").boolean();
  f.knockout = node.at("knockout").boolean();
  return f;
}

Matrix parse_transform(const JsonNode& node) {
  if (node.has("at") && node.has("matrix"))
    node.fail("expected either \"at\" or \"matrix\", not both");
  if (auto at = node.find("at")) {
    Point p = at->point();
    return Matrix::translation(to_twip_grid(p.x), to_twip_grid(p.y));
  }
  if (auto matrix = node.find("matrix")) {
    matrix->array(6, 6, "a matrix [a, b, c, d, tx, ty]");
    double v[6];
    for (std::size_t i = 0; i < 4; ++i) v[i] = matrix->at(i).number(-kMaxScale, kMaxScale);
    for (std::size_t i = 4; i < 6; ++i) v[i] = to_twip_grid(matrix->at(i).coordinate());
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  return {};
}

// `frames` may be left out only where the scope has a single frame; `first` and `last` then keep
// their defaults.
void parse_frames(const JsonNode& node, const TimelineScope& scope, Placement& p) {
  auto frames = node.find("frames");
  if (!frames) {
    if (scope.frame_count != 1) node.at("frames");  // reports the missing key
    return;
  }
  frames->array(2, 2, "frames [first, last]");
  p.first = frames->at(std::size_t{0}).integer(1, scope.frame_count, "a frame number");
  // Starting the range at `first` keeps the pair in order, so the frame count taken from it is at
  // least one.
  p.last = frames->at(std::size_t{1}).integer(p.first, scope.frame_count, "a frame number");
}

// One matrix per frame: a straight move at an even pace, each position on the twip grid.
void expand_motion(const JsonNode& motion, Placement& p) {
  motion.expect_object({"by"});
  Point by = motion.at("by").point();
  // A single frame would make `span` zero, and the steps below divide by it.
  if (p.last == p.first) motion.fail("expected only on a placement over more than one frame");
  // This must be a copy, because the list it comes from is cleared before the loop uses it.
  Matrix start = p.matrices.front();
  int span = p.last - p.first;
  p.matrices.clear();
  p.matrices.reserve(static_cast<std::size_t>(span) + 1);
  for (int i = 0; i <= span; ++i) {
    Matrix m = start;
    // Each frame is worked out from the start, not from the frame before, so rounding to the grid
    // does not add up. Over frames 1 to 5, a move by 100 from 0 gives 0, 25, 50, 75 and 100.
    m.tx = to_twip_grid(start.tx + by.x * i / span);
    m.ty = to_twip_grid(start.ty + by.y * i / span);
    p.matrices.push_back(m);
  }
}

Placement parse_placement(const JsonNode& node, const TimelineScope& scope, LoadContext& context) {
  if (scope.button_state)
    node.expect_object({"character", "depth", "name", "frames", "at", "matrix", "filters"});
  else
    node.expect_object(
        {"character", "depth", "name", "frames", "at", "matrix", "motion", "filters"});
  Placement p;
  JsonNode character = node.at("character");
  p.character = character.integer(0, 65535, "a character id");
  auto type = context.types.find(p.character);
  const char* wanted = "expected the id of a shape, button, sprite or text character";
  if (type == context.types.end())
    character.fail(std::string(wanted) + ", found " + std::to_string(p.character) +
                   ": an unknown character");
  if (type->second == CharacterType::Font)
    character.fail(std::string(wanted) + ", found " + std::to_string(p.character) + ": a font");

  p.depth = node.at("depth").integer(1, kMaxDepth, "a depth");
  if (auto name = node.find("name")) {
    p.name = name->name("an instance name");
    if (scope.fields_owner) check_field(*name, type->second, *scope.fields_owner);
  }
  parse_frames(node, scope, p);
  // Charged before the motion is expanded, so a document over the limit fails before one matrix
  // per frame is allocated.
  context.count_frames(static_cast<std::size_t>(p.last - p.first + 1), node);
  // A placement without motion keeps this one matrix for its whole span; expand_motion() takes it
  // as the start and replaces it with one per frame.
  p.matrices.push_back(parse_transform(node));
  if (auto motion = node.find("motion")) expand_motion(*motion, p);
  if (auto filters = node.find("filters")) {
    std::size_t n = filters->array(0, SIZE_MAX, "a list of filters");
    for (std::size_t i = 0; i < n; ++i) p.filters.push_back(parse_filter(filters->at(i)));
  }
  context.uses.push_back({scope.container, p.character, p.first, node.pointer()});
  return p;
}

struct ParsedList {
  std::vector<Placement> placements;  // by first frame, then depth
  std::vector<int> by_depth;          // indices into `placements`, by depth, then first frame
};

// Parses the list, orders it and checks that no two placements share a depth on one frame.
ParsedList parse_list(const JsonNode& list, const TimelineScope& scope, LoadContext& context) {
  std::size_t n = list.array(0, SIZE_MAX, "a list of placements");
  std::vector<Placement> parsed;
  std::vector<std::string> pointers;
  for (std::size_t i = 0; i < n; ++i) {
    parsed.push_back(parse_placement(list.at(i), scope, context));
    pointers.push_back(list.at(i).pointer());
  }

  std::vector<int> order(n);
  // Indices are sorted instead of the placements so that the pointers can be put in the same order
  // afterwards.
  std::iota(order.begin(), order.end(), 0);
  auto earlier = [&](int a, int b) {
    auto &pa = parsed[a], &pb = parsed[b];
    return pa.first != pb.first ? pa.first < pb.first : pa.depth < pb.depth;
  };
  // Stable, so of two entries with the same frame and depth the later one in the document is the
  // one reported as clashing.
  std::stable_sort(order.begin(), order.end(), earlier);

  ParsedList out;
  std::vector<std::string> sorted_pointers;
  for (int i : order) {
    out.placements.push_back(std::move(parsed[i]));
    sorted_pointers.push_back(std::move(pointers[i]));
  }

  auto& ps = out.placements;
  out.by_depth.resize(n);
  std::iota(out.by_depth.begin(), out.by_depth.end(), 0);
  std::stable_sort(out.by_depth.begin(), out.by_depth.end(), [&](int a, int b) {
    return ps[a].depth != ps[b].depth ? ps[a].depth < ps[b].depth : ps[a].first < ps[b].first;
  });
  int standing = -1;  // the placement that reaches furthest on the depth checked so far
  // Within a depth the placements come by first frame, so comparing each with the one that reaches
  // furthest is enough. Both ends are inclusive: after frames 1 to 10, a placement from frame 10
  // clashes and one from frame 11 does not.
  for (int i : out.by_depth) {
    if (standing >= 0 && ps[standing].depth == ps[i].depth && ps[i].first <= ps[standing].last)
      throw DocumentError(list.file() + ": " + sorted_pointers[i] + "/depth: expected a depth " +
                          "that is free on frame " + std::to_string(ps[i].first) + ", " +
                          sorted_pointers[standing] + " stands at depth " +
                          std::to_string(ps[i].depth) + " there");
    if (standing < 0 || ps[standing].depth != ps[i].depth || ps[i].last > ps[standing].last)
      standing = i;
  }
  return out;
}

}  // namespace

TimelineDef parse_timeline(const JsonNode& list, const TimelineScope& scope, LoadContext& context) {
  ParsedList parsed = parse_list(list, scope, context);
  TimelineDef timeline;
  timeline.frame_count = scope.frame_count;
  timeline.frames.resize(static_cast<std::size_t>(scope.frame_count));
  // Going by depth leaves the indices in each frame's list in ascending depth without sorting
  // every frame. They refer to the sorted `placements`, whose order must not change afterwards.
  for (int i : parsed.by_depth) {
    auto& p = parsed.placements[i];
    // Frames count from 1 in the document and from 0 in the vector.
    for (int f = p.first; f <= p.last; ++f) timeline.frames[f - 1].push_back(i);
  }
  timeline.placements = std::move(parsed.placements);
  return timeline;
}

// Clashes are looked for within this one list, so different states may use the same depth. With a
// single frame, the order of the result is by depth alone.
std::vector<Placement> parse_button_state(const JsonNode& list, const TimelineScope& scope,
                                          LoadContext& context) {
  return parse_list(list, scope, context).placements;
}

}  // namespace runtime::loading
