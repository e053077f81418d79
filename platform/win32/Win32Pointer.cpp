// Mouse messages turned into the images' moves and clicks.
#include "platform/win32/Win32Pointer.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/WindowZoom.h"
#include "platform/win32/Win32ImageView.h"
#include "platform/win32/Win32Zoom.h"

namespace kestrune::win32 {

namespace {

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

POINT Win32Pointer::ImagePixel(const Win32ImageView& view, POINT client) const {
  const RECT box = view.Box();
  const POINT origin = zoom_.Origin();
  return {ContentPixel(client.x, origin.x, zoom_.Scale()) - box.left,
          ContentPixel(client.y, origin.y, zoom_.Scale()) - box.top};
}

void Win32Pointer::OnMove(WPARAM w, LPARAM l) {
  // While the left button pressed over an image is held, the capture brings
  // moves from anywhere, outside the window and negative included.
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  Win32ImageView* view = pressed_ != nullptr ? pressed_ : ImageAt(at);
  if (view == nullptr || view->Image() == nullptr) return;
  TImage* image = view->Image();
  const POINT p = ImagePixel(*view, at);
  const TShiftState shift = ShiftStateOf(w);
  Application->Dispatch([image, shift, p] { image->MouseMove(shift, p.x, p.y); });
}

void Win32Pointer::Press(Win32ImageView& view, bool second_of_double) {
  pressed_ = &view;
  // A quick double click is one click: its second press, and the release
  // that follows, give none, as on the other back-ends.
  click_armed_ = !second_of_double;
  SetCapture(window_);
}

void Win32Pointer::OnRelease(LPARAM l) {
  Win32ImageView* view = pressed_;
  const bool armed = click_armed_;
  pressed_ = nullptr;
  click_armed_ = false;
  if (GetCapture() == window_) ReleaseCapture();
  if (view == nullptr || !armed || view->Image() == nullptr) return;
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (ImageAt(at) != view) return;  // released elsewhere: no click
  TImage* image = view->Image();
  Application->Dispatch([image] { image->Click(); });
}

void Win32Pointer::OnCaptureChanged(HWND taker) {
  if (taker == window_) return;
  pressed_ = nullptr;
  click_armed_ = false;
}

}  // namespace kestrune::win32
