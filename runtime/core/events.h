#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/object.h"

namespace runtime {

class Event {
 public:
  explicit Event(std::string type) : type_(std::move(type)) {}
  virtual ~Event() = default;
  const std::string& type() const { return type_; }
  Object* target() const { return target_; }
  void set_target(Object* t) { target_ = t; }

 private:
  std::string type_;
  Object* target_ = nullptr;
};

class MouseEvent : public Event {
 public:
  static inline const std::string CLICK = "click";
  MouseEvent(std::string type, double stage_x, double stage_y)
      : Event(std::move(type)), stageX(stage_x), stageY(stage_y) {}
  double stageX, stageY;
};

class TimerEvent : public Event {
 public:
  static inline const std::string TIMER = "timer";
  explicit TimerEvent(std::string type) : Event(std::move(type)) {}
};

// A method bound to its object, with a name for error reports. Two handlers are the same when
// they bind the same method to the same object.
class Handler {
 public:
  template <class C, class E>
  static Handler bind(C* object, void (C::*method)(E&), std::string name) {
    Handler h;
    h.name_ = std::move(name);
    // The listener does not keep its object alive: the object owns the dispatchers that hold
    // its listeners, and a strong reference back would be a cycle. So the object must be shared
    // already (not in its constructor), or the listener could not tell when it is gone.
    h.owner_ = object->weak_from_this();
    if (h.owner_.expired())
      throw Error("a listener's object must be held by a shared_ptr when it is bound (" + h.name_ +
                  ")");
    h.call_ = [object, method](Event& e) { (object->*method)(dynamic_cast<E&>(e)); };
    h.key_.resize(sizeof(object) + sizeof(method));
    std::memcpy(h.key_.data(), &object, sizeof(object));
    std::memcpy(h.key_.data() + sizeof(object), &method, sizeof(method));
    return h;
  }

  // A free-standing handler, for runtime code and tests; identified by `name`.
  static Handler function(std::string name, std::function<void(Event&)> fn) {
    Handler h;
    h.key_ = "fn:" + name;
    h.free_standing_ = true;
    h.name_ = std::move(name);
    h.call_ = std::move(fn);
    return h;
  }

  // Calls the method unless its object is gone; the object lives until the method returns,
  // even when the method itself drops the last other reference to it.
  void operator()(Event& e) const {
    auto alive = owner_.lock();
    if (!alive && !free_standing_) return;
    call_(e);
  }
  bool same_as(const Handler& o) const { return key_ == o.key_; }
  const std::string& name() const { return name_; }

 private:
  std::function<void(Event&)> call_;
  std::weak_ptr<Object> owner_;
  bool free_standing_ = false;
  std::string key_;
  std::string name_;
};

// Listeners are called in the order they were added, each at most once per event; a listener
// added while an event is dispatched hears the next one. An error that escapes a listener is
// reported and the next listener still runs.
class EventDispatcher : public Object {
 public:
  void addEventListener(const std::string& type, Handler handler);
  bool hasEventListener(const std::string& type) const;
  void dispatchEvent(Event& event);

 private:
  struct Listener {
    std::string type;
    Handler handler;
  };
  std::vector<Listener> listeners_;
};

// Where errors that escape scripts and handlers go: the current player's report, or stderr.
void report_script_error(const std::string& where, const std::string& what);

}  // namespace runtime
