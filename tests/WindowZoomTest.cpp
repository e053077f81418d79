// The window's zoom and full screen: which keys change them, how far a step
// may go on a screen, where full screen puts the game, which playfield pixel a
// pointer is over, and what a kept setting is worth on the next start.
#include "platform/WindowZoom.h"

#include <gtest/gtest.h>

#include "controls/Keys.h"

namespace {

using namespace kestrune::controls;

// A window of about the layout's size with its menu bar, at step 1.
constexpr int kWidth = 427;
// Step s fits a work area only when 427*s and 293*s both fit it; on 1920x1040 that is 4 across
// (1708) but only 3 down (879), so the largest step is 3.
constexpr int kHeight = 293;

// Each row gives a key code, whether Ctrl and Alt are held, whether the window is already in full
// screen, and the command expected; the row's what string goes into the failure message, so a
// failing row names itself.
TEST(WindowZoomKeys, EachKeyDoesItsCommandAndOnlyWithItsModifiers) {
  struct Row {
    const char* what;
    int key;
    bool ctrl, alt, full_screen;
    // std::nullopt means the key is no zoom command at all; Alt held beside Ctrl+Plus, or Esc
    // outside full screen, lands here.
    std::optional<ZoomCommand> expected;
  };
  // clang-format off
  const Row rows[] = {
      {"Ctrl+= and Ctrl++",        kKeyPlus,     true,  false, false, ZoomCommand::Larger},
      {"Ctrl and the keypad's +",  kKeyPadPlus,  true,  false, false, ZoomCommand::Larger},
      {"Ctrl+-",                   kKeyMinus,    true,  false, false, ZoomCommand::Smaller},
      {"Ctrl and the keypad's -",  kKeyPadMinus, true,  false, false, ZoomCommand::Smaller},
      {"Ctrl+0",                   kKey0,        true,  false, false, ZoomCommand::ScreenScale},
      {"F11",                      kKeyF11,      false, false, false, ZoomCommand::ToggleFullScreen},
      {"F11 in full screen",       kKeyF11,      false, false, true,  ZoomCommand::ToggleFullScreen},
      {"Alt+Enter",                kKeyEnter,    false, true,  true,  ZoomCommand::ToggleFullScreen},
      {"Esc in full screen",       kKeyEscape,   false, false, true,  ZoomCommand::LeaveFullScreen},
      {"Esc in a window",          kKeyEscape,   false, false, false, std::nullopt},
      {"+ alone is no zoom",       kKeyPlus,     false, false, false, std::nullopt},
      {"0 alone is no zoom",       kKey0,        false, false, false, std::nullopt},
      {"Enter alone fires",        kKeyEnter,    false, false, false, std::nullopt},
      {"Ctrl+Alt++ is not ours",   kKeyPlus,     true,  true,  false, std::nullopt},
      {"Ctrl+1 is no zoom",        kKey1,        true,  false, false, std::nullopt},
      {"an unknown key",           0x7FFF,       true,  true,  true,  std::nullopt},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(ZoomCommandForKey(row.key, row.ctrl, row.alt, row.full_screen), row.expected) << row.what;
}

// The rows pin the rule as the smaller of the two whole quotients and never below 1: 4000x600
// gives 9 across but 2 down, so 2, and a 0x0 area or one smaller than a step-1 window still gives
// 1.
TEST(WindowZoomSteps, TheLargestStepIsTheLargestThatFitsBothWays) {
  struct Row {
    const char* what;
    ScreenRect area;
    int expected;
  };
  // clang-format off
  const Row rows[] = {
      {"1920x1040 work area",          {0, 0, 1920, 1040}, 3},
      {"2560x1400 work area",          {0, 0, 2560, 1400}, 4},
      {"height decides",               {0, 0, 4000, 600},  2},
      {"exactly twice",                {0, 0, 2 * kWidth, 2 * kHeight}, 2},
      {"one pixel short of twice",     {0, 0, 2 * kWidth - 1, 2 * kHeight}, 1},
      {"smaller than the window",      {0, 0, 320, 200},   1},
      {"no work area at all",          {0, 0, 0, 0},       1},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(LargestZoomThatFits(kWidth, kHeight, row.area), row.expected) << row.what;
}

// The rows show the step is moved first and then held between 1 and largest: from 4 with largest
// 2, Smaller gives 2, not 3, and with largest 0 the step stays 1. In full screen Larger and
// ScreenScale change nothing, and either toggle keeps the step, so leaving returns to the step
// held before.
TEST(WindowZoomSteps, StepsStayBetweenOneAndTheLargestAndFullScreenKeepsTheStep) {
  struct Row {
    const char* what;
    WindowZoom from;
    ZoomCommand command;
    // screen_scale is the step ScreenScale goes back to, itself held to largest (3 with largest 2
    // gives 2); largest is the biggest step the screen allows.
    int screen_scale, largest;
    WindowZoom expected;
  };
  // clang-format off
  const Row rows[] = {
      {"larger",                     {1, false}, ZoomCommand::Larger,           1, 3, {2, false}},
      {"no larger than the largest", {3, false}, ZoomCommand::Larger,           1, 3, {3, false}},
      {"smaller",                    {3, false}, ZoomCommand::Smaller,          1, 3, {2, false}},
      {"no smaller than 1",          {1, false}, ZoomCommand::Smaller,          2, 3, {1, false}},
      {"back to the screen's scale", {3, false}, ZoomCommand::ScreenScale,      2, 3, {2, false}},
      {"the screen's scale too big", {1, false}, ZoomCommand::ScreenScale,      3, 2, {2, false}},
      {"a step too big, made less",  {4, false}, ZoomCommand::Smaller,          1, 2, {2, false}},
      {"into full screen",           {2, false}, ZoomCommand::ToggleFullScreen, 1, 3, {2, true}},
      {"out of full screen",         {2, true},  ZoomCommand::ToggleFullScreen, 1, 3, {2, false}},
      {"Esc out of full screen",     {2, true},  ZoomCommand::LeaveFullScreen,  1, 3, {2, false}},
      {"no step in full screen",     {2, true},  ZoomCommand::Larger,           1, 3, {2, true}},
      {"nor back in full screen",    {2, true},  ZoomCommand::ScreenScale,      1, 3, {2, true}},
      {"no room at all",             {1, false}, ZoomCommand::Larger,           1, 0, {1, false}},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(ApplyZoom(row.from, row.command, row.screen_scale, row.largest), row.expected) << row.what;
}

// Expected is scale, left, top. On 1920x1080 step 3 gives 1281x879, centred at (1920-1281)/2 = 319
// and (1080-879)/2 = 100, halves dropped; a screen at 1920,-200 moves that to 2239,-100. A screen
// smaller than step 1 still gets step 1 with negative offsets: (400-427)/2 = -13 and (200-293)/2 =
// -46.
TEST(WindowZoomFullScreen, TheLargestScaleThatFitsCentredOnTheScreen) {
  struct Row {
    const char* what;
    ScreenRect screen;
    FullScreenLayout expected;
  };
  // clang-format off
  const Row rows[] = {
      // 3 x 427 = 1281 does not fit 1280 wide: 2, centred.
      {"1280x1024",                {0, 0, 1280, 1024},    {2, 213, 219}},
      {"1920x1080",                {0, 0, 1920, 1080},    {3, 319, 100}},
      {"a second screen's origin", {1920, -200, 1920, 1080}, {3, 2239, -100}},
      {"smaller than the window",  {0, 0, 400, 200},      {1, -13, -46}},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(FullScreenPlacement(kWidth, kHeight, row.screen), row.expected) << row.what;
}

// The offset is subtracted and the result divided by the scale rounding down: at scale 3 screen
// pixels 0 to 2 are content pixel 0 and 3 is 1; from offset 213 at scale 2, pixel 212 gives -1 and
// 210 gives -2, where division toward zero would give 0 and -1.
TEST(WindowZoomPointer, EachScreenPixelFallsOnTheContentPixelItShows) {
  struct Row {
    int screen_pixel, offset, scale, expected;
  };
  // clang-format off
  const Row rows[] = {
      {0, 0, 1, 0},     {99, 0, 1, 99},
      {0, 0, 3, 0},     {2, 0, 3, 0},      {3, 0, 3, 1},    {299, 0, 3, 99},
      {213, 213, 2, 0}, {214, 213, 2, 0},  {215, 213, 2, 1},
      // Left of the content: below 0, never rounded up onto its first pixel.
      {212, 213, 2, -1}, {211, 213, 2, -1}, {210, 213, 2, -2}, {0, 5, 3, -2},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(ContentPixel(row.screen_pixel, row.offset, row.scale), row.expected)
        << row.screen_pixel << " from " << row.offset << " at " << row.scale;
}

// ReadZoomSetting takes the two kept strings, an empty one meaning nothing kept, and gives the
// zoom or nullopt; full screen alone gives step 1. Only a whole number of 1 or more and only true
// or false are read, so 0, -2, 2x, 1.5, an overflowing number and the flag 1 are all refused.
TEST(WindowZoomSetting, ASettingIsReadOrNamedAsNonsense) {
  struct Row {
    const char* what;
    std::string step, full_screen;
    std::optional<WindowZoom> expected;
    // The expected one-line message quotes the value with a line break turned into ? and anything
    // past 40 characters cut to 40 followed by ...; it is empty when the setting is read or
    // nothing was kept.
    std::string problem;
  };
  const Row rows[] = {
      {"nothing kept", "", "", std::nullopt, ""},
      {"a step", "3", "", WindowZoom{3, false}, ""},
      {"a step in full screen", "2", "true", WindowZoom{2, true}, ""},
      {"full screen alone", "", "true", WindowZoom{1, true}, ""},
      {"a step of 0", "0", "false", std::nullopt, "the zoom step \"0\" is not a whole number of 1 or more"},
      {"a negative step", "-2", "", std::nullopt, "the zoom step \"-2\" is not a whole number of 1 or more"},
      {"a step with a unit", "2x", "", std::nullopt, "the zoom step \"2x\" is not a whole number of 1 or more"},
      {"a fraction", "1.5", "", std::nullopt, "the zoom step \"1.5\" is not a whole number of 1 or more"},
      {"beyond any int", "99999999999", "", std::nullopt,
       "the zoom step \"99999999999\" is not a whole number of 1 or more"},
      {"a line break in it", "2\n3", "", std::nullopt, "the zoom step \"2?3\" is not a whole number of 1 or more"},
      {"a flag that is a number", "2", "1", std::nullopt, "full screen is \"1\", neither true nor false"},
      {"a very long value", std::string(100, 'x'), "", std::nullopt,
       "the zoom step \"" + std::string(40, 'x') + "...\" is not a whole number of 1 or more"},
  };
  for (const Row& row : rows) {
    // Seeded with stale text so the check below fails unless every call writes problem, clearing
    // it to empty when there is nothing to report.
    std::string problem = "left from before";
    EXPECT_EQ(ReadZoomSetting(row.step, row.full_screen, problem), row.expected) << row.what;
    EXPECT_EQ(problem, row.problem) << row.what;
  }
}

// ReadKeptZoom tells a value not kept (nullopt) from one kept empty: the first counts as nothing,
// the second is refused with the same messages, so an empty flag beside step 2 discards the whole
// setting.
TEST(WindowZoomSetting, AValueKeptEmptyIsNonsenseAndOneNotKeptIsNone) {
  struct Row {
    const char* what;
    std::optional<std::string> step, full_screen;
    std::optional<WindowZoom> expected;
    std::string problem;
  };
  const Row rows[] = {
      {"nothing kept", std::nullopt, std::nullopt, std::nullopt, ""},
      {"a step alone", "2", std::nullopt, WindowZoom{2, false}, ""},
      {"full screen alone", std::nullopt, "true", WindowZoom{1, true}, ""},
      {"an empty step", "", "false", std::nullopt, "the zoom step \"\" is not a whole number of 1 or more"},
      {"an empty flag", "2", "", std::nullopt, "full screen is \"\", neither true nor false"},
      {"nonsense still named", "two", std::nullopt, std::nullopt,
       "the zoom step \"two\" is not a whole number of 1 or more"},
  };
  for (const Row& row : rows) {
    std::string problem = "left from before";
    EXPECT_EQ(ReadKeptZoom(row.step, row.full_screen, problem), row.expected) << row.what;
    EXPECT_EQ(problem, row.problem) << row.what;
  }
}

// The message quotes the path in full however long, puts the reason after a colon and ends with
// the window's fallback; a line break in the path becomes ? so the message stays one line.
TEST(WindowZoomSetting, TheIgnoredSettingsLineNamesTheWholeFileOnOneLine) {
  const std::string path = "C:\\users\\someone with a long name\\AppData\\Roaming\\Kestrune\\Kestrune.ini";
  EXPECT_EQ(IgnoredSettingsLine(path, "it is a folder, not a file"),
            "ignoring the window settings in \"" + path +
                "\": it is a folder, not a file; the window starts at the screen's scale");
  EXPECT_EQ(IgnoredSettingsLine("/home/a\nb/.config/Kestrune.ini", "why"),
            "ignoring the window settings in \"/home/a?b/.config/Kestrune.ini\": why; the window starts at the "
            "screen's scale");
}

// Quoted as in the ignored-settings line: the whole path, ? for a line break, then the reason
// after a colon.
TEST(WindowZoomSetting, TheZoomNotKeptLineNamesTheWholeFileAndWhy) {
  const std::string path = "C:\\users\\someone with a long name\\AppData\\Roaming\\Kestrune\\Kestrune.ini";
  EXPECT_EQ(ZoomNotKeptLine(path, "it cannot be written"),
            "the window's zoom could not be kept in \"" + path + "\": it cannot be written");
  EXPECT_EQ(ZoomNotKeptLine("/home/a\nb/Kestrune.ini", "why"),
            "the window's zoom could not be kept in \"/home/a?b/Kestrune.ini\": why")
      << "one line, whatever the path holds";
}

// FitZoom keeps the full-screen flag and holds the step to the largest that fits, never below 1: 4
// under 2 becomes 2, 2 under 3 stays 2, and a largest of 0 still gives 1.
TEST(WindowZoomSetting, AKeptStepTooLargeForTodaysScreenIsTheLargestThatFits) {
  EXPECT_EQ(FitZoom({4, true}, 2), (WindowZoom{2, true}));
  EXPECT_EQ(FitZoom({2, false}, 3), (WindowZoom{2, false}));
  EXPECT_EQ(FitZoom({3, false}, 0), (WindowZoom{1, false}));
}

// With nothing kept the window starts at the screen's own scale, which may
// not fit either; what was kept wins over the screen's scale.
TEST(WindowZoomSetting, AWindowStartsAtItsKeptZoomElseAtTheScreensScaleAsFarAsEitherFits) {
  // Arguments are the kept zoom, the screen's scale and the largest step: with nothing kept the
  // screen's scale is held to largest (2 under 3 stays 2, 2 under 1 becomes 1); a kept zoom wins
  // even below the screen's scale, and a kept 5 in full screen is held to 3 with the flag kept.
  EXPECT_EQ(StartZoom(std::nullopt, 2, 3), (WindowZoom{2, false}));
  EXPECT_EQ(StartZoom(std::nullopt, 2, 1), (WindowZoom{1, false}));
  EXPECT_EQ(StartZoom(WindowZoom{1, false}, 2, 3), (WindowZoom{1, false}));
  EXPECT_EQ(StartZoom(WindowZoom{5, true}, 1, 3), (WindowZoom{3, true}));
}

}  // namespace
