// Finding a see-through picture's opaque spans, and drawing through them.
#include "platform/drawing/OpaqueSpans.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/drawing/Clip.h"
#include "platform/drawing/Target.h"

namespace {

using Word = Surface::Word;
using kestrune::drawing::ClipAxis;
using kestrune::drawing::Span;

// Everything below is forced inline into the kernel, CombineSpans, which is
// built once for each instruction set (see Target.h): a helper left out of
// line would be built for the baseline only.

// Blocks of words as single values; the compiler picks the instructions
// (eight words are one AVX2 register, two SSE or wasm SIMD ones). Bitwise
// operations do not care where one word ends, so two words are one integer.
using Words8 = Word __attribute__((vector_size(32)));
using Words4 = Word __attribute__((vector_size(16)));
using Words2 = std::uint64_t;

// One block of a span's result, from the destination, mask and image at the
// same place; a solid span reads neither the destination nor the mask.
template <typename Block, bool kSolid>
[[gnu::always_inline]] inline void CombineBlock(Block& out, const Word* d, const Word* m, const Word* s) {
  std::memcpy(&out, s, sizeof out);
  if constexpr (!kSolid) {
    Block dst;
    Block mask;
    std::memcpy(&dst, d, sizeof dst);
    std::memcpy(&mask, m, sizeof mask);
    out = (dst & mask) | out;
  }
}

// n >= words of Block, as whole blocks, the last one ending at n and so
// overlapping the one before where n is no multiple. An overlapped pixel is
// worked out twice from the same words and gets the same result. The last
// block is read before anything is written: a read of words that a wider
// store just wrote in part waits for that store. Up to three blocks before
// the last (a sprite's row) are straight-line code; as a loop, the compiler
// would make a solid span a call to memcpy, which costs more at these lengths.
template <typename Block, bool kSolid>
[[gnu::always_inline]] inline void CombineInBlocks(Word* __restrict d, const Word* __restrict m,
                                                   const Word* __restrict s, std::ptrdiff_t n) {
  constexpr std::ptrdiff_t kWords = sizeof(Block) / sizeof(Word);
  const std::ptrdiff_t tail = n - kWords;
  Block last;
  CombineBlock<Block, kSolid>(last, d + tail, m + tail, s + tail);
  const auto combine_at = [d, m, s](std::ptrdiff_t i) {
    Block block;
    CombineBlock<Block, kSolid>(block, d + i, m + i, s + i);
    std::memcpy(d + i, &block, sizeof block);
  };
  switch ((tail + kWords - 1) / kWords) {
    case 0:
      break;
    case 1:
      combine_at(0);
      break;
    case 2:
      combine_at(0);
      combine_at(kWords);
      break;
    case 3:
      combine_at(0);
      combine_at(kWords);
      combine_at(2 * kWords);
      break;
    default:
      for (std::ptrdiff_t i = 0; i < tail; i += kWords) combine_at(i);
      break;
  }
  std::memcpy(d + tail, &last, sizeof last);
}

// dst := (dst AND mask) OR image over n > 0 words; a sprite's row is short,
// so no loop set-up and no remainder handled word by word.
template <bool kSolid>
[[gnu::always_inline]] inline void CombineSpan(Word* __restrict d, const Word* __restrict m, const Word* __restrict s,
                                               std::ptrdiff_t n) {
  if (n >= 8) {
    CombineInBlocks<Words8, kSolid>(d, m, s, n);
  } else if (n >= 4) {
    CombineInBlocks<Words4, kSolid>(d, m, s, n);
  } else if (n >= 2) {
    CombineInBlocks<Words2, kSolid>(d, m, s, n);
  } else {
    *d = kSolid ? *s : (*d & *m) | *s;
  }
}

// The rows' spans cut to the source columns [x0, x1); d, m and s are the
// first row's pixels at column x0 (mask and image share their stride). Where
// the columns are the picture's whole width (kWhole), nothing is cut.
template <bool kWhole>
[[gnu::always_inline]] inline void CombineRows(Word* __restrict d, std::ptrdiff_t d_stride, const Word* __restrict m,
                                               const Word* __restrict s, std::ptrdiff_t s_stride,
                                               const OpaqueSpans::Row* rows, int row_count, int x0, int x1) {
  for (int r = 0; r < row_count; ++r, d += d_stride, m += s_stride, s += s_stride) {
    const OpaqueSpans::Row row = rows[r];
    const int begin = kWhole ? row.begin : std::max(row.begin, x0);
    const int end = kWhole ? row.end : std::min(row.end, x1);
    if (begin >= end) continue;
    const std::ptrdiff_t at = begin - x0;
    if (row.solid)
      CombineSpan<true>(d + at, m + at, s + at, end - begin);
    else
      CombineSpan<false>(d + at, m + at, s + at, end - begin);
  }
}

KESTRUNE_ROW_KERNEL
void CombineSpans(Word* __restrict d, std::ptrdiff_t d_stride, const Word* __restrict m, const Word* __restrict s,
                  std::ptrdiff_t s_stride, const OpaqueSpans::Row* rows, int row_count, int x0, int x1, bool whole) {
  if (whole)
    CombineRows<true>(d, d_stride, m, s, s_stride, rows, row_count, x0, x1);
  else
    CombineRows<false>(d, d_stride, m, s, s_stride, rows, row_count, x0, x1);
}

}  // namespace

void OpaqueSpans::Clear() {
  built_ = false;
  width_ = 0;
  height_ = 0;
  top_ = 0;
  bottom_ = 0;
  rows_.clear();
}

void OpaqueSpans::Build(const Surface& mask, const Surface& image) {
  Clear();
  if (mask.Width() != image.Width() || mask.Height() != image.Height() ||
      mask.IsMonochrome() != image.IsMonochrome())
    return;
  width_ = mask.Width();
  height_ = mask.Height();
  monochrome_ = mask.IsMonochrome();
  rows_.resize(static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const Word* const m = mask.Row(y);
    const Word* const s = image.Row(y);
    const auto shows = [&](int x) { return m[x] != ~Word{0} || (s[x] & Surface::kRgbMask) != 0; };
    Row& row = rows_[static_cast<std::size_t>(y)];
    row = {};
    int begin = 0;
    while (begin < width_ && !shows(begin)) ++begin;
    if (begin == width_) continue;
    int end = width_;
    while (!shows(end - 1)) --end;
    row.begin = begin;
    row.end = end;
    row.solid = std::all_of(m + begin, m + end, [&, x = begin](Word mw) mutable { return (mw & ~s[x++]) == 0; });
    if (top_ == bottom_) top_ = y;
    bottom_ = y + 1;
  }
  built_ = true;
}

bool BitBltOpaqueSpans(HDC dst, int x, int y, int width, int height, HDC mask, HDC image, const OpaqueSpans& spans,
                       int x_src, int y_src) {
  const bool through_spans = dst != nullptr && mask != nullptr && image != nullptr && mask != dst &&
                             image != dst && spans.Describe(*mask, *image) &&
                             image->IsMonochrome() == dst->IsMonochrome();
  if (!through_spans) return BitBltMasked(dst, x, y, width, height, mask, image, x_src, y_src);
  const Span xs = ClipAxis(x, x_src, width, dst->Width(), image->Width());
  const Span ys = ClipAxis(y, y_src, height, dst->Height(), image->Height());
  // Rows above and below every span are left out.
  const int first = std::max(ys.src, spans.Top());
  const int stop = std::min(ys.src + ys.length, spans.Bottom());
  if (xs.length == 0 || first >= stop) return true;
  const std::ptrdiff_t d_stride = dst->Width();
  const std::ptrdiff_t s_stride = image->Width();
  const std::ptrdiff_t d_offset = (ys.dst + first - ys.src) * d_stride + xs.dst;
  const std::ptrdiff_t s_offset = first * s_stride + xs.src;
  CombineSpans(dst->WritableBits() + d_offset, d_stride, mask->Bits() + s_offset, image->Bits() + s_offset, s_stride,
               spans.Rows().data() + first, stop - first, xs.src, xs.src + xs.length,
               xs.length == image->Width());
  return true;
}
