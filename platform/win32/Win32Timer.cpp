// TTimers as Windows timers of the main window.
#include "platform/win32/Win32Timer.h"

#include "platform/Application.h"

namespace kestrune::win32 {

Win32Timer::Win32Timer(HWND window, UINT_PTR id, TTimer& timer) : PeerOf<TTimer>(timer), window_(window), id_(id) {
  Changed();
}

Win32Timer::~Win32Timer() { Stop(); }

void Win32Timer::Changed() {
  // Once stopped, a change of the TTimer never sets the Windows timer again.
  if (stopped_) return;
  const TTimer* timer = component();
  running_ = timer != nullptr && timer->Ticking();
  if (running_) {
    interval_ = timer->Interval();
    // Setting a timer again with the same window and id replaces the one already set, with the new
    // interval.
    SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr);
  } else {
    KillTimer(window_, id_);
  }
}

void Win32Timer::Stop() {
  KillTimer(window_, id_);
  stopped_ = true;
  running_ = false;
}

void Win32Timer::Tick() const {
  TTimer* ticking = component();
  // No tick is sent after Stop, or once the component is gone.
  if (ticking == nullptr || stopped_) return;
  Application->Dispatch([ticking] { ticking->Tick(); });
}

void Win32Timers::Make(TTimer& timer) {
  // The id is the count before the push plus one, so the first timer is 1 and the third is 3.
  timers_.push_back(std::make_unique<Win32Timer>(window_, timers_.size() + 1, timer));
}

bool Win32Timers::Tick(UINT_PTR id) const {
  for (const auto& timer : timers_)
    if (timer->Id() == id) {
      timer->Tick();
      return true;
    }
  return false;
}

void Win32Timers::StopAll() {
  for (const auto& timer : timers_) timer->Stop();
  // Stopped() reports true from here on.
  stopped_ = true;
}

}  // namespace kestrune::win32
