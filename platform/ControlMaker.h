// How a back-end realises a window's controls: it says what each kind of
// control becomes on its target, and MakeControls walks the window's
// components once for every back-end, in the order they all keep. A new kind
// of control is one more function here, which every back-end must then give.
#pragma once

class TForm;
class TImage;
class TLabel;
class TMemo;
class TTimer;

class ControlMaker {
 public:
  virtual ~ControlMaker() = default;
  virtual void MakeImage(TImage& image) = 0;
  virtual void MakeLabel(TLabel& label) = 0;
  virtual void MakeMemo(TMemo& memo) = 0;
  // A timer has nothing to show, but ticks only where the back-end runs it.
  virtual void MakeTimer(TTimer& timer) = 0;
};

// Hands each of form's controls and timers to maker, in component order,
// which is stacking order: later controls lie on top. Components that are no
// control (the menu, sprites) are passed over.
void MakeControls(const TForm& form, ControlMaker& maker);
