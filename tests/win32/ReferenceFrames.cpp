// The frames the headless back-end draws for a seed, with the pointer held
// still over the playfield from before Start and no click: one line a frame,
// "<frame> <checksum>", for the window tests (Windows and Qt) to compare their
// screenshots with. Usage: kestrune_reference_frames SEED POINTER_X FRAMES
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/ProgramStart.h"
#include "game/Unit1.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "replay/FrameChecksum.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kestrune_reference_frames SEED POINTER_X FRAMES\n");
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const int pointer_x = std::atoi(argv[2]);
  const int frames = std::atoi(argv[3]);
  try {
    kestrune::StartProgram();  // headless: shows the window, whose timer the clock now drives
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrune_reference_frames: %s\n", e.what());
    return 1;
  }
  SeededRandom draws(seed);
  ScopedRandomSource scope(draws);
  Form1->Image2->MouseMove(TShiftState{}, pointer_x, 100);
  Form1->Start1->Click();
  for (int frame = 1; frame <= frames && kestrune::Headless().MessageBoxes().empty(); ++frame) {
    kestrune::Headless().AdvanceTime(kFrameInterval);
    std::printf("%d %016llx\n", frame,
                static_cast<unsigned long long>(FrameChecksum(Form1->Image2->Picture().Bitmap().Pixels())));
  }
  delete Form1;
  Form1 = nullptr;
  return 0;
}
