// Listeners: identity of bound methods, order of calls, changes during a dispatch, errors.

#include "runtime/core/events.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_document.h"

namespace runtime {
namespace {

using Log = std::vector<std::string>;

// An object with methods to listen with; each call is written to a shared log.
class Listener : public Object {
 public:
  // The log is held by reference, so listeners given the same one write into a single sequence,
  // which shows the order of calls across objects.
  Listener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void hear(Event& e) { log_.push_back(name_ + " " + e.type()); }
  // The coordinates are cut to whole numbers before logging, so the text has no decimal part to
  // compare.
  void hear_click(MouseEvent& e) {
    log_.push_back(name_ + " click at " + std::to_string(int(e.stageX)) + "," +
                   std::to_string(int(e.stageY)));
  }
  void fail(Event&) { throw Error(name_ + " failed"); }
  // Each call builds a new Handler for the same object and method. The name passed to bind is what
  // an error report shows, as in "error in a.fail".
  Handler on_hear() { return Handler::bind(this, &Listener::hear, name_ + ".hear"); }
  Handler on_fail() { return Handler::bind(this, &Listener::fail, name_ + ".fail"); }

  std::function<void()> also;  // run after logging, by `hear_then`
  // Logging comes first, so the call is on record before `also` changes the listeners or releases
  // an object.
  void hear_then(Event& e) {
    hear(e);
    if (also) also();
  }
  Handler on_hear_then() { return Handler::bind(this, &Listener::hear_then, name_ + ".then"); }

  // The reverse order of `hear_then`: `name_` and `log_` are read after `also` has run, which
  // needs this object to be still alive.
  void drop_then_hear(Event& e) {
    if (also) also();
    hear(e);  // still uses the object after the call that let go of it
  }
  Handler on_drop_then_hear() {
    return Handler::bind(this, &Listener::drop_then_hear, name_ + ".drop_then_hear");
  }

 private:
  std::string name_;
  Log& log_;
};

struct EventsTest : ::testing::Test {
  // Declared before the listeners because members are destroyed in reverse order, so the log
  // outlives the references to it.
  Log log;
  std::shared_ptr<EventDispatcher> target = std::make_shared<EventDispatcher>();
  std::shared_ptr<Listener> a = std::make_shared<Listener>("a", log);
  std::shared_ptr<Listener> b = std::make_shared<Listener>("b", log);

  void send(const std::string& type) {
    Event e(type);
    target->dispatchEvent(e);
  }
};

// Adding b before a shows that the order of addition counts, not the order of names.
TEST_F(EventsTest, ListenersAreCalledInTheOrderOfAdditionForTheirTypeOnly) {
  target->addEventListener("go", b->on_hear());
  target->addEventListener("other", a->on_hear());
  target->addEventListener("go", a->on_hear());
  EXPECT_TRUE(target->hasEventListener("go"));
  EXPECT_FALSE(target->hasEventListener("stop"));
  send("go");
  EXPECT_EQ(log, (Log{"b go", "a go"}));
}

// The repeated a.hear neither adds a call nor moves the first one behind b. The last "a go" comes
// from `hear_then`, which logs through `hear`.
TEST_F(EventsTest, TheSameBoundMethodIsKeptOnce) {
  target->addEventListener("go", a->on_hear());
  target->addEventListener("go", b->on_hear());
  target->addEventListener("go", a->on_hear());       // same method, same object: no second copy
  target->addEventListener("go", a->on_hear_then());  // another method of the same object
  target->addEventListener("other", a->on_hear());    // another type
  send("go");
  EXPECT_EQ(log, (Log{"a go", "b go", "a go"}));
  log.clear();
  send("other");
  EXPECT_EQ(log, (Log{"a other"}));
}

// The first "count" adds 1 and "other" adds 10, giving 11. Had the second "count" been kept as
// well, the sum would be 111; had it replaced the first, 110.
TEST_F(EventsTest, FunctionHandlersAreTheSameWhenTheirNamesAre) {
  int calls = 0;
  target->addEventListener("go", Handler::function("count", [&](Event&) { ++calls; }));
  target->addEventListener("go", Handler::function("count", [&](Event&) { calls += 100; }));
  target->addEventListener("go", Handler::function("other", [&](Event&) { calls += 10; }));
  send("go");
  EXPECT_EQ(calls, 11);
}

// In the second dispatch `also` adds b's handler again, but it is already there, so b is heard
// once.
TEST_F(EventsTest, AListenerAddedDuringADispatchHearsOnlyTheNextOne) {
  a->also = [&] { target->addEventListener("go", b->on_hear()); };
  target->addEventListener("go", a->on_hear_then());
  send("go");
  EXPECT_EQ(log, (Log{"a go"}));
  send("go");
  EXPECT_EQ(log, (Log{"a go", "a go", "b go"}));
}

TEST_F(EventsTest, AListenerWhoseObjectIsGoneIsSkipped) {
  target->addEventListener("go", a->on_hear());
  target->addEventListener("go", b->on_hear());
  // This releases the only shared pointer to b. The handler in the dispatcher does not keep the
  // object alive.
  b.reset();
  send("go");
  EXPECT_EQ(log, (Log{"a go"}));
}

TEST_F(EventsTest, AListenerWhoseObjectGoesDuringTheDispatchIsSkipped) {
  // b is still alive when the dispatch starts, so its object has to be checked when its turn
  // comes, not once at the beginning.
  a->also = [&] { b.reset(); };
  target->addEventListener("go", a->on_hear_then());
  target->addEventListener("go", b->on_hear());
  send("go");
  EXPECT_EQ(log, (Log{"a go"}));
}

TEST_F(EventsTest, AListenersObjectLivesUntilItsHandlerReturns) {
  // As when a child's handler moves its parent's playhead and so takes the child off the stage.
  b->also = [&] { b.reset(); };
  target->addEventListener("go", b->on_drop_then_hear());
  send("go");
  EXPECT_EQ(log, (Log{"b go"}));
  // Null here shows that the fixture had let go of b during the call, so the dispatch itself kept
  // the object alive for the logging.
  EXPECT_EQ(b, nullptr);
}

TEST_F(EventsTest, ADispatcherDroppedByItsOwnListenerFinishesTheDispatch) {
  // This drops the fixture's pointer to the dispatcher while its `dispatchEvent` is still running;
  // b, next in the list, must be called all the same.
  a->also = [&] { target.reset(); };
  target->addEventListener("go", a->on_hear_then());
  target->addEventListener("go", b->on_hear());
  Event e("go");
  target->dispatchEvent(e);
  EXPECT_EQ(log, (Log{"a go", "b go"}));
  EXPECT_EQ(target, nullptr);
}

TEST_F(EventsTest, TheTargetIsTheDispatcherAndMouseEventsCarryTheirPoint) {
  const Object* seen = nullptr;
  target->addEventListener(MouseEvent::CLICK,
                           Handler::function("look", [&](Event& e) { seen = e.target(); }));
  target->addEventListener(MouseEvent::CLICK,
                           Handler::bind(a.get(), &Listener::hear_click, "a.hear_click"));
  MouseEvent click(MouseEvent::CLICK, 12, 34);
  target->dispatchEvent(click);
  EXPECT_EQ(seen, target.get());
  EXPECT_EQ(log, (Log{"a click at 12,34"}));
}

TEST_F(EventsTest, AnErrorEscapingAListenerIsReportedByNameAndTheNextStillRuns) {
  fixture::PlayerFixture f(1);
  // The started player supplies the `errors` stream that the reports are read from.
  f.start();
  target->addEventListener("go", a->on_fail());
  // An int carries no message, so the report falls back to "unknown error".
  target->addEventListener("go", Handler::function("thrower", [](Event&) { throw 42; }));
  target->addEventListener("go", b->on_hear());
  send("go");
  EXPECT_EQ(f.errors.str(), "error in a.fail: a failed\nerror in thrower: unknown error\n");
  EXPECT_EQ(log, (Log{"b go"}));
}

// Such a listener could not tell when its object is gone, so binding it is refused.
TEST_F(EventsTest, ABindingToAnObjectNotSharedIsRefused) {
  // A local object has no shared pointer owning it, so the throw comes from bind, before a
  // dispatcher is involved.
  Listener local("local", log);
  EXPECT_THROW(local.on_hear(), Error);
}

}  // namespace
}  // namespace runtime
