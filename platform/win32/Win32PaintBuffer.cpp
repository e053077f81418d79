// The off-screen picture, made when the size changes.
#include "platform/win32/Win32PaintBuffer.h"

namespace kestrune::win32 {

WinHDC PaintBuffer::Prepare(WinHDC screen, SIZE size) {
  if (bitmap_ && size.cx == size_.cx && size.cy == size_.cy) {
    // Back to the state saved when it was made: whatever the last paint set
    // (text colour, background mode, stretching) is undone, as it was when
    // every paint had a context of its own.
    RestoreDC(dc_->Get(), -1);
  } else {
    selected_.reset();
    dc_ = std::make_unique<MemoryDc>(screen);
    // A failed bitmap is not kept: the next paint tries again.
    bitmap_.Reset(CreateCompatibleBitmap(screen, size.cx, size.cy));
    selected_.emplace(dc_->Get(), bitmap_.Get());
    size_ = size;
  }
  SaveDC(dc_->Get());
  return dc_->Get();
}

}  // namespace kestrune::win32
