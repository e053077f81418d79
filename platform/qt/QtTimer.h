// Every TTimer of the Qt back-end, ticking from a QTimer.
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/Component.h"

class TTimer;

namespace kestrune::qt {

class QtTimer final : public QObject, public PeerOf<TTimer> {
 public:
  QtTimer(TTimer& timer, QObject* parent);

  // Enabled or Interval changed: restart the count from now, or stop.
  void Changed() override;

  void Stop() { timer_.stop(); }
  // What runs now, for tests: whether it ticks, and how often.
  bool IsRunning() const { return timer_.isActive(); }
  int RunningInterval() const { return timer_.interval(); }

 private:
  void ComponentGone() override { timer_.stop(); }

  QTimer timer_;
};

}  // namespace kestrune::qt
