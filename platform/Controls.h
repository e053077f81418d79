// The visible components of a window: their stored properties and their events.
// They are plain objects; the back-end that shows them reads these properties
// and is told through Changed() when one that can change at run time does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/Gamepad.h"
#include "controls/KeyPlace.h"
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Types.h"

using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// Key is the key's place on the keyboard, whatever the layout prints on it.
// A handler returns whether the key means something to it, so that the
// back-end keeps the key from doing anything else (scrolling a page, a menu).
using TKeyEvent = std::function<bool(TObject* Sender, kestrune::controls::KeyPlace Key, TShiftState Shift)>;
using TPadEvent = std::function<void(TObject* Sender, const kestrune::controls::PadState& State)>;

// Anything with a place in the window's client area.
class TControl : public TComponent {
 public:
  using TComponent::TComponent;

  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
};

// What an image shows: a bitmap, or nothing yet.
class TPicture {
 public:
  bool HasBitmap() const { return has_bitmap_; }
  // The bitmap, created empty on first use.
  TBitmap& Bitmap() {
    has_bitmap_ = true;
    return bitmap_;
  }
  const TBitmap& Bitmap() const { return bitmap_; }
  // Makes this picture an independent copy of other's.
  void Assign(const TPicture& other) {
    has_bitmap_ = other.has_bitmap_;
    bitmap_.Assign(&other.bitmap_);
  }

 private:
  bool has_bitmap_ = false;
  TBitmap bitmap_;
};

class TImage : public TControl {
 public:
  using TControl::TControl;

  // On first use gives the image a bitmap of its Width by Height.
  TCanvas* Canvas();
  const TPicture& Picture() const { return picture_; }
  // Shows a copy of picture as it is now (later drawing on it not included) and
  // repaints. The copy shares the pixels until either side draws (see Surface),
  // so showing a finished frame copies nothing.
  void SetPicture(const TPicture& picture);

  TNotifyEvent OnClick;
  TMouseMoveEvent OnMouseMove;
  // Keys, for an image that takes them (the playfield): OnKeyDown comes once
  // a press, never for the keyboard's repeat; OnExit when the image loses the
  // focus, so that no key stays held that is no longer seen.
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnExit;
  // Each new reading of the pads, while the image's window is shown.
  TPadEvent OnPadRead;

  // Whether the back-end gives the image the focus and its keys and pads.
  bool HasKeyHandler() const { return static_cast<bool>(OnKeyDown); }

  // Called by the back-end (or a test) when the platform reports the event.
  void Click();
  void MouseMove(TShiftState shift, int x, int y);
  // True when the key meant something to the image's handler.
  bool KeyDown(kestrune::controls::KeyPlace key, TShiftState shift);
  bool KeyUp(kestrune::controls::KeyPlace key, TShiftState shift);
  void Exit();
  void PadRead(const kestrune::controls::PadState& state);

 private:
  TPicture picture_;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Font and Color are what the label is drawn in: where the layout gives
  // none of its own (ParentFont, ParentColor), the layout reader has already
  // put the window's there, so back-ends read these and never the flags.
  TColor Color = clSilver;
  TFont Font;
  bool ParentFont = true;   // takes the window's font unless the layout gives its own
  bool ParentColor = true;  // takes the window's colour unless the layout gives its own
  bool Transparent = false;
  bool AutoSize = true;  // the coloured rectangle follows the text

 private:
  std::string caption_;
};

// A free-text area; the game never reads it.
class TMemo : public TControl {
 public:
  using TControl::TControl;

  std::vector<std::string> Lines;
  TColor Color = clWindow;
  TFont Font;  // as for a label, already the window's where ParentFont is set
  bool ParentFont = true;
  int TabOrder = 0;
  bool WordWrap = true;
};

class TMenuItem : public TComponent {
 public:
  using TComponent::TComponent;

  std::string Caption;
  TNotifyEvent OnClick;

  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // Called by the back-end (or a test) when a person picks the item.
  void Click() {
    if (OnClick) OnClick(this);
  }

 private:
  std::vector<TMenuItem*> items_;
};

class TMainMenu : public TComponent {
 public:
  using TComponent::TComponent;

  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }

 private:
  std::vector<TMenuItem*> items_;
};

// One entry of a menu bar, as every back-end shows it.
struct TMenuEntry {
  enum class Kind {
    Command,    // on the bar, acts at once: a top item without items of its own
    Submenu,    // on the bar, opens its items, which follow it
    Item,       // in a submenu
    Separator,  // in a submenu: an item captioned "-"
  };
  Kind kind;
  TMenuItem* item;  // the item shown; for a separator, the "-" item
  int submenu;      // for Item and Separator: the index of their Submenu entry; else -1
};

// The menu bar's entries in showing order, each submenu's straight after it.
// Items below a submenu's items are not shown.
std::vector<TMenuEntry> MenuEntries(const TMainMenu& menu);

// Ticks every Interval milliseconds while enabled and not held. Enabling it,
// letting it go, or changing Interval restarts the count, so the next tick
// comes a whole Interval later: nothing comes in a burst.
class TTimer : public TComponent {
 public:
  using TComponent::TComponent;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int interval);
  // Why a timer may be held, whatever Enabled says; it ticks only once no
  // reason holds it.
  enum class HoldReason : unsigned char { Paused = 1, Minimised = 2, ControlsWindowOpen = 4 };
  void SetHeld(HoldReason reason, bool held);
  bool Held() const { return holds_ != 0; }
  // Whether ticks come: enabled, with an interval above 0, not held. Interval
  // 0 means no ticks at all (not "as often as possible"), on every back-end.
  bool Ticking() const { return enabled_ && interval_ > 0 && holds_ == 0; }

  TNotifyEvent OnTimer;

  // Called by the back-end when an Interval has passed; nothing while disabled
  // or held, so a tick already on its way when the timer stopped is dropped.
  void Tick() {
    if (enabled_ && holds_ == 0 && OnTimer) OnTimer(this);
  }

 private:
  unsigned char holds_ = 0;  // HoldReason bits
  bool enabled_ = true;
  int interval_ = 1000;
};
