#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/class_registry.h"
#include "runtime/core/document.h"
#include "runtime/loader/json_node.h"

namespace runtime::loading {

enum class CharacterType { Shape, Button, Sprite, Text, Font };

std::string_view type_name(CharacterType type);  // "shape", "button", ...

struct Binding {
  const ClassInfo* info = nullptr;
  int frame = 1;
  std::string pointer;  // of its entry in the symbol-class table
};

// A placement of `child` on the timeline (or in a state) of `container`, kept for the checks that
// need every character: containment cycles and placements before a class binding.
struct Use {
  CharacterId container = 0;
  CharacterId child = 0;
  int first = 1;
  std::string pointer;  // of the placement
};

// What the parts of the loader share while one document loads.
struct LoadContext {
  // Frames of every timeline plus the frames that every placement stands on, in all: bounds the
  // memory of the frame indices and expanded motions whatever the document says.
  static constexpr std::size_t kMaxFrameEntries = 2'000'000;

  explicit LoadContext(const ClassRegistry& registry) : classes(registry) {}

  const ClassRegistry& classes;
  int root_frame_count = 1;
  std::map<CharacterId, CharacterType> types;  // every character, from a first pass
  std::map<CharacterId, Binding> bindings;
  std::vector<Use> uses;
  std::size_t frame_entries = 0;

  void count_frames(std::size_t frames, const JsonNode& where);
};

}  // namespace runtime::loading
