// A TTimer's ticks: periodic while enabled, restarted whenever it is switched on.
#include "platform/qt/QtTimer.h"

#include "platform/Application.h"
#include "platform/Controls.h"

namespace kestrune::qt {

QtTimer::QtTimer(TTimer& timer, QObject* parent) : QObject(parent), PeerOf<TTimer>(timer) {
  // Qt's default coarse timer may be 5% late; the game's frames come every 55 ms.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    TTimer* ticking = component();
    if (ticking == nullptr) return;
    Application->Dispatch([ticking] { ticking->Tick(); });
  });
  Changed();
}

void QtTimer::Changed() {
  // Not QTimer's "whenever idle" for interval 0: no ticks at all.
  const TTimer* timer = component();
  if (timer != nullptr && timer->Ticking())
    timer_.start(timer->Interval());
  else
    timer_.stop();
}

}  // namespace kestrune::qt
