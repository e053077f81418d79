// The browser's pointer events as the components take them: moves and clicks
// by the shared click rule (platform/ClickRule.h), with the double click
// counted as the desktop counts it and a finger's tap as a click, and the
// buttons and modifier keys held as a shift state.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ClickRule.h"
#include "platform/drawing/Types.h"
#include "platform/web/WebKeys.h"

namespace kestrune::web {

// The buttons and modifier keys of a pointer event: MouseEvent.buttons (the
// DOM's bits: 1 the primary button, 2 the secondary, 4 the auxiliary).
struct BrowserPointer {
  int buttons = 0;
  BrowserModifiers modifiers;
};

// The modifier keys and the buttons held, as TShiftFlag bits.
TShiftState ShiftStateOf(const BrowserPointer& pointer);

// A pointer event of the main button, or a move, as the page hands it over.
struct PointerEvent {
  int image = 0;          // the canvas's id
  int pointer_id = 0;     // PointerEvent.pointerId
  std::string_view type;  // PointerEvent.pointerType: "mouse", "pen" or "touch"
  TPoint at;              // the image's whole pixels, outside it included while captured
  double client_x = 0;    // CSS pixels of the viewport
  double client_y = 0;
  double time = 0;  // Event.timeStamp, milliseconds
};

// What the image does for an event: its pointer moves to a point, then it is clicked.
struct PointerOutcome {
  std::optional<TPoint> move_to;
  bool click = false;
};

// The pointer over the page's canvases. With a mouse a click is a press and a
// release over the image, as on the desktop. A finger or a pen cannot hover:
// the pointer moves while it is down and only a tap clicks, so a drag aims
// without shooting.
class WebPointer {
 public:
  PointerOutcome Move(const PointerEvent& e);
  PointerOutcome Press(const PointerEvent& e);
  // image_width, image_height: the pressed image's size, which the release
  // must lie within to click.
  PointerOutcome Release(const PointerEvent& e, int image_width, int image_height);
  // The press ends without a click: a box opens over it, the page is hidden,
  // the browser took the pointer away.
  void Cancel();

 private:
  struct HeldPress {
    int pointer_id;
    bool touch;
    double client_x, client_y;
    double time;
    TPoint at;
    bool strayed;  // a touch that went too far to be a tap
  };
  struct MousePress {
    double time;
    TPoint at;
  };

  ClickRule clicks_;
  std::optional<HeldPress> held_;
  std::optional<MousePress> last_mouse_press_;  // the one a second press may make a double click of
};

}  // namespace kestrune::web
