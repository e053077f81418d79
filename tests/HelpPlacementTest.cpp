// Where the help window opens beside the game, on screens large and small.
#include "platform/HelpPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlacementCase {
  const char* name;
  ScreenRect game;
  ScreenRect work_area;
  ScreenRect expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The help would like 520 by 600, no narrower than 320, 8 pixels from the game.
const HelpSizes kSizes{};

// clang-format off
const PlacementCase kCases[] = {
    {"RightOfTheGameWhereThereIsRoom",      {100, 50, 430, 290},  {0, 0, 1920, 1040},   {538, 50, 520, 600}},
    {"LeftWhenTheRightHasTooLittle",        {1300, 50, 430, 290}, {0, 0, 1920, 1040},   {772, 50, 520, 600}},
    {"NarrowedToTheRoomOnTheRight",         {100, 50, 430, 290},  {0, 0, 938, 1040},    {538, 50, 400, 600}},
    {"NarrowedToTheRoomOnTheLeft",          {400, 50, 430, 290},  {0, 0, 1100, 1040},   {0, 50, 392, 600}},
    {"RightWhenBothSidesHaveEnough",        {500, 50, 100, 100},  {0, 0, 1600, 1040},   {608, 50, 520, 600}},
    // 1024 by 768 with the game in its middle: 289 beside it either way.
    {"TooSmallForBothOverlapsOnTheRight",   {297, 50, 430, 290},  {0, 0, 1024, 768},    {704, 50, 320, 600}},
    {"TooSmallForBothTakesTheWiderSide",    {310, 50, 430, 290},  {0, 0, 1024, 768},    {0, 50, 320, 600}},
    {"RaisedToEndAboveTheTaskBar",          {100, 600, 430, 290}, {0, 0, 1920, 1040},   {538, 440, 520, 600}},
    {"NoTallerThanTheWorkArea",             {100, 50, 430, 290},  {0, 0, 1280, 500},    {538, 0, 520, 500}},
    {"AWorkAreaThatDoesNotStartAtZero",     {1300, 80, 430, 290}, {100, 40, 1820, 1000}, {772, 80, 520, 600}},
    {"BelowAWorkAreaThatStartsLower",       {100, 10, 430, 290},  {0, 40, 1920, 1000},  {538, 40, 520, 600}},
    {"NoWiderThanAScreenNarrowerThanHelp",  {0, 0, 200, 100},     {0, 0, 240, 320},     {0, 0, 240, 320}},
    {"AGamePartlyOffTheScreenKeepsHelpOn",  {1700, 50, 430, 290}, {0, 0, 1920, 1040},   {1172, 50, 520, 600}},
};
// clang-format on

class HelpPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HelpPlacementTest, PlacesTheHelp) {
  const PlacementCase& c = GetParam();
  const ScreenRect help = HelpPlacement(c.game, c.work_area, kSizes);
  EXPECT_EQ(help, c.expected) << "got " << help.left << "," << help.top << " " << help.width << "x" << help.height;
  // Whatever the screen, the help lies wholly on it.
  EXPECT_GE(help.left, c.work_area.left);
  EXPECT_GE(help.top, c.work_area.top);
  EXPECT_LE(help.right(), c.work_area.right());
  EXPECT_LE(help.bottom(), c.work_area.bottom());
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpPlacementTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& c) { return std::string(c.param.name); });

TEST(HelpPlacementTest, ScalesEverySizeByTheScreensScale) {
  const HelpSizes doubled = ScaledHelpSizes(2);
  EXPECT_EQ(doubled.width, 1040);
  EXPECT_EQ(doubled.height, 1200);
  EXPECT_EQ(doubled.narrowest, 640);
  EXPECT_EQ(doubled.gap, 16);
  // At scale 2 the same game, twice the size, gets the help twice the size beside it.
  const ScreenRect help = HelpPlacement({200, 100, 860, 580}, {0, 0, 3840, 2080}, doubled);
  EXPECT_EQ(help, (ScreenRect{1076, 100, 1040, 1200}));
}

}  // namespace
