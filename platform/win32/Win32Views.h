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
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Window.h"

namespace kestrune::win32 {

// A colour of the layout; a system colour (clWindow) as Windows has it now.
inline COLORREF ToGdi(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return GdiColor(color);
}

inline RECT Scaled(const RECT& r, int scale) { return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale}; }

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

  // What is shown: the rectangle in layout pixels (rounded out), its size in
  // screen pixels, and the font it is drawn in.
  RECT LayoutBox() const { return layout_box_; }
  SIZE PixelSize() const { return size_; }
  HFONT FontHandle() const { return font_.Get(); }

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
    running_ = timer_ != nullptr && timer_->Enabled() && timer_->Interval() > 0;
    if (running_) {
      interval_ = timer_->Interval();
      SetTimer(window_, id_, static_cast<UINT>(interval_), nullptr);
    } else {
      KillTimer(window_, id_);
    }
  }
  void ComponentDestroyed() override {
    timer_ = nullptr;
    Stop();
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
    if (timer_ == nullptr || stopped_) return;
    TTimer* ticking = timer_;
    Application->Dispatch([ticking] { ticking->Tick(); });
  }

 private:
  HWND window_;
  UINT_PTR id_;
  TTimer* timer_;
  bool stopped_ = false;
  bool running_ = false;
  int interval_ = 0;
};

}  // namespace kestrune::win32
