// The browser's pads as the game's one pad reading: the standard mapping's
// buttons and stick, a pad without it left alone, pads merged, and which
// frames' readings reach the game.
#include "platform/web/WebPads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kestrune::controls::kPadButtons;
using kestrune::controls::PadButton;
using kestrune::controls::PadState;
using kestrune::web::BrowserPad;
using kestrune::web::PadStateOf;
using kestrune::web::WebPads;

constexpr int kStandardButtons = 17;

// A standard pad as the browser shows it, with the buttons at these indices down.
BrowserPad StandardPad(std::vector<int> down = {}, std::vector<double> axes = {0, 0, 0, 0}) {
  BrowserPad pad{"standard", std::vector<bool>(kStandardButtons, false), std::move(axes)};
  for (const int i : down) pad.pressed[static_cast<std::size_t>(i)] = true;
  return pad;
}

std::vector<PadButton> DownButtons(const PadState& state) {
  std::vector<PadButton> down;
  for (int b = 0; b < kPadButtons; ++b)
    if (state.buttons[b]) down.push_back(static_cast<PadButton>(b));
  return down;
}

struct PadCase {
  const char* name;
  BrowserPad pad;
  std::vector<PadButton> down;
  double stick_x;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }
class OnePad : public ::testing::TestWithParam<PadCase> {};

TEST_P(OnePad, ReadsAsTheGamesButtonsAndStick) {
  const PadState state = PadStateOf(GetParam().pad);
  EXPECT_EQ(DownButtons(state), GetParam().down);
  EXPECT_EQ(state.stick_x, GetParam().stick_x);
}

const PadCase kPads[] = {
    {"AtRest", StandardPad(), {}, 0},
    // Each of the standard mapping's buttons by its index there.
    {"BottomFaceButton", StandardPad({0}), {PadButton::South}, 0},
    {"RightFaceButton", StandardPad({1}), {PadButton::East}, 0},
    {"LeftFaceButton", StandardPad({2}), {PadButton::West}, 0},
    {"TopFaceButton", StandardPad({3}), {PadButton::North}, 0},
    {"LeftShoulder", StandardPad({4}), {PadButton::LeftShoulder}, 0},
    {"RightShoulder", StandardPad({5}), {PadButton::RightShoulder}, 0},
    {"LeftTrigger", StandardPad({6}), {PadButton::LeftTrigger}, 0},
    {"RightTrigger", StandardPad({7}), {PadButton::RightTrigger}, 0},
    {"Back", StandardPad({8}), {PadButton::Back}, 0},
    {"Start", StandardPad({9}), {PadButton::Start}, 0},
    {"LeftStickPressed", StandardPad({10}), {PadButton::LeftStick}, 0},
    {"RightStickPressed", StandardPad({11}), {PadButton::RightStick}, 0},
    {"DpadUp", StandardPad({12}), {PadButton::DpadUp}, 0},
    {"DpadDown", StandardPad({13}), {PadButton::DpadDown}, 0},
    {"DpadLeft", StandardPad({14}), {PadButton::DpadLeft}, 0},
    {"DpadRight", StandardPad({15}), {PadButton::DpadRight}, 0},
    // The home button is the browser's and the system's, no button of the game's.
    {"HomeButton", StandardPad({16}), {}, 0},
    {"AllAtOnce",
     StandardPad({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
     {PadButton::DpadLeft, PadButton::DpadRight, PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::South,
      PadButton::Start, PadButton::East, PadButton::West, PadButton::North, PadButton::LeftTrigger,
      PadButton::RightTrigger, PadButton::DpadUp, PadButton::DpadDown, PadButton::Back, PadButton::LeftStick,
      PadButton::RightStick},
     0},
    // The left stick across is axes[0]; its up and down and the right stick are not read.
    {"LeftStickLeft", StandardPad({}, {-0.75, 0, 0, 0}), {}, -0.75},
    {"LeftStickRight", StandardPad({}, {1, 0, 0, 0}), {}, 1},
    {"OtherAxes", StandardPad({}, {0, 1, -1, 1}), {}, 0},
    // A pad that reports fewer buttons or axes than the mapping names.
    {"FewButtons",
     BrowserPad{"standard", {true, false, false, false, false, true}, {}},
     {PadButton::RightShoulder, PadButton::South},
     0},
    {"NothingAtAll", BrowserPad{"standard", {}, {}}, {}, 0},
    // Without the standard mapping no button is known to be any: left alone.
    {"NoMapping", BrowserPad{"", std::vector<bool>(kStandardButtons, true), {1, 1}}, {}, 0},
    {"OtherMapping", BrowserPad{"xr-standard", std::vector<bool>(kStandardButtons, true), {-1}}, {}, 0},
};
INSTANTIATE_TEST_SUITE_P(Pads, OnePad, ::testing::ValuesIn(kPads),
                         [](const ::testing::TestParamInfo<PadCase>& row) { return std::string(row.param.name); });

// Hands the pads over as the page does, one call at a time, and ends the frame.
std::optional<PadState> Frame(WebPads& pads, const std::vector<BrowserPad>& frame) {
  pads.Begin();
  for (const BrowserPad& pad : frame) {
    pads.AddPad(pad.mapping);
    for (const bool pressed : pad.pressed) pads.AddButton(pressed);
    for (const double axis : pad.axes) pads.AddAxis(axis);
  }
  return pads.End();
}

class PadFrames : public ::testing::Test {
 protected:
  std::vector<std::string> console_;
  WebPads pads_{[this](const std::string& line) { console_.push_back(line); }};
};

TEST_F(PadFrames, TwoPadsMergeIntoOneReading) {
  // A button down on either pad is down; the stick tilted farthest counts,
  // whichever way; a pad's nonsense axis counts for nothing.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto state = Frame(pads_, {StandardPad({14}, {0.3}), StandardPad({0}, {-0.6}), StandardPad({}, {nan})});
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(DownButtons(*state), (std::vector{PadButton::DpadLeft, PadButton::South}));
  EXPECT_EQ(state->stick_x, -0.6);
}

TEST_F(PadFrames, APadLeftAloneAddsNothingToTheOthers) {
  const BrowserPad odd{"", std::vector<bool>(kStandardButtons, true), {1}};
  const auto state = Frame(pads_, {odd, StandardPad({9}, {0.5})});
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(DownButtons(*state), std::vector{PadButton::Start});
  EXPECT_EQ(state->stick_x, 0.5);
}

TEST_F(PadFrames, TheGameIsToldOfChangesAndOfEveryFrameWhileTheStickIsTilted) {
  struct Step {
    const char* what;
    std::vector<BrowserPad> frame;
    bool told;
  };
  const std::vector<Step> steps = {
      {"the first reading, at rest", {StandardPad()}, true},
      {"the same again", {StandardPad()}, false},
      {"no pad at all reads as at rest", {}, false},
      {"a button down", {StandardPad({0})}, true},
      {"still down", {StandardPad({0})}, false},
      {"let go", {StandardPad()}, true},
      {"the stick tilted", {StandardPad({}, {0.5})}, true},
      {"still tilted alike", {StandardPad({}, {0.5})}, true},
      {"back at rest", {StandardPad()}, true},
      {"at rest again", {StandardPad()}, false},
      {"a button only a pad left alone has", {BrowserPad{"", {true}, {}}}, false},
      {"a second pad's button", {StandardPad(), StandardPad({15})}, true},
      {"that pad pulled out", {StandardPad()}, true},
  };
  for (const Step& step : steps) EXPECT_EQ(Frame(pads_, step.frame).has_value(), step.told) << step.what;
}

TEST_F(PadFrames, AfterTellNextReadingTheSameReadingIsToldOnceMore) {
  // The Controls window opens with a button held: it is told of the held
  // button, so that letting it go and pressing it again is a press.
  ASSERT_TRUE(Frame(pads_, {StandardPad({13})}).has_value());
  EXPECT_FALSE(Frame(pads_, {StandardPad({13})}).has_value());
  pads_.TellNextReading();
  const auto state = Frame(pads_, {StandardPad({13})});
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(DownButtons(*state), std::vector{PadButton::DpadDown});
  EXPECT_FALSE(Frame(pads_, {StandardPad({13})}).has_value());
}

TEST_F(PadFrames, AButtonOrAxisBeforeAnyPadIsDropped) {
  pads_.Begin();
  pads_.AddButton(true);
  pads_.AddAxis(1);
  const auto state = pads_.End();
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(DownButtons(*state), std::vector<PadButton>{});
  EXPECT_EQ(state->stick_x, 0);
}

TEST_F(PadFrames, OnlyStandardPadsAreReadAndEachOtherIsToldOfOnce) {
  EXPECT_TRUE(pads_.Plugged(0, "Test pad", "standard"));
  EXPECT_TRUE(console_.empty());
  EXPECT_FALSE(pads_.Plugged(1, "Odd pad", ""));
  EXPECT_FALSE(pads_.Plugged(1, "Odd pad", ""));  // plugged in again: told already
  ASSERT_EQ(console_.size(), 1u);
  EXPECT_EQ(console_[0], "Kestrune: the pad \"Odd pad\" has no standard mapping and is left alone.");
  EXPECT_FALSE(pads_.Plugged(2, "Odd pad", ""));  // the same kind in another slot is another pad
  EXPECT_FALSE(pads_.Plugged(1, "Other odd pad", "xr-standard"));
  EXPECT_EQ(console_.size(), 3u);
}

}  // namespace
