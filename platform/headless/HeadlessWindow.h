// The headless back-end's window: the shown form with nothing drawn, its
// controls walked as every back-end walks them and only its timers made.
#pragma once

#include "platform/ControlMaker.h"

class TForm;

namespace kestrune {

class HeadlessClock;

class HeadlessWindow final : private ControlMaker {
 public:
  // Makes form's timers on clock, which outlives the window.
  HeadlessWindow(const TForm& form, HeadlessClock& clock);

  bool Shows(const TForm& form) const { return &form_ == &form; }

 private:
  void MakeImage(TImage& /*image*/) override {}
  void MakeLabel(TLabel& /*label*/) override {}
  void MakeMemo(TMemo& /*memo*/) override {}
  void MakeTimer(TTimer& timer) override;

  const TForm& form_;
  HeadlessClock& clock_;
};

}  // namespace kestrune
