// Ticks are handed to the program's dispatch, one at a time and in the
// order they fall due, as a real event loop would.
#include "platform/headless/HeadlessTimer.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Controls.h"

namespace kestrune {

HeadlessTimer::HeadlessTimer(const HeadlessClock& clock, TTimer& timer) : PeerOf<TTimer>(timer), clock_(clock) {
  Changed();
}

void HeadlessTimer::Changed() {
  due_ = Timer() != nullptr && Timer()->Ticking() ? clock_.Now() + Timer()->Interval() : -1;
}

// At least a millisecond on: a timer that wrongly ticks with no interval then
// ticks once a millisecond, and AdvanceTime ends, rather than for ever at one
// instant.
void HeadlessTimer::Ticked() { due_ += std::max(Timer()->Interval(), 1); }

HeadlessClock::HeadlessClock() = default;
HeadlessClock::~HeadlessClock() = default;

void HeadlessClock::Track(TTimer& timer) {
  std::erase_if(timers_, [](const auto& t) { return t->Timer() == nullptr; });
  for (const auto& t : timers_)
    if (t->Timer() == &timer) return;
  timers_.push_back(std::make_unique<HeadlessTimer>(*this, timer));
}

void HeadlessClock::AdvanceTime(std::int64_t milliseconds) {
  const std::int64_t target = now_ + std::max<std::int64_t>(milliseconds, 0);
  if (advancing_) {  // a handler standing for slow work: no ticks while it runs
    now_ = target;
    return;
  }
  advancing_ = true;
  for (;;) {
    HeadlessTimer* next = nullptr;
    for (const auto& t : timers_)
      if (t->Due() >= 0 && t->Due() <= target && (next == nullptr || t->Due() < next->Due())) next = t.get();
    if (next == nullptr) break;
    now_ = std::max(now_, next->Due());
    next->Ticked();
    TTimer* timer = next->Timer();
    Application->Dispatch([timer] { timer->Tick(); });
  }
  now_ = std::max(now_, target);
  advancing_ = false;
}

std::int64_t HeadlessClock::NextTick(const TTimer& timer) const {
  for (const auto& t : timers_)
    if (t->Timer() == &timer) return t->Due();
  return -1;
}

}  // namespace kestrune
