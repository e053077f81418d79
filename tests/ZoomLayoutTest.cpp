// The zoom-layout rule: the scale, the layout's place and the client area a
// window takes at a step or in full screen, and the largest step that fits.
#include "platform/ZoomLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A layout of about the game's size, at step 1.
constexpr int kWidth = 427;
constexpr int kHeight = 270;

// Menu bars as the windows measure them.
enum class Bar {
  None,
  InClient,      // 20 pixels a step, drawn by the window (Qt; Windows off its screen's scale)
  OutGrowing,    // taller at each step than the step times its step-1 height, as a bar that wraps
  InFrameAtTwo,  // Windows on a screen of scale 2: the system draws it at step 2, in the frame
  AllInFrame,    // a bar the system would draw in the frame at every step
};

MenuBarAtStep BarOf(Bar bar, int step) {
  switch (bar) {
    case Bar::None: return {};
    case Bar::InClient: return {20 * step, false};
    case Bar::OutGrowing: return {30 * step - 10, false};
    case Bar::InFrameAtTwo: return step == 2 ? MenuBarAtStep{41, true} : MenuBarAtStep{20 * step, false};
    case Bar::AllInFrame: return {20 * step, true};
  }
  return {};
}

const ScreenRect kWork{0, 0, 1920, 1040};  // a 1080p screen less its task bar
const ScreenRect kMonitor{0, 0, 1920, 1080};
constexpr int kFrameWidth = 16;  // Windows 10's borders and caption at 96 dpi
constexpr int kFrameHeight = 39;

struct LayoutCase {
  const char* name;
  WindowZoom zoom;
  Bar bar;
  ScreenRect work_area;
  ScreenRect monitor;
  ZoomLayout expected;
};

// Windowed on kWork with the InClient bar: 427s + 16 <= 1920 and
// 290s + 39 <= 1040 hold up to step 3.
// clang-format off
const LayoutCase kCases[] = {
    {"StepOneHasTheBarAboveTheLayout", {1, false}, Bar::InClient, kWork, kMonitor,
     {.scale = 1, .menu_bar = {0, 0, 427, 20}, .left = 0, .top = 20, .client_width = 427, .client_height = 290,
      .largest_step = 3}},
    {"StepThreeGrowsBarAndLayout", {3, false}, Bar::InClient, kWork, kMonitor,
     {.scale = 3, .menu_bar = {0, 0, 1281, 60}, .left = 0, .top = 60, .client_width = 1281, .client_height = 870,
      .largest_step = 3}},
    {"AStepTooLargeIsTheLargestThatFits", {5, false}, Bar::InClient, kWork, kMonitor,
     {.scale = 3, .menu_bar = {0, 0, 1281, 60}, .left = 0, .top = 60, .client_width = 1281, .client_height = 870,
      .largest_step = 3}},
    {"AStepBelowOneIsOne", {0, false}, Bar::InClient, kWork, kMonitor,
     {.scale = 1, .menu_bar = {0, 0, 427, 20}, .left = 0, .top = 20, .client_width = 427, .client_height = 290,
      .largest_step = 3}},
    // Step 3 with the step-1 bar three times over would be 810 + 60 + 39 = 909
    // high, and fit 920; the bar as measured at step 3 makes it 929: step 2.
    {"ABarMeasuredAtEachStepDecidesTheLargest", {3, false}, Bar::OutGrowing, {0, 0, 1920, 920}, kMonitor,
     {.scale = 2, .menu_bar = {0, 0, 854, 50}, .left = 0, .top = 50, .client_width = 854, .client_height = 590,
      .largest_step = 2}},
    {"ABarInTheFrameLeavesTheClientAreaToTheLayout", {2, false}, Bar::InFrameAtTwo, kWork, kMonitor,
     {.scale = 2, .menu_bar = {}, .left = 0, .top = 0, .client_width = 854, .client_height = 540,
      .largest_step = 3}},
    // 270s + 20s + 39 <= 1040 holds to step 3, whether the bar is inside or not.
    {"ABarInTheFrameStillTakesRoom", {4, false}, Bar::AllInFrame, kWork, kMonitor,
     {.scale = 3, .menu_bar = {}, .left = 0, .top = 0, .client_width = 1281, .client_height = 810,
      .largest_step = 3}},
    {"NoMenuBar", {2, false}, Bar::None, kWork, kMonitor,
     {.scale = 2, .menu_bar = {}, .left = 0, .top = 0, .client_width = 854, .client_height = 540,
      .largest_step = 3}},
    {"AWorkAreaTooSmallForStepOneStillGivesStepOne", {2, false}, Bar::InClient, {0, 0, 400, 300}, kMonitor,
     {.scale = 1, .menu_bar = {0, 0, 427, 20}, .left = 0, .top = 20, .client_width = 427, .client_height = 290,
      .largest_step = 1}},
    // 427s <= 1920 and 290s <= 1080: scale 3, the 1281 x 870 content centred.
    {"FullScreenCentresTheLargestThatFitsTheMonitor", {1, true}, Bar::InClient, kWork, kMonitor,
     {.scale = 3, .menu_bar = {319, 105, 1281, 60}, .left = 319, .top = 165, .client_width = 1920,
      .client_height = 1080, .largest_step = 3}},
    {"FullScreenIgnoresTheStep", {2, true}, Bar::InClient, kWork, kMonitor,
     {.scale = 3, .menu_bar = {319, 105, 1281, 60}, .left = 319, .top = 165, .client_width = 1920,
      .client_height = 1080, .largest_step = 3}},
    {"FullScreenHasNoFrameForABar", {1, true}, Bar::AllInFrame, kWork, kMonitor,
     {.scale = 3, .menu_bar = {319, 105, 1281, 60}, .left = 319, .top = 165, .client_width = 1920,
      .client_height = 1080, .largest_step = 3}},
    // A second monitor left of the first: the layout's place is in the client area all the same.
    {"FullScreenOnAMonitorElsewhere", {1, true}, Bar::None, kWork, {-2560, 0, 2560, 1440},
     {.scale = 5, .menu_bar = {}, .left = 212, .top = 45, .client_width = 2560, .client_height = 1440,
      .largest_step = 3}},
};
// clang-format on

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class ZoomLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ZoomLayoutTest, GivesScalePlaceAndClientArea) {
  const LayoutCase& c = GetParam();
  ZoomLayoutRequest request{.layout_width = kWidth,
                            .layout_height = kHeight,
                            .zoom = c.zoom,
                            .menu_bar =
                                [&c](int step) {
                                  EXPECT_GE(step, 1) << "no bar is measured below step 1";
                                  return BarOf(c.bar, step);
                                },
                            .frame_width = kFrameWidth,
                            .frame_height = kFrameHeight,
                            .work_area = c.work_area,
                            .monitor = c.monitor};
  const ZoomLayout got = LayOutZoom(request);
  EXPECT_EQ(got.scale, c.expected.scale);
  EXPECT_EQ(got.menu_bar, c.expected.menu_bar) << "bar at " << got.menu_bar.left << "," << got.menu_bar.top << " "
                                               << got.menu_bar.width << "x" << got.menu_bar.height;
  EXPECT_EQ(got.left, c.expected.left);
  EXPECT_EQ(got.top, c.expected.top);
  EXPECT_EQ(got.client_width, c.expected.client_width);
  EXPECT_EQ(got.client_height, c.expected.client_height);
  EXPECT_EQ(got.largest_step, c.expected.largest_step);
}

INSTANTIATE_TEST_SUITE_P(Screens, ZoomLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& c) { return std::string(c.param.name); });

// The window's full screen and the older placement rule agree where the bar
// grows in step with the layout.
TEST(ZoomLayoutFullScreen, AgreesWithTheFullScreenPlacement) {
  for (const ScreenRect& monitor : {ScreenRect{0, 0, 1920, 1080}, ScreenRect{0, 0, 1366, 768},
                                    ScreenRect{0, 0, 3840, 2160}, ScreenRect{100, 50, 1280, 1024}}) {
    const ZoomLayout got = LayOutZoom({.layout_width = kWidth,
                                       .layout_height = kHeight,
                                       .zoom = {1, true},
                                       .menu_bar =
                                           [](int step) {
                                             return MenuBarAtStep{20 * step, false};
                                           },
                                       .work_area = monitor,
                                       .monitor = monitor});
    const FullScreenLayout placed = FullScreenPlacement(kWidth, kHeight + 20, monitor);
    EXPECT_EQ(got.scale, placed.scale) << monitor.width << "x" << monitor.height;
    EXPECT_EQ(got.menu_bar.left, placed.left - monitor.left);
    EXPECT_EQ(got.menu_bar.top, placed.top - monitor.top);
  }
}

}  // namespace
