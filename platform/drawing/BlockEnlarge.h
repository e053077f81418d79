// A picture enlarged by a whole number: each pixel a square block of step by
// step pixels, never blended. The zoomed windows show their playfield so.
//
// Written here rather than left to the toolkit: Qt's scaled drawImage, the
// general path for any transform, costs some seven times as much per screen
// pixel as a plain copy (bench: BM_PresentAtZoom); whole blocks need only one
// written row per picture row and copies of it for the rest of the block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrune::drawing {

// Rows of 32-bit pixels: the first row's first pixel, its size, and how many
// pixels lie from the start of one row to the start of the next.
template <typename Pixel>
struct PixelRows {
  Pixel* first = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
};

// Writes from, enlarged by step, into into's top left; what falls beyond
// into's width or height is left out, and into's pixels beyond the enlarged
// picture are left as they are. Nothing is allocated.
void EnlargeByBlocks(const PixelRows<const std::uint32_t>& from, int step, const PixelRows<std::uint32_t>& into);

}  // namespace kestrune::drawing
