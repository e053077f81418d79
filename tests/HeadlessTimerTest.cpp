// The headless clock: ticks come in time order, each timer at its own
// interval; a timer switched on again counts from then; a timer that is off
// never ticks; a handler standing for slow work brings no ticks of its own.
#include "platform/headless/HeadlessTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"

namespace kestrune {
namespace {

class HeadlessClockTest : public ::testing::Test {
 protected:
  // An enabled timer on the clock that notes "name@time" at each tick.
  TTimer& Timer(const std::string& name, int interval) {
    TTimer& timer = *timers_.emplace_back(std::make_unique<TTimer>(nullptr));
    timer.SetInterval(interval);
    timer.OnTimer = [this, name](TObject*) { ticks_.push_back(name + "@" + std::to_string(clock_.Now())); };
    timer.SetEnabled(true);
    clock_.Track(timer);
    return timer;
  }

  HeadlessClock clock_;
  std::vector<std::unique_ptr<TTimer>> timers_;
  std::vector<std::string> ticks_;
};

TEST_F(HeadlessClockTest, TicksComeInTimeOrderEachAtItsTimersInterval) {
  Timer("slow", 30);
  Timer("fast", 20);
  clock_.AdvanceTime(50);
  EXPECT_EQ(ticks_, (std::vector<std::string>{"fast@20", "slow@30", "fast@40"}));
  EXPECT_EQ(clock_.Now(), 50);
}

TEST_F(HeadlessClockTest, ATimerSwitchedOnAgainCountsFromThen) {
  TTimer& timer = Timer("frame", 50);
  clock_.AdvanceTime(30);
  timer.SetEnabled(false);
  timer.SetEnabled(true);
  EXPECT_EQ(clock_.NextTick(timer), 80);
  clock_.AdvanceTime(49);
  EXPECT_TRUE(ticks_.empty());
  clock_.AdvanceTime(1);
  EXPECT_EQ(ticks_, std::vector<std::string>{"frame@80"});
  // A new interval restarts the count too.
  timer.SetInterval(10);
  EXPECT_EQ(clock_.NextTick(timer), 90);
}

struct OffCase {
  const char* name;
  void (*switch_off)(TTimer& timer);
};

void PrintTo(const OffCase& row, std::ostream* out) { *out << row.name; }

class HeadlessClockOffTest : public HeadlessClockTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(HeadlessClockOffTest, ATimerThatIsOffNeverTicks) {
  TTimer& timer = Timer("off", 10);
  GetParam().switch_off(timer);
  EXPECT_EQ(clock_.NextTick(timer), -1);
  clock_.AdvanceTime(1000);
  EXPECT_TRUE(ticks_.empty());
  EXPECT_EQ(clock_.Now(), 1000);
}

const OffCase kOffCases[] = {
    {"Disabled", [](TTimer& timer) { timer.SetEnabled(false); }},
    // Interval 0 is no ticks at all, not ticks as often as possible.
    {"IntervalZero", [](TTimer& timer) { timer.SetInterval(0); }},
    {"Held", [](TTimer& timer) { timer.SetHeld(TTimer::HoldReason::Minimised, true); }},
};
INSTANTIATE_TEST_SUITE_P(Timers, HeadlessClockOffTest, ::testing::ValuesIn(kOffCases),
                         [](const ::testing::TestParamInfo<OffCase>& row) { return std::string(row.param.name); });

TEST_F(HeadlessClockTest, ADestroyedTimerTicksNoMore) {
  Timer("gone", 10);
  Timer("stays", 15);
  timers_.front().reset();
  clock_.AdvanceTime(30);
  EXPECT_EQ(ticks_, (std::vector<std::string>{"stays@15", "stays@30"}));
}

TEST_F(HeadlessClockTest, AHandlerStandingForSlowWorkBringsNoTicksWhileItRuns) {
  TTimer& timer = Timer("frame", 10);
  bool slow = true;
  timer.OnTimer = [&](TObject*) {
    ticks_.push_back("frame@" + std::to_string(clock_.Now()));
    if (std::exchange(slow, false)) clock_.AdvanceTime(25);  // the frame's work takes this long
  };
  clock_.AdvanceTime(10);
  EXPECT_EQ(ticks_, std::vector<std::string>{"frame@10"});
  EXPECT_EQ(clock_.Now(), 35);
}

TEST_F(HeadlessClockTest, ATimerTrackedTwiceTicksOnce) {
  TTimer& timer = Timer("frame", 10);
  clock_.Track(timer);
  clock_.AdvanceTime(10);
  EXPECT_EQ(ticks_, std::vector<std::string>{"frame@10"});
}

}  // namespace
}  // namespace kestrune
