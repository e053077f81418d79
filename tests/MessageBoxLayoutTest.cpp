// The Windows message box's layout, from measured sizes to where the icon,
// the text, the OK button and the window go: the look of every box the game
// shows, a scale of 2, and texts and owners the screen cannot take whole.
#include "platform/win32/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ")";
}

namespace {

using kestrune::win32::LayOutMessageBox;
using kestrune::win32::MessageBoxLayout;
using kestrune::win32::MessageBoxMeasures;
using kestrune::win32::MessageBoxWrapWidth;

// A caption 27 pixels high and borders of 4, as Windows measures a box's
// style; a 1280 by 1024 screen; the game's window in its middle.
const TRect kFrame = Rect(-4, -27, 4, 4);
const TRect kScreen = Rect(0, 0, 1280, 1024);
const TRect kOwner = Rect(400, 300, 835, 604);

MessageBoxMeasures Measures(int scale, int text_width, int text_height, int icon, TRect over = kOwner,
                            TRect screen = kScreen) {
  return {scale, text_width, text_height, icon, kFrame, over, screen};
}

struct LayoutCase {
  const char* name;
  MessageBoxMeasures measures;
  MessageBoxLayout expected;  // window, client, icon, text, button
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesEveryPart) {
  const MessageBoxLayout got = LayOutMessageBox(GetParam().measures);
  const MessageBoxLayout& want = GetParam().expected;
  EXPECT_EQ(got.window, want.window);
  EXPECT_EQ(got.client, want.client);
  EXPECT_EQ(got.icon, want.icon);
  EXPECT_EQ(got.text, want.text);
  EXPECT_EQ(got.button, want.button);
}

// Margins of 14, a gap of 10 between the icon and the text and above the
// button, an OK button of 80 by 26: each times the scale.
const LayoutCase kLayouts[] = {
    {"ShortText",
     Measures(1, 100, 16, 0),
     {Rect(549, 396, 685, 507), Rect(0, 0, 128, 80), {}, Rect(14, 14, 114, 30), Rect(24, 40, 104, 66)}},
    // The button, not the text, sets the width; the text stays on the left.
    {"TextNarrowerThanTheButton",
     Measures(1, 30, 16, 0),
     {Rect(559, 396, 675, 507), Rect(0, 0, 108, 80), {}, Rect(14, 14, 44, 30), Rect(14, 40, 94, 66)}},
    // Wrapped at 360 into three lines, the widest 356.
    {"WrappedText",
     Measures(1, 356, 48, 0),
     {Rect(421, 380, 813, 523), Rect(0, 0, 384, 112), {}, Rect(14, 14, 370, 62), Rect(152, 72, 232, 98)}},
    // The text right of the icon, centred on its height.
    {"ErrorIconBesideShortText",
     Measures(1, 100, 16, 32),
     {Rect(528, 388, 706, 515), Rect(0, 0, 170, 96), Rect(14, 14, 46, 46), Rect(56, 22, 156, 38),
      Rect(45, 56, 125, 82)}},
    // Taller than the icon and than its owner: the icon at the top, the box
    // still centred on the owner.
    {"ManyLinesBesideTheIcon",
     Measures(1, 300, 400, 32),
     {Rect(428, 205, 806, 700), Rect(0, 0, 370, 464), Rect(14, 14, 46, 46), Rect(56, 14, 356, 414),
      Rect(145, 424, 225, 450)}},
    {"TwiceTheScale",
     Measures(2, 200, 32, 64),
     {Rect(443, 340, 791, 563), Rect(0, 0, 340, 192), Rect(28, 28, 92, 92), Rect(112, 44, 312, 76),
      Rect(90, 112, 250, 164)}},
    {"NoOwnerCentredOnTheScreen",
     Measures(1, 100, 16, 0, kScreen),
     {Rect(572, 456, 708, 567), Rect(0, 0, 128, 80), {}, Rect(14, 14, 114, 30), Rect(24, 40, 104, 66)}},
    // One word (a long path) wider than the screen: the box is as wide as the
    // screen, from its left edge, the text cut, the button in the middle.
    {"WordWiderThanTheScreen",
     Measures(1, 2000, 16, 0),
     {Rect(0, 396, 1280, 507), Rect(0, 0, 1272, 80), {}, Rect(14, 14, 1258, 30), Rect(596, 40, 676, 66)}},
    // More lines than the screen holds: as tall as the screen, the button at
    // the bottom.
    {"MoreLinesThanTheScreenHolds",
     Measures(1, 300, 3000, 0),
     {Rect(449, 0, 785, 1024), Rect(0, 0, 328, 993), {}, Rect(14, 14, 314, 943), Rect(124, 953, 204, 979)}},
    // A screen narrower than even the button: the box starts at its left edge,
    // so the caption's start shows.
    {"ScreenNarrowerThanTheButton",
     Measures(1, 100, 16, 0, kOwner, Rect(0, 0, 100, 1024)),
     {Rect(0, 396, 116, 507), Rect(0, 0, 108, 80), {}, Rect(14, 14, 78, 30), Rect(14, 40, 94, 66)}},
    // An owner dragged partly off the screen: the box stays on it.
    {"OwnerOffTheTopLeft",
     Measures(1, 100, 16, 0, Rect(-300, -200, 135, 104)),
     {Rect(0, 0, 136, 111), Rect(0, 0, 128, 80), {}, Rect(14, 14, 114, 30), Rect(24, 40, 104, 66)}},
    {"OwnerOffTheRightOfASecondScreen",
     Measures(1, 100, 16, 0, Rect(2400, 500, 2835, 804), Rect(1280, 30, 2560, 1054)),
     {Rect(2424, 596, 2560, 707), Rect(0, 0, 128, 80), {}, Rect(14, 14, 114, 30), Rect(24, 40, 104, 66)}},
};
INSTANTIATE_TEST_SUITE_P(MessageBoxLayoutTest, Layout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& row) { return std::string(row.param.name); });

struct WrapCase {
  const char* name;
  MessageBoxMeasures measures;
  int wrap_width;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
class WrapWidth : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapWidth, IsTheReadingWidthWhereTheScreenHasRoom) {
  EXPECT_EQ(MessageBoxWrapWidth(GetParam().measures), GetParam().wrap_width);
}

// A text wrapped where the layout says is never cut by it: the measuring and
// the layout agree on the room there is.
TEST_P(WrapWidth, TextOfThatWidthIsShownWhole) {
  MessageBoxMeasures measures = GetParam().measures;
  measures.text_width = GetParam().wrap_width;
  measures.text_height = 16 * measures.scale;
  const MessageBoxLayout layout = LayOutMessageBox(measures);
  EXPECT_EQ(layout.text.Right - layout.text.Left, GetParam().wrap_width);
  EXPECT_EQ(layout.text.Bottom - layout.text.Top, 16 * measures.scale);
}

const WrapCase kWraps[] = {
    {"AtScaleOne", Measures(1, 0, 0, 0), 360},
    {"AtScaleTwo", Measures(2, 0, 0, 64), 720},
    // 1280 less the frame's 8 and the margins' 2 times 56.
    {"ScaleFourOnASmallScreen", Measures(4, 0, 0, 0), 1160},
    // Less the icon of 128 and its gap of 40 too.
    {"ScaleFourWithTheIcon", Measures(4, 0, 0, 128), 992},
    {"ScreenWithNoRoomAtAll", Measures(1, 0, 0, 0, kOwner, Rect(0, 0, 20, 200)), 0},
};
INSTANTIATE_TEST_SUITE_P(MessageBoxLayoutTest, WrapWidth, ::testing::ValuesIn(kWraps),
                         [](const ::testing::TestParamInfo<WrapCase>& row) { return std::string(row.param.name); });

}  // namespace
