#pragma once

// The class of the game's main timeline: every object and value that the game keeps from one
// script to the next is a field of its one instance (declared, with the named scripts and
// handlers, in the generated base), and every frame script and handler is one of its methods.

#include "setup/generated/main_timeline_base.h"

namespace Plosko_fla {

struct TargetEntry;

class MainTimeline : public MainTimelineBase {
 public:
  MainTimeline();

  void fl_TimerHandler_2(TimerEvent&) override;

 private:
  void frame1() override;
  void frame7() override;
  void frame13() override;
  void frame22() override;
  void frame660() override;

  // The routines that the families of like scripts and handlers share.
  void remove_free_target(Ref<runtime::SimpleButton>& target) override;
  void start_level(const Level& level) override;
  void remove_level_target(Ref<runtime::SimpleButton>& target) override;
  void level_tick(const Level& level) override;
  void end_level(const Level& level) override;

  // Listens for clicks on a button, or starts a 100 ms timer with its tick handler.
  void listen(Ref<runtime::SimpleButton>& button, void (MainTimelineBase::*handler)(MouseEvent&),
              const char* name);
  void listen(const TargetEntry& target);
  void start_timer(Ref<runtime::Timer>& timer, void (MainTimelineBase::*tick)(TimerEvent&),
                   const char* name);
};

}  // namespace Plosko_fla
