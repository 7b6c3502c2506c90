/*
 * Builds one JSON object by hand, so that its keys keep a fixed order and its numbers take the
 * runtime's own number text. state_line() reads the root clip and the player, asks number_field()
 * or text_field() for each requested field, and ends with the visible buttons and the timers. The
 * field helpers go through root_field(), and whatever they cannot supply becomes null rather than
 * an error.
 */
#include "runtime/headless/state_line.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/base/number_text.h"

namespace runtime {
namespace {

using nlohmann::json;

// The library writes every value but numbers: those are written as the runtime writes numbers,
// by ECMAScript's rules, which give valid JSON for every finite number.
std::string json_text(const json& value) {
  // The indent of -1 keeps the output on one line, and the replace handler puts U+FFFD in place of
  // invalid UTF-8, where the default handler would throw.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string number_json(double v) {
  // JSON has no NaN or infinity, so those are written as null.
  return std::isfinite(v) ? number_to_text(v) : json_text(nullptr);
}

const FieldInfo* root_field(const Player& player, const std::string& name) {
  const ClassInfo* cls = player.root().class_info();
  return cls && cls->fields ? cls->fields->find(name) : nullptr;
}

std::string number_field(const Player& player, const std::string& name) {
  const FieldInfo* f = root_field(player, name);
  if (!f || f->kind != FieldKind::Number) return json_text(nullptr);
  return number_json(f->number(player.root()));
}

std::string text_field(const Player& player, const std::string& name) {
  const FieldInfo* f = root_field(player, name);
  // Of the field kinds only Number is refused here; an object that is not a TextField fails the
  // cast and gives null too.
  if (!f || f->kind == FieldKind::Number) return json_text(nullptr);
  auto text = std::dynamic_pointer_cast<TextField>(f->load(player.root()));
  return json_text(text && text->on_display_list() ? json(text->text()) : json(nullptr));
}

std::string visible_buttons(const Player& player) {
  std::vector<std::string> names;
  if (const ClassInfo* cls = player.root().class_info(); cls && cls->fields) {
    for (auto& f : cls->fields->fields()) {
      if (f.kind != FieldKind::SimpleButton) continue;
      auto object = std::dynamic_pointer_cast<DisplayObject>(f.load(player.root()));
      if (object && object->on_display_list() && object->visible_on_stage())
        names.push_back(f.name);
    }
  }
  // Sorting makes the list independent of the order in the class's field table.
  std::sort(names.begin(), names.end());
  return json_text(names);
}

}  // namespace

std::string state_line(const Player& player, const std::vector<StateField>& fields) {
  const MovieClip& root = player.root();
  std::string line;
  auto add = [&line](const std::string& key, const std::string& value) {
    // The first key opens the brace; the line is not empty after that, so later keys get a comma.
    line += (line.empty() ? "{" : ",") + json_text(key) + ":" + value;
  };
  std::string label = root.currentLabel();
  // Dividing by 1000.0 keeps the fraction: a now() of 1500 is written as 1.5.
  add("t", number_json(static_cast<double>(player.now()) / 1000.0));
  add("frame", json_text(root.currentFrame()));
  add("label", json_text(label.empty() ? json(nullptr) : json(label)));
  add("playing", json_text(root.isPlaying()));
  for (const StateField& field : fields)
    add(field.name, field.kind == StateField::Kind::Number ? number_field(player, field.name)
                                                           : text_field(player, field.name));
  add("visible", visible_buttons(player));
  add("timers", json_text(player.running_timers()));
  return line + "}";
}

}  // namespace runtime
