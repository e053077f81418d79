// The window, canvas, label and timer peers.
#include "platform/web/WebViews.h"

#include <bit>

#include "platform/Application.h"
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
  page::SetLabelText(id_, component()->Caption());
}

WebTimer::WebTimer(TTimer& timer, int id) : PeerOf<TTimer>(timer), id_(id) { Changed(); }

WebTimer::~WebTimer() { Stop(); }

void WebTimer::Changed() {
  ++changes_;
  if (stopped_) return;
  const TTimer* timer = component();
  const bool on = timer != nullptr && timer->Ticking();
  page::ArmTimer(id_, on ? timer->Interval() : 0);
}

void WebTimer::Stop() {
  if (!stopped_) page::ArmTimer(id_, 0);
  stopped_ = true;
}

void WebTimer::Due() {
  TTimer* ticking = component();
  if (ticking == nullptr || stopped_) return;
  const std::uint64_t changes_before = changes_;
  Application->Dispatch([ticking] { ticking->Tick(); });
  // A timer left on, and not re-armed by its own handler, ticks again one
  // Interval later, as a periodic timer does. (This line also runs after a
  // message box the handler waited for: the page resumes the handler here.)
  const TTimer* timer = component();
  if (changes_ == changes_before && !stopped_ && timer != nullptr && timer->Ticking())
    page::ArmTimer(id_, timer->Interval());
}

}  // namespace kestrune::web
