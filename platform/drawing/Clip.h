// Clipping of one axis of a blit against both surfaces, shared by every
// raster operation so each call decides its clip once.
#pragma once

#include <cstdint>

namespace kestrune::drawing {

// One axis of a blit after clipping: where to start in each surface and how far.
struct Span {
  int dst = 0;
  int src = 0;
  int length = 0;
};

// Clips [dst, dst + length) to [0, dst_size) and [src, src + length) to
// [0, src_size) together. 64-bit arithmetic keeps huge coordinates from
// overflowing. Always inline: it is a handful of compares, and a call costs
// more than those.
[[gnu::always_inline]] inline Span ClipAxis(std::int64_t dst, std::int64_t src, std::int64_t length,
                                            std::int64_t dst_size, std::int64_t src_size) {
  // Plain values, not std::max's references, which compilers turn into
  // pointers to stack copies.
  const std::int64_t before = dst < src ? dst : src;
  const std::int64_t skip = before < 0 ? -before : 0;
  dst += skip;
  src += skip;
  const std::int64_t dst_room = dst_size - dst;
  const std::int64_t src_room = src_size - src;
  const std::int64_t room = dst_room < src_room ? dst_room : src_room;
  length -= skip;
  if (room < length) length = room;
  if (length <= 0) return {};
  return {static_cast<int>(dst), static_cast<int>(src), static_cast<int>(length)};
}

}  // namespace kestrune::drawing
