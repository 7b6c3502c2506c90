#pragma once

// A record of the calls that game code makes into the runtime's services, for tests: one line of
// text per call, and a chosen call can be made to fail. Nothing is recorded, and nothing costs
// more than one pointer test, unless a CallLog is alive on the thread.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/geometry.h"
#include "runtime/core/context.h"
#include "runtime/services/value.h"

namespace runtime {

class CallLog {
 public:
  // Becomes the thread's current log until it is destroyed; logs nest.
  CallLog();
  ~CallLog();
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  static CallLog* current() { return context().call_log; }

  // The call with this number, counted from 1 over all calls or over the calls of one kind
  // ("XML.ignoreWhitespace", "RuntimeManager.addInstance"), raises runtime::Error and has no
  // effect. Several calls can be chosen.
  void fail_call(int number);
  void fail_call(std::string_view kind, int number);

  const std::vector<std::string>& lines() const { return lines_; }
  // Every line, each ended by a newline.
  std::string text() const;
  // The lines of one kind, in order.
  std::vector<std::string> lines_of(std::string_view kind) const;

  // Records one call as `kind` followed by `details`; throws when the call is one chosen to fail.
  void record(std::string_view kind, std::string details);

 private:
  CallLog* previous_;
  std::vector<std::string> lines_;
  std::vector<std::string> kinds_;
  std::map<std::string, int, std::less<>> calls_of_kind_;
  std::vector<int> failing_calls_;
  std::map<std::string, std::vector<int>, std::less<>> failing_calls_of_kind_;
};

// Records a call when a log is on; `details` builds the rest of the line and runs only then.
template <class Details>
void log_call(std::string_view kind, Details&& details) {
  if (CallLog* log = CallLog::current()) log->record(kind, details());
}
inline void log_call(std::string_view kind) {
  if (CallLog* log = CallLog::current()) log->record(kind, "()");
}

// How values and objects read in a log line: strings quoted, numbers as ECMAScript writes them,
// arrays with runs of equal entries folded ("[false*6]"), objects by class.
std::string log_text(const Value& v);
std::string log_text(const Object* o);
std::string log_text(const Rectangle& r);

}  // namespace runtime
