/*
 * Registers handlers by event type and calls the matching ones in turn, handing whatever they
 * throw to report_script_error() instead of the caller.
 */
#include "runtime/core/events.h"

#include <exception>

namespace runtime {

void EventDispatcher::addEventListener(const std::string& type, Handler handler) {
  // Only an equal pair is dropped; the same handler can still be added for another type.
  for (auto& l : listeners_)
    if (l.type == type && l.handler.same_as(handler)) return;
  listeners_.push_back({type, std::move(handler)});
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  for (auto& l : listeners_)
    if (l.type == type) return true;
  return false;
}

void EventDispatcher::dispatchEvent(Event& event) {
  event.set_target(this);
  // A copy: listeners added or dispatchers destroyed during the calls must not disturb them.
  std::vector<Handler> calls;
  for (auto& l : listeners_)
    if (l.type == event.type()) calls.push_back(l.handler);
  // A handler may release the last other reference to this dispatcher, which the event's target
  // still points to.
  auto keep_alive = weak_from_this().lock();
  for (auto& h : calls) {
    try {
      h(event);
    } catch (const std::exception& e) {
      report_script_error(h.name(), e.what());
    } catch (...) {
      report_script_error(h.name(), "unknown error");
    }
  }
}

}  // namespace runtime
