// Test hooks of the desktop programs the window tests drive (the Windows
// kestrune_test_hooks.exe and the Qt kestrune_qt_test_hooks), compiled into
// those alone: from the environment, a seed for the random numbers
// (KESTRUNE_TEST_SEED) and a file (KESTRUNE_TEST_LOG) that gets one line per
// frame and per click on the playfield, so the test knows which frame the
// screen shows, what the game has seen and when (milliseconds of a steady
// clock, for the frames' pace). With KESTRUNE_TEST_FAIL_HELP set,
// the first Help throws, as a handler with a fault would.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/ProgramStart.h"
#include "game/Unit1.h"
#include "platform/Random.h"
#include "replay/FrameChecksum.h"

namespace {

SeededRandom g_seeded;
std::FILE* g_log = nullptr;
int g_frame = 0;
int g_clicks = 0;

void Log(const char* what) {
  if (g_log == nullptr) return;
  int shots = 0;
  for (const TShot& shot : Shots) shots += shot.Active ? 1 : 0;
  const std::uint64_t pixels =
      Form1->Image2->Picture().HasBitmap() ? FrameChecksum(Form1->Image2->Picture().Bitmap().Pixels()) : 0;
  const auto now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(g_log, "%s frame %d clicks %d shots %d spawned %d score %d high %d gun %d pixels %016llx ms %lld\n",
               what, g_frame, g_clicks, shots, SpawnCount, Score, HighScore, GunX,
               static_cast<unsigned long long>(pixels), static_cast<long long>(now.count()));
  std::fflush(g_log);
}

void InstallHooks() {
  if (const char* seed = std::getenv("KESTRUNE_TEST_SEED")) {
    g_seeded.Seed(std::strtoull(seed, nullptr, 10));
    SetRandomSource(&g_seeded);
  }
  if (std::getenv("KESTRUNE_TEST_FAIL_HELP") != nullptr) {
    auto help = Form1->Help1->OnClick;
    Form1->Help1->OnClick = [help, failed = false](TObject* sender) mutable {
      if (!failed) {
        failed = true;
        throw std::runtime_error("a test handler failed on purpose");
      }
      help(sender);
    };
  }
  const char* log = std::getenv("KESTRUNE_TEST_LOG");
  if (log == nullptr) return;
  g_log = std::fopen(log, "a");
  auto start = Form1->Start1->OnClick;
  Form1->Start1->OnClick = [start](TObject* sender) {
    g_frame = 0;
    start(sender);
    Log("start");
  };
  auto tick = Form1->Timer1->OnTimer;
  Form1->Timer1->OnTimer = [tick](TObject* sender) {
    ++g_frame;
    tick(sender);
    Log("tick");
  };
  auto click = Form1->Image2->OnClick;
  Form1->Image2->OnClick = [click](TObject* sender) {
    ++g_clicks;
    click(sender);
    Log("click");
  };
}

const bool g_installed = [] {
  kestrune::SetWindowBuiltHook(InstallHooks);
  return true;
}();

}  // namespace
