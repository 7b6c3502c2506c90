/*
 * Reads a document file into memory, parses the JSON and builds a Document from it, throwing
 * DocumentError at the first broken rule. Characters take two passes: scan_characters() collects
 * ids and types, parse_symbol_classes() ties classes to those ids, and only then are the
 * definitions parsed, since placements may name characters that come later in the list. What the
 * steps learn travels in a LoadContext that lives for one read_document() call. The containment
 * check runs last, when the placements of the whole document are known.
 */
#include "runtime/loader/document_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "runtime/loader/character_parser.h"
#include "runtime/loader/containment_checks.h"
#include "runtime/loader/json_node.h"
#include "runtime/loader/json_text.h"
#include "runtime/loader/load_context.h"
#include "runtime/loader/placement_parser.h"

namespace runtime {
namespace {

using loading::CharacterType;
using loading::JsonNode;
using loading::LoadContext;

// Far more than the document of a stage needs; keeps a mistaken file from filling memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Scenes must start at frame 1 and then at strictly rising frames, so none is empty and no frame
// comes before the first. With starts 1 and 10, the first scene has frames 1 to 9.
std::vector<Scene> parse_scenes(const JsonNode& list, int frame_count) {
  std::size_t n = list.array(1, SIZE_MAX, "a list of scenes");
  std::vector<Scene> scenes;
  for (std::size_t i = 0; i < n; ++i) {
    JsonNode node = list.at(i);
    node.expect_object({"name", "firstFrame"});
    Scene s{node.at("name").name("a scene name"), 1};
    JsonNode first = node.at("firstFrame");
    s.first = first.integer(1, frame_count, "a frame number");
    // The range check has let through any frame of the timeline; the first scene is held to frame
    // 1 here.
    if (i == 0 && s.first != 1) first.expected("frame 1, where the first scene starts");
    if (i > 0 && s.first <= scenes.back().first)
      first.expected("a frame after frame " + std::to_string(scenes.back().first) +
                     ", where the scene before starts");
    scenes.push_back(std::move(s));
  }
  return scenes;
}

// Strictly rising frames allow at most one label on a frame, and names must be unique across the
// timeline. Unlike the scenes, the list may be empty.
std::vector<FrameLabel> parse_labels(const JsonNode& list, int frame_count) {
  std::size_t n = list.array(0, SIZE_MAX, "a list of labels");
  std::vector<FrameLabel> labels;
  std::map<std::string, std::string, std::less<>> pointer_of_name;
  for (std::size_t i = 0; i < n; ++i) {
    JsonNode node = list.at(i);
    node.expect_object({"frame", "name"});
    JsonNode frame = node.at("frame");
    FrameLabel label{frame.integer(1, frame_count, "a frame number"), ""};
    if (i > 0 && label.frame <= labels.back().frame)
      frame.expected("a frame after frame " + std::to_string(labels.back().frame) +
                     " of the label before");
    JsonNode name = node.at("name");
    label.name = name.name("a label name");
    // emplace() leaves an existing entry alone, so on a duplicate `it` still points at the label
    // that had the name first.
    auto [it, fresh] = pointer_of_name.emplace(label.name, node.pointer());
    if (!fresh) name.fail("expected a label name not used before, " + it->second + " has it");
    labels.push_back(std::move(label));
  }
  return labels;
}

// The first pass over the characters: their ids and types, which placements refer to.
std::vector<CharacterId> scan_characters(const JsonNode& list, LoadContext& context) {
  std::size_t n = list.array(0, SIZE_MAX, "a list of characters");
  std::map<CharacterId, std::string> pointer_of_id;
  std::vector<CharacterId> ids;  // in the document's order
  static const std::pair<const char*, CharacterType> kTypes[] = {{"shape", CharacterType::Shape},
                                                                 {"button", CharacterType::Button},
                                                                 {"sprite", CharacterType::Sprite},
                                                                 {"text", CharacterType::Text},
                                                                 {"font", CharacterType::Font}};
  for (std::size_t i = 0; i < n; ++i) {
    JsonNode node = list.at(i);
    // Tested before at(), which would ask for an object without saying that a character belongs
    // here.
    if (!node.value().is_object()) node.expected("a character (an object)");
    JsonNode id = node.at("id");
    // Ids start at 1 because 0 stands for the main timeline in symbol classes and placements.
    CharacterId value = id.integer(1, 65535, "a character id");
    JsonNode type = node.at("type");
    // Points into the static table, not at a loop copy, so it is still valid after the loop.
    const CharacterType* found = nullptr;
    for (auto& [name, t] : kTypes)
      if (type.value().is_string() && type.string() == name) found = &t;
    if (!found) type.expected("one of \"shape\", \"button\", \"sprite\", \"text\", \"font\"");
    auto [it, fresh] = pointer_of_id.emplace(value, node.pointer());
    // The complaint is placed at the second use of the id and names the pointer of the first.
    if (!fresh) id.fail("expected a character id not used before, " + it->second + " has it");
    context.types.emplace(value, *found);
    // Ids stay in step with the list, so that the second pass can pair ids[i] with item i.
    ids.push_back(value);
  }
  return ids;
}

// Shapes and texts would also come out as MovieClip, but parse_symbol_classes() refuses them
// before it asks.
ClassInfo::Base base_for(CharacterType type) {
  switch (type) {
    case CharacterType::Button:
      return ClassInfo::Base::SimpleButton;
    case CharacterType::Font:
      return ClassInfo::Base::Font;
    default:
      return ClassInfo::Base::MovieClip;
  }
}

const char* base_name(ClassInfo::Base base) {
  switch (base) {
    case ClassInfo::Base::MovieClip:
      return "MovieClip";
    case ClassInfo::Base::SimpleButton:
      return "SimpleButton";
    case ClassInfo::Base::Font:
      return "Font";
  }
  return "Object";
}

// Needs context.types and context.root_frame_count to be set, and fills context.bindings, which
// the character and timeline parsers read through fields_owner(). A character may have one class
// and a class one character; two maps, by id and by class name, enforce the two directions.
std::vector<SymbolClass> parse_symbol_classes(const JsonNode& list, LoadContext& context) {
  std::size_t n = list.array(0, SIZE_MAX, "a list of symbol classes");
  std::vector<SymbolClass> out;
  std::map<std::string, std::string, std::less<>> pointer_of_class;
  for (std::size_t i = 0; i < n; ++i) {
    JsonNode node = list.at(i);
    node.expect_object({"character", "class", "frame"});
    JsonNode character = node.at("character");
    SymbolClass s;
    s.character = character.integer(0, 65535, "a character id");
    std::string what = "character " + std::to_string(s.character);
    CharacterType type = CharacterType::Sprite;  // the main timeline is a movie clip
    if (s.character != 0) {
      auto it = context.types.find(s.character);
      if (it == context.types.end())
        character.expected("0 or the id of a sprite, button or font character");
      type = it->second;
      // The id exists but is of a kind that cannot have a class, so the message names that kind
      // instead of just the number found.
      if (type == CharacterType::Shape || type == CharacterType::Text)
        character.fail("expected 0 or the id of a sprite, button or font character, " + what +
                       " is a " + std::string(loading::type_name(type)));
      what = std::string(loading::type_name(type)) + " " + std::to_string(s.character);
    } else {
      what = "the main timeline";
    }
    // Checked against the bindings made by earlier entries, since this entry adds its own only at
    // the end of the round.
    if (auto bound = context.bindings.find(s.character); bound != context.bindings.end())
      character.fail("expected a character that no other entry binds, " + bound->second.pointer +
                     " binds " + what);

    JsonNode name = node.at("class");
    s.class_name = name.name("a class name");
    const ClassInfo* info = context.classes.find(s.class_name);
    if (!info) name.expected("a class that the runtime knows");
    // The registry's class must have the base that the character type calls for: a font character
    // with a class based on MovieClip is refused, and character 0 needs a MovieClip class.
    if (info->base != base_for(type))
      name.fail("expected a class based on " + std::string(base_name(base_for(type))) + " for " +
                what + ", " + loading::quote_text(s.class_name) + " is based on " +
                base_name(info->base));
    // The other direction: this class name must not have been bound to an earlier character.
    auto [it, fresh] = pointer_of_class.emplace(s.class_name, node.pointer());
    if (!fresh) name.fail("expected a class that no other entry binds, " + it->second + " has it");

    s.frame = node.at("frame").integer(1, context.root_frame_count, "a frame number");
    // Keeps the entry's pointer too, so that a later entry for the same character can be told
    // where the first one is.
    context.bindings[s.character] = {info, s.frame, node.pointer()};
    out.push_back(std::move(s));
  }
  return out;
}

// The order of the steps matters, because later ones use what earlier ones put into `context`: the
// frame count, then the types, then the bindings, then the uses.
Document read_document(const JsonNode& root, const ClassRegistry& classes) {
  root.expect_object({"version", "stage", "frameRate", "frameCount", "background", "scenes",
                      "labels", "characters", "symbolClasses", "timeline"});
  JsonNode version = root.at("version");
  // The library compares numbers by value, so 1.0 passes as well as 1. The type test comes first
  // to refuse values such as true or "1".
  if (!version.value().is_number() || version.value() != 1) version.expected("version 1");

  Document doc;
  doc.path = root.file();
  JsonNode stage = root.at("stage");
  stage.expect_object({"width", "height"});
  doc.width = stage.at("width").positive(loading::kMaxCoordinate);
  doc.height = stage.at("height").positive(loading::kMaxCoordinate);
  doc.frame_rate = root.at("frameRate").positive(120);
  JsonNode frame_count = root.at("frameCount");
  int frames = frame_count.integer(1, loading::kMaxFrames, "a frame count");
  doc.background = root.at("background").color();
  doc.scenes = parse_scenes(root.at("scenes"), frames);

  LoadContext context{classes};
  context.root_frame_count = frames;
  // The main timeline's frames count towards the same total as those of the sprites.
  context.count_frames(static_cast<std::size_t>(frames), frame_count);
  JsonNode characters = root.at("characters");
  // Must come before the symbol classes, which look the types up, and before the second pass.
  std::vector<CharacterId> ids = scan_characters(characters, context);
  if (auto symbols = root.find("symbolClasses"))
    doc.symbol_classes = parse_symbol_classes(*symbols, context);
  // The second pass. Types and bindings are complete by now, so a character may refer to one
  // further down the list.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    CharacterId id = ids[i];
    doc.characters.emplace(
        id, loading::parse_character(characters.at(i), id, context.types.at(id), context));
  }
  // Container id 0 marks these placements as standing on the main timeline, which the containment
  // checks treat apart.
  loading::TimelineScope scope{0, frames, false, loading::fields_owner(context, 0)};
  doc.root = loading::parse_timeline(root.at("timeline"), scope, context);
  // Set after the timeline, because the assignment to doc.root above would overwrite labels stored
  // earlier.
  if (auto labels = root.find("labels")) doc.root.labels = parse_labels(*labels, frames);
  loading::check_containment(context, root.file());
  return doc;
}

}  // namespace

Document parse_document(std::string_view json, const std::string& path_for_messages,
                        const ClassRegistry& classes) {
  // The nodes point into this tree and at the file name instead of copying them, so both must
  // outlive the reading.
  nlohmann::json tree = loading::parse_json_text(json, path_for_messages);
  return read_document(JsonNode(tree, "", path_for_messages), classes);
}

// The whole file is read before any parsing. Failures to open or read it, and an excess of size,
// are reported with the same "cannot open" wording.
Document load_document(const std::string& path, const ClassRegistry& classes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw DocumentError(path + ": cannot open: " + std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  std::size_t got = 0;
  // Stops soon after the limit is passed, so `text` holds at most one 64 KiB buffer more than 64
  // MiB. The excess is kept, as it is what the size test below detects.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= kMaxFileBytes)
    text.append(buffer, got);
  // errno is saved before fclose(), which may change it.
  int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) throw DocumentError(path + ": cannot open: " + std::strerror(error));
  if (text.size() > kMaxFileBytes)
    throw DocumentError(path + ": cannot open: larger than " + std::to_string(kMaxFileBytes >> 20) +
                        " MiB");
  return parse_document(text, path, classes);
}

}  // namespace runtime
