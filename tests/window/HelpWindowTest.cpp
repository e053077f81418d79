// Help from the real game: the document beside the program, wherever the
// program was started from, in the user's language, a plain word when it
// cannot be read, and a window that comes to the front when asked for again
// and closes from the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameWindow.h"

namespace kestrune::window_test {
namespace {

constexpr const char* kHelpTitle = "Kestrune Help";
constexpr const char* kNoHelpTitle = "Kestrune Help (not available)";

bool IsSilver(std::uint32_t p) { return p == kSilver; }

// A shot climbing changes the playfield from one moment to the next: the game runs.
void ExpectGameRuns(XSession& session, GameWindow& game) {
  game.StartGame();
  game.MovePointerAway();
  ASSERT_TRUE(WaitUntil(
      [&] {
        return game.Playfield().Count({0, 0, 313, 273}, IsSilver) == 0;
      },
      milliseconds(5000)))
      << "Game, Start did nothing";
  const Picture before = game.Playfield();
  session.Click(game.PlayfieldScreenX(150), game.PlayfieldScreenY(200));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return game.Playfield().CountDifferences(before, {0, 150, 313, 85}) > 20;
      },
      milliseconds(3000)))
      << "no shot climbed: the game is not running";
}

TEST(HelpWindowTest, StartedFromAnotherDirectoryHelpShowsTheDocumentBesideTheGameWhichGoesOn) {
  XSession session;
  TempDir elsewhere;
  GameWindow game(session, GameExecutable(), elsewhere.Path());
  ASSERT_TRUE(game.Found()) << game.Program().Output();

  game.ClickHelp();
  const auto help = session.WaitForWindow(kHelpTitle, milliseconds(5000));
  ASSERT_TRUE(help.has_value()) << "no help window; windows titled as unavailable: "
                                << session.FindWindows(kNoHelpTitle).size();
  const Rect help_frame = session.Geometry(*help);
  EXPECT_GE(help_frame.x, game.Frame().x + game.Frame().width) << "the help window covers the game";
  // The document is there: a page full of dark text, not an empty window.
  const Picture page = session.Grab(help_frame);
  EXPECT_GT(page.Count({0, 0, help_frame.width, help_frame.height}, [](std::uint32_t p) { return p < 0x404040; }),
            2000);

  // Asking again brings back the same window, not a second one.
  game.ClickHelp();
  Sleep(milliseconds(500));
  EXPECT_EQ(session.FindWindows(kHelpTitle).size(), 1u);

  ASSERT_NO_FATAL_FAILURE(ExpectGameRuns(session, game));
  EXPECT_EQ(session.FindWindows(kHelpTitle).size(), 1u) << "playing closed the help window";
}

// Position of a window in the stacking order, bottom first; -1 if not shown.
int StackPosition(XSession& session, unsigned long window) {
  const auto order = session.StackingOrder();
  const auto found = std::find(order.begin(), order.end(), window);
  return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

TEST(HelpWindowTest, HelpAgainBringsTheSameWindowToTheFrontAndTheKeyboardClosesIt) {
  XSession session;
  GameWindow game(session);
  ASSERT_TRUE(game.Found()) << game.Program().Output();
  game.ClickHelp();
  const auto help = session.WaitForWindow(kHelpTitle, milliseconds(5000));
  ASSERT_TRUE(help.has_value());

  // The game in front of it and with the keyboard, as after a click on it.
  session.RaiseAndFocus(game.Window());
  ASSERT_GT(StackPosition(session, game.Window()), StackPosition(session, *help));
  game.ClickHelp();
  EXPECT_TRUE(WaitUntil([&] { return StackPosition(session, *help) > StackPosition(session, game.Window()); },
                        milliseconds(3000)))
      << "Help again left its window behind the game";
  EXPECT_TRUE(WaitUntil([&] { return session.Focus() == *help; }, milliseconds(3000)))
      << "Help again did not give its window the keyboard";
  EXPECT_EQ(session.FindWindows(kHelpTitle), std::vector<unsigned long>{*help}) << "not the same window";

  // Esc, and the platform's close keys (QKeySequence::Close: Ctrl+W on X11),
  // each close it; Help opens it again every time, and the game goes on.
  for (const char* keys : {"Escape", "ctrl+w"}) {
    SCOPED_TRACE(keys);
    if (session.FindWindows(kHelpTitle).empty()) game.ClickHelp();
    const auto shown = session.WaitForWindow(kHelpTitle, milliseconds(5000));
    ASSERT_TRUE(shown.has_value()) << "Help did not open its window again";
    ASSERT_TRUE(WaitUntil([&] { return session.Focus() == *shown; }, milliseconds(3000)));
    session.Key(keys);
    EXPECT_TRUE(WaitUntil([&] { return session.FindWindows(kHelpTitle).empty(); }, milliseconds(3000)))
        << keys << " left the help window open";
  }
  ASSERT_NO_FATAL_FAILURE(ExpectGameRuns(session, game));
}

// What stands where the help file should be, beside a copy of the program.
struct BadHelpFile {
  const char* name;
  void (*make)(const std::filesystem::path& help_file);
};

const BadHelpFile kBadHelpFiles[] = {
    {"Missing", [](const std::filesystem::path&) {}},
    {"ADirectory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
    {"NotUtf8",
     [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "# Help\n\xff\xfe caf\xe9\n"; }},
};

void PrintTo(const BadHelpFile& file, std::ostream* out) { *out << file.name; }

class UnreadableHelpTest : public ::testing::TestWithParam<BadHelpFile> {};

TEST_P(UnreadableHelpTest, TheHelpWindowSaysSoAndTheGameGoesOn) {
  TempDir program_dir;
  const std::filesystem::path program = program_dir.Path() / "kestrune";
  std::filesystem::copy_file(GameExecutable(), program);
  GetParam().make(program_dir.Path() / "kestrune.hlp");

  XSession session;
  GameWindow game(session, program, program_dir.Path());
  ASSERT_TRUE(game.Found()) << game.Program().Output();
  game.ClickHelp();
  EXPECT_TRUE(session.WaitForWindow(kNoHelpTitle, milliseconds(5000)).has_value());
  EXPECT_TRUE(session.FindWindows(kHelpTitle).empty());
  ASSERT_NO_FATAL_FAILURE(ExpectGameRuns(session, game));
  EXPECT_TRUE(game.Program().Running());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableHelpTest, ::testing::ValuesIn(kBadHelpFiles),
                         [](const ::testing::TestParamInfo<BadHelpFile>& param) {
                           return std::string(param.param.name);
                         });

// The help opens in the language of the user's locale, and the link at the top
// of the page leads to the other language and back.
struct HelpLocale {
  const char* name;
  std::map<std::string, std::optional<std::string>> environment;
  const char* title;        // of the help window as it opens
  const char* other_title;  // after following the link at the top
};

constexpr const char* kJapaneseHelpTitle = "Kestrune ヘルプ";

const HelpLocale kHelpLocales[] = {
    // GameWindow starts the game with none of the three set.
    {"JapaneseLang", {{"LANG", "ja_JP.UTF-8"}}, kJapaneseHelpTitle, kHelpTitle},
    {"EnglishLang", {{"LANG", "en_US.UTF-8"}}, kHelpTitle, kJapaneseHelpTitle},
    {"JapaneseLcMessagesOverEnglishLang",
     {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}},
     kJapaneseHelpTitle,
     kHelpTitle},
    {"EnglishLcAllOverJapaneseLang", {{"LC_ALL", "C.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, kHelpTitle, kJapaneseHelpTitle},
    {"NoLocaleAtAll", {}, kHelpTitle, kJapaneseHelpTitle},
};

void PrintTo(const HelpLocale& locale, std::ostream* out) { *out << locale.name; }

// The game's windows whose whole title is title. xdotool's search by name
// reads the old WM_NAME, which cannot hold a Japanese title; getwindowname
// reads the UTF-8 _NET_WM_NAME.
std::vector<unsigned long> FindGameWindowsTitled(XSession& session, const std::string& title) {
  std::vector<unsigned long> found;
  for (const unsigned long id : session.FindWindowsOfClass("kestrune")) {
    std::string name = RunCommand({"xdotool", "getwindowname", std::to_string(id)}, session.Environment());
    while (!name.empty() && name.back() == '\n') name.pop_back();
    if (name == title) found.push_back(id);
  }
  return found;
}

std::optional<unsigned long> WaitForGameWindowTitled(XSession& session, const std::string& title) {
  std::optional<unsigned long> found;
  WaitUntil(
      [&] {
        const auto ids = FindGameWindowsTitled(session, title);
        if (!ids.empty()) found = ids.front();
        return found.has_value();
      },
      milliseconds(5000), milliseconds(100));
  return found;
}

class HelpLanguageTest : public ::testing::TestWithParam<HelpLocale> {};

TEST_P(HelpLanguageTest, OpensInTheLocalesLanguageAndTheTopLinkSwitches) {
  XSession session;
  GameWindow game(session, GameExecutable(), {}, GetParam().environment);
  ASSERT_TRUE(game.Found()) << game.Program().Output();
  game.ClickHelp();
  const auto help = WaitForGameWindowTitled(session, GetParam().title);
  ASSERT_TRUE(help.has_value()) << "no help window titled " << GetParam().title;

  // The link to the other language is the first word of the page, at its top
  // left corner.
  const Rect frame = session.Geometry(*help);
  session.Click(frame.x + 20, frame.y + 9);
  ASSERT_TRUE(WaitForGameWindowTitled(session, GetParam().other_title).has_value())
      << "the link at the top did not lead to " << GetParam().other_title;
  // The same window, showing the other language; and back again.
  EXPECT_EQ(FindGameWindowsTitled(session, GetParam().other_title), std::vector<unsigned long>{*help});
  // Past Qt's double-click interval, or the second click would select a word.
  Sleep(milliseconds(1000));
  session.Click(frame.x + 20, frame.y + 9);
  EXPECT_TRUE(WaitForGameWindowTitled(session, GetParam().title).has_value());
  EXPECT_TRUE(game.Program().Running());
}

// A Japanese player is told in Japanese that there is no help.
TEST(HelpLanguageTest, NoHelpFileIsToldInTheLocalesLanguage) {
  TempDir program_dir;
  const std::filesystem::path program = program_dir.Path() / "kestrune";
  std::filesystem::copy_file(GameExecutable(), program);
  XSession session;
  GameWindow game(session, program, program_dir.Path(), {{"LANG", "ja_JP.UTF-8"}});
  ASSERT_TRUE(game.Found()) << game.Program().Output();
  game.ClickHelp();
  EXPECT_TRUE(WaitForGameWindowTitled(session, "Kestrune ヘルプ（表示できません）").has_value());
  EXPECT_TRUE(game.Program().Running());
}

INSTANTIATE_TEST_SUITE_P(Locales, HelpLanguageTest, ::testing::ValuesIn(kHelpLocales),
                         [](const ::testing::TestParamInfo<HelpLocale>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace kestrune::window_test
