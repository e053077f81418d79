// A game played with keys is the game played with a pointer at the places the
// keys gave: one whole game driven by key presses, through the real window
// built headless, then the same game again driven only by the pointer events
// the first one sent to the rules, frame for frame the same pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/ProgramStart.h"
#include "controls/KeyPlace.h"
#include "game/Unit1.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "replay/FrameChecksum.h"

namespace {

using kestrune::Headless;
using namespace kestrune::controls;

constexpr std::uint64_t kSeed = 20240611;
constexpr int kFrameLimit = 20000;

// A pointer event as the rules received it, and the frames done before it.
struct PointerEvent {
  int frame;
  bool click;
  int x;
  bool operator==(const PointerEvent&) const = default;
};

int g_frames_done = 0;
std::vector<PointerEvent> g_seen;

// Beneath the player's controls: what reaches the game, whoever sent it.
void RecordWhatTheGameSees() {
  auto moved = Form1->Image2->OnMouseMove;
  Form1->Image2->OnMouseMove = [moved](TObject* sender, TShiftState shift, int x, int y) {
    g_seen.push_back({g_frames_done, false, x});
    moved(sender, shift, x, y);
  };
  auto clicked = Form1->Image2->OnClick;
  Form1->Image2->OnClick = [clicked](TObject* sender) {
    g_seen.push_back({g_frames_done, true, 0});
    clicked(sender);
  };
  auto frame = Form1->Timer1->OnTimer;
  Form1->Timer1->OnTimer = [frame](TObject* sender) {
    frame(sender);
    ++g_frames_done;
  };
}

// The main rows' digit for ladder line index (0 to 4).
KeyPlace LineKey(int index) { return static_cast<KeyPlace>(static_cast<int>(KeyPlace::Digit1) + index); }

void Key(KeyPlace key, bool down, bool shift = false) {
  TShiftState state;
  if (shift) state.Bits = static_cast<std::uint8_t>(TShiftFlag::Shift);
  Application->Dispatch([=] {
    if (down)
      Form1->Image2->KeyDown(key, state);
    else
      Form1->Image2->KeyUp(key, state);
  });
}

// A player on the keyboard: jumps to a line, slides a little either way,
// steps a line now and then, and fires in bursts; the fire key is held for a
// few frames, so that its repeat would show if it fired.
void PressTheKeys(int frame) {
  const int phase = frame % 24;
  if (phase == 0) Key(LineKey((frame / 24 * 3) % 5), true), Key(LineKey((frame / 24 * 3) % 5), false);
  if (phase == 2) Key(KeyPlace::Right, true);
  if (phase == 6) Key(KeyPlace::Right, false);
  if (phase == 8) Key(KeyPlace::A, true);
  if (phase == 10) Key(KeyPlace::A, false);
  if (phase == 14 && frame % 48 == 14) Key(KeyPlace::Right, true, true), Key(KeyPlace::Right, false, true);
  if (frame % 4 == 1) Key(frame % 8 == 1 ? KeyPlace::Space : KeyPlace::Z, true);
  if (frame % 4 == 3) Key(frame % 8 == 3 ? KeyPlace::Space : KeyPlace::Z, false);
}

struct Game {
  std::vector<std::uint64_t> frames;
  int score = 0;
  std::size_t boxes = 0;
};

template <typename Input>
Game Play(Input input) {
  ResetUnit1State();
  g_frames_done = 0;
  Headless().Clear();
  SeededRandom draws(kSeed);
  ScopedRandomSource scope(draws);
  Application->Dispatch([] { Form1->Start1->Click(); });
  Game game;
  while (Headless().MessageBoxes().empty() && g_frames_done < kFrameLimit) {
    input(g_frames_done);
    Headless().AdvanceTime(kFrameInterval);
    game.frames.push_back(FrameChecksum(Form1->Image2->Picture().Bitmap().Pixels()));
  }
  game.score = Score;
  game.boxes = Headless().MessageBoxes().size();
  EXPECT_TRUE(Headless().Exceptions().empty());
  return game;
}

TEST(ActionReplayTest, AGamePlayedWithKeysEqualsItsPointerReplayFrameForFrame) {
  kestrune::SetWindowBuiltHook(RecordWhatTheGameSees);
  kestrune::StartProgram();

  const Game by_keys = Play(PressTheKeys);
  const std::vector<PointerEvent> sent = g_seen;
  EXPECT_EQ(by_keys.boxes, 1u) << "the game played with keys did not reach its end";
  EXPECT_GT(by_keys.score, 0);
  ASSERT_FALSE(sent.empty());

  g_seen.clear();
  std::size_t next = 0;
  const Game by_pointer = Play([&](int frame) {
    for (; next < sent.size() && sent[next].frame == frame; ++next) {
      const PointerEvent e = sent[next];
      Application->Dispatch([e] {
        if (e.click)
          Form1->Image2->Click();
        else
          Form1->Image2->MouseMove(TShiftState{}, e.x, 100);
      });
    }
  });
  EXPECT_EQ(g_seen, sent);
  EXPECT_EQ(by_pointer.score, by_keys.score);
  ASSERT_EQ(by_pointer.frames.size(), by_keys.frames.size());
  for (std::size_t f = 0; f < by_keys.frames.size(); ++f)
    ASSERT_EQ(by_pointer.frames[f], by_keys.frames[f]) << "frame " << f + 1 << " differs";
  delete Form1;
  Form1 = nullptr;
}

}  // namespace
