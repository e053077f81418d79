// What the drawing kernels may use on the machine they are built for: the one
// place where the native build and the web build (wasm) differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The kernels every frame runs (fills and the sprite's AND and OR) are built
// twice on x86-64, for AVX2 and for the baseline, and the loader picks one
// once: the program stays distributable and still gets 32-byte vectors where
// the machine has them. Elsewhere (wasm with SIMD128 among them) they are
// built once, for the target as given, and the compiler vectorises the same loops.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define KESTRUNE_ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define KESTRUNE_ROW_KERNEL
#endif

// AVX-512's masked stores, for the sprite's rows that copy (OpaqueSpans.h),
// in a function of their own that runs only where the processor has them.
// Only where KESTRUNE_ROW_KERNEL builds for more than the baseline: MinGW's
// GCC cannot align the stack for wide vectors a function spills.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define KESTRUNE_MASKED_STORES
#endif

// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUNE_ADDRESS_SANITIZER
#endif
#endif

// Long fills by x86-64's 32-bit string store (see FillRun); sanitizer builds
// keep the loop, which they can check.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KESTRUNE_ADDRESS_SANITIZER)
#define KESTRUNE_STRING_FILL
#endif

namespace kestrune::drawing {

// Where a pixel word keeps its colour channels. Each back-end hands the words
// to its screen as they are, so the order is the one that screen reads: Qt's
// RGB32 on the desktop takes 0xFFRRGGBB; a canvas's ImageData takes the bytes
// red, green, blue, alpha, which in wasm's little-endian memory is the word
// 0xFFBBGGRR. Either way the alpha (0xFF) is the top byte and the colour the
// low three, so the raster operations, all bitwise on whole words, give the
// same colours in both.
enum class PixelOrder {
  kXrgb,  // 0xFFRRGGBB
  kXbgr,  // 0xFFBBGGRR
};

#if defined(__EMSCRIPTEN__)
inline constexpr PixelOrder kPixelOrder = PixelOrder::kXbgr;
#else
inline constexpr PixelOrder kPixelOrder = PixelOrder::kXrgb;
#endif

// Exchanges the low byte and the third: red and blue, either way round.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t v) {
  return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
}

// The word of an opaque colour (0xRRGGBB) in the given order, and the colour
// of a word; Surface::WordOf and Surface::ColorOf use them with kPixelOrder.
template <PixelOrder order>
constexpr std::uint32_t PixelWordOf(std::uint32_t rgb) {
  rgb &= 0x00FFFFFFu;
  return 0xFF000000u | (order == PixelOrder::kXrgb ? rgb : SwapRedAndBlue(rgb));
}
template <PixelOrder order>
constexpr std::uint32_t ColorOfPixelWord(std::uint32_t word) {
  return (order == PixelOrder::kXrgb ? word : SwapRedAndBlue(word)) & 0x00FFFFFFu;
}

// An array of count words left uninitialised, for pixels that are written
// before they are read. One allocation where the C++ library has
// make_shared_for_overwrite; emscripten's libc++ lacks it, and new[] without
// an initialiser leaves the words just as uninitialised.
template <typename Word>
std::shared_ptr<Word[]> MakeUninitializedWords(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_shared_for_overwrite<Word[]>(count);
#else
  return std::shared_ptr<Word[]>(new Word[count]);
#endif
}

}  // namespace kestrune::drawing
