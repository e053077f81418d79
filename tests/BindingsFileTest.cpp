// The binding table's settings lines: written, read back, and spoiled lines
// told while the rest of the table is kept.
#include "controls/BindingsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrune::controls {
namespace {

using enum KeyPlace;

// The defaults as a player finds them in the file: one readable line an
// action, a plain key acting with Shift too.
TEST(BindingsFileTest, TheDefaultsAreWrittenOneLineAnAction) {
  EXPECT_EQ(WriteBindings(DefaultBindings()),
            "slide-left=Left, A, pad:DpadLeft\n"
            "slide-right=Right, D, pad:DpadRight\n"
            "previous-line=Shift+Left, pad:LeftShoulder\n"
            "next-line=Shift+Right, pad:RightShoulder\n"
            "line-1=1\n"
            "line-2=2\n"
            "line-3=3\n"
            "line-4=4\n"
            "line-5=5\n"
            "fire=Space, Z, Enter, KeypadEnter, pad:South\n"
            "pause=P, Pause, pad:Start\n"
            "dead-zone=0.25\n"
            "game-speed=100\n"
            "one-switch=off\n"
            "one-switch-step=1.5\n");
}

TEST(BindingsFileTest, WrittenThenReadGivesTheSameTable) {
  Bindings changed = DefaultBindings();
  changed.Clear(PlayerAction::MoveLeft);
  changed.Bind(PlayerAction::MoveLeft, KeyChord{J});
  changed.Bind(PlayerAction::MoveRight, KeyChord{L});
  changed.Bind(PlayerAction::Fire, KeyChord{K});
  changed.Bind(PlayerAction::Fire, KeyChord{Semicolon, true});
  changed.Bind(PlayerAction::Pause, PadButton::Back);
  changed.Bind(PlayerAction::Line3, PadButton::RightStick);
  changed.Clear(PlayerAction::Line5);  // an action left with none stays so
  ASSERT_FALSE(changed.SetDeadZone(0.1));
  ASSERT_FALSE(changed.SetGameSpeed(75));
  changed.SetOneSwitch(true);
  ASSERT_FALSE(changed.SetOneSwitchStep(2750));

  Bindings long_number = DefaultBindings();  // a dead zone kept to its thousandth
  ASSERT_FALSE(long_number.SetDeadZone(1.0 / 3));

  for (const Bindings& table : {DefaultBindings(), changed, long_number}) {
    const BindingsRead read = ReadBindings(WriteBindings(table), "kestrune.conf");
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    EXPECT_EQ(read.bindings, table) << WriteBindings(table);
  }
}

TEST(BindingsFileTest, ALineTypedByHandIsReadAsThePlayerMeantIt) {
  const BindingsRead read = ReadBindings(
      "# the player's own keys\n"
      "\n"
      "  FIRE =  k ,  shift+semicolon,PAD:east  \n"
      "slide-left=\n"
      "Dead-Zone = 0.4\r\n",
      "kestrune.conf");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(read.bindings.For(PlayerAction::Fire),
            (ActionBindings{{KeyChord{K}, KeyChord{Semicolon, true}}, {PadButton::East}}));
  EXPECT_EQ(read.bindings.ActionsWithNone(), std::vector{PlayerAction::MoveLeft});
  EXPECT_EQ(read.bindings.DeadZone(), 0.4);
  // Lines not in the file keep their defaults.
  EXPECT_EQ(read.bindings.For(PlayerAction::Pause), DefaultBindings().For(PlayerAction::Pause));
}

// A sound line keeps its keys even where a default had them: the default
// gives them up, and no key ever does two things.
TEST(BindingsFileTest, ALineTakesItsKeysFromTheDefaults) {
  const BindingsRead read = ReadBindings("pause=Space, pad:South\n", "kestrune.conf");
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.bindings.ActionForKey(Space, false), PlayerAction::Pause);
  EXPECT_EQ(read.bindings.ActionForPadButton(PadButton::South), PlayerAction::Pause);
  EXPECT_EQ(read.bindings.ActionForKey(Z, false), PlayerAction::Fire);
}

// Each spoiled line is told in one line naming the file, the line and why;
// its action keeps its default and every other line is still read.
TEST(BindingsFileTest, NonsenseLinesAreToldAndTheirActionKeepsItsDefault) {
  struct Row {
    const char* line;                  // the spoiled line, read after "fire=K" on line 7
    std::vector<const char*> told;     // what the one line says, in part
    std::optional<PlayerAction> kept;  // the action whose default is kept
  };
  // clang-format off
  const Row rows[] = {
    {"slide-left=Left, Qx",         {"\"Qx\" is no key's name", "slide-left keeps its default"},   PlayerAction::MoveLeft},
    {"slide-left=Hyper+A",          {"\"Hyper+A\" is no key's name"},                               PlayerAction::MoveLeft},
    {"slide-left=pad:Wheel",        {"\"pad:Wheel\" is no pad button's name"},                      PlayerAction::MoveLeft},
    {"slide-left=A,,D",             {"an empty name between commas"},                               PlayerAction::MoveLeft},
    {"pause=F2",                    {"\"F2\" is the window's", "Controls window"},                  PlayerAction::Pause},
    {"pause=Ctrl+Equals",           {"zooms the window"},                                           PlayerAction::Pause},
    {"pause=Alt+Enter",             {"full screen"},                                                PlayerAction::Pause},
    {"pause=Tab",                   {"focus"},                                                      PlayerAction::Pause},
    {"pause=P, p",                  {"P is listed twice"},                                          PlayerAction::Pause},
    {"pause=pad:Start, pad:start",  {"pad:Start is listed twice"},                                  PlayerAction::Pause},
    {"pause=Shift+K, K",            {"K is bound twice: also to fire on line 7", "pause keeps"},    PlayerAction::Pause},
    {"fire=Space",                  {"fire is set again (first on line 7)"},                        std::nullopt},
    {"jump=Space",                  {"no action is named \"jump\""},                                std::nullopt},
    {"just some words",             {"\"just some words\" is not name=keys"},                       std::nullopt},
    {"dead-zone=0.09",              {"from 0.1 to 0.5", "\"0.09\"", "dead zone stays 0.25"},        std::nullopt},
    {"dead-zone=0.51",              {"from 0.1 to 0.5", "dead zone stays 0.25"},                    std::nullopt},
    {"dead-zone=lots",              {"\"lots\" is not a number"},                                   std::nullopt},
    {"dead-zone=0.3x",              {"is not a number"},                                            std::nullopt},
    {"dead-zone=",                  {"\"\" is not a number"},                                       std::nullopt},
    {"game-speed=60",               {"100, 75 or 50", "\"60\"", "game speed stays 100"},            std::nullopt},
    {"game-speed=75.5",             {"100, 75 or 50", "\"75.5\""},                                  std::nullopt},
    {"game-speed=fast",             {"the game speed \"fast\" is not a number"},                    std::nullopt},
    {"one-switch=yes",              {"on or off, not \"yes\"", "one-switch play stays off"},        std::nullopt},
    {"one-switch-step=0.25",        {"from 0.5 to 3 seconds", "one-switch step stays 1.5"},         std::nullopt},
    {"one-switch-step=1e300",       {"\"1e300\" is not a number"},                                      std::nullopt},
    {"one-switch-step=nan",         {"\"nan\" is not a number"},                                      std::nullopt},
    {"slide-left=\x01\xC3\xA9",     {"\"?\xC3\xA9\" is no key's name"},                             PlayerAction::MoveLeft},
  };
  // clang-format on
  for (const Row& row : rows) {
    const std::string lines = std::string("fire=K\nslide-right=L\n") + row.line + "\n";
    const BindingsRead read = ReadBindings(lines, "/home/p/.config/kestrune.conf", 7);
    ASSERT_EQ(read.problems.size(), 1u) << row.line;
    const std::string& told = read.problems.front();
    EXPECT_EQ(told.find('\n'), std::string::npos) << told;
    EXPECT_EQ(told.rfind("ignoring line 9 of \"/home/p/.config/kestrune.conf\": ", 0), 0u) << told;
    for (const char* part : row.told) EXPECT_NE(told.find(part), std::string::npos) << told << "\nlacks " << part;
    if (row.kept) {
      EXPECT_EQ(read.bindings.For(*row.kept), DefaultBindings().For(*row.kept)) << row.line;
    }
    // Nothing else is lost: the sound lines before it hold.
    EXPECT_EQ(read.bindings.ActionForKey(K, false), PlayerAction::Fire) << row.line;
    EXPECT_EQ(read.bindings.ActionForKey(L, false), PlayerAction::MoveRight) << row.line;
    EXPECT_EQ(read.bindings.DeadZone(), kStickDeadZone) << row.line;
    EXPECT_EQ(read.bindings.Assists(), Assists{}) << row.line;
  }
}

// A long spoiled value is cut in the message, so the line stays one line.
TEST(BindingsFileTest, ALongNonsenseNameIsCutInTheMessage) {
  const std::string name(200, 'q');
  const BindingsRead read = ReadBindings("fire=" + name + "\n", "kestrune.conf");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems.front().find("\"" + std::string(40, 'q') + "...\""), std::string::npos)
      << read.problems.front();
}

TEST(BindingsFileTest, ActionsHaveOneNameEachReadInAnyCase) {
  for (int a = 0; a < kPlayerActions; ++a) {
    const auto action = static_cast<PlayerAction>(a);
    EXPECT_EQ(ActionNamed(ActionSettingName(action)), action) << ActionSettingName(action);
  }
  EXPECT_EQ(ActionNamed("Previous-Line"), PlayerAction::PreviousLine);
  EXPECT_EQ(ActionNamed("line-6"), std::nullopt);
  EXPECT_EQ(ActionNamed("dead-zone"), std::nullopt);
}

}  // namespace
}  // namespace kestrune::controls
