// Hooks for the browser tests and benchmark, compiled only into the test build
// of the page (KESTRUNE_WEB_TEST_HOOKS): a seed for the random numbers, a look
// at the game's state, the time of every frame the playfield shows, a way to
// hand the shown frame to the canvas again, the shown frame's colours as the
// program holds them, and a handler that fails.
#ifndef KESTRUNE_WEB_TEST_HOOKS
#error "WebTestHooks.cpp belongs to the test build of the page only"
#endif

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/Application.h"
#include "platform/Random.h"

namespace {

std::string Json(const char* name, long long value) { return "\"" + std::string(name) + "\":" + std::to_string(value); }

// clang-format off
EM_JS(void, install_test_hooks, (), {
  const presents = [];
  const putFrame = KestrunePage.putFrame;
  KestrunePage.putFrame = function(...args) {
    presents.push(performance.now());
    return putFrame.apply(this, args);
  };
  // When the window was first painted: the first task after the frame that shows it.
  const showWindow = KestrunePage.showWindow;
  KestrunePage.showWindow = function(...args) {
    const result = showWindow.apply(this, args);
    requestAnimationFrame(() => setTimeout(() => { window.kestruneTest.windowPaintedAt = performance.now(); }, 0));
    return result;
  };
  window.kestruneTest = {
    windowPaintedAt: null,
    seed: (seed) => Module._kestrune_test_seed(seed),
    state: () => JSON.parse(UTF8ToString(Module._kestrune_test_state())),
    presentAgain: (count) => Module._kestrune_test_present_again(count),
    playfieldColours: () => {
      const at = Module._kestrune_test_playfield_colours();
      return HEAPU8.slice(at, at + Module._kestrune_test_playfield_colour_bytes());
    },
    failInHandler: () => Module._kestrune_test_fail_in_handler(),
    afterFailure: 0,
    presents,
  };
});
// clang-format on

// Installed before main runs, so the very first frame is counted.
const bool g_installed = [] {
  install_test_hooks();
  return true;
}();

// The buffer kestrune_test_playfield_colours fills.
std::vector<std::uint8_t> g_playfield_colours;

}  // namespace

extern "C" {

// Seeds the program's generator, overriding the clock's seed of FormCreate.
EMSCRIPTEN_KEEPALIVE void kestrune_test_seed(int seed) { ProgramRandom().Seed(static_cast<std::uint32_t>(seed)); }

// Hands the playfield's current picture to the canvas count times, as a new
// frame is handed over. For the benchmark.
EMSCRIPTEN_KEEPALIVE void kestrune_test_present_again(int count) {
  if (Form1 == nullptr || Form1->Image2 == nullptr || Form1->Image2->Peer() == nullptr) return;
  for (int i = 0; i < count; ++i) Form1->Image2->Peer()->Changed();
}

// The playfield's picture as colours (Surface::Pixel), bytes red, green, blue
// a pixel, row by row, whatever order the words keep: what its canvas must
// show. Valid until the next call; empty before the first picture.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kestrune_test_playfield_colours() {
  g_playfield_colours.clear();
  if (Form1 == nullptr || Form1->Image2 == nullptr || !Form1->Image2->Picture().HasBitmap())
    return g_playfield_colours.data();
  const Surface& pixels = Form1->Image2->Picture().Bitmap().Pixels();
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      const TColor c = pixels.Pixel(x, y);
      g_playfield_colours.insert(g_playfield_colours.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    }
  return g_playfield_colours.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t kestrune_test_playfield_colour_bytes() { return g_playfield_colours.size(); }

// A handler that throws, run as the page runs every handler: the error box
// opens, and once it is closed the handler's caller goes on (it counts).
EMSCRIPTEN_KEEPALIVE void kestrune_test_fail_in_handler() {
  Application->Dispatch([] { throw std::runtime_error("a test handler failed on purpose"); });
  EM_ASM({ window.kestruneTest.afterFailure++; });
}

// The game's state as JSON; valid until the next call. After Close the window
// is gone and the timer reads as off.
EMSCRIPTEN_KEEPALIVE const char* kestrune_test_state() {
  static std::string text;
  text = "{" + Json("gunX", GunX) + "," + Json("score", Score) + "," + Json("highScore", HighScore) + "," +
         Json("spawnCount", SpawnCount) + "," +
         Json("timerOn", Application->MainForm() != nullptr && Form1->Timer1->Enabled()) + ",\"shots\":[";
  for (int k = 0; k < kShotSlots; ++k)
    text += std::string(k ? "," : "") + "{" + Json("x", Shots[k].X) + "," + Json("y", Shots[k].Y) + "," +
            Json("active", Shots[k].Active) + "}";
  text += "],\"enemies\":[";
  for (int k = 0; k < kEnemySlots; ++k)
    text += std::string(k ? "," : "") + "{" + Json("x", Enemies[k].X) + "," + Json("y", Enemies[k].Y) + "," +
            Json("active", Enemies[k].Active) + "}";
  text += "]}";
  return text.c_str();
}

}  // extern "C"
