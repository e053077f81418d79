// The view of a TImage: its picture painted in the client area, each pixel a
// whole block at the window's scale.
#pragma once

#include "platform/win32/Win32Api.h"

#include "platform/Controls.h"
#include "platform/win32/Win32Views.h"

namespace kestrune::win32 {

class Win32ImageView final : public View, public PeerOf<TImage> {
 public:
  Win32ImageView(ViewHost& host, TImage& image) : PeerOf<TImage>(image), host_(host) {}
  void Changed() override { host_.Invalidate(Box()); }
  TImage* Image() const { return component(); }
  bool Visible() const { return component() != nullptr && component()->Visible; }
  // Where the image is, in layout pixels; where it was once its image is gone.
  RECT Box() const;
  void Paint(WinHDC dc, int scale) const override;

 private:
  void ComponentGone() override { host_.Invalidate(box_); }

  ViewHost& host_;
  mutable RECT box_{};
};

}  // namespace kestrune::win32
