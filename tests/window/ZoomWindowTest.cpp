// Zoom and full screen in the real window under an Xvfb of the test's own:
// at steps 1, 2 and 3 and in full screen the playfield on the
// screen is the headless back-end's frame enlarged by whole pixels, Label1's
// text is drawn at the new size, and the pointer over a playfield pixel
// reaches the game as that pixel. One game, a seed and a frame log (the test
// hooks), the pointer held still from before Start, as the headless
// reference draws it; the pause holds the frame while the screen is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "FrameLog.h"
#include "GameWindow.h"
#include "platform/drawing/Surface.h"
#include "replay/FrameChecksum.h"

namespace kestrune::window_test {
namespace {

constexpr const char* kSeed = "20240611";
constexpr int kPointerX = 150;  // the playfield pixel the pointer rests over from before Start
constexpr std::uint32_t kLime = 0x00FF00;
constexpr Rect kScoreLabel{333, 32, 45, 13};  // Label1: lime behind 13-pixel characters

// The headless frames of the seed's game with the pointer at pointer_x:
// {frame: checksum}.
std::map<int, std::string> ReferenceFrames(int pointer_x, int frames) {
  Process reference({{KESTRUNE_REFERENCE_FRAMES, kSeed, std::to_string(pointer_x), std::to_string(frames)}, {}, {}});
  if (!reference.WaitForExit(milliseconds(60000))) throw std::runtime_error("the reference frames took too long");
  std::map<int, std::string> checksums;
  int frame = 0;
  char checksum[17] = {};
  const std::string out = reference.Output();
  for (const char* p = out.c_str(); std::sscanf(p, "%d %16s", &frame, checksum) == 2;) {
    checksums[frame] = checksum;
    p = std::strchr(p, '\n');
    if (p == nullptr) break;
    ++p;
  }
  return checksums;
}

// The window as it is now: where its client area is and at what scale.
struct Shown {
  Rect frame;
  int scale = 1;
  int client_x = 0, client_y = 0;  // the client area's top left, on the screen

  int X(int playfield_x) const { return client_x + (kPlayfield.x + playfield_x) * scale; }
  int Y(int playfield_y) const { return client_y + (kPlayfield.y + playfield_y) * scale; }
  Rect Playfield() const { return {X(0), Y(0), kPlayfield.width * scale, kPlayfield.height * scale}; }
  Rect Client(Rect r) const {
    return {client_x + r.x * scale, client_y + r.y * scale, r.width * scale, r.height * scale};
  }
};

// A window at a zoom step: the client area below the menu bar, both at its left.
Shown Windowed(const Rect& frame, int scale) {
  return {frame, scale, frame.x, frame.y + frame.height - kClientHeight * scale};
}

// The picture of a playfield shown at scale, one pixel per block; empty where
// a block is not all one colour (blended, or not a whole number of pixels).
std::optional<Surface> OnePixelPerBlock(const Picture& shown, int scale) {
  Surface frame;
  frame.Reset(shown.Width() / scale, shown.Height() / scale, false);
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      const std::uint32_t p = shown.At(x * scale, y * scale);
      if (shown.Count({x * scale, y * scale, scale, scale}, [p](std::uint32_t q) { return q == p; }) != scale * scale)
        return std::nullopt;
      frame.SetPixel(x, y, p);
    }
  return frame;
}

std::string Hex(std::uint64_t checksum) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
  return text;
}

class ZoomWindowTest : public ::testing::Test {
 protected:
  explicit ZoomWindowTest(XSession::Options screen) : session_(screen) {}

  void SetUp() override {
    game_ = std::make_unique<GameWindow>(session_, KESTRUNE_QT_TEST_HOOKS, dir_.Path(),
                                         std::map<std::string, std::optional<std::string>>{
                                             {"KESTRUNE_TEST_SEED", kSeed}, {"KESTRUNE_TEST_LOG", log_.string()}});
    ASSERT_TRUE(game_->Found()) << "no window titled Kestrune; the program said:\n" << game_->Program().Output();
  }

  Rect Frame() { return session_.Geometry(game_->Window()); }

  // Presses keys and waits for the window to take the size it should.
  Rect KeyAndWait(const std::string& keys, int width, int height = 0) {
    session_.Key(keys);
    WaitUntil(
        [&] {
          const Rect r = Frame();
          return r.width == width && (height == 0 || r.height == height);
        },
        milliseconds(5000));
    Sleep(milliseconds(300));  // its first paint at the new size
    return Frame();
  }

  // The playfield and Label1 as shown: the held frame, enlarged by whole pixels,
  // and text at the scale's size.
  void ExpectTheFrameAndTheText(const Shown& shown, const std::string& held) {
    SCOPED_TRACE("at scale " + std::to_string(shown.scale));
    const Picture field = session_.Grab(shown.Playfield());
    const std::optional<Surface> frame = OnePixelPerBlock(field, shown.scale);
    ASSERT_TRUE(frame.has_value()) << "playfield pixels that are not whole blocks";
    EXPECT_EQ(Hex(FrameChecksum(*frame)), held) << "the screen does not show the held frame";
    if (HasFailure()) field.Save("ZoomWindowTest-playfield-" + std::to_string(shown.scale) + ".ppm");

    const Rect score = shown.Client(kScoreLabel);
    const Picture label =
        session_.Grab({score.x, score.y - 4 * shown.scale, score.width, score.height + 12 * shown.scale});
    int lime_rows = 0;
    for (int y = 0; y < label.Height(); ++y)
      lime_rows += label.Count({0, y, label.Width(), 1}, [](std::uint32_t p) { return p == kLime; }) > 0;
    EXPECT_GE(lime_rows, 13 * shown.scale) << "Label1 did not grow";
    EXPECT_LT(lime_rows, 24 * shown.scale);
    // Drawn at the new size, glyph edges fall inside the blocks of the step.
    int mixed_blocks = 0;
    for (int y = 0; y + shown.scale <= label.Height(); y += shown.scale)
      for (int x = 0; x + shown.scale <= label.Width(); x += shown.scale) {
        const std::uint32_t p = label.At(x, y);
        mixed_blocks += label.Count({x, y, shown.scale, shown.scale}, [p](std::uint32_t q) { return q == p; }) !=
                        shown.scale * shown.scale;
      }
    if (shown.scale > 1) {
      EXPECT_GT(mixed_blocks, 10) << "Label1's text was enlarged, not drawn at the new size";
    }
  }

  // The pointer over playfield pixel x (its last screen pixel) moves the gun
  // there; a click there fires.
  void ExpectThePointerFiresFrom(const Shown& shown, int x) {
    SCOPED_TRACE("at scale " + std::to_string(shown.scale));
    const int clicks = LastLine(log_, "click") ? LastLine(log_, "click")->clicks : 0;
    session_.MoveMouse(shown.X(x) + shown.scale - 1, shown.Y(150));
    EXPECT_TRUE(WaitUntil([&] { return LastLine(log_, "tick")->gun == x - kGunSize / 2; }, milliseconds(3000)))
        << "the pointer over playfield pixel " << x << " put the gun at " << LastLine(log_, "tick")->gun + kGunSize / 2;
    session_.Click(shown.X(x) + shown.scale - 1, shown.Y(150));
    EXPECT_TRUE(WaitUntil(
        [&] {
          const auto click = LastLine(log_, "click");
          return click && click->clicks > clicks;
        },
        milliseconds(3000)))
        << "the click fired nothing";
  }

  // Starts a game with the pointer still over the playfield from before
  // Start, from the keyboard, as the headless reference starts it; holds it
  // with P a few frames in, and checks the held frame is the headless one.
  void StartAndHold() {
    const Shown one = Windowed(Frame(), 1);
    session_.MoveMouse(one.X(kPointerX), one.Y(100));
    session_.RaiseAndFocus(game_->Window());
    session_.Key("alt");
    session_.Key("Return");
    session_.Key("Return");
    ASSERT_TRUE(WaitUntil(
        [&] {
          const auto tick = LastLine(log_, "tick");
          return tick && tick->frame >= 20;
        },
        milliseconds(10000)))
        << "Alt, Enter, Enter started no game";
    session_.Key("p");
    ASSERT_TRUE(WaitUntil(
        [&] {
          const auto before = LastLine(log_, "tick");
          Sleep(milliseconds(200));
          held_ = *LastLine(log_, "tick");
          return before->frame == held_.frame;
        },
        milliseconds(5000)))
        << "P did not hold the game";
    ASSERT_EQ(held_.gun, kPointerX - kGunSize / 2) << "the gun is not where the pointer rests";
    const std::map<int, std::string> reference = ReferenceFrames(kPointerX, held_.frame);
    ASSERT_EQ(reference.count(held_.frame), 1u) << "the headless game ended before frame " << held_.frame;
    EXPECT_EQ(held_.pixels, reference.at(held_.frame)) << "frame " << held_.frame << " differs from the headless one";
  }

  XSession session_;
  TempDir dir_;
  const std::filesystem::path log_ = dir_.Path() / "frames.log";
  std::unique_ptr<GameWindow> game_;
  LogLine held_;  // the frame the pause holds
};

// Room for step 3 (1281 pixels wide).
class ZoomStepsTest : public ZoomWindowTest {
 protected:
  ZoomStepsTest() : ZoomWindowTest({2000, 1600}) {}
};

TEST_F(ZoomStepsTest, EachStepShowsTheHeadlessFrameByWholePixelsTextAtItsSizeAndTakesThePointerAtItsPixel) {
  ASSERT_NO_FATAL_FAILURE(StartAndHold());
  const Shown one = Windowed(Frame(), 1);
  ExpectTheFrameAndTheText(one, held_.pixels);
  const Shown two = Windowed(KeyAndWait("ctrl+equal", 2 * kClientWidth), 2);
  EXPECT_EQ(two.frame.x, one.frame.x) << "the window moved as it grew";
  EXPECT_EQ(two.frame.y, one.frame.y);
  ExpectTheFrameAndTheText(two, held_.pixels);
  const Shown three = Windowed(KeyAndWait("ctrl+plus", 3 * kClientWidth), 3);
  ASSERT_EQ(three.frame.width, 3 * kClientWidth) << "Ctrl++ did not make step 3";
  ExpectTheFrameAndTheText(three, held_.pixels);

  session_.Key("p");
  ExpectThePointerFiresFrom(three, 101);
  ExpectThePointerFiresFrom(Windowed(KeyAndWait("ctrl+minus", 2 * kClientWidth), 2), 57);
  ExpectThePointerFiresFrom(Windowed(KeyAndWait("ctrl+0", kClientWidth), 1), 230);
}

// The screen the issue of full screen is judged on: 1280x1024, where the
// content fits twice its size (three times 427 is wider than 1280).
class FullScreenTest : public ZoomWindowTest {
 protected:
  FullScreenTest() : ZoomWindowTest({1280, 1024}) {}
};

TEST_F(FullScreenTest, TheLargestStepThatFitsCentredAndF11ReturnsTheWindowToItsSizeAndPlace) {
  ASSERT_NO_FATAL_FAILURE(StartAndHold());
  const Shown two = Windowed(KeyAndWait("ctrl+equal", 2 * kClientWidth), 2);
  ASSERT_EQ(two.frame.width, 2 * kClientWidth);
  const Rect screen = KeyAndWait("F11", session_.Width(), session_.Height());
  ASSERT_EQ(screen.width, session_.Width()) << "F11 did not fill the screen";
  EXPECT_EQ(screen.height, session_.Height());
  const int menu_two = two.frame.height - kClientHeight * 2;
  const int content_top = (session_.Height() - (menu_two + 2 * kClientHeight)) / 2;
  const Shown full{screen, 2, (session_.Width() - 2 * kClientWidth) / 2, content_top + menu_two};
  ExpectTheFrameAndTheText(full, held_.pixels);
  const Picture whole = session_.Grab({0, 0, session_.Width(), session_.Height()});
  for (const auto& [x, y] : {std::pair{4, 4}, std::pair{session_.Width() - 4, session_.Height() - 4}})
    EXPECT_EQ(whole.At(x, y), kSilver) << "the screen around the content at " << x << "," << y;

  session_.Key("p");
  ExpectThePointerFiresFrom(full, 200);
  const Rect back = KeyAndWait("F11", 2 * kClientWidth, two.frame.height);
  EXPECT_EQ(back.x, two.frame.x) << "F11 did not bring the window back to its place";
  EXPECT_EQ(back.y, two.frame.y);
  EXPECT_EQ(back.height, two.frame.height) << "F11 did not bring the window back to its size";
  ExpectThePointerFiresFrom(two, 57);
}

}  // namespace
}  // namespace kestrune::window_test
