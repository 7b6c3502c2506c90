/*
 * Runs a document on a clock that moves only when advance_to is called. That loop picks the
 * earliest of the next frame step and the running timers, sets now_ to its due time and handles
 * it, until nothing more is due. Pointer calls act between such advances and share pressed_,
 * hover_ and pointer_, from which the state of a button is worked out. Frame steps and clicks look
 * for the hovered button again, since both can change what lies under the pointer. Entry points
 * that can run script first make this player the current one.
 */
#include "runtime/core/player.h"

#include <cmath>
#include <iostream>

#include "runtime/base/number_text.h"
#include "runtime/core/context.h"
#include "runtime/core/timer.h"

namespace runtime {
namespace {

// A timer that never waits would keep the player from ever getting to the next frame.
constexpr std::int64_t kMinTimerDelay = 1000;

// Joins several lambdas into one visitor, so that std::visit picks the branch by the type held.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The topmost visible object under a point decides: a button takes the point, and anything
// else drawn there keeps it from what lies beneath. Null: no object is hit at all.
const DisplayObject* topmost_under(const DisplayObjectContainer& container, Point p) {
  const auto& children = container.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const DisplayObject* child = it->get();
    // A transform without an inverse flattens the object, and a stage point could not be carried
    // back into its space.
    if (!child->visible() || !child->transform().invertible()) continue;
    Point local = child->transform().inverted().apply(p);
    // A container has no area of its own: when none of its children is hit, the search goes on
    // with the siblings beneath it.
    if (auto* inner = dynamic_cast<const DisplayObjectContainer*>(child)) {
      if (const DisplayObject* hit = topmost_under(*inner, local)) return hit;
    } else if (child->hit_test_local(local)) {
      return child;
    }
  }
  return nullptr;
}

// Lists parents before their children. Clips with a single frame are left out, as they have
// nothing to step, but their children are still searched.
void collect_clips(const std::shared_ptr<DisplayObject>& o,
                   std::vector<std::shared_ptr<MovieClip>>& out) {
  auto* container = dynamic_cast<DisplayObjectContainer*>(o.get());
  if (!container) return;
  if (auto clip = std::dynamic_pointer_cast<MovieClip>(o); clip && clip->totalFrames() > 1)
    out.push_back(clip);
  for (auto& child : container->children()) collect_clips(child, out);
}

}  // namespace

Player::Player(std::shared_ptr<const Document> document, const ClassRegistry& classes,
               PlayerOptions options)
    : document_(std::move(document)), classes_(classes), options_(options) {}

// Detaching clears a timer's running flag and its player pointer, so a later stop() on it returns
// early instead of reaching a player that is gone.
Player::~Player() {
  // A timer outlives its player only as a stopped one.
  for (auto& s : timers_) s.timer->detach();
  timers_.clear();
  // Players need not end in the order they began, so nothing older is brought back.
  if (context().player == this) context().player = nullptr;
}

Player* Player::current() {
  return context().player;
}

void Player::start() {
  // Constructors and first-frame code run inside this call, and Timer::start needs a current
  // player.
  CurrentPlayer current(this);
  // Character 0 stands for the main timeline. Without a class bound to it, or with one that is not
  // registered, the root is a plain MovieClip.
  const SymbolClass* root_class = document_->symbol_class(0);
  const ClassInfo* cls = root_class ? classes_.find(root_class->class_name) : nullptr;
  {
    SymbolScope scope({this, 0, nullptr, cls, &document_->root});
    std::shared_ptr<Object> made =
        cls ? cls->construct() : std::static_pointer_cast<Object>(std::make_shared<MovieClip>());
    root_ = std::dynamic_pointer_cast<MovieClip>(made);
    if (!root_) throw Error("the class of the main timeline is not a movie clip");
  }
  root_->attach(this, 0, 0);
  root_->mark_root();
  root_->enter_first_frame();
  dirty_ = true;
}

// Worked out from the step number instead of by adding up rounded intervals, so rounding never
// builds up: at 30 frames a second step 1 falls at 33333 and step 3 at exactly 100000.
std::int64_t Player::frame_step_time(std::int64_t step) const {
  return static_cast<std::int64_t>(
      std::floor(static_cast<double>(step) * 1e6 / document_->frame_rate));
}

std::int64_t Player::next_due() const {
  std::int64_t due = frame_step_time(next_step_);
  for (auto& s : timers_) due = std::min(due, s.due());
  return due;
}

void Player::advance_to(std::int64_t time) {
  CurrentPlayer current(this);
  // The timers are searched afresh after each event, because its handlers may start or stop some.
  // With 30 frames a second and a 10 ms timer started at 0, the order is ticks at 10000, 20000 and
  // 30000, then the step at 33333.
  for (;;) {
    std::int64_t step_at = frame_step_time(next_step_);
    const Scheduled* first = nullptr;
    std::size_t first_index = 0;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
      const Scheduled& s = timers_[i];
      if (!first || s.due() < first->due() || (s.due() == first->due() && s.order < first->order)) {
        first = &s;
        first_index = i;
      }
    }
    if (step_at <= time && (!first || step_at <= first->due())) {
      // The clock stands at the event's own time while it is handled, so a timer started by a
      // handler counts from there and not from the end of the advance.
      now_ = step_at;
      ++next_step_;
      frame_step();
    } else if (first && first->due() <= time) {
      now_ = first->due();
      fire_timer(first_index);
    } else {
      break;
    }
  }
  // Covers the quiet time after the last event. The maximum keeps an earlier `time` from turning
  // the clock back.
  now_ = std::max(now_, time);
}

void Player::frame_step() {
  if (!root_) return;
  // The list is complete before any clip steps: new clips placed during this pass wait for the
  // next one, and a clip that an earlier step took off the display list is skipped. The shared
  // pointers keep removed clips alive until the end.
  std::vector<std::shared_ptr<MovieClip>> clips;
  collect_clips(root_, clips);
  for (auto& clip : clips)
    if (clip == root_ || clip->on_display_list()) clip->step();
  follow_pointer();
}

// A button that the timeline places under a pointer standing still is hovered at once.
void Player::follow_pointer() {
  if (pointer_) set_hover(button_at(*pointer_));
}

void Player::fire_timer(std::size_t index) {
  Scheduled& s = timers_[index];
  // Counted before the tick, which moves the due time on by one delay. Afterwards s must not be
  // used, since a timer started by a listener can make timers_ reallocate.
  ++s.ticks;
  auto timer = s.timer;  // the tick may stop it and drop the entry
  timer->tick();
}

void Player::timer_started(Timer& timer) {
  auto shared = std::dynamic_pointer_cast<Timer>(timer.shared_from_this());
  // Milliseconds become whole microseconds: 16.7 gives 16700, and 0 is raised to 1000.
  auto delay = std::max<std::int64_t>(kMinTimerDelay, std::llround(timer.delay() * 1000));
  // The entry shares ownership, so a running timer lives on even if script drops it. A restarted
  // timer gets a new start time and a new place in the order.
  timers_.push_back({shared, now_, delay, 0, ++timer_order_});
  if (tracing())
    trace("timer start #" + std::to_string(timer_order_) + " delay " +
          number_to_text(timer.delay()));
}

void Player::timer_stopped(Timer& timer) {
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->timer.get() != &timer) continue;
    if (tracing()) trace("timer stop #" + std::to_string(it->order));
    timers_.erase(it);
    return;
  }
}

void Player::bind(const ClassInfo* cls, Object& owner,
                  const std::shared_ptr<DisplayObject>& child) {
  // An unnamed child, or an owner whose class declares no fields, is passed over without a report.
  if (child->name.empty() || !cls || !cls->fields) return;
  const FieldInfo* field = cls->fields->find(child->name);
  if (!field || !field->store(owner, child))
    report_error("binding of " + child->name, "no field of that name and type in " + cls->name);
}

// Looks up the character, constructs its object, then names, attaches and places it. A failure is
// reported and gives null, so one bad placement does not end the run.
std::shared_ptr<DisplayObject> Player::instantiate(const Placement& placement, int frame) {
  const Character* def = document_->character(placement.character);
  if (!def) {
    report_error("placement of " + placement.name,
                 "unknown character " + std::to_string(placement.character));
    return nullptr;
  }
  const SymbolClass* bound = document_->symbol_class(placement.character);
  const ClassInfo* cls = bound ? classes_.find(bound->class_name) : nullptr;

  // The pointer argument is always null and only carries the type T. A bound class must construct
  // something that is a T; without a class, a plain T is made.
  auto construct = [&]<class T>(T*) -> std::shared_ptr<T> {
    SymbolScope scope({this, placement.character, def, cls});
    std::shared_ptr<Object> made =
        cls ? cls->construct() : std::static_pointer_cast<Object>(std::make_shared<T>());
    auto typed = std::dynamic_pointer_cast<T>(made);
    if (!typed) throw Error("class " + cls->name + " does not fit its symbol");
    return typed;
  };

  std::shared_ptr<DisplayObject> object;
  try {
    // Exceptions from constructors and from the font branch end in the same handler below.
    std::visit(
        Overloaded{
            [&](const ShapeDef& s) { object = std::make_shared<Shape>(&s); },
            [&](const TextFieldDef& t) { object = std::make_shared<TextField>(&t); },
            [&](const ButtonDef&) { object = construct(static_cast<SimpleButton*>(nullptr)); },
            [&](const SpriteDef&) { object = construct(static_cast<MovieClip*>(nullptr)); },
            [&](const FontDef&) { throw Error("a font cannot be placed"); },
        },
        *def);
  } catch (const std::exception& e) {
    report_error(cls ? "constructor of " + cls->name : "placement of " + placement.name, e.what());
    return nullptr;
  }
  object->name = placement.name;
  object->attach(this, placement.character, placement.depth);
  object->set_transform(placement.matrix_at(frame));
  if (!placement.filters.empty()) object->set_filters(placement.filters);
  // A button's class is whole only now, so its states' children are bound here.
  if (auto* button = dynamic_cast<SimpleButton*>(object.get()); button && cls)
    for (int s = 0; s < 4; ++s)
      for (auto& child : button->state_object(static_cast<ButtonDef::State>(s))->children())
        bind(cls, *button, child);
  return object;
}

// The left and top edges belong to the stage, the right and bottom ones do not: with a width of
// 800, x = 799.5 is on it and 800 is off.
bool Player::on_stage(Point p) const {
  return p.x >= 0 && p.y >= 0 && p.x < document_->width && p.y < document_->height;
}

std::shared_ptr<SimpleButton> Player::button_at(Point p) const {
  if (!root_ || !root_->visible()) return nullptr;
  auto* hit = topmost_under(*root_, root_->transform().inverted().apply(p));
  // A hit on something other than a button gives null here, which is how artwork lying over a
  // button blocks it.
  auto* button = dynamic_cast<const SimpleButton*>(hit);
  return button ? std::static_pointer_cast<SimpleButton>(
                      const_cast<SimpleButton*>(button)->shared_from_this())
                : nullptr;
}

// Derives the state from hover_ and pressed_ alone. Dragging off a held button shows Up and coming
// back shows Down; while one button is held, another under the pointer stays Up.
void Player::refresh_button(const std::shared_ptr<SimpleButton>& b) {
  if (!b) return;
  auto pressed = pressed_.lock();
  auto hover = hover_.lock();
  ButtonDef::State state = ButtonDef::Up;
  if (hover == b)
    state = pressed == b ? ButtonDef::Down : pressed ? ButtonDef::Up : ButtonDef::Over;
  b->set_state(state);
}

void Player::set_hover(const std::shared_ptr<SimpleButton>& b) {
  auto old = hover_.lock();
  // Set before either refresh, because refresh_button reads it. The new button is refreshed even
  // when the hover is unchanged, as the press may have changed.
  hover_ = b;
  if (old != b) refresh_button(old);
  refresh_button(b);
}

void Player::press(Point p) {
  CurrentPlayer current(this);
  pressed_.reset();
  if (!on_stage(p)) return;
  pointer_ = p;
  auto b = button_at(p);
  // Must come before set_hover, which would otherwise show Over instead of Down.
  pressed_ = b;
  set_hover(b);
}

void Player::move(Point p) {
  CurrentPlayer current(this);
  pointer_ = on_stage(p) ? std::optional<Point>(p) : std::nullopt;
  set_hover(on_stage(p) ? button_at(p) : nullptr);
}

void Player::leave() {
  CurrentPlayer current(this);
  pointer_.reset();
  set_hover(nullptr);
}

// A release anywhere ends the press; only one over the pressed button clicks it.
void Player::release(Point p) {
  CurrentPlayer current(this);
  auto b = on_stage(p) ? button_at(p) : nullptr;
  pointer_ = on_stage(p) ? std::optional<Point>(p) : std::nullopt;
  auto pressed = pressed_.lock();
  // Cleared before the refreshes so that a button still under the pointer goes to Over. The local
  // shared pointer keeps the button alive through the click.
  pressed_.reset();
  set_hover(b);
  // After a drag the pressed button may be neither the old hover nor the new one, and set_hover
  // would then miss it.
  refresh_button(pressed);
  if (!pressed || pressed != b) return;
  if (tracing()) trace("click " + (b->name.empty() ? std::string("(unnamed)") : b->name));
  MouseEvent click(MouseEvent::CLICK, p.x, p.y);
  b->dispatchEvent(click);
  follow_pointer();  // the click may have changed the screen under the pointer
}

void Player::trace(std::string_view event) {
  // Times are written in milliseconds, so 33333 appears as 33.333.
  if (!options_.trace) return;
  *options_.trace << "t=" << number_to_text(static_cast<double>(now_) / 1000.0) << ' ' << event
                  << '\n';
}

void Player::report_error(const std::string& where, const std::string& what) {
  std::ostream& out = options_.errors ? *options_.errors : std::cerr;
  out << "error in " << where << ": " << what << '\n';
  // Repeated in the trace so that errors stand in order among the events.
  if (tracing()) trace("error in " + where + ": " + what);
}

// Without a current player on this thread, the message goes straight to stderr.
void report_script_error(const std::string& where, const std::string& what) {
  if (Player* p = Player::current())
    p->report_error(where, what);
  else
    std::cerr << "error in " << where << ": " << what << '\n';
}

}  // namespace runtime
