/*
 * Builds short motions over a text label named "label", shows them through a document fixture, and
 * compares the label's transform, bitmap caching, blend mode and glow filters with what each frame
 * should give. The helpers work in a chain: motion_of makes the motion, register_label tells
 * RuntimeManager which text exists on which frames, and animate ties the motion to that name on
 * its owner. Setup callbacks are assigned before start(), and the checks then read the labels of
 * the running document. The last test feeds wrong values in and compares the error messages.
 */
#include "runtime/services/motion.h"

#include <gtest/gtest.h>

#include "runtime/services/geometry_objects.h"
#include "runtime/services/styled_text/runtime_manager.h"
#include "tests/runtime/styled_text_fixture.h"

namespace runtime {
namespace {

using fixture::markup;
using fixture::parsed;
using fixture::StyledTextFixture;

// A count of zero or less gives an empty array, which motion_of relies on for a one-frame motion,
// where it asks for n - 1 = 0 entries.
std::shared_ptr<Array> repeated(const Value& v, int n) {
  auto a = std::make_shared<Array>();
  for (int i = 0; i < n; ++i) a->push(v);
  return a;
}

std::shared_ptr<Array> one(const Value& v) {
  return repeated(v, 1);
}

// A motion of `matrices` (null entries allowed) with bitmap caching on its last frame only and a
// glow of strength 1 + k on each frame k listed in `glows`.
std::shared_ptr<Motion> motion_of(int start, const std::vector<Value>& matrices,
                                  const std::vector<int>& glows = {}) {
  auto m = std::make_shared<Motion>();
  int n = static_cast<int>(matrices.size());
  // The duration has to come before the property arrays, because addPropertyArray refuses an array
  // whose length differs from it.
  m->set_duration(n);
  m->overrideTargetTransform();
  // Four matrices give false, false, false, true; one matrix gives just true. `matrices` must not
  // be empty, or this would still hold one value for a duration of 0.
  auto caching = repeated(false, n - 1);
  caching->push(true);
  m->addPropertyArray("cacheAsBitmap", caching);
  m->addPropertyArray("blendMode", repeated("normal", n));
  for (int k : glows) {
    // Each glow covers the half-open range from k to k + 1, so one frame. initFilters must come
    // first, since addFilterPropertyArray raises an error for frames that have no filters.
    m->initFilters(one("flash.filters.GlowFilter"), one(0), k, k + 1);
    m->addFilterPropertyArray(0, "strength", one(1.0 + k), k, k + 1);
    m->addFilterPropertyArray(0, "color", one(0), k, k + 1);
    m->addFilterPropertyArray(0, "quality", one(3), k, k + 1);
  }
  m->set_spanStart(start);
  auto array = std::make_shared<Array>();
  for (auto& v : matrices) array->push(v);
  m->addPropertyArray("matrix", array);
  return m;
}

// Only the offset differs from the identity, so a label that a motion has moved can be told from
// one still at Matrix().
Value at(double x, double y) {
  return make_matrix(1, 0, 0, 1, x, y);
}

void animate(DisplayObject& owner, const std::shared_ptr<Motion>& m, int frame = 0,
             const std::string& scene = "") {
  auto f = std::make_shared<AnimatorFactory>(null, std::make_shared<Array>(Array{m}));
  // The scene has to be set before addTargetInfo, which is the call that looks it up and fails on
  // an unknown name.
  if (!scene.empty()) f->set_sceneName(scene);
  f->addTargetInfo(owner, "label", 0, true, frame, true, null, -1, frame ? "bph" : "ph",
                   typeid(RuntimeManager));
}

// `first` and `last` count frames from 0 and are both included: 2 and 5 cover the frames numbered
// 3 to 6.
void register_label(DisplayObject& root, int first, int last, const Value& scene = null) {
  RuntimeManager::getSingleton().addInstance(root, "label", make_rectangle(0, 0, 10, 10),
                                             parsed(markup({"A"})), nullptr, undefined, first, last,
                                             scene);
}

TEST(MotionTest, EachFrameOfTheSpanShowsItsEntry) {
  StyledTextFixture f;
  f.root_setup = [](DisplayObject& root) {
    register_label(root, 2, 5);
    // The motion starts at index 2, so its four entries fall on frames 3 to 6, just where the
    // label exists. The glows are listed as 3 before 1, so their ranges are added out of order.
    animate(root, motion_of(2, {at(1, 2), Value(null), at(3, 4), Value(null)}, {3, 1}));
  };
  f.start();
  // The entry for a frame is frame - 1 - 2. Frame 4 gives entry 1: a null matrix, so (1, 2) stays,
  // and a glow of strength 1 + 1 = 2.
  struct Expect {
    int frame;
    Matrix matrix;
    bool cached;
    std::vector<double> glow_strengths;
  } expected[] = {
      {3, Matrix::translation(1, 2), false, {}},
      {4, Matrix::translation(1, 2), false, {2}},  // a null entry keeps the last matrix
      {5, Matrix::translation(3, 4), false, {}},
      {6, Matrix::translation(3, 4), true, {4}},
  };
  for (auto& e : expected) {
    SCOPED_TRACE(e.frame);
    f.go(e.frame);
    auto label = f.text("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform(), e.matrix);
    EXPECT_EQ(label->cache_as_bitmap(), e.cached);
    EXPECT_EQ(label->blend_mode(), "normal");
    // Collecting the strengths also checks the number of filters. Frame 5 expects none, so unlike
    // a matrix a glow does not carry over to the next frame.
    std::vector<double> strengths;
    for (auto& g : label->filters()) {
      strengths.push_back(g.strength);
      // The motion sets colour 0 and no alpha, and the glow comes out as opaque black.
      EXPECT_EQ(g.color, (Color{0, 0, 0, 1}));
      EXPECT_EQ(g.quality, 3);
    }
    EXPECT_EQ(strengths, e.glow_strengths);
  }
}

TEST(MotionTest, SpansCountFromTheFactorysScene) {
  StyledTextFixture f;
  f.root_setup = [](DisplayObject& root) {
    register_label(root, 0, 3, "Two");
    animate(root, motion_of(1, {at(5, 5), Value(null)}), 0, "Two");
  };
  f.start();
  // Frame 6 is the first of scene "Two". The label is there from index 0, but the motion starts at
  // index 1, which is frame 7.
  f.go(6);
  EXPECT_EQ(f.text("label")->transform(), Matrix()) << "before the span";
  f.go(7);
  EXPECT_EQ(f.text("label")->transform(), Matrix::translation(5, 5));
}

TEST(MotionTest, AButtonStateShowsTheEntryOfItsButtonFrame) {
  StyledTextFixture f;
  f.button_setup = [](DisplayObject& b) {
    auto& manager = RuntimeManager::getSingleton();
    for (int frame = 0; frame < 3; ++frame) {
      manager.addInstance(b, "label", make_rectangle(0, 0, 5, 5), parsed(markup({"B"})), nullptr,
                          undefined, frame, -1);
    }
    // Each motion has a single entry whose y is its button frame, so a state showing the wrong
    // frame's motion fails on y.
    for (int frame = 0; frame < 3; ++frame)
      animate(b, motion_of(frame, {at(-2.5, frame)}, {0}), frame);
  };
  f.start();
  for (int s = 0; s < 3; ++s) {
    auto label = f.button().state_object(static_cast<ButtonDef::State>(s))->child_by_name("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform(), Matrix::translation(-2.5, s));
    ASSERT_EQ(label->filters().size(), 1u);
  }
  // Labels were added for button frames 0 to 2 only, which leaves the hit state without one.
  EXPECT_EQ(f.button().state_object(ButtonDef::Hit)->child_by_name("label"), nullptr);
}

TEST(MotionTest, BadValuesRaiseClearErrors) {
  // The message only has to contain the given part. An exception of another type is not caught
  // here and fails the test.
  auto expect_error = [](const std::function<void()>& call, const std::string& message) {
    try {
      call();
      ADD_FAILURE() << "no error; expected " << message;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  };
  auto m = std::make_shared<Motion>();
  m->set_duration(2);
  expect_error([&] { m->addPropertyArray("matrix", one(null)); },
               "\"matrix\" has 1 values for a duration of 2 frames");
  // Two values match the duration of 2, so the length is right and only the name is at fault.
  expect_error([&] { m->addPropertyArray("alpha", repeated(1, 2)); }, "no motion property");
  expect_error([&] { m->addPropertyArray("blendMode", repeated(1, 2)); }, "takes Strings");
  expect_error([&] { m->addPropertyArray("matrix", repeated("m", 2)); }, "takes Matrix objects");
  expect_error([&] { m->initFilters(one("flash.filters.BlurFilter"), one(0), 0, 1); },
               "only \"flash.filters.GlowFilter\"");
  // This check must stay ahead of the initFilters call below, which sets up the very frames it
  // expects to be missing.
  expect_error([&] { m->addFilterPropertyArray(0, "alpha", one(1), 0, 1); },
               "no filters were set up for frames 0 to 1");
  m->initFilters(one("flash.filters.GlowFilter"), one(0), 0, 1);
  expect_error([&] { m->addFilterPropertyArray(0, "hue", one(1), 0, 1); },
               "a glow has no property \"hue\"");
  expect_error([&] { m->addFilterPropertyArray(1, "alpha", one(1), 0, 1); }, "no filter 1");
  expect_error([&] { AnimatorFactory(null, std::make_shared<Array>(Array{1})); },
               "expected motions");
  StyledTextFixture f;
  f.root_setup = [&](DisplayObject& root) {
    AnimatorFactory factory(null, std::make_shared<Array>(Array{m}));
    expect_error(
        [&] { factory.addTargetInfo(root, "x", 0, true, 0, true, null, -1, "ph", typeid(Motion)); },
        "unknown text manager class");
    // The first call fails on the class while no scene is set; this one passes a valid class, so
    // that the scene name is what fails.
    factory.set_sceneName("Nowhere");
    expect_error(
        [&] {
          factory.addTargetInfo(root, "x", 0, true, 0, true, null, -1, "ph",
                                typeid(RuntimeManager));
        },
        "no scene named \"Nowhere\"");
  };
  f.start();
}

}  // namespace
}  // namespace runtime
