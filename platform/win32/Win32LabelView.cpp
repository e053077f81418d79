// Measuring and painting a TLabel's caption in the window.
#include "platform/win32/Win32LabelView.h"

#include "platform/CaptionMeasure.h"

namespace kestrune::win32 {

// The font is remade first because Measure selects font_ to size an autosized caption. scale_ is
// also set before Measure, since the rounded layout box divides by it.
void Win32LabelView::Rescale(const FontCatalog& fonts, int scale) {
  font_ = fonts.Create(font_spec_, scale);
  scale_ = scale;
  Measure();
}

// Both boxes repaint: the old one clears text the label no longer covers, and the new one draws
// the text where it now stands.
void Win32LabelView::Changed() {
  const RECT before = layout_box_;
  Measure();
  host_.Invalidate(before);
  host_.Invalidate(layout_box_);
}

// The box is the device-pixel size that Measure found at this scale, and ETO_CLIPPED keeps the
// text inside it.
void Win32LabelView::Paint(WinHDC dc, int scale) const {
  if (component() == nullptr || !component()->Visible) return;
  RECT pixels{component()->Left * scale, component()->Top * scale, component()->Left * scale + size_.cx,
              component()->Top * scale + size_.cy};
  if (!component()->Transparent) {
    Brush fill(CreateSolidBrush(ToGdi(component()->Color)));
    FillRect(dc, &pixels, fill.Get());
  }
  // The previous font goes back into dc at the end of the scope, so font_ can later be replaced
  // and deleted.
  const Selected font(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToGdi(component()->Font.Color));
  const std::wstring text = Text();
  ExtTextOutW(dc, pixels.left, pixels.top, ETO_CLIPPED, &pixels, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

std::wstring Win32LabelView::Text() const {
  return component() != nullptr ? Wide(component()->Caption()) : std::wstring();
}

// An autosized label takes the caption's width and the font's line height in device pixels. The
// layout box rounds up: at scale 2, a width of 13 gives (13 + 1) / 2 = 7 layout pixels.
void Win32LabelView::Measure() {
  if (component() == nullptr) return;
  if (!component()->AutoSize) {
    size_ = {component()->Width * scale_, component()->Height * scale_};
  } else {
    WindowDc dc(host_.Hwnd());
    const Selected font(dc.Get(), font_.Get());
    const std::wstring text = Wide(CaptionToMeasure(component()->Caption()));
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

}  // namespace kestrune::win32
