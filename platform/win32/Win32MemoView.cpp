// The memo's EDIT control: made, subclassed for its keys, coloured and scaled.
#include "platform/win32/Win32MemoView.h"

#include <string>
#include <utility>

#include "platform/Controls.h"
#include "platform/win32/Win32Views.h"

namespace kestrune::win32 {

namespace {
// The EDIT control's child id, passed through the HMENU argument as CreateWindowExW takes it for a
// child window.
constexpr int kMemoId = 100;
}  // namespace

Win32MemoView::Win32MemoView(HWND parent, const TMemo& memo, Window window) : memo_(memo), window_(std::move(window)) {
  std::wstring text;
  // The lines are joined by \r\n, the break a multiline EDIT shows: {"a", "b"} becomes a\r\nb,
  // with no break after the last line.
  for (std::size_t i = 0; i < memo.Lines.size(); ++i) text += (i == 0 ? L"" : L"\r\n") + Wide(memo.Lines[i]);
  // Without ES_AUTOHSCROLL the lines wrap at the memo's width.
  const DWORD style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                      (memo.WordWrap ? 0 : ES_AUTOHSCROLL) | (memo.Visible ? WS_VISIBLE : 0);
  // Made at zero size and with no font of ours; Rescale gives it both.
  edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), style, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMemoId)), GetModuleHandleW(nullptr), nullptr);
  // The brush is made before the check below, so OnColors has one even when the control could not
  // be made.
  background_.Reset(CreateSolidBrush(ToGdi(memo.Color)));
  if (edit_ == nullptr) return;
  // The user data points back to this view for the static Procedure, and is set before the
  // procedure is swapped so its first message finds it.
  SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // SetWindowLongPtrW returns the previous procedure, which Procedure passes every message it does
  // not keep to.
  edit_procedure_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

Win32MemoView::~Win32MemoView() {
  // The EDIT's own procedure and an empty user data go back, so no message reaches this view once
  // it is destroyed.
  if (edit_ != nullptr && edit_procedure_ != nullptr) {
    SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_procedure_));
    SetWindowLongPtrW(edit_, GWLP_USERDATA, 0);
  }
}

void Win32MemoView::Rescale(const FontCatalog& fonts, int scale, POINT origin) {
  if (edit_ == nullptr) return;
  font_ = fonts.Create(memo_.Font, scale);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
  // Layout pixels times scale, from origin: Left 10 at scale 2 from origin x 4 puts the control at
  // x 24.
  MoveWindow(edit_, origin.x + memo_.Left * scale, origin.y + memo_.Top * scale, memo_.Width * scale,
             memo_.Height * scale, TRUE);
}

LRESULT Win32MemoView::OnColors(WinHDC dc) const {
  SetTextColor(dc, ToGdi(memo_.Font.Color));
  SetBkColor(dc, ToGdi(memo_.Color));
  // The brush paints the background outside the text; the view keeps it, so it lives as long as
  // the view.
  return reinterpret_cast<LRESULT>(background_.Get());
}

LRESULT CALLBACK Win32MemoView::Procedure(HWND edit, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32MemoView*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
  // Null once the user data is cleared.
  if (self == nullptr) return DefWindowProcW(edit, message, w, l);
  switch (message) {
    case WM_SYSKEYDOWN:
      // Alt+Enter, then the control's own handling (as in the main window).
      if (!self->window_.zoom_key(edit, message, w, l) && self->window_.playfield_key(edit, message, w, l)) return 0;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // A key's release goes where its press went, and stops there.
      if (self->window_.zoom_key(edit, message, w, l) || self->window_.playfield_key(edit, message, w, l)) return 0;
      break;
    case WM_KEYDOWN:
      if (self->window_.zoom_key(edit, message, w, l) || self->window_.playfield_key(edit, message, w, l)) return 0;
      // Tab and Esc give the keyboard back to the playfield.
      if (w == VK_TAB || w == VK_ESCAPE) {
        self->window_.leave();
        return 0;
      }
      break;
    case WM_CHAR:
      // Their characters follow the key to the memo: no tab typed, no beep.
      if (w == L'\t' || w == 0x1B) return 0;
      break;
    // The window is told, and the EDIT's own handling still follows.
    case WM_SETFOCUS: self->window_.focused(); break;
    default: break;
  }
  return CallWindowProcW(self->edit_procedure_, edit, message, w, l);
}

}  // namespace kestrune::win32
