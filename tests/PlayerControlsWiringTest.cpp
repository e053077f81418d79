// The player's controls given to the game's window: the line keys aim at the
// ladder's own lines, and the keys go on from where the gun stands.
#include "game/PlayerControlsWiring.h"

#include <gtest/gtest.h>

#include "app/LayoutReader.h"
#include "controls/Keys.h"
#include "game/Unit1.h"
#include "platform/Application.h"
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
