// The opaque spans of a see-through picture: in each row, the columns from
// its first pixel that shows to its last, found once when the masks are made,
// so that a draw leaves out the see-through rows and edges and copies rows
// that are opaque throughout instead of masking them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/Surface.h"

class OpaqueSpans {
 public:
  // Columns [begin, end) of one row; begin == end when nothing shows.
  struct Row {
    std::int32_t begin = 0;
    std::int32_t end = 0;
    // Every pixel of the span comes out as the image, whatever lies beneath.
    bool solid = false;
  };

  // Describes no picture: drawing through it falls back to the raster operations.
  OpaqueSpans() = default;

  // The spans of a mask and its image, as (dst AND mask) OR image draws them.
  // A pixel whose mask is all ones and whose image has no colour bits leaves
  // the destination as it was (every word keeps its top byte set, see
  // Surface) and is left out; every other pixel lies in its row's span. A span
  // is solid when each of its pixels has no mask bit that its image lacks, so
  // it comes out as the image. Mask and image of different sizes or formats
  // give no spans. Reuses its own storage.
  void Build(const Surface& mask, const Surface& image);
  void Clear();

  // True when these were built from a mask and an image of this size and format.
  bool Describe(const Surface& mask, const Surface& image) const {
    return built_ && mask.Width() == width_ && mask.Height() == height_ && image.Width() == width_ &&
           image.Height() == height_ && mask.IsMonochrome() == monochrome_ && image.IsMonochrome() == monochrome_;
  }
  // One entry a row of the picture, top to bottom; empty when built from nothing.
  const std::vector<Row>& Rows() const { return rows_; }
  // The widest picture that has copy masks.
  static constexpr int kMaxCopyWidth = 32;
  // For a picture at most kMaxCopyWidth wide whose every pixel either leaves
  // the destination as it was or comes out as the image (no pixel needs
  // both, as in every sprite's picture), one mask a row: bit x set where
  // column x comes out as the image. Drawn whole, the picture is then a copy
  // of those columns. Empty for any other picture.
  const std::vector<std::uint32_t>& CopyMasks() const { return copy_masks_; }
  // The rows [Top, Bottom) hold every span; above and below nothing shows.
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }

 private:
  bool built_ = false;
  bool monochrome_ = false;
  int width_ = 0;
  int height_ = 0;
  int top_ = 0;
  int bottom_ = 0;
  std::vector<Row> rows_;
  std::vector<std::uint32_t> copy_masks_;
};

// How a draw through spans does rows that nothing is cut from (a picture drawn
// whole, as a sprite of one frame is); cut rows always take vector blocks.
enum class SpanRows {
  // Vector blocks over each span, rows with holes masked: every build.
  kBlocks,
  // A picture with copy masks is one masked load and store for every 16
  // columns of a row, the see-through columns left out by the mask
  // (AVX-512); only where the processor has it. Other pictures take blocks.
  kMaskedStores,
};
// True when this processor can draw rows that way.
bool CanDrawSpanRows(SpanRows rows);
// The way draws take: the fastest this processor has, unless set.
SpanRows SpanRowsInUse();
// Makes draws take that way, for tests and benchmarks that compare the ways;
// false, changing nothing, where the processor cannot.
bool UseSpanRows(SpanRows rows);

// A see-through draw through prebuilt spans: bit for bit the result of
// BitBltMasked(dst, x, y, width, height, mask, image, x_src, y_src), provided
// spans were built from mask and image as they are now (their owner rebuilds
// them whenever it changes either). Where the spans cannot stand for the two
// (they do not describe mask and image, a format differs from dst's, or a
// source is dst) it is BitBltMasked. The clip is decided once per call and
// each row's span is then cut to it; a picture with copy masks drawn whole
// goes through them where the processor can (SpanRows). False as
// BitBltMasked gives it.
bool BitBltOpaqueSpans(HDC dst, int x, int y, int width, int height, HDC mask, HDC image, const OpaqueSpans& spans,
                       int x_src, int y_src);
