// The frame against the least a frame can cost: a fill and one copy of the
// playfield with memset and memcpy, and the game's whole frame step, without
// and with the player's keys and pad at work, and their own share of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/BenchGame.h"
#include "controls/Gamepad.h"
#include "controls/KeyPlace.h"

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

using controls::PadButton;
using controls::PadState;

// Two readings a pad gives in turn while a thumb holds the stick over, each
// different from the last: the stick tilted by more, then by less, and, with
// with_button, the d-pad's right going down and up as well, which acts on the
// gun (a slide starts, a slide ends) besides the tilt.
PadState Reading(int which, bool with_button) {
  PadState reading;
  reading.stick_x = which == 0 ? 0.55 : 0.85;
  reading.SetDown(PadButton::DpadRight, with_button && which == 0);
  return reading;
}

// Holds the right arrow down on the playfield and steps the frames it takes
// the slide to reach its top speed, untimed, so that every timed frame moves
// the gun as far as a long-held key does.
void HoldRightAtTopSpeed() {
  Game().Image2->KeyDown(controls::KeyPlace::Right, TShiftState{});
  controls::PlayerControls& player = Controls().Controls();
  for (int frame = 0; frame < 2 + controls::GunAim::kTopSpeed / controls::GunAim::kSpeedGain; ++frame) {
    player.PointerMoved(kSteadyAim);
    player.StepFrame(Game().Timer1->Interval());
  }
}

// Lets go of every key and the pad: a case that left one held would move the
// gun in every case after it. False, with the case failed, if the game ended
// up held.
bool LetGo(benchmark::State& state) {
  TImage& field = *Game().Image2;
  field.KeyUp(controls::KeyPlace::Right, TShiftState{});
  field.PadRead(PadState{});
  if (Controls().Paused()) {
    state.SkipWithError("the controls held the game");
    return false;
  }
  return true;
}

// The frame as a player with keys and a pad makes it: the right arrow held
// down the whole time, so the gun slides at top speed every frame, and a
// changed pad reading handed to the playfield before each frame, as a
// back-end polling its pads does. Against BM_FrameStep, what keys and pads
// add to the frame.
void BM_FrameStepWithKeysAndPad(benchmark::State& state) {
  TForm1& game = Game();
  TImage& field = *game.Image2;
  const PadState readings[2] = {Reading(0, false), Reading(1, false)};
  HoldRightAtTopSpeed();
  int which = 0;
  for (auto _ : state) {
    SetSteadyState();
    field.PadRead(readings[which]);
    which ^= 1;
    game.Timer1->Tick();
  }
  SetSteadyState();
  game.Timer1->Tick();
  const bool slid = GunX > kSteadyAim - kGunHalfWidth;
  const bool steady = StayedSteady();
  if (!LetGo(state)) return;
  if (!slid) state.SkipWithError("the held key did not move the gun in the frame");
  if (!steady) state.SkipWithError("the frame step left the steady game (a hit, a start or an end)");
}
BENCHMARK(BM_FrameStepWithKeysAndPad);

// The controls' own work in a frame, called as the frame timer calls it: a
// slide held at top speed moves the gun and tells the game, as a pointer move
// would. The aim goes back to the middle before each step (one store), so
// every step moves the gun rather than stopping at the edge.
void BM_ControlsStepFrame(benchmark::State& state) {
  controls::PlayerControls& player = Controls().Controls();
  HoldRightAtTopSpeed();
  for (auto _ : state) {
    player.PointerMoved(kSteadyAim);
    player.StepFrame(Game().Timer1->Interval());
  }
  player.PointerMoved(kSteadyAim);
  player.StepFrame(Game().Timer1->Interval());
  const int aim = player.Aim();
  const int gun_x = GunX;
  if (!LetGo(state)) return;
  if (aim != kSteadyAim + controls::GunAim::kTopSpeed || gun_x != aim - kGunHalfWidth)
    state.SkipWithError("the held slide did not move the gun at top speed");
}
BENCHMARK(BM_ControlsStepFrame);

// One pad reading handed to the playfield as a back-end hands it, each
// different from the one before: the stick alone (0), or the stick and a
// button (1). Polled every 16 to 20 ms, a pad gives about three readings a
// frame.
void BM_PadRead(benchmark::State& state) {
  TImage& field = *Game().Image2;
  const bool with_button = state.range(0) != 0;
  const PadState readings[2] = {Reading(0, with_button), Reading(1, with_button)};
  int which = 0;
  for (auto _ : state) {
    field.PadRead(readings[which]);
    which ^= 1;
  }
  LetGo(state);
}
BENCHMARK(BM_PadRead)->Arg(0)->Arg(1);

}  // namespace
}  // namespace kestrune::bench
