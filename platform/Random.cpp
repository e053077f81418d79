// PCG32 written out by hand: the standard library's engines are fixed, but its
// distributions differ between implementations, and a replayed game must draw
// exactly the same numbers everywhere.
#include "platform/Random.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace {
// The source that Random draws from when set; null means ProgramRandom. It is shared by every
// caller, so setting it affects all draws until it is put back.
RandomSource* g_source = nullptr;
}  // namespace

void SeededRandom::Seed(std::uint64_t seed) {
  // Reseeding resets the whole state, so equal seeds give equal sequences whatever was drawn
  // before. The OR keeps the increment odd.
  state_ = 0;
  increment_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
  NextWord();
  state_ += seed;
  NextWord();
}

std::uint32_t SeededRandom::NextWord() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  // The output is taken from the state before this step. rot comes from the top five bits, 0 to
  // 31; the mask stops a shift by 32 when rot is 0, which C++ leaves undefined.
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int SeededRandom::Next(int range) {
  // No word is drawn here, so a range of 1 or less leaves the sequence where it was.
  if (range <= 1) return 0;
  // Lemire's multiply-and-reject: unbiased, and nearly never draws twice.
  const auto bound = static_cast<std::uint32_t>(range);
  std::uint64_t m = std::uint64_t{NextWord()} * bound;
  auto low = static_cast<std::uint32_t>(m);
  if (low < bound) {
    // threshold is 2^32 mod bound. For range 6 it is 4: a word of 2^31 gives m = 3 * 2^32 with low
    // 0, which is below 4, so the word is drawn again.
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = std::uint64_t{NextWord()} * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(m >> 32);
}

int ScriptedRandom::Next(int range) {
  // The range is recorded before any check, so a throwing draw is still counted in the message.
  ranges_asked_.push_back(range);
  if (values_.empty())
    throw std::logic_error("scripted random source ran out at draw " + std::to_string(ranges_asked_.size()) +
                           " (Random(" + std::to_string(range) + "))");
  const int value = values_.front();
  values_.pop_front();
  // A range of 1 or less accepts only 0. Such a draw still uses up a scripted value, though
  // SeededRandom draws no word for it.
  if (value < 0 || (range > 0 && value >= range) || (range <= 0 && value != 0))
    throw std::logic_error("scripted value " + std::to_string(value) + " does not fit Random(" + std::to_string(range) +
                           ") at draw " + std::to_string(ranges_asked_.size()));
  return value;
}

SeededRandom& ProgramRandom() {
  static SeededRandom generator;
  return generator;
}

void Randomize() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  ProgramRandom().Seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

int Random(int range) {
  RandomSource& source = g_source != nullptr ? *g_source : ProgramRandom();
  return source.Next(range);
}

void SetRandomSource(RandomSource* source) { g_source = source; }

ScopedRandomSource::ScopedRandomSource(RandomSource& source) : previous_(g_source) { g_source = &source; }
// Restoring the previous source, not null, lets scopes nest, provided they end in the reverse
// order of their start.
ScopedRandomSource::~ScopedRandomSource() { g_source = previous_; }
