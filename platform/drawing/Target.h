// What the drawing kernels may use on the machine they are built for: the one
// place where the native build and the web build (wasm) differ.
#pragma once

#include <cstddef>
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
