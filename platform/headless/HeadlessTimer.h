// The headless back-end's timers: each TTimer ticks on a clock that passes
// only when a test, a benchmark or the soak driver moves it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"

class TTimer;

namespace kestrune {

class HeadlessClock;

// Follows one timer: when it ticks next, restarting the count whenever it is
// enabled or its interval changes, as the real timer does.
class HeadlessTimer final : public PeerOf<TTimer> {
 public:
  HeadlessTimer(const HeadlessClock& clock, TTimer& timer);

  void Changed() override;

  // The timer followed; null once it has been destroyed.
  TTimer* Timer() const { return component(); }
  // When it ticks next, or -1 while it is off.
  std::int64_t Due() const { return due_; }
  // Only while Due() is not -1, so the timer is there.
  void Ticked();

 private:
  void ComponentGone() override { due_ = -1; }

  const HeadlessClock& clock_;
  std::int64_t due_ = -1;
};

// The clock and every timer made on it.
class HeadlessClock {
 public:
  HeadlessClock();
  ~HeadlessClock();
  HeadlessClock(const HeadlessClock&) = delete;
  HeadlessClock& operator=(const HeadlessClock&) = delete;

  // Makes timer tick on this clock; a timer made already stays as it is.
  void Track(TTimer& timer);

  // Lets time pass, firing every timer tick that falls due, in time order:
  // only the ticks that fit in it, at most one a millisecond for each timer.
  // A handler may itself call AdvanceTime to stand for slow work.
  void AdvanceTime(std::int64_t milliseconds);
  std::int64_t Now() const { return now_; }
  // When the timer ticks next, or -1 while it is off.
  std::int64_t NextTick(const TTimer& timer) const;

 private:
  std::int64_t now_ = 0;
  bool advancing_ = false;  // inside AdvanceTime, in a tick's handler
  std::vector<std::unique_ptr<HeadlessTimer>> timers_;
};

}  // namespace kestrune
