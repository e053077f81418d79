// A checksum of a frame's pixels that is the same on every target for the same colours.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/drawing/Surface.h"

// FNV-1a over each pixel's red, green, blue and alpha, row by row. It reads
// the colours, not the words' bytes: the targets keep the channels in
// different orders (see PixelOrder), and the same frame must give the same
// number on each. The alpha is the same byte in both orders, and is counted
// too, since a canvas shows it.
inline std::uint64_t FrameChecksum(const Surface& pixels) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  const auto add = [&hash](std::uint32_t byte) {
    hash ^= byte & 0xFFu;
    hash *= 0x100000001b3u;
  };
  const std::size_t count = static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height());
  const Surface::Word* words = pixels.Bits();
  for (std::size_t i = 0; i < count; ++i) {
    const TColor c = Surface::ColorOf(words[i]);
    add(GetRValue(c));
    add(GetGValue(c));
    add(GetBValue(c));
    add(words[i] >> 24);
  }
  return hash;
}
