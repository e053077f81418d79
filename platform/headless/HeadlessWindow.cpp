// Timers outlive the window on the clock: a form shown again keeps its
// timers' counts, as the clock tracks each timer once.
#include "platform/headless/HeadlessWindow.h"

#include "platform/Controls.h"
#include "platform/headless/HeadlessTimer.h"

namespace kestrune {

HeadlessWindow::HeadlessWindow(const TForm& form, HeadlessClock& clock) : form_(form), clock_(clock) {
  MakeControls(form, *this);
}

void HeadlessWindow::MakeTimer(TTimer& timer) { clock_.Track(timer); }

}  // namespace kestrune
