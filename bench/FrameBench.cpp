// The frame against the least a frame can cost: a fill and one copy of the
// playfield with memset and memcpy, and the game's whole frame step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/BenchGame.h"

namespace kestrune::bench {
namespace {

void BM_FrameFloor(benchmark::State& state) {
  const std::size_t frame_bytes = FrameBytes();
  std::vector<std::uint32_t> back(FramePixels());
  std::vector<std::uint32_t> front(FramePixels());
  for (auto _ : state) {
    benchmark::DoNotOptimize(back.data());
    std::memset(back.data(), 0, frame_bytes);
    benchmark::ClobberMemory();
    std::memcpy(front.data(), back.data(), frame_bytes);
    benchmark::DoNotOptimize(front.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * static_cast<std::int64_t>(frame_bytes));
}
BENCHMARK(BM_FrameFloor);

// One memcpy of a frame: what handing a frame to the window may cost at most.
void BM_FrameCopy(benchmark::State& state) {
  const std::size_t frame_bytes = FrameBytes();
  std::vector<std::uint32_t> back(FramePixels(), 0xFF000000u);
  std::vector<std::uint32_t> front(FramePixels());
  for (auto _ : state) {
    benchmark::DoNotOptimize(back.data());
    std::memcpy(front.data(), back.data(), frame_bytes);
    benchmark::DoNotOptimize(front.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(frame_bytes));
}
BENCHMARK(BM_FrameCopy);

// The same frame copied row by row to its place in a buffer of the window's
// client size: the least any paint into a window's backing store costs, since
// the window's rows are longer than the frame's.
void BM_FrameCopyByRows(benchmark::State& state) {
  const TForm1& game = Game();
  const auto window_width = static_cast<std::size_t>(game.ClientWidth);
  const auto field_left = static_cast<std::size_t>(game.Image2->Left);
  const auto field_width = static_cast<std::size_t>(game.Image2->Width);
  const std::size_t frame_bytes = FrameBytes();
  std::vector<std::uint32_t> back(FramePixels(), 0xFF000000u);
  std::vector<std::uint32_t> window(window_width * static_cast<std::size_t>(game.ClientHeight));
  const std::size_t row_bytes = field_width * sizeof(std::uint32_t);
  for (auto _ : state) {
    benchmark::DoNotOptimize(back.data());
    for (std::size_t y = 0; y < static_cast<std::size_t>(game.Image2->Height); ++y)
      std::memcpy(window.data() + window_width * y + field_left, back.data() + field_width * y, row_bytes);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(frame_bytes));
}
BENCHMARK(BM_FrameCopyByRows);

// Timer1's tick as the event loop delivers it: the whole Timer1Timer.
void BM_FrameStep(benchmark::State& state) {
  TForm1& game = Game();
  for (auto _ : state) {
    SetSteadyState();
    game.Timer1->Tick();
  }
  SetSteadyState();
  game.Timer1->Tick();
  if (!StayedSteady()) state.SkipWithError("the frame step left the steady game (a hit, a start or an end)");
}
BENCHMARK(BM_FrameStep);

}  // namespace
}  // namespace kestrune::bench
