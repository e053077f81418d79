// The back-end's timers: every TTimer of the page is one of these.
#pragma once

#include <cstdint>

#include "platform/Component.h"

class TTimer;

namespace kestrune::web {

// A timer: the page's setTimeout, armed afresh whenever the timer is switched
// on or its interval changes, and again after each tick while it stays on.
class WebTimer final : public PeerOf<TTimer> {
 public:
  WebTimer(TTimer& timer, int id);
  ~WebTimer() override;
  void Changed() override;
  // Called when the page's timeout for this timer has run out.
  void Due();
  // No more ticks, whatever the component says (the program has ended).
  void Stop();

 private:
  void ComponentGone() override { Stop(); }

  int id_;
  // Counts Changed() calls, so Due() can see whether the tick itself re-armed
  // the timer (the game stops and restarts it around every frame).
  std::uint64_t changes_ = 0;
  bool stopped_ = false;
};

}  // namespace kestrune::web
