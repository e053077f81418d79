// The views of the main window's controls, each its component's peer: what
// the window paints for an image or a label, and the Windows timer behind a
// TTimer. In a header of their own so that tests can read back, through a
// component's Peer(), what the back-end shows.
#pragma once

#include "platform/win32/Win32Api.h"

#include <algorithm>
#include <string>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Window.h"

namespace kestrune::win32 {

// A colour of the layout; a system colour (clWindow) as Windows has it now.
inline COLORREF ToGdi(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return GdiColor(color);
}

inline RECT Scaled(const RECT& r, int scale) {
  return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

// Something painted in the client area, in stacking order.
class Win32Window::View {
 public:
  virtual ~View() = default;
  virtual void Paint(WinHDC dc, int scale) const = 0;
};

class Win32Window::ImageView final : public View, public PeerOf<TImage> {
 public:
  ImageView(Win32Window& window, TImage& image) : PeerOf<TImage>(image), window_(window) {}
  void Changed() override { window_.Invalidate(Box()); }
  TImage* Image() const { return component(); }
  bool Visible() const { return component() != nullptr && component()->Visible; }
  RECT Box() const {
    if (component() != nullptr)
      box_ = {component()->Left, component()->Top, component()->Left + component()->Width,
              component()->Top + component()->Height};
    return box_;
  }

  void Paint(WinHDC dc, int scale) const override {
    // Before its first picture the image paints nothing: the window's colour shows.
    if (!Visible() || !component()->Picture().HasBitmap()) return;
    const Surface& pixels = component()->Picture().Bitmap().Pixels();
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
    const int w = std::min(pixels.Width(), component()->Width), h = std::min(pixels.Height(), component()->Height);
    StretchDIBits(dc, component()->Left * scale, component()->Top * scale, w * scale, h * scale, 0, 0, w, h,
                  pixels.Bits(), &info, DIB_RGB_COLORS, kGdiSrcCopy);
  }

 private:
  void ComponentGone() override { window_.Invalidate(box_); }

  Win32Window& window_;
  mutable RECT box_{};
};

class Win32Window::LabelView final : public View, public PeerOf<TLabel> {
 public:
  LabelView(Win32Window& window, TLabel& label) : PeerOf<TLabel>(label), window_(window), font_spec_(label.Font) {}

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
    if (component() == nullptr || !component()->Visible) return;
    RECT pixels{component()->Left * scale, component()->Top * scale, component()->Left * scale + size_.cx,
                component()->Top * scale + size_.cy};
    if (!component()->Transparent) {
      Brush fill(CreateSolidBrush(ToGdi(component()->Color)));
      FillRect(dc, &pixels, fill.Get());
    }
    const Selected font(dc, font_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToGdi(component()->Font.Color));
    const std::wstring text = Text();
    ExtTextOutW(dc, pixels.left, pixels.top, ETO_CLIPPED, &pixels, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
  }

  // What is shown: the text, the rectangle in layout pixels (rounded out),
  // its size in screen pixels, and the font it is drawn in.
  std::wstring Text() const { return component() != nullptr ? Wide(component()->Caption()) : std::wstring(); }
  RECT LayoutBox() const { return layout_box_; }
  SIZE PixelSize() const { return size_; }
  HFONT FontHandle() const { return font_.Get(); }

 private:
  void Measure() {
    if (component() == nullptr) return;
    if (!component()->AutoSize) {
      size_ = {component()->Width * scale_, component()->Height * scale_};
    } else {
      // An empty caption is measured as one space, so the label keeps a sliver
      // of its colour and its line height.
      WindowDc dc(window_.Handle());
      const Selected font(dc.Get(), font_.Get());
      std::wstring text = Wide(component()->Caption());
      if (text.empty()) text = L" ";
      SIZE extent{};
      GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc.Get(), &metrics);
      size_ = {extent.cx, metrics.tmHeight};
    }
    // In layout pixels, rounded out, for repainting.
    layout_box_ = {component()->Left, component()->Top, component()->Left + (size_.cx + scale_ - 1) / scale_,
                   component()->Top + (size_.cy + scale_ - 1) / scale_};
  }

  void ComponentGone() override { window_.Invalidate(layout_box_); }

  Win32Window& window_;
  TFont font_spec_;
  Font font_;
  int scale_ = 1;
  SIZE size_{};
  RECT layout_box_{};
};

// The window's title, which follows the form's caption (a pause shows in it).
class Win32Window::FormView final : public PeerOf<TForm> {
 public:
  FormView(HWND window, TForm& form) : PeerOf<TForm>(form), window_(window) {}
  void Changed() override {
    if (component() != nullptr) SetWindowTextW(window_, Wide(component()->Caption).c_str());
  }

 private:
  HWND window_;
};

// A TTimer as a Windows timer of the main window: SetTimer again restarts
// the count, so the next tick comes a whole Interval after it is switched on.
class Win32Window::TimerView final : public PeerOf<TTimer> {
 public:
  TimerView(HWND window, UINT_PTR id, TTimer& timer) : PeerOf<TTimer>(timer), window_(window), id_(id) { Changed(); }
  ~TimerView() override { Stop(); }
  void Changed() override {
    if (stopped_) return;
    const TTimer* timer = component();
    running_ = timer != nullptr && timer->Ticking();
    if (running_) {
      interval_ = timer->Interval();
      SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr);
    } else {
      KillTimer(window_, id_);
    }
  }
  void Stop() {
    KillTimer(window_, id_);
    stopped_ = true;
    running_ = false;
  }
  UINT_PTR Id() const { return id_; }
  // Whether the Windows timer is set, and to what.
  bool Running() const { return running_; }
  int Interval() const { return interval_; }
  void Tick() const {
    TTimer* ticking = component();
    if (ticking == nullptr || stopped_) return;
    Application->Dispatch([ticking] { ticking->Tick(); });
  }

 private:
  void ComponentGone() override { Stop(); }

  HWND window_;
  UINT_PTR id_;
  bool stopped_ = false;
  bool running_ = false;
  int interval_ = 0;
};

}  // namespace kestrune::win32
