#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace runtime {

// Base of every object that game code can hold a reference to.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() { live_.fetch_add(1, std::memory_order_relaxed); }
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = default;
  virtual ~Object() { live_.fetch_sub(1, std::memory_order_relaxed); }

  // How many objects exist now: display objects, timers, values, everything the game can hold.
  // Memory checks compare it across repeated play, exactly, whatever the allocator does.
  static std::size_t live_count() { return live_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<std::size_t> live_{0};
};

// The runtime's error: what escapes a script or handler, or a failing runtime call.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference field that the game reads: dereferencing it while it is null raises the runtime's
// error instead of crashing.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U>
  Ref(const Ref<U>& o) : p_(o.shared()) {}

  T* operator->() const { return &operator*(); }
  T& operator*() const {
    if (!p_) throw Error("null object reference");
    return *p_;
  }
  T* get() const { return p_.get(); }
  const std::shared_ptr<T>& shared() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }
  Ref& operator=(std::nullptr_t) {
    p_.reset();
    return *this;
  }
  Ref& operator=(std::shared_ptr<T> p) {
    p_ = std::move(p);
    return *this;
  }

 private:
  std::shared_ptr<T> p_;
};

}  // namespace runtime
