// One-switch play's scan: the gun steps by itself from ladder line to ladder
// line, 1 to 5 and round again, so that a player with one switch only has to
// choose when to fire. Its time is the frames' own, so a paused or held game
// holds the scan, and a replay of the frames replays it exactly.
#pragma once

#include <optional>

namespace kestrune::controls {

class OneSwitchScan {
 public:
  // A frame is about to be drawn, interval milliseconds after the last one.
  // The line (0 to 4) the gun goes to now, where it is time to step; none
  // while it stays. The gun stays on each line at least step milliseconds,
  // so that it can be read before it is left; the first frame after a
  // Restart puts it on line 1.
  std::optional<int> StepFrame(int interval, int step);
  // The next frame starts the scan again from line 1.
  void Restart() { line_ = -1; }

 private:
  int line_ = -1;   // the line the gun is on; -1 before the first frame
  int stayed_ = 0;  // milliseconds of frames since it came there
};

}  // namespace kestrune::controls
