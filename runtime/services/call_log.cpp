/*
 * Keeps a line of text for each service call and throws from the calls that a test has chosen to
 * fail. Services reach the current log through log_call, which builds the details with the
 * log_text functions and hands them to record. Failures must be chosen before the call in question
 * is made, since record looks them up as the call comes in. The log_text overloads call each other
 * to write nested values.
 */
#include "runtime/services/call_log.h"

#include <algorithm>

#include "runtime/base/json_quote.h"
#include "runtime/base/number_text.h"
#include "runtime/core/class_registry.h"
#include "runtime/core/display.h"
#include "runtime/core/movie_clip.h"
#include "runtime/services/geometry_objects.h"
#include "runtime/services/motion.h"
#include "runtime/services/xml.h"

namespace runtime {

// The log that was current is put back on destruction, so nested logs must be destroyed in reverse
// order. While the inner one lives, the outer one receives nothing.
CallLog::CallLog() : previous_(std::exchange(context().call_log, this)) {}
CallLog::~CallLog() {
  context().call_log = previous_;
}

void CallLog::fail_call(int number) {
  failing_calls_.push_back(number);
}

void CallLog::fail_call(std::string_view kind, int number) {
  failing_calls_of_kind_[std::string(kind)].push_back(number);
}

std::string CallLog::text() const {
  std::string out;
  for (auto& line : lines_) out += line + '\n';
  return out;
}

// Matches the stored kind rather than the start of the line, so a kind whose name begins another
// kind's name does not collect that one's lines.
std::vector<std::string> CallLog::lines_of(std::string_view kind) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (kinds_[i] == kind) out.push_back(lines_[i]);
  return out;
}

// If the fifth call overall is the second "XML.ignoreWhitespace", either fail_call(5) or
// fail_call("XML.ignoreWhitespace", 2) makes it throw, and the message gives both numbers.
void CallLog::record(std::string_view kind, std::string details) {
  int number = static_cast<int>(lines_.size()) + 1;
  auto [at, added] = calls_of_kind_.try_emplace(std::string(kind), 0);
  int number_of_kind = ++at->second;
  std::string line = std::string(kind) + details;
  // kinds_ and lines_ are parallel: both paths below add exactly one line for this entry.
  kinds_.emplace_back(kind);
  auto chosen = [](const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  auto of_kind = failing_calls_of_kind_.find(kind);
  bool fails = chosen(failing_calls_, number) ||
               (of_kind != failing_calls_of_kind_.end() && chosen(of_kind->second, number_of_kind));
  if (!fails) {
    lines_.push_back(std::move(line));
    return;
  }
  // A failed call is recorded too, so it keeps its number and later calls count on from it.
  lines_.push_back(line + " -> injected failure");
  throw Error("injected failure of " + std::string(kind) + " (call " + std::to_string(number) +
              ", " + std::to_string(number_of_kind) + " of its kind)");
}

namespace {

// Writes false, false, 3, "a" as [false*2, 3, "a"], and an empty array as [].
std::string array_text(const Array& array) {
  std::string out = "[";
  const auto& items = array.items();
  for (std::size_t i = 0; i < items.size();) {
    std::size_t run = 1;
    // Objects are told apart by identity, so only primitives fold.
    if (!items[i].is_object())
      while (i + run < items.size() && items[i + run] == items[i]) ++run;
    if (i > 0) out += ", ";
    out += log_text(items[i]);
    if (run > 1) out += "*" + std::to_string(run);
    i += run;
  }
  return out + "]";
}

}  // namespace

std::string log_text(const Rectangle& r) {
  return "Rectangle(" + number_to_text(r.x) + ", " + number_to_text(r.y) + ", " +
         number_to_text(r.width) + ", " + number_to_text(r.height) + ")";
}

// Tests the more specific classes first: a clip or a button would otherwise be written as a plain
// DisplayObject. A new display class needs its test above that one.
std::string log_text(const Object* o) {
  if (!o) return "null";
  if (auto* array = dynamic_cast<const Array*>(o)) return array_text(*array);
  if (auto* object = dynamic_cast<const DynamicObject*>(o)) {
    // Once a property is written the text is longer than the opening brace, which is how the loop
    // knows to put a comma first.
    std::string out = "{";
    for (auto& [name, value] : object->properties())
      out += (out.size() > 1 ? ", " : "") + name + ": " + log_text(value);
    return out + "}";
  }
  if (auto* m = dynamic_cast<const MatrixObject*>(o)) {
    const Matrix& v = m->value;
    return "Matrix(" + number_to_text(v.a) + ", " + number_to_text(v.b) + ", " +
           number_to_text(v.c) + ", " + number_to_text(v.d) + ", " + number_to_text(v.tx) + ", " +
           number_to_text(v.ty) + ")";
  }
  if (auto* xml = dynamic_cast<const XML*>(o)) return "XML(" + json_quote(xml->toXMLString()) + ")";
  if (dynamic_cast<const MotionBase*>(o)) return "Motion";
  if (dynamic_cast<const AnimatorFactory*>(o)) return "AnimatorFactory";
  if (auto* clip = dynamic_cast<const MovieClip*>(o))
    return clip->class_info() ? clip->class_info()->name : "MovieClip";
  if (dynamic_cast<const SimpleButton*>(o)) return "SimpleButton";
  if (auto* d = dynamic_cast<const DisplayObject*>(o))
    return d->name.empty() ? "DisplayObject" : "DisplayObject " + json_quote(d->name);
  return "Object";
}

// The last branch takes the object references, and a null one reads "null". A new kind of value
// needs its own branch unless it has a get() that returns an object.
std::string log_text(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Undefined>)
          return "undefined";
        else if constexpr (std::is_same_v<T, Null>)
          return "null";
        else if constexpr (std::is_same_v<T, bool>)
          return x ? "true" : "false";
        else if constexpr (std::is_same_v<T, std::int32_t>)
          return std::to_string(x);
        else if constexpr (std::is_same_v<T, double>)
          return number_to_text(x);
        else if constexpr (std::is_same_v<T, std::string>)
          return json_quote(x);
        else
          return log_text(x.get());
      },
      v.storage());
}

}  // namespace runtime
