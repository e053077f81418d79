// The back-end's TTimers, every one made here: each a Windows timer of the
// main window, ticking through the window's WM_TIMER.
#pragma once

#include "platform/win32/Win32Api.h"

#include <memory>
#include <vector>

#include "platform/Controls.h"

namespace kestrune::win32 {

// A TTimer as a Windows timer of the main window: SetTimer again restarts
// the count, so the next tick comes a whole Interval after it is switched on.
class Win32Timer final : public PeerOf<TTimer> {
 public:
  Win32Timer(HWND window, UINT_PTR id, TTimer& timer);
  ~Win32Timer() override;
  void Changed() override;
  void Stop();
  UINT_PTR Id() const { return id_; }
  // Whether the Windows timer is set, and to what.
  bool Running() const { return running_; }
  int Interval() const { return interval_; }
  void Tick() const;

 private:
  void ComponentGone() override { Stop(); }

  HWND window_;
  UINT_PTR id_;
  bool stopped_ = false;
  bool running_ = false;
  int interval_ = 0;
};

// The main window's timers, by their ids from 1 up.
class Win32Timers {
 public:
  explicit Win32Timers(HWND window) : window_(window) {}
  void Make(TTimer& timer);
  // A WM_TIMER's id: the timer's tick; false when it is none of these.
  bool Tick(UINT_PTR id) const;
  // No more ticks, whatever the timers say: the program is ending.
  void StopAll();
  bool Stopped() const { return stopped_; }
  // Frees every timer, while the components they show still live.
  void Clear() { timers_.clear(); }

 private:
  HWND window_;
  std::vector<std::unique_ptr<Win32Timer>> timers_;
  bool stopped_ = false;
};

}  // namespace kestrune::win32
