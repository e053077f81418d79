// The Windows help window under Wine, read through its RichEdit: the build's
// rendering of the game's help in the user's language, its language links
// marked as links and followed, and the page for a help file it cannot read,
// from the program's own rendering of that page with the problem put in.
#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/HelpWords.h"
#include "platform/win32/Win32Fonts.h"
#include "platform/win32/Win32HelpWindow.h"
#include "platform/win32/Win32Language.h"
#include "platform/win32/WindowsHelpFile.h"

namespace kestrune::win32 {
namespace {

class Win32HelpWindowTest : public ::testing::Test {
 protected:
  Win32HelpWindowTest()
      : owner_(CreateWindowExW(0, L"STATIC", L"Kestrune", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 427, 300, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr)),
        help_(owner_, fonts_, 1) {}
  ~Win32HelpWindowTest() override { DestroyWindow(owner_); }

  std::string Title() const {
    std::wstring title(256, L'\0');
    title.resize(static_cast<std::size_t>(GetWindowTextW(help_.Handle(), title.data(), 256)));
    return Utf8(title);
  }
  // The RichEdit: the window's only child.
  HWND Text() const { return FindWindowExW(help_.Handle(), nullptr, nullptr, nullptr); }
  std::string Shown() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Text())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Text(), text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
  }
  std::optional<CHARRANGE> Find(const std::string& utf8) const {
    const std::wstring text = Wide(utf8);
    FINDTEXTEXW find{{0, -1}, text.c_str(), {0, 0}};
    if (SendMessageW(Text(), EM_FINDTEXTEXW, 0x1 | 0x4, reinterpret_cast<LPARAM>(&find)) < 0) return std::nullopt;
    return find.chrgText;
  }
  std::wstring Face(CHARRANGE range) const {
    SendMessageW(Text(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(Text(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format.szFaceName;
  }
  DWORD Effects(CHARRANGE range) const {
    SendMessageW(Text(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(Text(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format.dwEffects;
  }
  // As the RichEdit tells its window of a click on a link.
  void Click(CHARRANGE range) {
    ENLINK link{};
    link.nmhdr.hwndFrom = Text();
    link.nmhdr.code = EN_LINK;
    link.msg = WM_LBUTTONUP;
    link.chrg = range;
    SendMessageW(help_.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&link));
  }

  FontCatalog fonts_;
  HWND owner_;
  Win32HelpWindow help_;
};

struct Language {
  const char* code;
  const char* heading;  // one of its chapters
  const char* link;     // its link to the other language
};
constexpr Language kEnglish = {"en", "Starting and ending", "日本語"};
constexpr Language kJapanese = {"ja", "始めかたと終わりかた", "English"};

TEST_F(Win32HelpWindowTest, ShowsTheRenderedHelpInTheUsersLanguageAndTheLinksSwitch) {
  const WindowsHelp help = LoadWindowsHelp(KESTRUNE_WINDOWS_HELP_FILE);
  ASSERT_EQ(help.problem, "");
  help_.ShowHelp(help);
  const bool japanese = UserLanguage() == "ja";
  const Language first = japanese ? kJapanese : kEnglish, other = japanese ? kEnglish : kJapanese;
  for (const Language& shown : {first, other, first}) {
    SCOPED_TRACE(shown.code);
    EXPECT_EQ(Title(), HelpWordsIn(shown.code).title);
    const std::string text = Shown();
    EXPECT_NE(text.find(shown.heading), std::string::npos) << text.substr(0, 200);
    EXPECT_EQ(text.find(shown.code == first.code ? other.heading : first.heading), std::string::npos);
    // The help names a Windows path (a backslash); Rich Text's own words never show.
    for (const char* control : {"\\rtf", "\\par", "\\fonttbl"})
      EXPECT_EQ(text.find(control), std::string::npos) << "Rich Text shown as text";
    EXPECT_EQ(Face(Find(shown.heading).value()), fonts_.GothicFace()) << "the page is not in our texts' face";
    const std::optional<CHARRANGE> link = Find(shown.link);
    ASSERT_TRUE(link.has_value()) << "no " << shown.link << " in " << text.substr(0, 200);
    EXPECT_NE(Effects(*link) & CFE_LINK, 0u) << "the language link is not marked as a link";
    Click(*link);
  }
}

TEST_F(Win32HelpWindowTest, AFileItCannotReadGetsThePageThatSaysWhy) {
  const std::string language = UserLanguage();
  const HelpWords& words = HelpWordsIn(language);
  const std::string missing =
      (std::filesystem::temp_directory_path() / "{kestrune}" / "C:\\*no*" / "kestrune.hlp").string();
  for (const std::string& file : {missing, std::string(KESTRUNE_SOURCE_DIR "/app/kestrune.hlp")}) {
    SCOPED_TRACE(file);
    const WindowsHelp help = LoadWindowsHelp(file);
    ASSERT_NE(help.problem, "");
    help_.ShowHelp(help);
    EXPECT_EQ(Title(), words.unavailable_title);
    const std::string text = Shown();
    // The problem as it is, braces, backslashes and stars too.
    EXPECT_NE(text.find(help.problem), std::string::npos) << text;
    EXPECT_NE(text.find(words.goes_on), std::string::npos) << text;
    const std::optional<CHARRANGE> heading = Find(words.unavailable);
    ASSERT_TRUE(heading.has_value()) << text;
    EXPECT_NE(Effects(*heading) & CFE_BOLD, 0u) << "the heading is not set as one";
    EXPECT_EQ(Face(*heading), fonts_.GothicFace());
    EXPECT_EQ(text.find('@'), std::string::npos) << "a token left in " << text;
  }
}

// The face the build leaves as a token becomes ours wherever it stands, and
// only there: code keeps its own face.
TEST_F(Win32HelpWindowTest, TheBodyTakesOurFaceAndCodeKeepsItsOwn) {
  const WindowsHelp help = ParseWindowsHelp(
      "Kestrune help, rendered for Windows\npage\nrtf {\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil @FACE@;}"
      "{\\f1\\fmodern Consolas;}}\\f0 First words {\\f1 some code} last words\\par middle {\\f1 more code}\\par}\n");
  ASSERT_EQ(help.problem, "");
  help_.ShowHelp(help);
  for (const char* body : {"First words", "last words", "middle"})
    EXPECT_EQ(Face(Find(body).value()), fonts_.GothicFace()) << body;
  for (const char* code : {"some code", "more code"}) EXPECT_EQ(Face(Find(code).value()), L"Consolas") << code;
}

// The words go in as text, each token in turn: a token inside the problem is
// part of it, and Rich Text's own characters are shown as they are.
TEST_F(Win32HelpWindowTest, TheProblemIsPutInAsPlainTextAndNeverFilledAgain) {
  const HelpWords& words = HelpWordsIn(UserLanguage());
  WindowsHelp help;
  help.problem = "C:\\{x}\\@GOESON@ @HEADING@\r\nnext";
  help_.ShowHelp(help);
  const std::string text = Shown();
  EXPECT_NE(text.find("C:\\{x}\\@GOESON@ @HEADING@  next"), std::string::npos) << text;
  EXPECT_EQ(text.find(words.goes_on), text.rfind(words.goes_on)) << "the goes-on line stands once: " << text;
  EXPECT_LT(text.find(words.unavailable), text.find("C:\\")) << text;
}

}  // namespace
}  // namespace kestrune::win32
