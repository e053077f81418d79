// The timers as the page's timeouts (web/page/js/timers.js).
#include "platform/web/WebTimer.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

WebTimer::WebTimer(TTimer& timer, int id) : PeerOf<TTimer>(timer), id_(id) { Changed(); }

WebTimer::~WebTimer() { Stop(); }

void WebTimer::Changed() {
  ++changes_;
  if (stopped_) return;
  const TTimer* timer = component();
  const bool on = timer != nullptr && timer->Ticking();
  page::ArmTimer(id_, on ? timer->Interval() : 0);
}

void WebTimer::Stop() {
  if (!stopped_) page::ArmTimer(id_, 0);
  stopped_ = true;
}

void WebTimer::Due() {
  TTimer* ticking = component();
  if (ticking == nullptr || stopped_) return;
  const std::uint64_t changes_before = changes_;
  Application->Dispatch([ticking] { ticking->Tick(); });
  // A timer left on, and not re-armed by its own handler, ticks again one
  // Interval later, as a periodic timer does. (This line also runs after a
  // message box the handler waited for: the page resumes the handler here.)
  const TTimer* timer = component();
  if (changes_ == changes_before && !stopped_ && timer != nullptr && timer->Ticking())
    page::ArmTimer(id_, timer->Interval());
}

}  // namespace kestrune::web
