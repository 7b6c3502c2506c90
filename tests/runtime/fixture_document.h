#pragma once

// Documents, a root class and a player for the runtime's tests, built in code so that the tests
// do not depend on the document loader.

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/class_registry.h"
#include "runtime/core/context.h"
#include "runtime/core/display.h"
#include "runtime/core/document.h"
#include "runtime/core/events.h"
#include "runtime/core/fields.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/path_shapes.h"
#include "runtime/core/player.h"
#include "runtime/core/timer.h"
#include "runtime/headless/state_line.h"

namespace runtime::fixture {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using runtime::rect_path;

// Fills `frames`: per frame number f, at index f - 1, the placements standing on f by depth.
inline void fill_frames(TimelineDef& timeline) {
  timeline.frames.assign(timeline.frame_count, {});
  for (int f = 1; f <= timeline.frame_count; ++f) {
    auto& on = timeline.frames[f - 1];
    for (int i = 0; i < static_cast<int>(timeline.placements.size()); ++i)
      if (timeline.placements[i].stands_on(f)) on.push_back(i);
    std::stable_sort(on.begin(), on.end(), [&](int a, int b) {
      return timeline.placements[a].depth < timeline.placements[b].depth;
    });
  }
}

// One placement, built up by name: Place(id).depth(2).frames(1, 4).name("btn").
class Place {
 public:
  explicit Place(CharacterId character) {
    p_.character = character;
    p_.matrices = {Matrix()};
  }
  Place& depth(int d) {
    p_.depth = d;
    return *this;
  }
  Place& frames(int first, int last) {
    p_.first = first;
    p_.last = last;
    return *this;
  }
  Place& name(std::string n) {
    p_.name = std::move(n);
    return *this;
  }
  Place& at(const Matrix& m) {
    p_.matrices = {m};
    return *this;
  }
  // One matrix per frame from the first to the last.
  Place& motion(std::vector<Matrix> per_frame) {
    p_.matrices = std::move(per_frame);
    return *this;
  }
  operator Placement() const { return p_; }

 private:
  Placement p_;
};

class DocumentBuilder {
 public:
  explicit DocumentBuilder(int frames = 1, double rate = 6) {
    doc_->path = "fixture";
    doc_->width = 320;
    doc_->height = 480;
    doc_->frame_rate = rate;
    doc_->root.frame_count = frames;
  }

  Document& document() { return *doc_; }

  CharacterId shape(const Rectangle& r) { return shape_path(rect_path(r), r); }
  CharacterId shape_path(std::vector<PathCommand> path, const Rectangle& bounds,
                         bool even_odd = false) {
    ShapeDef s;
    ShapeLayer layer;
    layer.path = std::move(path);
    layer.fill.kind = Paint::Kind::Solid;
    layer.even_odd = even_odd;
    s.layers.push_back(std::move(layer));
    s.bounds = bounds;
    return add(std::move(s));
  }

  // A button whose up, over and down states show `look` and whose hit state is `hit`.
  CharacterId button(CharacterId look, CharacterId hit = -1) {
    ButtonDef b;
    for (int i = 0; i < 4; ++i)
      b.states[i].push_back(Place(i == ButtonDef::Hit && hit >= 0 ? hit : look));
    return add(std::move(b));
  }
  CharacterId button_def(ButtonDef b) { return add(std::move(b)); }

  CharacterId text(const Rectangle& box, std::string initial = "") {
    TextFieldDef t;
    t.bounds = box;
    t.text = std::move(initial);
    return add(std::move(t));
  }

  CharacterId sprite(int frames, const std::vector<Place>& placements) {
    SpriteDef s;
    s.timeline.frame_count = frames;
    for (auto& p : placements) s.timeline.placements.push_back(p);
    fill_frames(s.timeline);
    return add(std::move(s));
  }

  // Places on the main timeline; returns the placement's index.
  int place(const Place& placement) {
    doc_->root.placements.push_back(placement);
    return static_cast<int>(doc_->root.placements.size()) - 1;
  }

  void label(int frame, std::string name) { doc_->root.labels.push_back({frame, std::move(name)}); }
  void bind(CharacterId character, std::string class_name) {
    doc_->symbol_classes.push_back({character, std::move(class_name), 1});
  }

  std::shared_ptr<const Document> build() {
    fill_frames(doc_->root);
    return doc_;
  }

 private:
  CharacterId add(Character c) {
    CharacterId id = next_id_++;
    doc_->characters.emplace(id, std::move(c));
    return id;
  }

  std::shared_ptr<Document> doc_ = std::make_shared<Document>();
  CharacterId next_id_ = 1;
};

// The root class of the test documents: named fields for the children that the tests place,
// frame scripts given as functions, and handlers that log their names and run an action.
class TestRoot : public MovieClip {
 public:
  using Script = std::function<void(TestRoot&)>;
  using Action = std::function<void(TestRoot&, Event&)>;

  explicit TestRoot(const std::map<int, Script>& scripts) {
    for (auto& [frame, script] : scripts)
      set_frame_script(frame - 1, [this, script] { script(*this); });
  }

  Ref<SimpleButton> btn2, btn;  // deliberately not in name order
  Ref<TextField> CS;
  Ref<Shape> box;
  Ref<MovieClip> clip;
  double pop = kNaN;
  double Strikes = kNaN;

  std::vector<std::string> log;
  Action action_a, action_b, action_tick;

  void handler_a(Event& e) { run("a", action_a, e); }
  void handler_b(MouseEvent& e) { run("b", action_b, e); }
  void tick(TimerEvent& e) { run("tick", action_tick, e); }

  Handler on_a() { return Handler::bind(this, &TestRoot::handler_a, "handler_a"); }
  Handler on_b() { return Handler::bind(this, &TestRoot::handler_b, "handler_b"); }
  Handler on_tick() { return Handler::bind(this, &TestRoot::tick, "tick"); }

  // Logs "<what>@<frame>".
  void note(const std::string& what) { log.push_back(what + "@" + std::to_string(currentFrame())); }

  static const FieldTable& fields() {
    static const FieldTable table({
        object_field("btn2", FieldKind::SimpleButton, &TestRoot::btn2),
        object_field("btn", FieldKind::SimpleButton, &TestRoot::btn),
        object_field("CS", FieldKind::TextField, &TestRoot::CS),
        object_field("box", FieldKind::Shape, &TestRoot::box),
        object_field("clip", FieldKind::MovieClip, &TestRoot::clip),
        number_field("pop", &TestRoot::pop),
        number_field("Strikes", &TestRoot::Strikes),
    });
    return table;
  }

 private:
  void run(const std::string& name, const Action& action, Event& e) {
    note(name);
    if (action) action(*this, e);
  }
};

inline constexpr const char* kRootClass = "test.Root";

// What the state line of a headless run shows of TestRoot.
inline const std::vector<StateField> kStateFields = {
    {"pop", StateField::Kind::Number},
    {"Strikes", StateField::Kind::Number},
    {"CS", StateField::Kind::Text},
};

// A document being built, its root's scripts, and the player once started.
struct PlayerFixture {
  explicit PlayerFixture(int frames = 1, double rate = 6) : doc(frames, rate) {}

  DocumentBuilder doc;
  std::map<int, TestRoot::Script> scripts;  // by frame number
  ClassRegistry classes;
  std::ostringstream errors;
  std::ostringstream trace;
  std::unique_ptr<Player> player;
  // The tests reach the player's objects from outside its events too, as its handlers would.
  std::unique_ptr<CurrentPlayer> as_current;

  void start(bool tracing = false) {
    doc.bind(0, kRootClass);
    auto s = scripts;
    classes.add({kRootClass, ClassInfo::Base::MovieClip,
                 [s] { return std::make_shared<TestRoot>(s); }, &TestRoot::fields()});
    player = std::make_unique<Player>(doc.build(), classes,
                                      PlayerOptions{&errors, tracing ? &trace : nullptr});
    player->start();
    as_current = std::make_unique<CurrentPlayer>(player.get());
  }

  TestRoot& root() const { return static_cast<TestRoot&>(player->root()); }
  // The time of frame step k of the frame clock.
  std::int64_t step(std::int64_t k) const { return player->frame_step_time(k); }
  void advance_to_step(std::int64_t k) { player->advance_to(step(k)); }

  std::shared_ptr<Timer> start_timer(double delay_ms, Handler handler, int repeat = 0) {
    auto t = std::make_shared<Timer>(delay_ms, repeat);
    t->addEventListener(TimerEvent::TIMER, std::move(handler));
    t->start();
    return t;
  }
};

}  // namespace runtime::fixture
