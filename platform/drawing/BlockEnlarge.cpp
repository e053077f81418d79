// One row of blocks written pixel by pixel, then copied down the block.
#include "platform/drawing/BlockEnlarge.h"

#include <algorithm>
#include <cstring>

namespace kestrune::drawing {

namespace {

// count source pixels, each step times over: with the step known when
// compiling, the copies become plain stores (or shuffles) the compiler can
// unroll, several times as fast as a loop over a step read at run time.
template <int kStep>
void RowOfBlocks(const std::uint32_t* source, int count, std::uint32_t* out) {
  for (int x = 0; x < count; ++x)
    for (int k = 0; k < kStep; ++k) out[x * kStep + k] = source[x];
}

void RowOfBlocks(const std::uint32_t* source, int count, int step, std::uint32_t* out) {
  switch (step) {
    case 2: return RowOfBlocks<2>(source, count, out);
    case 3: return RowOfBlocks<3>(source, count, out);
    case 4: return RowOfBlocks<4>(source, count, out);
    case 5: return RowOfBlocks<5>(source, count, out);
    case 6: return RowOfBlocks<6>(source, count, out);
    default:
      for (int x = 0; x < count; ++x) std::fill_n(out + static_cast<std::ptrdiff_t>(x) * step, step, source[x]);
  }
}

}  // namespace

void EnlargeByBlocks(const PixelRows<const std::uint32_t>& from, int step, const PixelRows<std::uint32_t>& into) {
  if (step < 1) return;
  const int width = std::min(into.width, from.width * step);
  const int height = std::min(into.height, from.height * step);
  if (width <= 0 || height <= 0) return;
  const int whole_blocks = width / step;  // the rest of the row is a cut block
  const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  for (int y = 0, source_y = 0; y < height; y += step, ++source_y) {
    const std::uint32_t* source = from.first + source_y * from.stride;
    std::uint32_t* row = into.first + y * into.stride;
    if (step == 1) {
      std::memcpy(row, source, row_bytes);
      continue;
    }
    RowOfBlocks(source, whole_blocks, step, row);
    if (const int rest = width - whole_blocks * step; rest > 0)
      std::fill_n(row + static_cast<std::ptrdiff_t>(whole_blocks) * step, rest, source[whole_blocks]);
    for (int copy = 1; copy < step && y + copy < height; ++copy) std::memcpy(row + copy * into.stride, row, row_bytes);
  }
}

}  // namespace kestrune::drawing
