#include "runtime/loader/json_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/base/json_quote.h"
#include "runtime/loader/document_loader.h"

namespace runtime::loading {
namespace {

using nlohmann::json;

// Deeper than any document needs (a gradient stop's colour lies eight levels down), shallow
// enough that nothing that walks the tree can run out of stack.
constexpr std::size_t kMaxNesting = 64;

// Builds the tree like nlohmann's own DOM parser and stops at the first rule that it breaks.
class StrictBuilder : public nlohmann::json_sax<json> {
 public:
  explicit StrictBuilder(std::string_view text) : text_(text) {}

  json root;
  std::string error;  // "POINTER: what", empty while none

  bool null() override { return add(nullptr); }
  bool boolean(bool v) override { return add(v); }
  bool number_integer(number_integer_t v) override { return add(v); }
  bool number_unsigned(number_unsigned_t v) override { return add(v); }
  bool number_float(number_float_t v, const string_t& text) override {
    // The lexer reports an overflow itself; this keeps an infinity out whatever it does.
    if (!std::isfinite(v))
      return fail(pointer(true), "expected a finite number, found " + quote_text(text));
    return add(v);
  }
  bool string(string_t& v) override { return add(std::move(v)); }
  bool binary(binary_t&) override { return fail(pointer(true), "expected JSON text"); }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    if (stack_.back()->contains(k)) return fail(pointer(false), "duplicate key " + quote_text(k));
    key_ = std::move(k);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // what() is "[json.exception.parse_error.101] parse error at line L, column C: ...", or for
    // a number out of range "[json.exception.out_of_range.406] number overflow parsing '1e999'".
    std::string what = e.what();
    auto start = what.find("] ");
    if (start != std::string::npos) what.erase(0, start + 2);
    if (what.find(" line ") == std::string::npos) what = place_of(position) + ": " + what;
    for (char& c : what)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    error = "not valid JSON: " + what;
    return false;
  }

 private:
  std::string_view text_;

  // "line L, column C" of the byte after `position` bytes.
  std::string place_of(std::size_t position) const {
    std::size_t end = std::min(position, text_.size()), line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i, ++column)
      if (text_[i] == '\n') ++line, column = 0;
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  std::vector<json*> stack_;         // the open containers, outermost first
  std::vector<std::string> tokens_;  // the pointer token of each, "" for the outermost
  std::string key_;                  // the key of the next member of the innermost object

  std::string next_token() const {
    if (stack_.empty()) return {};
    if (stack_.back()->is_array()) return std::to_string(stack_.back()->size());
    return pointer_token(key_);
  }
  // The pointer of the innermost open container, or of the value that comes next in it.
  std::string pointer(bool of_next_value) const {
    std::string p;
    for (std::size_t i = 1; i < tokens_.size(); ++i) p += "/" + tokens_[i];
    if (of_next_value && !stack_.empty()) p += "/" + next_token();
    return p.empty() ? "/" : p;
  }

  bool fail(std::string where, std::string what) {
    error = std::move(where) + ": " + std::move(what);
    return false;
  }

  json* insert(json value) {
    if (stack_.empty()) {
      root = std::move(value);
      return &root;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    return &(parent[key_] = std::move(value));
  }
  bool add(json value) {
    insert(std::move(value));
    return true;
  }

  bool open(json container) {
    if (stack_.size() >= kMaxNesting)
      return fail(pointer(true),
                  "expected at most " + std::to_string(kMaxNesting) + " levels of nesting");
    std::string token = next_token();
    stack_.push_back(insert(std::move(container)));
    tokens_.push_back(std::move(token));
    return true;
  }
  bool close() {
    stack_.pop_back();
    tokens_.pop_back();
    return true;
  }
};

}  // namespace

nlohmann::json parse_json_text(std::string_view text, const std::string& file) {
  StrictBuilder builder(text);
  bool ok = json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok || !builder.error.empty())
    throw DocumentError(file + ": " + (builder.error.empty() ? "not valid JSON" : builder.error));
  return std::move(builder.root);
}

std::string pointer_token(std::string_view key) {
  std::string token;
  for (char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      token += '?';  // messages stay on one line
    else
      token += c;
  }
  return token;
}

std::string quote_text(std::string_view text) {
  constexpr std::size_t kMaxShown = 60;
  std::string shown = json_quote(text, Quoting::Ascii);
  if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown - 4) + "...\"";
  return shown;
}

}  // namespace runtime::loading
