// The browser's pointer as the components take it: buttons and modifier keys
// as shift flags, and which presses and releases click, for a mouse (the
// double click as the desktop counts it) and for a finger or a pen (a tap).
#include "platform/web/WebPointer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kestrune::web::BrowserPointer;
using kestrune::web::PointerEvent;
using kestrune::web::PointerOutcome;
using kestrune::web::ShiftStateOf;
using kestrune::web::WebPointer;

std::uint8_t Bits(std::initializer_list<TShiftFlag> flags) {
  std::uint8_t bits = 0;
  for (const TShiftFlag f : flags) bits = static_cast<std::uint8_t>(bits | static_cast<std::uint8_t>(f));
  return bits;
}

TEST(BrowserPointerButtons, AreTheShiftFlagsTheyName) {
  struct Case {
    const char* name;
    BrowserPointer pointer;
    std::uint8_t bits;
  };
  // MouseEvent.buttons: 1 primary, 2 secondary, 4 auxiliary; 8 and 16 (back,
  // forward) have no flag.
  const Case cases[] = {
      {"None", {0, {}}, 0},
      {"Primary", {1, {}}, Bits({TShiftFlag::Left})},
      {"Secondary", {2, {}}, Bits({TShiftFlag::Right})},
      {"Auxiliary", {4, {}}, Bits({TShiftFlag::Middle})},
      {"PrimaryAndAuxiliary", {5, {}}, Bits({TShiftFlag::Left, TShiftFlag::Middle})},
      {"BackAndForward", {8 | 16, {}}, 0},
      {"ShiftWithPrimary", {1, {true, false, false}}, Bits({TShiftFlag::Shift, TShiftFlag::Left})},
      {"CtrlAltWithSecondary", {2, {false, true, true}}, Bits({TShiftFlag::Alt, TShiftFlag::Ctrl, TShiftFlag::Right})},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftStateOf(c.pointer).Bits, c.bits) << c.name;
}

constexpr int kWidth = 100;  // the image's size
constexpr int kHeight = 50;

// One event of a case: what happens, where in the image, where on the screen
// (CSS pixels; a whole image pixel is two of them here), and when.
struct Step {
  enum Kind { Move, Press, Release, Cancel } kind;
  TPoint at;
  double time = 0;
  int pointer_id = 1;
  int image = 0;
};

struct ClickCase {
  const char* name;
  const char* type;  // PointerEvent.pointerType
  std::vector<Step> steps;
  std::vector<TPoint> clicks;  // where the image's pointer was as each click came
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
class PointerClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(PointerClicks, ClickWhereTheyShould) {
  WebPointer pointer;
  std::optional<TPoint> image_pointer;
  std::vector<TPoint> clicks;
  for (const Step& step : GetParam().steps) {
    const PointerEvent e{step.image,      step.pointer_id, GetParam().type, step.at,
                         2.0 * step.at.X, 2.0 * step.at.Y, step.time};
    PointerOutcome outcome;
    switch (step.kind) {
      case Step::Move: outcome = pointer.Move(e); break;
      case Step::Press: outcome = pointer.Press(e); break;
      case Step::Release: outcome = pointer.Release(e, kWidth, kHeight); break;
      case Step::Cancel: pointer.Cancel(); break;
    }
    if (outcome.move_to) image_pointer = outcome.move_to;
    if (outcome.click) {
      ASSERT_TRUE(image_pointer.has_value()) << "a click before the pointer was anywhere";
      clicks.push_back(*image_pointer);
    }
  }
  EXPECT_EQ(clicks, GetParam().clicks);
}

using S = Step;
const ClickCase kClicks[] = {
    // A mouse: a press and a release over the image, wherever it went between.
    {"MouseClick", "mouse", {{S::Press, {10, 10}}, {S::Release, {12, 11}, 80}}, {{10, 10}}},
    {"MouseDragAndBack",
     "mouse",
     {{S::Press, {10, 10}}, {S::Move, {99, 49}, 40}, {S::Release, {99, 49}, 80}},
     {{99, 49}}},
    {"MouseReleasedOffTheRight", "mouse", {{S::Press, {10, 10}}, {S::Move, {100, 10}}, {S::Release, {100, 10}}}, {}},
    {"MouseReleasedAbove", "mouse", {{S::Press, {10, 10}}, {S::Release, {10, -1}}}, {}},
    // The second press of a double click gives none; the third starts afresh.
    {"DoubleClick",
     "mouse",
     {{S::Press, {10, 10}, 0},
      {S::Release, {10, 10}, 50},
      {S::Press, {12, 8}, 500},
      {S::Release, {12, 8}, 550},
      {S::Press, {12, 8}, 700},
      {S::Release, {12, 8}, 750}},
     {{10, 10}, {12, 8}}},
    {"SecondPressTooLate",
     "mouse",
     {{S::Press, {10, 10}, 0}, {S::Release, {10, 10}, 50}, {S::Press, {10, 10}, 501}, {S::Release, {10, 10}, 550}},
     {{10, 10}, {10, 10}}},
    {"SecondPressTooFar",
     "mouse",
     {{S::Press, {10, 10}, 0}, {S::Release, {10, 10}, 50}, {S::Press, {13, 10}, 100}, {S::Release, {13, 10}, 150}},
     {{10, 10}, {13, 10}}},
    // A box opened over the press, or the page was hidden.
    {"MouseCancelled", "mouse", {{S::Press, {10, 10}}, {S::Cancel, {}}, {S::Release, {10, 10}}}, {}},
    {"ReleaseOfAnotherPointer", "mouse", {{S::Press, {10, 10}}, {S::Release, {10, 10}, 10, 2}}, {}},
    {"ReleaseOverAnotherImage", "mouse", {{S::Press, {10, 10}}, {S::Release, {10, 10}, 10, 1, 1}}, {}},
    {"ReleaseWithoutPress", "mouse", {{S::Release, {10, 10}}}, {}},
    // A finger: a tap clicks where it came down, however it wobbled.
    {"Tap", "touch", {{S::Press, {10, 10}}, {S::Move, {14, 12}, 100}, {S::Release, {14, 12}, 200}}, {{10, 10}}},
    {"PenTap", "pen", {{S::Press, {10, 10}}, {S::Release, {11, 10}, 100}}, {{10, 10}}},
    // Two taps in a row are two: a finger has no double click.
    {"TwoQuickTaps",
     "touch",
     {{S::Press, {10, 10}, 0}, {S::Release, {10, 10}, 50}, {S::Press, {10, 10}, 100}, {S::Release, {10, 10}, 150}},
     {{10, 10}, {10, 10}}},
    // A drag aims without shooting, even when it comes back.
    {"DragComesBack",
     "touch",
     {{S::Press, {10, 10}}, {S::Move, {16, 10}, 50}, {S::Move, {10, 10}, 100}, {S::Release, {10, 10}, 150}},
     {}},
    {"HeldTooLong", "touch", {{S::Press, {10, 10}}, {S::Release, {10, 10}, 401}}, {}},
    {"ReleasedTooFar", "touch", {{S::Press, {10, 10}}, {S::Release, {16, 10}, 100}}, {}},
    // Another finger's wandering does not spoil this one's tap.
    {"OtherFingerStrays",
     "touch",
     {{S::Press, {10, 10}}, {S::Move, {40, 40}, 50, 2}, {S::Release, {10, 10}, 100}},
     {{10, 10}}},
    // A tap off the image's edge still counts: the finger came down on it.
    {"TapAtTheEdge", "touch", {{S::Press, {99, 49}}, {S::Release, {101, 50}, 100}}, {{99, 49}}},
    {"TapCancelled", "touch", {{S::Press, {10, 10}}, {S::Cancel, {}}, {S::Release, {10, 10}, 100}}, {}},
};
INSTANTIATE_TEST_SUITE_P(Pointer, PointerClicks, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& row) { return std::string(row.param.name); });

TEST(PointerMoves, GoWhereThePointerIsAndAPressMovesItFirst) {
  WebPointer pointer;
  EXPECT_EQ(pointer.Move({0, 1, "mouse", {-5, 60}, 0, 0, 0}).move_to, (TPoint{-5, 60}));
  const PointerOutcome press = pointer.Press({0, 1, "touch", {7, 8}, 14, 16, 0});
  EXPECT_EQ(press.move_to, (TPoint{7, 8}));
  EXPECT_FALSE(press.click);
}

}  // namespace
