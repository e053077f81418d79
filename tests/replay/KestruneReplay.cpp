// Plays whole games from given seeds with a scripted mouse, through the real
// window built headless, and prints one line per frame (score, enemies left
// and a checksum of the frame's pixels) and one per message box. The native
// and the web build print the same lines for the same seeds, or the two
// targets do not play the same game (see compare.sh).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/ProgramStart.h"
#include "game/Unit1.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "replay/FrameChecksum.h"

namespace {

using kestrune::Headless;

constexpr int kFrameLimit = 20000;  // a game takes some 1,500 frames; no game may run on for ever
constexpr std::int64_t kFrameInterval = 55;

// The mouse of a game: it walks the gun over the five lines, one step every
// few frames with a stride that the seed sets, now and then leaves the
// playfield, and fires in bursts; games from seeds ending in 0 never fire.
void MoveTheMouse(std::uint64_t seed, int frame) {
  const int stride = 3 + static_cast<int>(seed % 5);
  if (frame % stride == 0) {
    const int step = frame / stride;
    const int x = step % 17 == 16 ? -40 : 31 + 62 * ((step * static_cast<int>(seed % 3 + 1)) % 5);
    Application->Dispatch([x] { Form1->Image2->MouseMove(TShiftState{}, x, 250); });
  }
  if (seed % 10 != 0 && frame % 4 == 0 && (frame / 40) % 3 != 2) Application->Dispatch([] { Form1->Image2->Click(); });
}

// One game; false when it fails to end.
bool PlayGame(std::uint64_t seed) {
  SeededRandom draws(seed);
  ScopedRandomSource scope(draws);
  Headless().Clear();
  Application->Dispatch([] { Form1->Start1->Click(); });
  std::printf("game %llu high %d\n", static_cast<unsigned long long>(seed), HighScore);
  int frame = 0;
  while (Headless().MessageBoxes().empty()) {
    if (frame == kFrameLimit) {
      std::printf("no end after %d frames\n", frame);
      return false;
    }
    MoveTheMouse(seed, frame);
    Headless().AdvanceTime(kFrameInterval);
    ++frame;
    std::printf("%d score %d left %d pixels %016llx\n", frame, Score, kEnemiesPerGame - SpawnCount,
                static_cast<unsigned long long>(FrameChecksum(Form1->Image2->Picture().Bitmap().Pixels())));
  }
  for (const auto& box : Headless().MessageBoxes())
    std::printf("box \"%s\" \"%s\"\n", box.caption.c_str(), box.text.c_str());
  for (const std::string& error : Headless().Exceptions()) std::printf("exception %s\n", error.c_str());
  std::printf("end %llu frames %d score %d\n", static_cast<unsigned long long>(seed), frame, Score);
  return Headless().Exceptions().empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint64_t> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string_view text = argv[i];
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size()) {
      std::fprintf(stderr, "kestrune_replay: \"%s\" is not a seed (a whole number from 0)\n", argv[i]);
      return 2;
    }
    seeds.push_back(seed);
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "usage: kestrune_replay SEED...\nPlays one whole game from each seed, in turn.\n");
    return 2;
  }
  try {
    kestrune::StartProgram();  // headless: shows the window, whose timer the clock now drives
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrune_replay: cannot build the window: %s\n", e.what());
    return 1;
  }
  bool ended = true;
  for (const std::uint64_t seed : seeds) ended = PlayGame(seed) && ended;
  delete Form1;
  Form1 = nullptr;
  return ended ? 0 : 1;
}
