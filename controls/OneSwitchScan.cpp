// The one-switch scan's steps.
#include "controls/OneSwitchScan.h"

#include "controls/PlayerAction.h"

namespace kestrune::controls {

std::optional<int> OneSwitchScan::StepFrame(int interval, int step) {
  if (line_ >= 0) {
    stayed_ += interval;
    if (stayed_ < step) return std::nullopt;
  }
  line_ = (line_ + 1) % kLineActions;
  stayed_ = 0;
  return line_;
}

}  // namespace kestrune::controls
