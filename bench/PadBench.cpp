// One reading of the game pads, as the window takes it some sixty times a
// second: SDL's events and state with one virtual pad plugged in and held, and
// the hand-over to the player's controls; to be read against a frame's work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "controls/PlayerControls.h"
#include "platform/qt/QtPads.h"

namespace kestrune::bench {
namespace {

// The game as the controls see it, doing nothing with what it is told.
class NoGame final : public controls::ControlledGame {
 public:
  void PointAt(int x) override { benchmark::DoNotOptimize(x); }
  void Fire() override {}
  void SetPaused(bool paused) override { benchmark::DoNotOptimize(paused); }
};

void BM_PadPoll(benchmark::State& state) {
  std::string problem;
  qt::QtPads pads([&](const std::string& line) { problem = line; });
  if (!pads.Available()) {
    state.SkipWithError(("SDL cannot read pads here: " + problem).c_str());
    return;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Benchmark pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (joystick == nullptr) {
    state.SkipWithError("no virtual pad");
    return;
  }
  NoGame game;
  const controls::Bindings bindings = controls::DefaultBindings();
  controls::PlayerControls controls(313, {31, 93, 155, 217, 279}, bindings, game);
  for (int i = 0; i < 3; ++i) controls.PadRead(pads.Poll());
  // Held as in play: the d-pad one way, the stick tilted.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 20000);
  for (auto _ : state) controls.PadRead(pads.Poll());
  if (pads.PadCount() != 1) state.SkipWithError("the pad was not read");
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
}
BENCHMARK(BM_PadPoll);

}  // namespace
}  // namespace kestrune::bench
