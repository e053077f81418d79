// The player's controls given to the game's window: the line keys aim at the
// ladder's own lines, and the keys go on from where the gun stands.
#include "game/PlayerControlsWiring.h"

#include <gtest/gtest.h>

#include "app/LayoutReader.h"
#include "controls/Keys.h"
#include "game/Unit1.h"
#include "platform/Application.h"
#include "platform/KeptBindings.h"
#include "platform/PlayfieldControls.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// The window as the program's start builds it, before it wires the controls.
class PlayerControlsWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUnit1State();
    kestrune::Headless().Clear();
    Application->Initialize();
    Application->SetFormLoader(kestrune::LoadEmbeddedLayout);
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
  }
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    kestrune::Headless().Clear();
    kestrune::ProcessBindings::Forget();
  }
  // What the back-end kept, as the next start reads it.
  static void Keep(const kestrune::controls::Bindings& bindings) { kestrune::ProcessBindings().Write(bindings); }
  static void Press(kestrune::controls::KeyPlace key) {
    Form1->Image2->KeyDown(key, TShiftState{});
    Form1->Image2->KeyUp(key, TShiftState{});
  }
};

TEST_F(PlayerControlsWiringTest, TheKeysGoOnFromTheGunsCentre) {
  GunX = 40;  // not where any line or the playfield's middle is
  TPlayfieldControls& controls = WirePlayerControls(*Form1);
  EXPECT_EQ(controls.Controls().Aim(), 40 + kGunHalfWidth);
  EXPECT_EQ(Form1->FindComponent("PlayfieldControls"), &controls) << "the window owns its controls";
  EXPECT_TRUE(Form1->Image2->HasKeyHandler());
}

TEST_F(PlayerControlsWiringTest, EachLineKeyPutsTheGunsCentreOnItsLadderLine) {
  WirePlayerControls(*Form1);
  const int width = Form1->Image2->Width;
  // From the last line back, so that each key moves the gun.
  for (int line = kLadderLines - 1; line >= 0; --line) {
    SCOPED_TRACE(testing::Message() << "line key " << line + 1);
    const auto key =
        static_cast<kestrune::controls::KeyPlace>(static_cast<int>(kestrune::controls::KeyPlace::Digit1) + line);
    Form1->Image2->KeyDown(key, TShiftState{});
    Form1->Image2->KeyUp(key, TShiftState{});
    EXPECT_EQ(GunX + kGunHalfWidth, LadderLineX(width, line));
  }
}

}  // namespace

namespace {

using kestrune::controls::Bindings;
using kestrune::controls::KeyPlace;

// One switch does everything: with no game running it starts one, as the
// menu's Start does; in a game it fires, and the gun walks the lines alone.
TEST_F(PlayerControlsWiringTest, WithOneSwitchPlayTheSwitchStartsAGameThenFires) {
  Bindings bindings = kestrune::controls::DefaultBindings();
  bindings.SetOneSwitch(true);
  Keep(bindings);
  WirePlayerControls(*Form1);
  Application->Run();  // headless, it shows the window and returns
  ASSERT_FALSE(Form1->Timer1->Enabled());
  Press(KeyPlace::Space);
  ASSERT_TRUE(Form1->Timer1->Enabled()) << "the switch started no game";
  EXPECT_FALSE(Shots[0].Active) << "the press that started the game also fired";
  kestrune::Headless().AdvanceTime(Form1->Timer1->Interval());
  EXPECT_EQ(GunX + kGunHalfWidth, LadderLineX(Form1->Image2->Width, 0)) << "the scan did not start at line 1";
  Press(KeyPlace::Space);
  EXPECT_TRUE(Shots[0].Active) << "the switch did not fire in a game";
}

// While the end box is open the switch neither starts the next game under it
// nor fires; and a paused game holds the scan.
TEST_F(PlayerControlsWiringTest, WithOneSwitchPlayTheBoxAndThePauseHoldEverything) {
  Bindings bindings = kestrune::controls::DefaultBindings();
  bindings.SetOneSwitch(true);
  Keep(bindings);
  WirePlayerControls(*Form1);
  Application->Run();
  kestrune::Headless().AnswerMessageBox = [](const kestrune::HeadlessBackend::MessageBoxCall&) {
    Press(KeyPlace::Space);
    return IDOK;
  };
  Application->MessageBox("終了です", "Kestrune", MB_OK);
  EXPECT_FALSE(Form1->Timer1->Enabled()) << "a game started under the end box";

  Press(KeyPlace::Space);
  ASSERT_TRUE(Form1->Timer1->Enabled());
  kestrune::Headless().AdvanceTime(Form1->Timer1->Interval());
  Press(KeyPlace::P);
  const int held_at = GunX;
  kestrune::Headless().AdvanceTime(5000);
  EXPECT_EQ(GunX, held_at) << "the scan went on in a paused game";
}

// Off, the same switch with no game running does nothing at all.
TEST_F(PlayerControlsWiringTest, WithoutOneSwitchPlayAKeyStartsNoGame) {
  WirePlayerControls(*Form1);
  Press(KeyPlace::Space);
  Form1->Image2->Click();
  EXPECT_FALSE(Form1->Timer1->Enabled());
}

TEST_F(PlayerControlsWiringTest, TheGameSpeedSetsTheFrameIntervalAndTheTitle) {
  struct Row {
    int speed;
    int interval;
    std::string title_end;
  };
  const Row rows[] = {{50, 110, " (50% speed)"}, {75, 73, " (75% speed)"}, {100, 55, "Kestrune"}};
  for (const Row& row : rows) {
    Bindings bindings = kestrune::controls::DefaultBindings();
    ASSERT_EQ(bindings.SetGameSpeed(row.speed), std::nullopt);
    Keep(bindings);
    delete Form1;
    ResetUnit1State();
    Application->CreateForm(Form1);
    WirePlayerControls(*Form1);
    EXPECT_EQ(Form1->Timer1->Interval(), row.interval) << row.speed << "%";
    EXPECT_TRUE(Form1->Caption.ends_with(row.title_end)) << Form1->Caption;
  }
}

}  // namespace
