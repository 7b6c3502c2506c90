#pragma once

// The class of the game's main timeline: every object and value that the game keeps from one
// script to the next is a field of its one instance, and every frame script and handler is one
// of its methods.

#include <limits>

#include "runtime/events.h"
#include "runtime/fields.h"
#include "runtime/motion.h"
#include "runtime/movie_clip.h"
#include "runtime/timer.h"
#include "runtime/value.h"

namespace Plosko_fla {

using runtime::MouseEvent;
using runtime::Ref;
using runtime::TimerEvent;

// The objects of the timeline, in declaration order: what kind of object, and its name.
// clang-format off
#define PLOSKO_TIMELINE_FIELDS(X) \
  X(STYLED_TEXT, __id11_) \
  X(BUTTON, back_yw) \
  X(BUTTON, l5_p3) \
  X(BUTTON, l4_p4) \
  X(BUTTON, l3_p9) \
  X(BUTTON, l1_p7) \
  X(BUTTON, p16) \
  X(PLACEHOLDER, __id16_) \
  X(BUTTON, l5_p10) \
  X(BUTTON, l5_p4) \
  X(BUTTON, l4_p5) \
  X(TEXT, SC) \
  X(TEXT, CS) \
  X(BUTTON, l1_p8) \
  X(BUTTON, p17) \
  X(STYLED_TEXT, __id17_) \
  X(BUTTON, l5_p11) \
  X(BUTTON, l5_p5) \
  X(BUTTON, l4_p10) \
  X(BUTTON, l4_p6) \
  X(BUTTON, l1_p9) \
  X(BUTTON, p18) \
  X(PLACEHOLDER, __id14_) \
  X(BUTTON, l5_p12) \
  X(BUTTON, l5_p6) \
  X(BUTTON, l4_p11) \
  X(BUTTON, l4_p7) \
  X(BUTTON, p19) \
  X(PLACEHOLDER, __id2_) \
  X(STYLED_TEXT, __id15_) \
  X(BUTTON, l5_p13) \
  X(BUTTON, l5_p7) \
  X(BUTTON, l4_p12) \
  X(BUTTON, l4_p8) \
  X(STYLED_TEXT, __id3_) \
  X(BUTTON, l5_p14) \
  X(BUTTON, l5_p8) \
  X(BUTTON, l4_p13) \
  X(BUTTON, l4_p9) \
  X(BUTTON, l1_p10) \
  X(BUTTON, back_go) \
  X(BUTTON, p1) \
  X(PLACEHOLDER, __id0_) \
  X(BUTTON, l5_p15) \
  X(BUTTON, l5_p9) \
  X(BUTTON, l4_p14) \
  X(BUTTON, l1_p11) \
  X(BUTTON, p2) \
  X(BUTTON, Free_Mode) \
  X(STYLED_TEXT, __id1_) \
  X(BUTTON, l4_p15) \
  X(BUTTON, l3_p10) \
  X(BUTTON, l1_p12) \
  X(BUTTON, p3) \
  X(PLACEHOLDER, __id6_) \
  X(PLACEHOLDER, __id18_) \
  X(BUTTON, l3_p11) \
  X(BUTTON, l2_p10) \
  X(BUTTON, l2_p1) \
  X(BUTTON, l1_p13) \
  X(BUTTON, p4) \
  X(BUTTON, button_3) \
  X(STYLED_TEXT, __id7_) \
  X(STYLED_TEXT, __id19_) \
  X(BUTTON, l3_p12) \
  X(BUTTON, l3_p1) \
  X(BUTTON, l2_p11) \
  X(BUTTON, l2_p2) \
  X(BUTTON, l1_p14) \
  X(BUTTON, p5) \
  X(PLACEHOLDER, __id4_) \
  X(BUTTON, l3_p13) \
  X(BUTTON, l3_p2) \
  X(BUTTON, l2_p12) \
  X(BUTTON, l2_p3) \
  X(BUTTON, l1_p15) \
  X(BUTTON, p6) \
  X(BUTTON, Credit) \
  X(STYLED_TEXT, __id5_) \
  X(BUTTON, l3_p14) \
  X(BUTTON, l3_p3) \
  X(BUTTON, l2_p13) \
  X(BUTTON, l2_p4) \
  X(BUTTON, l1_p1) \
  X(BUTTON, p10) \
  X(BUTTON, p7) \
  X(BUTTON, l3_p15) \
  X(BUTTON, l3_p4) \
  X(BUTTON, l2_p14) \
  X(BUTTON, l2_p5) \
  X(BUTTON, l1_p2) \
  X(BUTTON, p20) \
  X(BUTTON, p11) \
  X(BUTTON, p8) \
  X(BUTTON, back_c) \
  X(BUTTON, l3_p5) \
  X(BUTTON, l2_p15) \
  X(BUTTON, l2_p6) \
  X(BUTTON, l1_p3) \
  X(BUTTON, p12) \
  X(BUTTON, p9) \
  X(PLACEHOLDER, __id12_) \
  X(BUTTON, l4_p1) \
  X(BUTTON, l3_p6) \
  X(BUTTON, l2_p7) \
  X(BUTTON, l1_p4) \
  X(BUTTON, p13) \
  X(PLACEHOLDER, __id8_) \
  X(STYLED_TEXT, __id13_) \
  X(BUTTON, l5_p1) \
  X(BUTTON, l4_p2) \
  X(BUTTON, l3_p7) \
  X(BUTTON, l2_p8) \
  X(BUTTON, l1_p5) \
  X(BUTTON, p14) \
  X(STYLED_TEXT, __id9_) \
  X(PLACEHOLDER, __id10_) \
  X(BUTTON, l5_p2) \
  X(BUTTON, l4_p3) \
  X(BUTTON, l3_p8) \
  X(BUTTON, l2_p9) \
  X(BUTTON, l1_p6) \
  X(BUTTON, p15)
// clang-format on

#define PLOSKO_FIELD_TYPE_BUTTON runtime::SimpleButton
#define PLOSKO_FIELD_TYPE_TEXT runtime::TextField
#define PLOSKO_FIELD_TYPE_PLACEHOLDER runtime::MovieClip
#define PLOSKO_FIELD_TYPE_STYLED_TEXT runtime::TLFTextField

// The styled texts of the timeline, in the order they are registered.
#define PLOSKO_STYLED_TEXTS(X) \
  X(__id1_)                    \
  X(__id3_) X(__id5_) X(__id7_) X(__id9_) X(__id11_) X(__id13_) X(__id15_) X(__id17_) X(__id19_)

// The four fields of one text-pinning tween: factory, motion array, matrix array, motion.
#define PLOSKO_TWEEN_FIELDS(text, k)                         \
  Ref<runtime::AnimatorFactory> __animFactory_##text##af##k; \
  Ref<runtime::Array> __animArray_##text##af##k;             \
  Ref<runtime::Array> ____motion_##text##af##k##_matArray__; \
  Ref<runtime::MotionBase> __motion_##text##af##k;

#define PLOSKO_FREE_TARGETS(X)                                                                   \
  X(1)                                                                                           \
  X(2)                                                                                           \
  X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) \
      X(20)

#define PLOSKO_LEVELS(X) X(1) X(2) X(3) X(4) X(5)

#define PLOSKO_LEVEL_TARGETS(X, n)                                                            \
  X(n, 1)                                                                                     \
  X(n, 2)                                                                                     \
  X(n, 3) X(n, 4) X(n, 5) X(n, 6) X(n, 7) X(n, 8) X(n, 9) X(n, 10) X(n, 11) X(n, 12) X(n, 13) \
      X(n, 14) X(n, 15)

struct Level;

class MainTimeline : public runtime::MovieClip {
 public:
#define PLOSKO_DECLARE_FIELD(kind, name) Ref<PLOSKO_FIELD_TYPE_##kind> name;
  PLOSKO_TIMELINE_FIELDS(PLOSKO_DECLARE_FIELD)
#undef PLOSKO_DECLARE_FIELD
  double pop = std::numeric_limits<double>::quiet_NaN();
  Ref<runtime::Timer> fl_TimerInstance_2;
  double Strikes = std::numeric_limits<double>::quiet_NaN();
  Ref<runtime::Timer> fl_TimerInstance_L1;
  Ref<runtime::Timer> fl_TimerInstance_L2;
  Ref<runtime::Timer> fl_TimerInstance_L3;
  Ref<runtime::Timer> fl_TimerInstance_L4;
  Ref<runtime::Timer> fl_TimerInstance_L5;
  Ref<runtime::Object> __cacheXMLSettings;
#define PLOSKO_DECLARE_TWEEN(text) PLOSKO_TWEEN_FIELDS(text, 1)
  PLOSKO_STYLED_TEXTS(PLOSKO_DECLARE_TWEEN)
#undef PLOSKO_DECLARE_TWEEN

  MainTimeline();

  // The table of fields that the runtime binds by instance name.
  static const runtime::FieldTable& fields();

  void fl_ClickToGoToAndStopAtFrame_2(MouseEvent&);
  void fl_ClickToGoToAndStopAtFrame_5(MouseEvent&);
  void fl_ClickToGoToAndPlayFromFrame(MouseEvent&);
  void fl_ClickToGoToAndStopAtFrame_4(MouseEvent&);
#define PLOSKO_DECLARE_FREE_TAP(k) void MouseClickRemove_##k(MouseEvent&);
  PLOSKO_FREE_TARGETS(PLOSKO_DECLARE_FREE_TAP)
#undef PLOSKO_DECLARE_FREE_TAP
  void fl_TimerHandler_2(TimerEvent&);
  void fl_ClickToGoToAndStopAtFrame_go(MouseEvent&);
#define PLOSKO_DECLARE_LEVEL_TAP(n, k) void L##n##_Remove_##k(MouseEvent&);
#define PLOSKO_DECLARE_LEVEL(n)                     \
  PLOSKO_LEVEL_TARGETS(PLOSKO_DECLARE_LEVEL_TAP, n) \
  void fl_TimerHandler_L##n(TimerEvent&);
  PLOSKO_LEVELS(PLOSKO_DECLARE_LEVEL)
#undef PLOSKO_DECLARE_LEVEL
#undef PLOSKO_DECLARE_LEVEL_TAP
  void fl_ClickToGoToAndStopAtFrame_yw(MouseEvent&);

 private:
  void frame1();
  void frame7();
  void frame13();
  void frame22();
  void frame47();
  void frame301();
  void frame317();
  void frame462();
  void frame477();
  void frame540();
  void frame555();
  void frame603();
  void frame620();
  void frame657();
  void frame660();

  // The routines that the families of like scripts and handlers share.
  void remove_free_target(Ref<runtime::SimpleButton>& target);
  void start_level(const Level& level);
  void remove_level_target(Ref<runtime::SimpleButton>& target);
  void level_tick(const Level& level);
  void end_level(const Level& level);
};

}  // namespace Plosko_fla
