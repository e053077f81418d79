// The frame step and the see-through sprite draw, timed the same way in the
// native and the web build, so compare.sh can print the one as ratios of the
// other. Timed by hand: Google Benchmark has no web build among Debian's
// packages, and these few medians need nothing more than a steady clock.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/BenchGame.h"

namespace kestrune::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A round lasts at least this long, so the clock's grain (coarser in some
// JavaScript engines) is well below what is measured.
constexpr std::chrono::milliseconds kRoundTime{40};

// The median over rounds of the time per call of body, in nanoseconds. The
// calls per round are doubled until a round lasts kRoundTime; then rounds more
// of that many calls are timed.
template <typename Body>
double MedianNanoseconds(int rounds, Body body) {
  long calls = 1;
  for (;;) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) body();
    if (Clock::now() - start >= kRoundTime) break;
    calls *= 2;
  }
  std::vector<double> per_call;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) body();
    const std::chrono::duration<double, std::nano> took = Clock::now() - start;
    per_call.push_back(took.count() / static_cast<double>(calls));
  }
  std::nth_element(per_call.begin(), per_call.begin() + rounds / 2, per_call.end());
  return per_call[static_cast<std::size_t>(rounds / 2)];
}

// Timer1's tick of a game in progress, as bench/FrameBench.cpp's BM_FrameStep.
// Returns a negative time when the step did not stay in the steady game.
double FrameStep(int rounds) {
  TForm1& game = Game();
  const double ns = MedianNanoseconds(rounds, [&game] {
    SetSteadyState();
    game.Timer1->Tick();
  });
  SetSteadyState();
  game.Timer1->Tick();
  return StayedSteady() ? ns : -1;
}

// One see-through Draw of the layout's sprite of that side onto a black back
// buffer, as bench/SpriteBench.cpp's BM_SpriteDraw.
double SpriteDraw(int rounds, int side) {
  TSprite& sprite = SpriteOfSide(side);
  TImage& back = *Game().Image1;
  back.Canvas()->Brush.Color = clBlack;
  back.Canvas()->FillRect(Rect(0, 0, back.Width, back.Height));
  sprite.X = 101;
  sprite.Y = 77;
  return MedianNanoseconds(rounds, [&sprite] { sprite.Draw(); });
}

}  // namespace
}  // namespace kestrune::bench

int main(int argc, char** argv) {
  int rounds = 9;
  if (argc == 3 && std::string_view(argv[1]) == "--rounds") {
    const std::string_view text = argv[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rounds);
    if (error != std::errc() || end != text.data() + text.size() || rounds < 1) rounds = 0;
  } else if (argc != 1) {
    rounds = 0;
  }
  if (rounds == 0) {
    std::fprintf(stderr,
                 "usage: kestrune_web_bench [--rounds N]   (N from 1, default 9)\n"
                 "Prints each case's median time per call in nanoseconds.\n");
    return 2;
  }
  using namespace kestrune::bench;
  const double step = FrameStep(rounds);
  if (step < 0) {
    std::fprintf(stderr, "kestrune_web_bench: the frame step left the steady game (a hit, a start or an end)\n");
    return 1;
  }
  std::printf("frame_step %.1f\n", step);
  for (const int side : {32, 20, 16}) std::printf("sprite_draw/%d %.1f\n", side, SpriteDraw(rounds, side));
  return 0;
}
