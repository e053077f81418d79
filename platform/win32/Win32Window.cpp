// The main window and the views of its controls.
#include "platform/win32/Win32Window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/win32/Win32Dpi.h"

namespace kestrune::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"KestruneWindow";
constexpr UINT_PTR kFirstMenuId = 1000;
constexpr int kMemoId = 100;

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// A colour of the layout; a system colour (clWindow) as Windows has it now.
COLORREF ToGdi(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return GdiColor(color);
}

RECT Scaled(const RECT& r, int scale) { return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale}; }

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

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

// Menu captions are plain text: no accelerator letters, so "&" means itself.
std::wstring MenuText(const std::string& caption) {
  std::wstring text;
  for (wchar_t c : Wide(caption)) {
    text += c;
    if (c == L'&') text += L'&';
  }
  return text;
}

void RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // CS_DBLCLKS: the second press of a double click comes as its own message,
  // so it can be kept from firing a second time.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);
  registered = true;
}

}  // namespace

// Something painted in the client area, in stacking order.
class Win32Window::View {
 public:
  virtual ~View() = default;
  virtual void Paint(WinHDC dc, int scale) const = 0;
};

class Win32Window::ImageView final : public View, public ComponentPeer {
 public:
  ImageView(Win32Window& window, TImage& image) : window_(window), image_(&image) { image.SetPeer(this); }
  ~ImageView() override {
    if (image_ != nullptr && image_->Peer() == this) image_->SetPeer(nullptr);
  }
  void Changed() override { window_.Invalidate(Box()); }
  void ComponentDestroyed() override {
    image_ = nullptr;
    window_.Invalidate(box_);
  }
  TImage* Image() const { return image_; }
  bool Visible() const { return image_ != nullptr && image_->Visible; }
  RECT Box() const {
    if (image_ != nullptr) box_ = {image_->Left, image_->Top, image_->Left + image_->Width, image_->Top + image_->Height};
    return box_;
  }

  void Paint(WinHDC dc, int scale) const override {
    // Before its first picture the image paints nothing: the window's colour shows.
    if (!Visible() || !image_->Picture().HasBitmap()) return;
    const Surface& pixels = image_->Picture().Bitmap().Pixels();
    if (pixels.IsEmpty()) return;
    static_assert(drawing::kPixelOrder == drawing::PixelOrder::kXrgb, "a 32-bit DIB's pixel words are 0x00RRGGBB");
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.Stride() / 4;
    info.bmiHeader.biHeight = -pixels.Height();  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Whole-number scale, each pixel a square block: no smoothing.
    SetStretchBltMode(dc, COLORONCOLOR);
    const int w = std::min(pixels.Width(), image_->Width), h = std::min(pixels.Height(), image_->Height);
    StretchDIBits(dc, image_->Left * scale, image_->Top * scale, w * scale, h * scale, 0, 0, w, h, pixels.Bits(),
                  &info, DIB_RGB_COLORS, kGdiSrcCopy);
  }

 private:
  Win32Window& window_;
  TImage* image_;
  mutable RECT box_{};
};

class Win32Window::LabelView final : public View, public ComponentPeer {
 public:
  LabelView(Win32Window& window, TLabel& label) : window_(window), label_(&label), font_spec_(label.Font) {
    label.SetPeer(this);
  }
  ~LabelView() override {
    if (label_ != nullptr && label_->Peer() == this) label_->SetPeer(nullptr);
  }
  void ComponentDestroyed() override {
    label_ = nullptr;
    window_.Invalidate(layout_box_);
  }

  // A new scale: a new font, and the box measured again.
  void Rescale(const FontCatalog& fonts, int scale) {
    font_ = fonts.Create(font_spec_, scale);
    scale_ = scale;
    Measure();
  }

  // A new caption: the rectangle follows the text when sized to it.
  void Changed() override {
    const RECT before = layout_box_;
    Measure();
    window_.Invalidate(before);
    window_.Invalidate(layout_box_);
  }

  void Paint(WinHDC dc, int scale) const override {
    if (label_ == nullptr || !label_->Visible) return;
    RECT pixels{label_->Left * scale, label_->Top * scale, label_->Left * scale + size_.cx, label_->Top * scale + size_.cy};
    if (!label_->Transparent) {
      Brush fill(CreateSolidBrush(ToGdi(label_->Color)));
      FillRect(dc, &pixels, fill.Get());
    }
    const Selected font(dc, font_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToGdi(label_->Font.Color));
    const std::wstring text = Wide(label_->Caption());
    ExtTextOutW(dc, pixels.left, pixels.top, ETO_CLIPPED, &pixels, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  }

  RECT LayoutBox() const { return layout_box_; }
  SIZE PixelSize() const { return size_; }

 private:
  void Measure() {
    if (label_ == nullptr) return;
    if (!label_->AutoSize) {
      size_ = {label_->Width * scale_, label_->Height * scale_};
    } else {
      // An empty caption is measured as one space, so the label keeps a sliver
      // of its colour and its line height.
      WindowDc dc(window_.Handle());
      const Selected font(dc.Get(), font_.Get());
      std::wstring text = Wide(label_->Caption());
      if (text.empty()) text = L" ";
      SIZE extent{};
      GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc.Get(), &metrics);
      size_ = {extent.cx, metrics.tmHeight};
    }
    // In layout pixels, rounded out, for repainting.
    layout_box_ = {label_->Left, label_->Top, label_->Left + (size_.cx + scale_ - 1) / scale_,
                   label_->Top + (size_.cy + scale_ - 1) / scale_};
  }

  Win32Window& window_;
  TLabel* label_;
  TFont font_spec_;
  Font font_;
  int scale_ = 1;
  SIZE size_{};
  RECT layout_box_{};
};

// A TTimer as a Windows timer of the main window: SetTimer again restarts
// the count, so the next tick comes a whole Interval after it is switched on.
class Win32Window::TimerView final : public ComponentPeer {
 public:
  TimerView(HWND window, UINT_PTR id, TTimer& timer) : window_(window), id_(id), timer_(&timer) {
    timer.SetPeer(this);
    Changed();
  }
  ~TimerView() override {
    if (timer_ != nullptr && timer_->Peer() == this) timer_->SetPeer(nullptr);
    Stop();
  }
  void Changed() override {
    if (stopped_) return;
    // Interval 0 means no ticks at all.
    if (timer_ != nullptr && timer_->Enabled() && timer_->Interval() > 0)
      SetTimer(window_, id_, static_cast<UINT>(timer_->Interval()), nullptr);
    else
      KillTimer(window_, id_);
  }
  void ComponentDestroyed() override {
    timer_ = nullptr;
    Stop();
  }
  void Stop() {
    KillTimer(window_, id_);
    stopped_ = true;
  }
  UINT_PTR Id() const { return id_; }
  void Tick() const {
    if (timer_ == nullptr || stopped_) return;
    TTimer* ticking = timer_;
    Application->Dispatch([ticking] { ticking->Tick(); });
  }

 private:
  HWND window_;
  UINT_PTR id_;
  TTimer* timer_;
  bool stopped_ = false;
};

Win32Window::Win32Window(TForm& form, const FontCatalog& fonts) : form_(form), fonts_(fonts) {
  RegisterWindowClass();
  background_.Reset(CreateSolidBrush(ToGdi(form.Color)));
  HWND window = CreateWindowExW(0, kWindowClass, Wide(form.Caption).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                form.ClientWidth, form.ClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) throw std::runtime_error("cannot create the main window (error " + std::to_string(GetLastError()) + ")");
  window_.Reset(window);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  BuildMenu();
  BuildControls();
  ApplyDpi(DpiOf(window), nullptr);
}

Win32Window::~Win32Window() {
  StopTimers();
  timers_.clear();
  views_.clear();
  if (window_.Get() != nullptr) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

const std::string& Win32Window::Caption() const { return form_.Caption; }

void Win32Window::Show() {
  ShowWindow(window_.Get(), SW_SHOWNORMAL);
  UpdateWindow(window_.Get());
  // The memo is the only control that takes the keyboard.
  if (memo_ != nullptr && IsWindowVisible(memo_)) SetFocus(memo_);
}

void Win32Window::StopTimers() {
  for (const auto& timer : timers_) timer->Stop();
}

void Win32Window::Invalidate(const RECT& layout_rect) {
  const RECT r = Scaled(layout_rect, scale_);
  InvalidateRect(window_.Get(), &r, FALSE);
}

void Win32Window::BuildMenu() {
  if (form_.Menu == nullptr) return;
  HMENU bar = CreateMenu();
  const auto add = [this](HMENU menu, TMenuItem* item) {
    const UINT_PTR id = kFirstMenuId + menu_items_.size();
    menu_items_.push_back(item);
    AppendMenuW(menu, MF_STRING, id, MenuText(item->Caption).c_str());
  };
  for (TMenuItem* item : form_.Menu->Items()) {
    if (item->Items().empty()) {
      // An item without a submenu acts at once from the bar itself.
      add(bar, item);
      continue;
    }
    HMENU popup = CreatePopupMenu();
    for (TMenuItem* sub : item->Items()) {
      if (sub->Caption == "-")
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      else
        add(popup, sub);
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), MenuText(item->Caption).c_str());
  }
  // The window owns the menu from here and destroys it with itself.
  SetMenu(window_.Get(), bar);
}

void Win32Window::BuildControls() {
  // Component order is stacking order: later controls lie on top.
  for (TComponent* component : form_.Components()) {
    if (auto* image = dynamic_cast<TImage*>(component)) {
      views_.push_back(std::make_unique<ImageView>(*this, *image));
    } else if (auto* label = dynamic_cast<TLabel*>(component)) {
      views_.push_back(std::make_unique<LabelView>(*this, *label));
    } else if (auto* memo = dynamic_cast<TMemo*>(component)) {
      if (memo_ != nullptr) continue;  // one memo is all a window of ours has
      std::wstring text;
      for (std::size_t i = 0; i < memo->Lines.size(); ++i) text += (i == 0 ? L"" : L"\r\n") + Wide(memo->Lines[i]);
      // Without ES_AUTOHSCROLL the lines wrap at the memo's width.
      const DWORD style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                          (memo->WordWrap ? 0 : ES_AUTOHSCROLL) | (memo->Visible ? WS_VISIBLE : 0);
      memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), style, 0, 0, 0, 0, window_.Get(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMemoId)), GetModuleHandleW(nullptr), nullptr);
      memo_component_ = memo;
      memo_background_.Reset(CreateSolidBrush(ToGdi(memo->Color)));
    } else if (auto* timer = dynamic_cast<TTimer*>(component)) {
      timers_.push_back(std::make_unique<TimerView>(window_.Get(), timers_.size() + 1, *timer));
    }
  }
}

void Win32Window::ApplyDpi(int dpi, const RECT* place) {
  dpi_ = dpi;
  scale_ = WholeScale(dpi);
  for (const auto& view : views_)
    if (auto* label = dynamic_cast<LabelView*>(view.get())) label->Rescale(fonts_, scale_);
  if (memo_ != nullptr) {
    memo_font_ = fonts_.Create(memo_component_->Font, scale_);
    SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(memo_font_.Get()), TRUE);
    MoveWindow(memo_, memo_component_->Left * scale_, memo_component_->Top * scale_, memo_component_->Width * scale_,
               memo_component_->Height * scale_, TRUE);
  }
  const SIZE client{form_.ClientWidth * scale_, form_.ClientHeight * scale_};
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(window_.Get(), GWL_EXSTYLE));
  SIZE outer = WindowSizeFor(client, kStyle, ex_style, dpi);
  const POINT at = place != nullptr ? POINT{place->left, place->top} : POINT{form_.Left * scale_, form_.Top * scale_};
  SetWindowPos(window_.Get(), nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps, or a frame Windows draws otherwise than it said,
  // leaves another client size: correct by the difference.
  RECT got{};
  GetClientRect(window_.Get(), &got);
  if (got.right != client.cx || got.bottom != client.cy) {
    outer.cx += client.cx - got.right;
    outer.cy += client.cy - got.bottom;
    SetWindowPos(window_.Get(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  InvalidateRect(window_.Get(), nullptr, FALSE);
}

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  // Nothing may unwind through Windows' own frames: whatever escapes is
  // shown in the error box, and the loop goes on.
  try {
    return self->Handle(message, w, l);
  } catch (...) {
    Application->HandleException();
    return 0;
  }
}

LRESULT Win32Window::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_MOUSEMOVE:
      OnMouseMove(w, l);
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftDown(l, false);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLeftDown(l, true);
      return 0;
    case WM_LBUTTONUP:
      OnLeftUp(l);
      return 0;
    case WM_CAPTURECHANGED:
      // Taken away (a box opened): no click, no more moves from outside.
      if (reinterpret_cast<HWND>(l) != window_.Get()) {
        pressed_ = nullptr;
        click_armed_ = false;
      }
      return 0;
    case WM_COMMAND:
      OnCommand(w);
      return 0;
    case WM_TIMER:
      OnTimer(w);
      return 0;
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(l) == memo_) return OnMemoColors(reinterpret_cast<WinHDC>(w));
      break;
    case WM_SETFOCUS:
      if (memo_ != nullptr && IsWindowVisible(memo_)) SetFocus(memo_);
      return 0;
    case WM_CLOSE: {
      // The close button is Close: for the main window it ends the program.
      TForm* form = &form_;
      Application->Dispatch([form] { form->Close(); });
      return 0;
    }
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(w), reinterpret_cast<const RECT*>(l));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_.Get(), message, w, l);
}

void Win32Window::OnPaint() {
  PAINTSTRUCT ps;
  WinHDC screen = BeginPaint(window_.Get(), &ps);
  RECT client{};
  GetClientRect(window_.Get(), &client);
  // Painted off screen first and copied in one go: no flicker of the
  // background between frames.
  MemoryDc buffer(screen);
  Bitmap pixels(CreateCompatibleBitmap(screen, client.right, client.bottom));
  {
    const Selected target(buffer.Get(), pixels.Get());
    FillRect(buffer.Get(), &ps.rcPaint, background_.Get());
    for (const auto& view : views_) view->Paint(buffer.Get(), scale_);
    BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, buffer.Get(), ps.rcPaint.left, ps.rcPaint.top, kGdiSrcCopy);
  }
  EndPaint(window_.Get(), &ps);
}

Win32Window::ImageView* Win32Window::ImageAt(POINT client) const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    auto* image = dynamic_cast<ImageView*>(it->get());
    if (image == nullptr || !image->Visible()) continue;
    const RECT box = Scaled(image->Box(), scale_);
    if (PtInRect(&box, client)) return image;
  }
  return nullptr;
}

POINT Win32Window::ImagePixel(const ImageView& view, POINT client) const {
  const RECT box = view.Box();
  return {FloorDiv(client.x, scale_) - box.left, FloorDiv(client.y, scale_) - box.top};
}

void Win32Window::OnMouseMove(WPARAM w, LPARAM l) {
  // While the left button pressed over an image is held, the capture brings
  // moves from anywhere, outside the window and negative included.
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ImageView* view = pressed_ != nullptr ? pressed_ : ImageAt(at);
  if (view == nullptr || view->Image() == nullptr) return;
  TImage* image = view->Image();
  const POINT p = ImagePixel(*view, at);
  const TShiftState shift = ShiftStateOf(w);
  Application->Dispatch([image, shift, p] { image->MouseMove(shift, p.x, p.y); });
}

void Win32Window::OnLeftDown(LPARAM l, bool second_of_double) {
  ImageView* view = ImageAt({GET_X_LPARAM(l), GET_Y_LPARAM(l)});
  if (view == nullptr) return;
  pressed_ = view;
  // A quick double click is one click: its second press, and the release
  // that follows, give none, as on the other back-ends.
  click_armed_ = !second_of_double;
  SetCapture(window_.Get());
}

void Win32Window::OnLeftUp(LPARAM l) {
  ImageView* view = pressed_;
  const bool armed = click_armed_;
  pressed_ = nullptr;
  click_armed_ = false;
  if (GetCapture() == window_.Get()) ReleaseCapture();
  if (view == nullptr || !armed || view->Image() == nullptr) return;
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (ImageAt(at) != view) return;  // released elsewhere: no click
  TImage* image = view->Image();
  Application->Dispatch([image] { image->Click(); });
}

void Win32Window::OnCommand(WPARAM w) {
  const UINT id = LOWORD(w);
  if (id < kFirstMenuId || id - kFirstMenuId >= menu_items_.size() || HIWORD(w) > 1) return;
  TMenuItem* item = menu_items_[id - kFirstMenuId];
  Application->Dispatch([item] { item->Click(); });
}

void Win32Window::OnTimer(WPARAM w) {
  for (const auto& timer : timers_)
    if (timer->Id() == w) return timer->Tick();
}

LRESULT Win32Window::OnMemoColors(WinHDC dc) {
  SetTextColor(dc, ToGdi(memo_component_->Font.Color));
  SetBkColor(dc, ToGdi(memo_component_->Color));
  return reinterpret_cast<LRESULT>(memo_background_.Get());
}

}  // namespace kestrune::win32
