// The view of a TLabel: its caption painted in the client area in the
// layout's font at the window's scale, its box measured to the text.
#pragma once

#include "platform/win32/Win32Api.h"

#include <string>

#include "platform/Controls.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Views.h"

namespace kestrune::win32 {

class Win32LabelView final : public View, public PeerOf<TLabel> {
 public:
  Win32LabelView(ViewHost& host, TLabel& label) : PeerOf<TLabel>(label), host_(host), font_spec_(label.Font) {}

  // A new scale: a new font, and the box measured again.
  void Rescale(const FontCatalog& fonts, int scale);
  // A new caption: the rectangle follows the text when sized to it.
  void Changed() override;
  void Paint(WinHDC dc, int scale) const override;

  // What is shown: the text, the rectangle in layout pixels (rounded out),
  // its size in screen pixels, and the font it is drawn in.
  std::wstring Text() const;
  RECT LayoutBox() const { return layout_box_; }
  SIZE PixelSize() const { return size_; }
  HFONT FontHandle() const { return font_.Get(); }

 private:
  void Measure();
  void ComponentGone() override { host_.Invalidate(layout_box_); }

  ViewHost& host_;
  TFont font_spec_;
  Font font_;
  int scale_ = 1;
  SIZE size_{};
  RECT layout_box_{};
};

}  // namespace kestrune::win32
