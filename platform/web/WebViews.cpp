// The canvas, label and timer peers.
#include "platform/web/WebViews.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

namespace {

// The surface's words are 0xAARRGGBB, so in memory blue comes first; the
// canvas wants red first and every pixel opaque. The same pass as the
// browser's own putImageData makes, so by hand with one byte shuffle for four
// pixels where the compiler's own vectorising falls short.
void ToCanvasOrder(const std::uint32_t* from, std::uint32_t* to, std::size_t count) {
  std::size_t i = 0;
#ifdef __wasm_simd128__
  const v128_t opaque = wasm_i32x4_splat(static_cast<std::int32_t>(0xFF000000u));
  const auto convert = [opaque](const std::uint32_t* four_from, std::uint32_t* four_to) {
    const v128_t bgra = wasm_v128_load(four_from);
    const v128_t rgba = wasm_i8x16_shuffle(bgra, bgra, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    wasm_v128_store(four_to, wasm_v128_or(rgba, opaque));
  };
  // Sixteen pixels a round: fewer loop branches, more loads in flight.
  for (; i + 16 <= count; i += 16) {
    convert(from + i, to + i);
    convert(from + i + 4, to + i + 4);
    convert(from + i + 8, to + i + 8);
    convert(from + i + 12, to + i + 12);
  }
  for (; i + 4 <= count; i += 4) convert(from + i, to + i);
#endif
  for (; i < count; ++i) {
    const std::uint32_t w = from[i];
    to[i] = 0xFF000000u | (w & 0x0000FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
  }
}

}  // namespace

WebImageView::WebImageView(TImage& image, int id) : image_(&image), id_(id) { image.SetPeer(this); }

WebImageView::~WebImageView() {
  if (image_ != nullptr && image_->Peer() == this) image_->SetPeer(nullptr);
}

void WebImageView::Changed() {
  // Before its first picture the canvas stays clear, so the window's colour shows.
  if (image_ == nullptr || !image_->Picture().HasBitmap()) return;
  const Surface& pixels = image_->Picture().Bitmap().Pixels();
  if (pixels.IsEmpty()) return;
  const std::size_t count = static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height());
  rgba_.resize(count);
  ToCanvasOrder(pixels.Bits(), rgba_.data(), count);
  page::PutFrame(id_, rgba_.data(), pixels.Width(), pixels.Height());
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
