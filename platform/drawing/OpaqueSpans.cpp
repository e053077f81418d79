// Finding a see-through picture's opaque spans, and drawing through them.
#include "platform/drawing/OpaqueSpans.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#if defined(KESTRUNE_MASKED_STORES)
#include <immintrin.h>
#endif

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
    case 0: break;
    case 1: combine_at(0); break;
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

#if defined(KESTRUNE_MASKED_STORES)
// A picture with copy masks drawn whole, each row as kChunks masked loads
// and stores of 16 columns: only the image is read, the see-through columns
// are never touched, and a row with holes costs what a solid one does.
// Columns a mask leaves out (past the picture among them) are neither read
// nor written, nor can they fault. The chunk count is fixed for the whole
// picture, so a row is straight-line code: at a sprite's size, per-row
// control costs as much as the copy.
template <int kChunks>
[[gnu::target("avx512f")]] void CopyRowsMasked(Word* __restrict d, std::ptrdiff_t d_stride, const Word* __restrict s,
                                               std::ptrdiff_t s_stride, const std::uint32_t* masks, int row_count) {
  for (int r = 0; r < row_count; ++r, d += d_stride, s += s_stride) {
    const std::uint32_t columns = masks[r];
    for (int chunk = 0; chunk < kChunks; ++chunk) {
      const auto shown = static_cast<__mmask16>(columns >> (16 * chunk));
      const __m512i image = _mm512_maskz_loadu_epi32(shown, s + 16 * chunk);
      _mm512_mask_storeu_epi32(d + 16 * chunk, shown, image);
    }
  }
}
static_assert(OpaqueSpans::kMaxCopyWidth == 32, "two chunks of 16 columns cover a row");
#endif

bool ProcessorHasMaskedStores() {
#if defined(KESTRUNE_MASKED_STORES)
  // Asked from a static initialiser, which may run before the library's own.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
#else
  return false;
#endif
}

// Chosen once, at start; relaxed, as it is read on every draw and the order
// of other memory does not hang on it.
std::atomic<SpanRows> span_rows{ProcessorHasMaskedStores() ? SpanRows::kMaskedStores : SpanRows::kBlocks};

}  // namespace

bool CanDrawSpanRows(SpanRows rows) { return rows == SpanRows::kBlocks || ProcessorHasMaskedStores(); }

SpanRows SpanRowsInUse() { return span_rows.load(std::memory_order_relaxed); }

bool UseSpanRows(SpanRows rows) {
  if (!CanDrawSpanRows(rows)) return false;
  span_rows.store(rows, std::memory_order_relaxed);
  return true;
}

void OpaqueSpans::Clear() {
  built_ = false;
  width_ = 0;
  height_ = 0;
  top_ = 0;
  bottom_ = 0;
  rows_.clear();
  copy_masks_.clear();
}

void OpaqueSpans::Build(const Surface& mask, const Surface& image) {
  Clear();
  if (mask.Width() != image.Width() || mask.Height() != image.Height() || mask.IsMonochrome() != image.IsMonochrome())
    return;
  width_ = mask.Width();
  height_ = mask.Height();
  monochrome_ = mask.IsMonochrome();
  rows_.resize(static_cast<std::size_t>(height_));
  bool copies = width_ <= kMaxCopyWidth;
  if (copies) copy_masks_.assign(static_cast<std::size_t>(height_), 0);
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
    // A pixel comes out as the image where its mask has no bit its image lacks.
    const auto replaced = [&](int x) { return (m[x] & ~s[x]) == 0; };
    row.solid = true;
    std::uint32_t copied = 0;
    for (int x = begin; x < end; ++x) {
      if (replaced(x)) {
        if (x < kMaxCopyWidth) copied |= std::uint32_t{1} << x;
      } else {
        row.solid = false;
        copies = copies && !shows(x);
      }
    }
    if (copies) copy_masks_[static_cast<std::size_t>(y)] = copied;
    if (top_ == bottom_) top_ = y;
    bottom_ = y + 1;
  }
  if (!copies) copy_masks_.clear();
  built_ = true;
}

bool BitBltOpaqueSpans(HDC dst, int x, int y, int width, int height, HDC mask, HDC image, const OpaqueSpans& spans,
                       int x_src, int y_src) {
  const bool through_spans = dst != nullptr && mask != nullptr && image != nullptr && mask != dst && image != dst &&
                             spans.Describe(*mask, *image) && image->IsMonochrome() == dst->IsMonochrome();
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
  Word* const d = dst->WritableBits() + d_offset;
  const Word* const m = mask->Bits() + s_offset;
  const Word* const s = image->Bits() + s_offset;
  const OpaqueSpans::Row* const rows = spans.Rows().data() + first;
  const bool whole = xs.length == image->Width();
#if defined(KESTRUNE_MASKED_STORES)
  if (whole && !spans.CopyMasks().empty() && SpanRowsInUse() == SpanRows::kMaskedStores) {
    const std::uint32_t* const masks = spans.CopyMasks().data() + first;
    if (image->Width() <= 16)
      CopyRowsMasked<1>(d, d_stride, s, s_stride, masks, stop - first);
    else
      CopyRowsMasked<2>(d, d_stride, s, s_stride, masks, stop - first);
    return true;
  }
#endif
  CombineSpans(d, d_stride, m, s, s_stride, rows, stop - first, xs.src, xs.src + xs.length, whole);
  return true;
}
