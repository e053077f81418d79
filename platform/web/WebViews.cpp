// The canvas, label and timer peers.
#include "platform/web/WebViews.h"

#include <bit>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/drawing/Target.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

// The surface's words are what a canvas's ImageData takes: bytes red, green,
// blue, alpha (0xFF, always) in memory. The frame goes to the page as it is.
static_assert(drawing::kPixelOrder == drawing::PixelOrder::kXbgr && std::endian::native == std::endian::little,
              "the web build's pixel words must be a canvas's RGBA bytes");

WebImageView::WebImageView(TImage& image, int id) : image_(&image), id_(id) { image.SetPeer(this); }

WebImageView::~WebImageView() {
  if (image_ != nullptr && image_->Peer() == this) image_->SetPeer(nullptr);
}

void WebImageView::Changed() {
  // Before its first picture the canvas stays clear, so the window's colour shows.
  if (image_ == nullptr || !image_->Picture().HasBitmap()) return;
  const Surface& pixels = image_->Picture().Bitmap().Pixels();
  if (pixels.IsEmpty()) return;
  page::PutFrame(id_, pixels.Bits(), pixels.Width(), pixels.Height());
}

WebLabelView::WebLabelView(TLabel& label, int id) : label_(&label), id_(id) { label.SetPeer(this); }

WebLabelView::~WebLabelView() {
  if (label_ != nullptr && label_->Peer() == this) label_->SetPeer(nullptr);
}

void WebLabelView::Changed() {
  if (label_ == nullptr) return;
  page::SetLabelText(id_, label_->Caption());
}

WebTimer::WebTimer(TTimer& timer, int id) : timer_(&timer), id_(id) {
  timer.SetPeer(this);
  Changed();
}

WebTimer::~WebTimer() {
  if (timer_ != nullptr && timer_->Peer() == this) timer_->SetPeer(nullptr);
  Stop();
}

void WebTimer::Changed() {
  ++changes_;
  if (stopped_) return;
  // Interval 0 means no ticks at all.
  const bool on = timer_ != nullptr && timer_->Enabled() && timer_->Interval() > 0;
  page::ArmTimer(id_, on ? timer_->Interval() : 0);
}

void WebTimer::ComponentDestroyed() {
  timer_ = nullptr;
  Stop();
}

void WebTimer::Stop() {
  if (!stopped_) page::ArmTimer(id_, 0);
  stopped_ = true;
}

void WebTimer::Due() {
  if (timer_ == nullptr || stopped_) return;
  const std::uint64_t changes_before = changes_;
  TTimer* ticking = timer_;
  Application->Dispatch([ticking] { ticking->Tick(); });
  // A timer left on, and not re-armed by its own handler, ticks again one
  // Interval later, as a periodic timer does. (This line also runs after a
  // message box the handler waited for: the page resumes the handler here.)
  if (changes_ == changes_before && !stopped_ && timer_ != nullptr && timer_->Enabled() && timer_->Interval() > 0)
    page::ArmTimer(id_, timer_->Interval());
}

}  // namespace kestrune::web
