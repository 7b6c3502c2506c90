#pragma once

#include <vector>

#include "runtime/core/class_registry.h"
#include "runtime/core/document.h"
#include "runtime/loader/json_node.h"
#include "runtime/loader/load_context.h"

namespace runtime::loading {

constexpr int kMaxFrames = 16000;
constexpr int kMaxDepth = 16000;

// Where a list of placements belongs: the main timeline, a sprite's timeline or a button state.
struct TimelineScope {
  CharacterId container = 0;  // 0: the main timeline
  int frame_count = 1;
  bool button_state = false;  // no motion, every placement on frame 1 only
  // The class bound to the container when it declares fields: every instance name must be one.
  const ClassInfo* fields_owner = nullptr;
};

TimelineDef parse_timeline(const JsonNode& list, const TimelineScope& scope, LoadContext& context);
std::vector<Placement> parse_button_state(const JsonNode& list, const TimelineScope& scope,
                                          LoadContext& context);

}  // namespace runtime::loading
