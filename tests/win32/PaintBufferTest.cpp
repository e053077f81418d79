// The main window's off-screen picture, under Wine: kept from one paint to the
// next at the same size, with what was painted in it; made again at a new
// size; and every paint starts in a fresh context's drawing state, so the
// frames come out as they did when each paint made its own.
#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32PaintBuffer.h"

namespace {

using kestrune::win32::PaintBuffer;
using kestrune::win32::WindowDc;

SIZE BitmapSize(WinHDC dc) {
  BITMAP bitmap{};
  GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

class PaintBufferTest : public ::testing::Test {
 protected:
  const WindowDc screen{nullptr};
  PaintBuffer buffer;
};

TEST_F(PaintBufferTest, KeepsItsBitmapAndPixelsWhileTheSizeStays) {
  WinHDC dc = buffer.Prepare(screen.Get(), {40, 30});
  const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  EXPECT_EQ(BitmapSize(dc).cx, 40);
  EXPECT_EQ(BitmapSize(dc).cy, 30);
  SetPixel(dc, 39, 29, 0x00123456);
  WinHDC again = buffer.Prepare(screen.Get(), {40, 30});
  EXPECT_EQ(again, dc);
  EXPECT_EQ(GetCurrentObject(again, OBJ_BITMAP), bitmap);
  EXPECT_EQ(GetPixel(again, 39, 29), 0x00123456u);
}

TEST_F(PaintBufferTest, IsMadeAgainAtANewSize) {
  buffer.Prepare(screen.Get(), {40, 30});
  WinHDC larger = buffer.Prepare(screen.Get(), {80, 60});
  EXPECT_EQ(BitmapSize(larger).cx, 80);
  EXPECT_EQ(BitmapSize(larger).cy, 60);
  // The whole of it can be painted: the far corner is there.
  SetPixel(larger, 79, 59, 0x00654321);
  EXPECT_EQ(GetPixel(larger, 79, 59), 0x00654321u);
}

TEST_F(PaintBufferTest, StartsEveryPaintInAFreshContextsState) {
  WinHDC dc = buffer.Prepare(screen.Get(), {40, 30});
  const COLORREF text = GetTextColor(dc);
  const int background_mode = GetBkMode(dc), stretching = GetStretchBltMode(dc);
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  // What a label's and an image's paint set, and a font left selected.
  SetTextColor(dc, 0x00FF00FF);
  SetBkMode(dc, background_mode == TRANSPARENT ? OPAQUE : TRANSPARENT);
  SetStretchBltMode(dc, stretching == COLORONCOLOR ? HALFTONE : COLORONCOLOR);
  SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  dc = buffer.Prepare(screen.Get(), {40, 30});
  EXPECT_EQ(GetTextColor(dc), text);
  EXPECT_EQ(GetBkMode(dc), background_mode);
  EXPECT_EQ(GetStretchBltMode(dc), stretching);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
  EXPECT_EQ(BitmapSize(dc).cx, 40);
}

}  // namespace
