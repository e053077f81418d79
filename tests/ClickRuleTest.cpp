// The click rule every back-end feeds: which presses and releases click an
// image, and which image gets the moves while the button is held.
#include "platform/ClickRule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One pointer event as a back-end hands it on.
struct Event {
  // Press and SecondPress both call Press and differ only in the flag. ReleaseOver and ReleaseAway
  // both call Release, with whether the pointer is over the image.
  enum Kind { Press, SecondPress, ReleaseOver, ReleaseAway, Cancel } kind;
  // Release and cancel events ignore this and leave it at 0.
  int image = 0;  // for presses
};

struct ClickCase {
  const char* name;
  std::vector<Event> events;
  std::vector<int> clicked;  // the images clicked, in order
};

// Traced: in DoubleClickIsOneClick the first release clicks image 1, and the flagged second press
// gives nothing on its release. In ClicksTheImagePressedLast, Press 4 replaces the unreleased
// press of 1, so the release clicks 4.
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

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickRuleTest : public ::testing::TestWithParam<ClickCase> {};

// Only releases that return an image count as clicks. Every release must leave the rule unpressed,
// including a release with no press before it.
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

// While unpressed, MoveGoesTo returns its argument unchanged. While a press holds, it returns the
// pressed image whatever lies under the pointer.
TEST(ClickRuleMoves, ThePressedImageGetsEveryMoveUntilTheRelease) {
  ClickRule rule;
  EXPECT_EQ(rule.MoveGoesTo(5), 5) << "hovering: the image under the pointer";
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), std::nullopt) << "hovering over no image";
  rule.Press(5, false);
  EXPECT_EQ(rule.MoveGoesTo(7), 5) << "held: over another image";
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), 5) << "held: outside every image";
  // Released away from the image: the result is discarded, and this matters only because it ends
  // the hold.
  rule.Release(false);
  EXPECT_EQ(rule.MoveGoesTo(7), 7) << "released: the image under the pointer again";
  // The second press of a double click clicks nothing, but holds the image all the same.
  rule.Press(5, true);
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), 5);
  // Cancel ends the hold as a release does, so moves follow the pointer again.
  rule.Cancel();
  EXPECT_EQ(rule.MoveGoesTo(std::nullopt), std::nullopt);
}

// Where the system counts no double clicks, presses are paired by time and place.
TEST(DoubleClickCounterTest, PairsPressesCloseInTimeAndPlaceAndStartsAfreshAfterAPair) {
  struct Press {
    double time_ms;
    int x, y;
    bool second;
  };
  struct Row {
    const char* what;
    std::vector<Press> presses;
  };
  // The rows bound the pairing: 500 ms pairs and 501 does not, and 2 pixels off on each axis pairs
  // while 3 does not. A paired second press leaves nothing to pair with, so the press after it
  // begins a new pair. A press too late to pair becomes the first of the next pair.
  const Row rows[] = {
      {"one press", {{0, 10, 10, false}}},
      {"two quick presses in one place", {{0, 10, 10, false}, {200, 10, 10, true}}},
      {"just in time, just near enough", {{0, 10, 10, false}, {500, 12, 8, true}}},
      {"too late", {{0, 10, 10, false}, {501, 10, 10, false}}},
      {"too far across", {{0, 10, 10, false}, {100, 13, 10, false}}},
      {"too far down", {{0, 10, 10, false}, {100, 10, 7, false}}},
      {"a third press starts afresh", {{0, 10, 10, false}, {100, 10, 10, true}, {200, 10, 10, false}}},
      {"and a fourth pairs with it",
       {{0, 10, 10, false}, {100, 10, 10, true}, {200, 10, 10, false}, {300, 10, 10, true}}},
      {"a late press pairs with the next", {{0, 10, 10, false}, {900, 40, 40, false}, {1000, 40, 40, true}}},
  };
  for (const Row& row : rows) {
    // Each row gets its own counter, so no earlier presses carry over into it.
    DoubleClickCounter counter;
    for (std::size_t i = 0; i < row.presses.size(); ++i) {
      const Press& p = row.presses[i];
      // The message counts presses from 1, so a failure names the press that was paired wrongly.
      EXPECT_EQ(counter.IsSecondPress(p.time_ms, p.x, p.y), p.second) << row.what << ", press " << i + 1;
    }
  }
}

}  // namespace
