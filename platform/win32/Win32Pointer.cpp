// Mouse messages turned into the images' moves and clicks.
#include "platform/win32/Win32Pointer.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/WindowZoom.h"
#include "platform/win32/Win32ImageView.h"
#include "platform/win32/Win32Zoom.h"

namespace kestrune::win32 {

namespace {

// Shift, Ctrl and the three buttons come from the message's wParam. Alt is not in it, so
// GetKeyState reads Alt now, where a negative value means held. Each held key ORs its flag's bit
// into a state that starts empty.
TShiftState ShiftStateOf(WPARAM w) {
  struct Row {
    bool down;
    TShiftFlag flag;
  };
  const Row rows[] = {
      {(w & MK_SHIFT) != 0, TShiftFlag::Shift},   {GetKeyState(VK_MENU) < 0, TShiftFlag::Alt},
      {(w & MK_CONTROL) != 0, TShiftFlag::Ctrl},  {(w & MK_LBUTTON) != 0, TShiftFlag::Left},
      {(w & MK_RBUTTON) != 0, TShiftFlag::Right}, {(w & MK_MBUTTON) != 0, TShiftFlag::Middle},
  };
  TShiftState shift;
  for (const Row& row : rows)
    if (row.down) shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(row.flag));
  return shift;
}

}  // namespace

// Views are kept bottom first, so walking from the back finds the topmost one first. Each box goes
// from layout to client pixels: at scale 2 and origin x 30, a box left of 10 starts at 50. The
// first visible image whose box holds the point wins.
Win32ImageView* Win32Pointer::ImageAt(POINT client) const {
  const POINT origin = zoom_.Origin();
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    auto* image = dynamic_cast<Win32ImageView*>(it->get());
    if (image == nullptr || !image->Visible()) continue;
    RECT box = Scaled(image->Box(), zoom_.Scale());
    OffsetRect(&box, origin.x, origin.y);
    if (PtInRect(&box, client)) return image;
  }
  return nullptr;
}

Win32ImageView* Win32Pointer::ImageOf(std::optional<int> index) const {
  // An index that is absent, negative or past the end gives no view, and so does a view that is
  // not an image.
  if (!index || *index < 0 || static_cast<std::size_t>(*index) >= views_.size()) return nullptr;
  return dynamic_cast<Win32ImageView*>(views_[static_cast<std::size_t>(*index)].get());
}

std::optional<int> Win32Pointer::IndexOf(const Win32ImageView* view) const {
  // A null view matches no entry, so it gives no index.
  for (std::size_t i = 0; i < views_.size(); ++i)
    if (view != nullptr && views_[i].get() == view) return static_cast<int>(i);
  return std::nullopt;
}

POINT Win32Pointer::ImagePixel(const Win32ImageView& view, POINT client) const {
  const RECT box = view.Box();
  const POINT origin = zoom_.Origin();
  // The origin and scale are taken off the client point first, then the box's top-left corner, so
  // the image's top-left pixel is (0, 0).
  return {ContentPixel(client.x, origin.x, zoom_.Scale()) - box.left,
          ContentPixel(client.y, origin.y, zoom_.Scale()) - box.top};
}

void Win32Pointer::OnMove(WPARAM w, LPARAM l) {
  // While the left button pressed over an image is held, the capture brings
  // moves from anywhere, outside the window and negative included.
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  // The click rule is given the index of the image under the point and answers with the image that
  // gets the move. ImageOf turns that answer back into a view.
  Win32ImageView* view = ImageOf(clicks_.MoveGoesTo(IndexOf(ImageAt(at))));
  if (view == nullptr || view->Image() == nullptr) return;
  TImage* image = view->Image();
  const POINT p = ImagePixel(*view, at);
  const TShiftState shift = ShiftStateOf(w);
  // The image, the keys and the pixel are copied into the task, so it reads nothing from this
  // message when it runs later.
  Application->Dispatch([image, shift, p] { image->MouseMove(shift, p.x, p.y); });
}

void Win32Pointer::Press(const Win32ImageView& view, bool second_of_double) {
  const std::optional<int> index = IndexOf(&view);
  if (!index) return;
  // The capture brings the moves and the release to the window even when the mouse is outside it.
  clicks_.Press(*index, second_of_double);
  SetCapture(window_);
}

void Win32Pointer::OnRelease(LPARAM l) {
  Win32ImageView* pressed = ImageOf(clicks_.Pressed());
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  // The rule is told whether the button came up over the same image that went down, and returns
  // the image to click, if any.
  const std::optional<int> clicked = clicks_.Release(pressed != nullptr && ImageAt(at) == pressed);
  // The capture is given back only while this window still holds it.
  if (GetCapture() == window_) ReleaseCapture();
  Win32ImageView* view = ImageOf(clicked);
  if (view == nullptr || view->Image() == nullptr) return;
  TImage* image = view->Image();
  Application->Dispatch([image] { image->Click(); });
}

void Win32Pointer::OnCaptureChanged(HWND taker) {
  // Taken away (a box opened): no click, no more moves from outside.
  if (taker != window_) clicks_.Cancel();
}

}  // namespace kestrune::win32
