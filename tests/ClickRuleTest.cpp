// The click rule every back-end feeds: which presses and releases click an
// image, and which image gets the moves while the button is held.
#include "platform/ClickRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One pointer event as a back-end hands it on.
struct Event {
  enum Kind { Press, SecondPress, ReleaseOver, ReleaseAway, Cancel } kind;
  int image = 0;  // for presses
};

struct ClickCase {
  const char* name;
  std::vector<Event> events;
  std::vector<int> clicked;  // the images clicked, in order
};

const ClickCase kClickCases[] = {
    {"PressAndReleaseOverTheImage", {{Event::Press, 3}, {Event::ReleaseOver}}, {3}},
    {"ReleasedAwayFromTheImage", {{Event::Press, 3}, {Event::ReleaseAway}}, {}},
    {"DoubleClickIsOneClick",
     {{Event::Press, 1}, {Event::ReleaseOver}, {Event::SecondPress, 1}, {Event::ReleaseOver}},
     {1}},
    {"ThePressAfterADoubleClickStartsAfresh",
     {{Event::Press, 1},
      {Event::ReleaseOver},
      {Event::SecondPress, 1},
      {Event::ReleaseOver},
      {Event::Press, 1},
      {Event::ReleaseOver}},
     {1, 1}},
    {"ASecondPressOnItsOwnGivesNone", {{Event::SecondPress, 2}, {Event::ReleaseOver}}, {}},
    {"AReleaseWithNoPressGivesNone", {{Event::ReleaseOver}}, {}},
    {"ASecondReleaseGivesNoMore", {{Event::Press, 2}, {Event::ReleaseOver}, {Event::ReleaseOver}}, {2}},
    {"ACancelledPressGivesNone", {{Event::Press, 2}, {Event::Cancel}, {Event::ReleaseOver}}, {}},
    {"ClicksTheImagePressedLast", {{Event::Press, 1}, {Event::Press, 4}, {Event::ReleaseOver}}, {4}},
    {"ASecondPressOverAnotherImageStillGivesNone",
     {{Event::Press, 1}, {Event::ReleaseOver}, {Event::SecondPress, 2}, {Event::ReleaseOver}},
     {1}},
};

class ClickRuleTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickRuleTest, ClicksExactlyTheImagesItShould) {
  ClickRule rule;
  std::vector<int> clicked;
  for (const Event& e : GetParam().events) {
    switch (e.kind) {
      case Event::Press: rule.Press(e.image, false); break;
      case Event::SecondPress: rule.Press(e.image, true); break;
      case Event::ReleaseOver:
      case Event::ReleaseAway:
        if (const std::optional<int> image = rule.Release(e.kind == Event::ReleaseOver)) clicked.push_back(*image);
        EXPECT_FALSE(rule.Pressed()) << "a release ends the press";
        break;
      case Event::Cancel: rule.Cancel(); break;
    }
  }
  EXPECT_EQ(clicked, GetParam().clicked);
}

INSTANTIATE_TEST_SUITE_P(Presses, ClickRuleTest, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& c) { return std::string(c.param.name); });

TEST(ClickRuleMoves, ThePressedImageGetsEveryMoveUntilTheRelease) {
  ClickRule rule;
  EXPECT_EQ(rule.MoveGoesTo(5), 5) << "hovering: the image under the pointer";
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), std::nullopt) << "hovering over no image";
  rule.Press(5, false);
  EXPECT_EQ(rule.MoveGoesTo(7), 5) << "held: over another image";
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), 5) << "held: outside every image";
  rule.Release(false);
  EXPECT_EQ(rule.MoveGoesTo(7), 7) << "released: the image under the pointer again";
  // The second press of a double click clicks nothing, but holds the image all the same.
  rule.Press(5, true);
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), 5);
  rule.Cancel();
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), std::nullopt);
}

}  // namespace
