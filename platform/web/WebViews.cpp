// The window, canvas and label peers.
#include "platform/web/WebViews.h"

#include <bit>

#include "platform/CaptionMeasure.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/PlayfieldControls.h"
#include "platform/drawing/Target.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

// The surface's words are what a canvas's ImageData takes: bytes red, green,
// blue, alpha (0xFF, always) in memory. The frame goes to the page as it is.
static_assert(drawing::kPixelOrder == drawing::PixelOrder::kXbgr && std::endian::native == std::endian::little,
              "the web build's pixel words must be a canvas's RGBA bytes");

WebFormView::WebFormView(TForm& form) : PeerOf<TForm>(form) {}

void WebFormView::Changed() {
  const TForm* form = component();
  if (form == nullptr) return;
  page::SetTitle(form->Caption, form->Caption.ends_with(kPausedTitleSuffix));
}

WebImageView::WebImageView(TImage& image, int id) : PeerOf<TImage>(image), id_(id) {}

void WebImageView::Changed() {
  // Before its first picture the canvas stays clear, so the window's colour shows.
  const TImage* image = component();
  if (image == nullptr || !image->Picture().HasBitmap()) return;
  const Surface& pixels = image->Picture().Bitmap().Pixels();
  if (pixels.IsEmpty()) return;
  page::PutFrame(id_, pixels.Bits(), pixels.Width(), pixels.Height());
}

WebLabelView::WebLabelView(TLabel& label, int id) : PeerOf<TLabel>(label), id_(id) {}

void WebLabelView::Changed() {
  if (component() == nullptr) return;
  page::SetLabelText(id_, CaptionToMeasure(component()->Caption()));
}

}  // namespace kestrune::web
