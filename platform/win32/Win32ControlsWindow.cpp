// The Controls window: its lines laid out and painted, its keys and clicks
// handed to the model.
#include "platform/win32/Win32ControlsWindow.h"

#include <algorithm>
#include <utility>

#include "platform/Application.h"
#include "platform/HelpPlacement.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Views.h"
#include "platform/win32/Win32WindowClass.h"

namespace kestrune::win32 {

namespace {

// The class name FromHandle compares against; EnsureWindowClass registers the class under it, with
// the program's icon.
constexpr wchar_t kControlsClass[] = L"KestruneControls";
// Lay passes these same styles to WindowSizeFor to turn a client size into the outer size, so both
// must change together.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = 0;

// Sizes at 96 DPI.
constexpr int kMargin = 12;
// Space above and below each row's text. Buttons get twice as much, plus this much after them;
// titles and messages get this much before them.
constexpr int kPadding = 3;
constexpr int kScreenMargin = 8;  // pixels at 96 DPI kept free above and below a window that fills the screen
constexpr int kColumnGap = 24;
// The least client width, and also the width the window is created with before the first Lay sizes
// it.
constexpr int kNarrowest = 420;
constexpr int kTextPoints = 10;
constexpr int kTitlePoints = 13;
constexpr int kHintPoints = 8;

// The dead zone's value between the arrows that say Left and Right change it.
// Written as they are, not as escapes: the fallback font keeps the characters
// this file's text holds.
constexpr wchar_t kLower[] = L"◀ ";
constexpr wchar_t kHigher[] = L" ▶";

// Action and Setting rows are laid out in two columns; only their labels push label_column_ to the
// right.
bool HasValueColumn(ControlsLineKind kind) {
  return kind == ControlsLineKind::Action || kind == ControlsLineKind::Setting;
}
// Message and Hint rows wrap to the width the other rows give, so they never widen the window.
bool Wraps(ControlsLineKind kind) { return kind == ControlsLineKind::Message || kind == ControlsLineKind::Hint; }

// Setting values are measured and painted between the arrows, so the value column is wide enough
// for the arrows too.
std::wstring ShownValue(const Win32ControlsWindow::Row& row) {
  return row.kind == ControlsLineKind::Setting ? kLower + row.value + kHigher : row.value;
}

// The width comes from the text's extent, but the height is the font's tmHeight, so every row in
// one font is equally tall whatever its text.
SIZE TextSize(WinHDC dc, HFONT font, const std::wstring& text) {
  const Selected selected(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  size.cy = metrics.tmHeight;
  return size;
}

// DT_CALCRECT measures without drawing. With the top at 0, the bottom is the wrapped height. The
// flags match those PaintRow draws wrapped kinds with, so the measure matches what is painted.
int WrappedHeight(WinHDC dc, HFONT font, const std::wstring& text, int width) {
  const Selected selected(dc, font);
  RECT box{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return box.bottom;
}

}  // namespace

// No WS_VISIBLE, so the window starts hidden; the 200-pixel height is replaced by Lay. If creation
// fails, window_ stays empty and Show does nothing.
Win32ControlsWindow::Win32ControlsWindow(HWND owner, const FontCatalog& fonts,
                                         std::function<void(bool had_keyboard)> hidden)
    : owner_(owner), fonts_(fonts), hidden_(std::move(hidden)) {
  const wchar_t* window_class = EnsureWindowClass({.name = kControlsClass, .program_icon = true});
  HWND window = CreateWindowExW(kExStyle, window_class, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, kNarrowest, 200,
                                owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return;
  window_.Reset(window);
  // The pointer is stored before the procedure is switched, so the first message Procedure
  // receives already finds this object.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
}

// Detaching the view stops the model calling the changed and closed lambdas, which capture this. A
// zero USERDATA sends any later message straight to DefWindowProcW and makes FromHandle return
// none.
Win32ControlsWindow::~Win32ControlsWindow() {
  if (model_ != nullptr) model_->SetView({});
  if (window_.Get() != nullptr) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

// The class name is checked before USERDATA is read, so a handle of any other class is never
// reinterpreted as this object.
Win32ControlsWindow* Win32ControlsWindow::FromHandle(HWND window) {
  wchar_t name[64] = {};
  if (window == nullptr || GetClassNameW(window, name, 64) == 0 || std::wstring(name) != kControlsClass) return nullptr;
  return reinterpret_cast<Win32ControlsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Each showing starts afresh. drawn_dpi_ goes back to the screen's, so an earlier shrink does not
// last. width_ goes to 0, so the window starts from kNarrowest. Lay runs before PlaceBesideOwner
// because placement reads the frame size Lay set.
void Win32ControlsWindow::Show(ControlsWindow& model) {
  HWND window = window_.Get();
  if (window == nullptr) return;
  model_ = &model;
  // changed relays out and repaints the whole client area; closed hides the window.
  model.SetView({.changed =
                     [this] {
                       Lay();
                       InvalidateRect(window_.Get(), nullptr, FALSE);
                     },
                 .closed = [this] { Hide(); }});
  SetWindowTextW(window, Wide(model.Caption()).c_str());
  dpi_ = DpiOf(owner_);
  drawn_dpi_ = dpi_;
  MakeFonts();
  width_ = 0;
  Lay();
  PlaceBesideOwner();
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetFocus(window);
  InvalidateRect(window, nullptr, FALSE);
}

// Fonts are made at drawn_dpi_, not dpi_, so the text shrinks together with Px when Lay draws
// smaller.
void Win32ControlsWindow::MakeFonts() {
  text_font_ = fonts_.CreateUiFont(kTextPoints, drawn_dpi_);
  title_font_ = fonts_.CreateUiFont(kTitlePoints, drawn_dpi_, true);
  hint_font_ = fonts_.CreateUiFont(kHintPoints, drawn_dpi_);
}

HFONT Win32ControlsWindow::FontOf(ControlsLineKind kind) const {
  if (kind == ControlsLineKind::Title) return title_font_.Get();
  if (kind == ControlsLineKind::Hint) return hint_font_.Get();
  return text_font_.Get();
}

// The frame is sized at dpi_ and the rows at drawn_dpi_. Take dpi 192, client 1000, frame 60 and
// room 900: MulDiv(192, 840, 1000) is 161, less 1 is 160, and the rows are laid out once more at
// 160. The 1 absorbs rounding, and 48 is the floor.
void Win32ControlsWindow::Lay() {
  if (model_ == nullptr) return;
  const auto outer_height = [this](int client) {
    return static_cast<int>(WindowSizeFor({width_, client}, kStyle, kExStyle, dpi_, false).cy);
  };
  int client = LayRows();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
  // With a little of the screen to spare above and below it.
  const int room = monitor.rcWork.bottom - monitor.rcWork.top - 2 * MulDiv(kScreenMargin, dpi_, 96);
  // A dense screen that is short (a small laptop at 200%) would cut the last
  // lines off: drawn a little smaller, they all fit.
  if (outer_height(client) > room && room > 0) {
    // The caption and borders: what the outer size adds to the client height.
    const int frame = outer_height(client) - client;
    drawn_dpi_ = std::max(48, MulDiv(dpi_, room - frame, client) - 1);
    MakeFonts();
    width_ = 0;
    client = LayRows();
  }
  // The window keeps its left edge and top unless its bottom would pass the work area's bottom.
  // With a work area of 0 to 1040, a top of 600 and a height of 600, it moves up to 440, but never
  // above the work area's top.
  const SIZE outer = WindowSizeFor({width_, client}, kStyle, kExStyle, dpi_, false);
  // A line that grew (a long message) pushes the window up rather than off the screen.
  RECT frame{};
  GetWindowRect(window_.Get(), &frame);
  const int top = std::max(static_cast<int>(monitor.rcWork.top),
                           std::min(static_cast<int>(frame.top), static_cast<int>(monitor.rcWork.bottom - outer.cy)));
  SetWindowPos(window_.Get(), nullptr, frame.left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Rebuilds rows_ from the model's lines each time, so chosen and listening always match the model.
// It returns the client height, margins included.
int Win32ControlsWindow::LayRows() {
  rows_.clear();
  for (const ControlsLine& line : model_->Lines())
    rows_.push_back({line.kind, Wide(line.label), Wide(line.value), line.chosen, line.listening, {}});

  const WindowDc dc(window_.Get());
  // Two columns: the values start right of the longest label.
  int labels = 0, values = 0, others = 0;
  for (const Row& row : rows_) {
    const int label = static_cast<int>(TextSize(dc.Get(), FontOf(row.kind), row.label).cx);
    if (HasValueColumn(row.kind)) {
      labels = std::max(labels, label);
      values = std::max(values, static_cast<int>(TextSize(dc.Get(), FontOf(row.kind), ShownValue(row)).cx));
    } else if (!Wraps(row.kind)) {
      // A button counts its label plus two column gaps, the width PaintRow draws it at.
      others = std::max(others, label + (row.kind == ControlsLineKind::Button ? 2 * Px(kColumnGap) : 0));
    }
  }
  // Values start one column gap right of the widest two-column label.
  label_column_ = Px(kMargin) + labels + Px(kColumnGap);
  // As wide as the longest line, and only wider while open: a line that
  // grows never jolts the others sideways.
  width_ = std::max({width_, Px(kNarrowest), label_column_ + values + Px(kMargin), others + 2 * Px(kMargin)});

  int y = Px(kMargin);
  for (Row& row : rows_) {
    const int text_height = static_cast<int>(TextSize(dc.Get(), FontOf(row.kind), row.label).cy);
    int height = text_height + 2 * Px(kPadding);
    if (Wraps(row.kind))
      height = WrappedHeight(dc.Get(), FontOf(row.kind), row.label, width_ - 2 * Px(kMargin)) + 2 * Px(kPadding);
    if (row.kind == ControlsLineKind::Button) height += 2 * Px(kPadding);
    if (row.kind == ControlsLineKind::Title || row.kind == ControlsLineKind::Message) y += Px(kPadding);
    // Each box spans the whole width. OnClick hits against it and PaintRow draws within it.
    row.box = {0, y, width_, y + height};
    y += height + (row.kind == ControlsLineKind::Button ? Px(kPadding) : 0);
  }
  return y + Px(kMargin);
}

// SWP_NOSIZE keeps the size Lay gave; only the position comes from HelpPlacement, clamped so the
// window stays on the work area.
void Win32ControlsWindow::PlaceBesideOwner() {
  RECT game{}, frame{};
  GetWindowRect(owner_, &game);
  GetWindowRect(window_.Get(), &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
  const auto rect_of = [](const RECT& r) { return ScreenRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; };
  // The help's rule, with a window that is as wide as its lines and no narrower.
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const ScreenRect place =
      HelpPlacement(rect_of(game), rect_of(monitor.rcWork), HelpSizes{width, height, width, Px(8)});
  // Lay made it no taller than the work area: its top keeps it all on it.
  const int top = std::max(static_cast<int>(monitor.rcWork.top),
                           std::min(place.top, static_cast<int>(monitor.rcWork.bottom) - height));
  SetWindowPos(window_.Get(), HWND_TOP, place.left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

// Drawn into paint_buffer_ and copied to the screen only over the invalid rectangle. Together with
// WM_ERASEBKGND returning 1, the screen never shows a half-drawn window.
void Win32ControlsWindow::Paint() {
  PAINTSTRUCT ps;
  WinHDC screen = BeginPaint(window_.Get(), &ps);
  RECT client{};
  GetClientRect(window_.Get(), &client);
  WinHDC dc = paint_buffer_.Prepare(screen, {client.right, client.bottom});
  const Brush background(CreateSolidBrush(ToGdi(clBtnFace)));
  FillRect(dc, &client, background.Get());
  SetBkMode(dc, TRANSPARENT);
  for (const Row& row : rows_) PaintRow(dc, row, client.right);
  BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
         ps.rcPaint.bottom - ps.rcPaint.top, dc, ps.rcPaint.left, ps.rcPaint.top, kGdiSrcCopy);
  EndPaint(window_.Get(), &ps);
}

// The text rectangle is inset by the margin on each side and by the padding above and below.
// Single-line kinds are centred vertically in it.
void Win32ControlsWindow::PaintRow(WinHDC dc, const Row& row, int width) const {
  const Selected font(dc, FontOf(row.kind));
  const int margin = Px(kMargin), pad = Px(kPadding);
  RECT text{margin, row.box.top + pad, width - margin, row.box.bottom - pad};
  const UINT once = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
  switch (row.kind) {
    case ControlsLineKind::Title:
    case ControlsLineKind::Message:
    case ControlsLineKind::Hint:
      SetTextColor(dc, ToGdi(row.kind == ControlsLineKind::Hint ? clGray : clBtnText));
      DrawTextW(dc, row.label.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
      return;
    case ControlsLineKind::Button: {
      const SIZE size = TextSize(dc, FontOf(row.kind), row.label);
      // The same width LayRows counted for buttons: label plus two column gaps.
      RECT button{margin, row.box.top, margin + size.cx + 2 * Px(kColumnGap), row.box.bottom};
      DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
      SetTextColor(dc, ToGdi(clBtnText));
      DrawTextW(dc, row.label.c_str(), -1, &button, once | DT_CENTER);
      // The chosen button shows a focus rectangle inset 4 pixels inside its frame.
      if (row.chosen) {
        InflateRect(&button, -Px(4), -Px(4));
        DrawFocusRect(dc, &button);
      }
      return;
    }
    case ControlsLineKind::Action:
    case ControlsLineKind::Setting: {
      // The highlight reaches half a margin past the text on each side.
      if (row.chosen) {
        const Brush highlight(CreateSolidBrush(ToGdi(clHighlight)));
        RECT band{margin / 2, row.box.top, width - margin / 2, row.box.bottom};
        FillRect(dc, &band, highlight.Get());
      }
      SetTextColor(dc, ToGdi(row.chosen ? clHighlightText : clBtnText));
      DrawTextW(dc, row.label.c_str(), -1, &text, once);
      // Values line up at the column LayRows computed from the widest label.
      RECT value{label_column_, text.top, width - margin, text.bottom};
      const std::wstring shown = ShownValue(row);
      DrawTextW(dc, shown.c_str(), -1, &value, once);
      if (row.listening) {
        // Waiting for a key: the value's cell framed, as a field with the caret.
        RECT cell{label_column_ - pad, row.box.top + 1, width - margin / 2 - 1, row.box.bottom - 1};
        const Brush frame(CreateSolidBrush(ToGdi(row.chosen ? clHighlightText : clBtnText)));
        FrameRect(dc, &cell, frame.Get());
      }
      return;
    }
  }
}

// Downs with the already-down bit, the key's autorepeats, are ignored, as are keys with no place.
// The model pointer, place and shift are copied into the closure, so it reads nothing of this
// object when it runs.
void Win32ControlsWindow::OnKey(LPARAM l, bool down) {
  if (model_ == nullptr || (down && (l & kAlreadyDownBit) != 0)) return;
  const std::optional<controls::KeyPlace> place = KeyPlaceOfMessage(l);
  if (!place) return;
  ControlsWindow* model = model_;
  const TShiftState shift = KeyShiftState();
  Application->Dispatch([model, place, shift, down] {
    if (down)
      model->KeyDown(*place, shift);
    else
      model->KeyUp(*place);
  });
}

// Rows are found by height alone; a click between or below rows does nothing. Rows are made one
// per line in order, so the row index is the model's line index. The half is judged against
// width_, the client width.
void Win32ControlsWindow::OnClick(LPARAM l) {
  if (model_ == nullptr) return;
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (at.y < rows_[i].box.top || at.y >= rows_[i].box.bottom) continue;
    ControlsWindow* model = model_;
    const int index = static_cast<int>(i);
    const bool right_half = at.x >= width_ / 2;
    Application->Dispatch([model, index, right_half] { model->Click(index, right_half); });
    return;
  }
}

// The keyboard is checked before hiding, since hiding moves focus away. Clearing model_ and rows_
// makes keys and clicks be ignored and Paint draw only the background. hidden_ runs last.
void Win32ControlsWindow::Hide() {
  HWND window = window_.Get();
  const bool had_keyboard = GetFocus() == window || GetForegroundWindow() == window;
  model_ = nullptr;
  rows_.clear();
  ShowWindow(window, SW_HIDE);
  if (hidden_) hidden_(had_keyboard);
}

// Exceptions are caught here so that none unwinds through Windows' callback; HandleException
// reports them and the message counts as handled.
LRESULT CALLBACK Win32ControlsWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32ControlsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  try {
    return self->Handle(message, w, l);
  } catch (...) {
    Application->HandleException();
    return 0;
  }
}

LRESULT Win32ControlsWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  HWND window = window_.Get();
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_SYSKEYDOWN:
      // Alt+F4 closes it as its frame's button does; Alt's other chords and
      // F10 go to the model, which says they are the window's.
      if (w == VK_F4 && (l & kAltHeldBit) != 0) break;
      OnKey(l, true);
      return 0;
    case WM_KEYDOWN: OnKey(l, true); return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: OnKey(l, false); return 0;
    case WM_CHAR:
    case WM_SYSCHAR: return 0;  // the keys type nothing here, and beep at nothing
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnClick(l); return 0;
    // Not passed on, so Windows never destroys the window. The model decides, and its closed
    // callback hides the window.
    case WM_CLOSE:
      if (model_ != nullptr) {
        ControlsWindow* model = model_;
        Application->Dispatch([model] { model->Close(); });
      }
      return 0;
    case WM_DPICHANGED: {
      // Moved to a screen of another density: its fonts and sizes anew,
      // where Windows suggests.
      dpi_ = HIWORD(w);
      drawn_dpi_ = dpi_;
      MakeFonts();
      width_ = 0;
      const RECT* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      Lay();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    // window_ lets go of the handle, so Hwnd and Shown then see none.
    case WM_DESTROY: window_.Release(); return 0;
    default: break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace kestrune::win32
