#include "runtime/headless/state_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "runtime/number_text.h"

namespace runtime {
namespace {

const FieldInfo* root_field(const Player& player, const char* name) {
  const ClassInfo* cls = player.root().class_info();
  return cls && cls->fields ? cls->fields->find(name) : nullptr;
}

std::string number_field(const Player& player, const char* name) {
  const FieldInfo* f = root_field(player, name);
  if (!f || f->kind != FieldKind::Number) return "null";
  double v = f->number(player.root());
  return std::isfinite(v) ? number_to_text(v) : "null";
}

std::string text_field(const Player& player, const char* name) {
  const FieldInfo* f = root_field(player, name);
  if (!f || f->kind == FieldKind::Number) return "null";
  auto text = std::dynamic_pointer_cast<TextField>(f->load(player.root()));
  return text && text->on_display_list() ? json_quote(text->text()) : "null";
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
  std::sort(names.begin(), names.end());
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? "," : "") + json_quote(names[i]);
  return out + "]";
}

}  // namespace

std::string json_quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string state_line(const Player& player) {
  const MovieClip& root = player.root();
  std::string label = root.currentLabel();
  std::string line = "{\"t\":" + number_to_text(static_cast<double>(player.now()) / 1000.0);
  line += ",\"frame\":" + std::to_string(root.currentFrame());
  line += ",\"label\":" + (label.empty() ? std::string("null") : json_quote(label));
  line += std::string(",\"playing\":") + (root.isPlaying() ? "true" : "false");
  line += ",\"pop\":" + number_field(player, "pop");
  line += ",\"Strikes\":" + number_field(player, "Strikes");
  line += ",\"CS\":" + text_field(player, "CS");
  line += ",\"visible\":" + visible_buttons(player);
  line += ",\"timers\":" + std::to_string(player.running_timers()) + "}";
  return line;
}

}  // namespace runtime
