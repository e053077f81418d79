// The Windows help window's file, the build's rendering of the help: its
// pages and links as the build lays them out, a clear word for anything else,
// and text put into a page as Rich Text.
#include "platform/win32/WindowsHelpFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/HelpWords.h"

namespace kestrune::win32 {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The rendered format these tests rely on: a fixed first line, then for each page a page line with
// an optional language, its link lines as target and text, and one rtf line that closes the page.
// Targets are percent-decoded, so a%20b reads as a b.
constexpr const char* kTwoLanguages =
    "Kestrune help, rendered for Windows\n"
    "page en\n"
    "link #ja 日本語\n"
    "link https://example.org/a%20b a page\n"
    "rtf {\\rtf1 English}\n"
    "page ja\n"
    "link #en English\n"
    "rtf {\\rtf1 Japanese}\n";

// Pages stay in file order; PageFor falls back to the first page for a language the help lacks,
// and HelpLanguageOfLink gives the language a #lang target names, or empty when it is none of
// help.Languages().
TEST(WindowsHelpFileTest, PagesInFileOrderEachWithItsLinks) {
  const WindowsHelp help = ParseWindowsHelp(kTwoLanguages);
  ASSERT_EQ(help.problem, "");
  ASSERT_EQ(help.pages.size(), 2u);
  EXPECT_EQ(help.pages[0].language, "en");
  EXPECT_EQ(help.pages[0].rtf, "{\\rtf1 English}");
  const std::vector<WindowsHelpLink> english = {{"#ja", "日本語"}, {"https://example.org/a b", "a page"}};
  EXPECT_EQ(help.pages[0].links, english);
  EXPECT_EQ(help.pages[1].links, std::vector<WindowsHelpLink>({{"#en", "English"}}));
  // The language rules are the Markdown help's.
  EXPECT_EQ(help.PageFor("ja"), &help.pages[1]);
  EXPECT_EQ(help.PageFor("de"), &help.pages[0]) << "a language the help lacks shows the first page";
  EXPECT_EQ(HelpLanguageOfLink("#ja", help.Languages()), "ja");
  EXPECT_EQ(HelpLanguageOfLink("#de", help.Languages()), "");
}

// A page line with no language makes one page that PageFor returns whatever language is asked.
TEST(WindowsHelpFileTest, AHelpWithoutLanguagesIsOnePageForEveryone) {
  const WindowsHelp help = ParseWindowsHelp("Kestrune help, rendered for Windows\npage\nrtf {\\rtf1 Help}\n");
  ASSERT_EQ(help.problem, "");
  EXPECT_EQ(help.PageFor("ja"), &help.pages.front());
  EXPECT_EQ(help.PageFor("en"), &help.pages.front());
}

// The checks look at the end of the last rtf line and at the first link's text, where a \r left
// unstripped would show.
TEST(WindowsHelpFileTest, WindowsLineEndsAreRead) {
  std::string text = kTwoLanguages;
  // Inserting the \r pushes the \n to at+1, so the next search starts at at+2; starting at at+1
  // would find the same \n again and insert forever.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  const WindowsHelp help = ParseWindowsHelp(text);
  ASSERT_EQ(help.problem, "");
  EXPECT_EQ(help.pages[1].rtf, "{\\rtf1 Japanese}");
  EXPECT_EQ(help.pages[0].links[0].text, "日本語");
}

// Line numbers in the messages count the first line as 1, and a refused file keeps no pages at
// all, even those read before the bad line; an incomplete escape such as %6 counts as a link
// without target and text.
TEST(WindowsHelpFileTest, AnythingElseIsRefusedNamingTheLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"the Markdown help itself", "<!-- lang: en -->\n# Kestrune\n",
       "it is not the help as the build renders it for Windows (line 1 is not \"Kestrune help, rendered for "
       "Windows\")"},
      {"an empty file", "", "it has no page"},
      {"no page", "Kestrune help, rendered for Windows\n", "it has no page"},
      {"a page without its text", "Kestrune help, rendered for Windows\npage en\nlink #ja x\n",
       "its last page has no text"},
      {"a page before the last has its text", "Kestrune help, rendered for Windows\npage en\npage ja\n",
       "line 3 starts a page before the last one has its text"},
      {"a link outside a page", "Kestrune help, rendered for Windows\nlink #ja x\n", "line 2 stands outside a page"},
      {"a link after the page's text", "Kestrune help, rendered for Windows\npage en\nrtf {\\rtf1 x}\nlink #ja x\n",
       "line 4 stands outside a page"},
      {"a link without its text", "Kestrune help, rendered for Windows\npage en\nlink #ja\n",
       "line 3 is a link without a target and a text"},
      {"a target cut short", "Kestrune help, rendered for Windows\npage en\nlink #j%6 x\n",
       "line 3 is a link without a target and a text"},
      {"text that is no Rich Text", "Kestrune help, rendered for Windows\npage en\nrtf # Kestrune\n",
       "line 3 holds no Rich Text"},
      {"an unknown line", "Kestrune help, rendered for Windows\n\n", "line 2 is not a page, a link or a page's text"},
      {"a language twice", "Kestrune help, rendered for Windows\npage ja\nrtf {\\rtf1 a}\npage ja\nrtf {\\rtf1 b}\n",
       "line 4 starts a second \"ja\" page"},
      {"a page for everyone beside another",
       "Kestrune help, rendered for Windows\npage\nrtf {\\rtf1 a}\npage en\nrtf {\\rtf1 b}\n",
       "line 4 starts a second page where one has no language"},
  };
  for (const Case& c : cases) {
    const WindowsHelp help = ParseWindowsHelp(c.text);
    EXPECT_EQ(help.problem, c.problem) << c.what;
    EXPECT_TRUE(help.pages.empty()) << c.what;
  }
}

// LoadWindowsHelp wraps any problem, a missing file's included, as The help file, the path, cannot
// be shown:, the reason and a closing period; files are written in binary so no line ends change,
// and the directory is removed at the end.
TEST(WindowsHelpFileTest, AFileThatCannotBeShownIsNamed) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestrune-windows-help-test";
  std::filesystem::create_directories(dir);
  const std::string missing = (dir / "missing.hlp").string();
  // rfind from position 0 can only match at the start, so 0 here means the problem begins with
  // that prefix.
  EXPECT_EQ(LoadWindowsHelp(missing).problem.rfind("The help file " + missing + " cannot be shown: ", 0), 0u);
  const std::string markdown = (dir / "kestrune.hlp").string();
  // The temporary stream is destroyed, and so flushed and closed, at the end of this statement,
  // before LoadWindowsHelp reads the file.
  std::ofstream(markdown, std::ios::binary) << "# Kestrune\n";
  const WindowsHelp help = LoadWindowsHelp(markdown);
  EXPECT_THAT(help.problem, StartsWith("The help file " + markdown + " cannot be shown: it is not the help as"));
  EXPECT_EQ(help.problem.back(), '.');
  const std::string rendered = (dir / "rendered.hlp").string();
  std::ofstream(rendered, std::ios::binary) << kTwoLanguages;
  EXPECT_EQ(LoadWindowsHelp(rendered).pages.size(), 2u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestrune::win32
