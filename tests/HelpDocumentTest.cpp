// Reading the help file: readable UTF-8 text, and a sentence naming the file
// for everything that keeps it from being shown; its language sections and
// the one the locale chooses.
#include "platform/HelpDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// Each test gets a fresh directory under the system temporary directory. It is removed with its
// contents when the fixture is destroyed, so files written by one test never meet another's.
class HelpDocumentTest : public ::testing::Test {
 protected:
  // The constructor tries up to 100 random names, and a taken name makes create_directory return
  // false. If every attempt fails, the constructor throws rather than leave dir_ empty, so no test
  // writes beside an empty path.
  HelpDocumentTest() {
    // A new directory of a random name (as mkdtemp, which Windows lacks):
    // create_directory says whether this call made it.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("kestrune-help-" + std::to_string(random()));
      if (fs::create_directory(candidate)) dir_ = candidate;
    }
    if (dir_.empty()) throw std::runtime_error("cannot make a temporary directory");
  }
  ~HelpDocumentTest() override {
    // The error_code overload means a failed removal is ignored instead of throwing out of a
    // destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    // Binary mode writes the bytes exactly, with no newline translation. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before any caller opens
    // the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Names a file without creating it, for tests that need the name to be absent or taken by a
  // directory.
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // A problem is one sentence for the reader that names the file.
  static void ExpectProblem(const HelpDocument& doc, const std::string& path, const std::string& why) {
    EXPECT_FALSE(doc.readable);
    EXPECT_TRUE(doc.markdown.empty());
    // For example, a missing file must give "The help file <dir>/kestrune.hlp cannot be shown: ",
    // then the reason, and a closing full stop.
    EXPECT_THAT(doc.problem, StartsWith("The help file " + path + " cannot be shown: "));
    EXPECT_THAT(doc.problem, HasSubstr(why));
    EXPECT_EQ(doc.problem.back(), '.');
  }

  fs::path dir_;
};

TEST_F(HelpDocumentTest, AReadableUtf8FileGivesItsTextWhole) {
  // The text mixes ASCII, Japanese and a four-byte sequence, and is compared whole, so nothing may
  // be trimmed, converted or lost.
  const std::string text = "# Kestrune\n\nゲーム → スタート で始まります。\n\xF0\x9F\x8E\xAE\n";
  const HelpDocument doc = LoadHelpDocument(Write("kestrune.hlp", text));
  EXPECT_TRUE(doc.readable);
  EXPECT_EQ(doc.markdown, text);
  EXPECT_TRUE(doc.problem.empty());
}

// An empty file is readable with empty text, unlike the empty name further down, which is a
// problem.
TEST_F(HelpDocumentTest, AnEmptyFileIsReadableAndEmpty) {
  const HelpDocument doc = LoadHelpDocument(Write("kestrune.hlp", ""));
  EXPECT_TRUE(doc.readable);
  EXPECT_EQ(doc.markdown, "");
}

TEST_F(HelpDocumentTest, AFileInAJapaneseDirectoryIsFound) {
  // The directory's name is not ASCII, so the UTF-8 path given as a std::string must still reach
  // the file.
  fs::create_directory(dir_ / "ゲーム");
  const HelpDocument doc = LoadHelpDocument(Write("ゲーム/kestrune.hlp", "help"));
  EXPECT_TRUE(doc.readable);
  EXPECT_EQ(doc.markdown, "help");
}

TEST_F(HelpDocumentTest, AMissingFileIsNamed) {
  const std::string path = PathOf("kestrune.hlp");
  ExpectProblem(LoadHelpDocument(path), path, "No such file or directory");
}

TEST_F(HelpDocumentTest, ADirectoryIsNamed) {
  fs::create_directory(dir_ / "kestrune.hlp");
  const std::string path = PathOf("kestrune.hlp");
  ExpectProblem(LoadHelpDocument(path), path, "it is a directory");
}

#ifndef _WIN32
// Windows has neither the permission bits nor seteuid this test makes an
// unreadable file with.

// Root reads any file, so as root the one call is made as nobody: the test
// runs everywhere, CI included.
class AsNobodyWhenRoot {
 public:
  AsNobodyWhenRoot() {
    // seteuid changes only the effective user, so the real user stays root and the destructor can
    // return with seteuid(0). Failing to return aborts, as the rest of the run would go on as the
    // other user.
    if (root_ && ::seteuid(65534) != 0) throw std::runtime_error("cannot act as nobody");
  }
  ~AsNobodyWhenRoot() {
    if (root_ && ::seteuid(0) != 0) std::abort();
  }
  AsNobodyWhenRoot(const AsNobodyWhenRoot&) = delete;
  AsNobodyWhenRoot& operator=(const AsNobodyWhenRoot&) = delete;

 private:
  // Read once, when the object is made, so the destructor switches back only if the constructor
  // switched away.
  const bool root_ = ::geteuid() == 0;
};

TEST_F(HelpDocumentTest, AnUnreadableFileIsNamed) {
  const std::string path = Write("kestrune.hlp", "secret");
  // With every permission bit removed, opening the file fails for any user but root, and root is
  // handled by AsNobodyWhenRoot below.
  fs::permissions(path, fs::perms::none);
  fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);  // the file is reached, not read
  HelpDocument doc;
  {
    // The inner scope holds the other user for this one call only. The destructor switches back
    // before ExpectProblem runs and before the fixture removes the directory.
    const AsNobodyWhenRoot nobody;
    doc = LoadHelpDocument(path);
  }
  ExpectProblem(doc, path, "Permission denied");
}
#endif

// Only readability and the wording are checked, not the opening that ExpectProblem requires.
TEST_F(HelpDocumentTest, NoNameAtAllIsAProblemToo) {
  const HelpDocument doc = LoadHelpDocument("");
  EXPECT_FALSE(doc.readable);
  EXPECT_THAT(doc.problem, HasSubstr("no help file has been named"));
}

TEST_F(HelpDocumentTest, AFileOverTheSizeLimitIsRefused) {
  // One byte past the limit: 4 * 1024 * 1024 + 1 = 4,194,305 bytes. The next test reads exactly
  // 4,194,304.
  const std::string path = Write("kestrune.hlp", std::string(4 * 1024 * 1024 + 1, 'a'));
  ExpectProblem(LoadHelpDocument(path), path, "larger than 4 MiB");
}

TEST_F(HelpDocumentTest, AFileAtTheSizeLimitIsRead) {
  const HelpDocument doc = LoadHelpDocument(Write("kestrune.hlp", std::string(4 * 1024 * 1024, 'a')));
  EXPECT_TRUE(doc.readable);
  EXPECT_EQ(doc.markdown.size(), 4u * 1024 * 1024);
}

// The bytes go between "Help: " and " end", so each sequence is checked mid-file with ASCII on
// both sides. readable says whether the loader must accept it.
struct EncodingCase {
  const char* name;
  std::string bytes;
  bool readable;
};
// Lets GoogleTest print the case's name instead of its raw bytes when a check fails.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }
class Encoding : public HelpDocumentTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(Encoding, OnlyWellFormedUtf8IsShown) {
  const EncodingCase& c = GetParam();
  const std::string path = Write("kestrune.hlp", "Help: " + c.bytes + " end");
  const HelpDocument doc = LoadHelpDocument(path);
  if (c.readable) {
    EXPECT_TRUE(doc.readable) << doc.problem;
    EXPECT_EQ(doc.markdown, "Help: " + c.bytes + " end");
  } else {
    ExpectProblem(doc, path, "it is not UTF-8 text");
  }
}

// Six sequences must be accepted and nine refused, each named for what it is meant to be.
const EncodingCase kEncodings[] = {
    {"Ascii", "plain", true},
    {"TwoBytes", "\xC3\xA9", true},
    {"ThreeBytes", "\xE3\x82\xB2", true},
    {"FourBytes", "\xF0\x9F\x8E\xAE", true},
    {"LargestCodePoint", "\xF4\x8F\xBF\xBF", true},
    {"ByteOrderMark", "\xEF\xBB\xBF", true},
    {"ShiftJis", "\x83\x51\x81\x5B\x83\x80", false},
    {"Latin1", "caf\xE9", false},
    {"LoneContinuation", "\x80", false},
    {"OverlongSlash", "\xC0\xAF", false},
    {"OverlongThreeBytes", "\xE0\x80\xAF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"PastLargestCodePoint", "\xF4\x90\x80\x80", false},
    {"FiveByteLead", "\xF8\x88\x80\x80\x80", false},
    {"CutShort", "\xE3\x82", false},
};
// The fourth argument names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Bytes, Encoding, ::testing::ValuesIn(kEncodings),
                         [](const ::testing::TestParamInfo<EncodingCase>& row) { return std::string(row.param.name); });

// A multi-byte character that ends the file exactly is whole, and one cut
// short by the end of the file is not.
TEST_F(HelpDocumentTest, TheLastCharacterOfTheFileIsCheckedToo) {
  // Each file ends right after the character under test, so the check must also run when no bytes
  // follow.
  EXPECT_TRUE(LoadHelpDocument(Write("whole.hlp", "end ゲ")).readable);
  EXPECT_FALSE(LoadHelpDocument(Write("cut.hlp", "end \xE3\x82")).readable);
  EXPECT_FALSE(LoadHelpDocument(Write("lead.hlp", "end \xE3")).readable);
}

// A file whose language lines break the rule is refused as a whole, naming
// the file and the line, rather than shown split some other way.
TEST_F(HelpDocumentTest, AFileWithAWrongLanguageLineIsNamedWithTheLine) {
  const std::string path = Write("kestrune.hlp", "<!-- lang: en -->\nA\n<!-- lang: de -->\nB\n");
  ExpectProblem(LoadHelpDocument(path), path, "line 3 names an unknown language \"de\"");
}

// ---- Languages ----
//
// The cases come from tests/help-languages.txt, which the page's build tool
// is tested against too: one rule for the desktop and the page.

struct SplitCase {
  std::string name;
  // Printed by PrintTo, so a failing case can be found in the cases file.
  int line = 0;  // in the cases file
  std::string input;
  // Holds the shared text, the sections and the problem. The test compares each of them separately
  // with what SplitHelpLanguages gives.
  HelpLanguages expected;
  std::vector<std::pair<std::string, std::string>> shown;  // wish, text
  std::string broken;                                      // what is wrong with the cases file itself, if anything
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name << " (line " << c.line << ")"; }
}  // namespace
// Beside HelpSection, where GoogleTest looks for it.
void PrintTo(const HelpSection& s, std::ostream* os) { *os << "{" << s.language << ": \"" << s.markdown << "\"}"; }
namespace {

// Emits one, two or three bytes, so it covers code points up to 0xFFFF only. That is enough here,
// because JsonString passes at most four hex digits. For example, 0xE9 gives 0xC0 | 3 = 0xC3 and
// then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The JSON string that text is, quotes and all, as the cases file writes
// texts (Python reads them with its json module). Only the escapes the file
// uses are known; anything else is an error rather than a guess.
std::string JsonString(std::string_view text) {
  // Both outer quotes must be present; they are stripped, and an unescaped quote left inside is
  // refused.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') throw std::runtime_error("not a quoted string");
  text = text.substr(1, text.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') throw std::runtime_error("a quote inside the string");
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // The pre-increment moves onto the escape letter, and a backslash in last place has none.
    if (++i == text.size()) throw std::runtime_error("a backslash at the end");
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'u': {
        // substr clips at the end, so fewer than four remaining characters fail the size check.
        // The digit check also refuses signs, spaces and a "0x" prefix, all of which stoul would
        // otherwise accept.
        const std::string hex(text.substr(i + 1, 4));
        if (hex.size() != 4 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
          throw std::runtime_error("\\u without four hex digits");
        const auto code = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
        // A surrogate alone would be encoded as three bytes that are not UTF-8, and pairs are
        // never joined, so surrogates are refused outright.
        if (code >= 0xD800 && code <= 0xDFFF) throw std::runtime_error("a surrogate escape");
        AppendUtf8(out, code);
        // Skips the four digits; the loop's ++i then moves past the last of them.
        i += 4;
        break;
      }
      default: throw std::runtime_error(std::string("the unknown escape \\") + text[i]);
    }
  }
  return out;
}

std::vector<SplitCase> ReadSplitCases() {
  const std::string path = KESTRUNE_SOURCE_DIR "/tests/help-languages.txt";
  std::ifstream in(path, std::ios::binary);
  // A missing file gives one case carrying the reason in broken. The test's ASSERT then fails
  // visibly, instead of the suite having no tests at all.
  if (!in) return {{"CasesFileIsMissing", 0, "", {}, {}, "cannot read " + path}};
  std::vector<SplitCase> cases;
  std::string line;
  // number counts every line from 1, blank and comment lines included, so reported numbers match
  // the file as opened in an editor.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    // keyword is the text before the first space, or the whole line when there is none; rest is
    // then empty.
    const std::string keyword = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    try {
      if (keyword == "case") {
        // A "case" line opens a case named by the rest of the line. Later field lines fill
        // cases.back().
        cases.push_back({rest, number, "", {}, {}, ""});
        continue;
      }
      if (cases.empty()) throw std::runtime_error("a field before the first case");
      SplitCase& c = cases.back();
      if (keyword == "input") {
        c.input = JsonString(rest);
      } else if (keyword == "shared") {
        c.expected.shared = JsonString(rest);
      } else if (keyword == "error") {
        c.expected.problem = JsonString(rest);
      } else if (keyword == "section" || keyword == "shown") {
        // The language is everything before the first space followed by a quote, and the text runs
        // from that quote on. For example, shown ja "あ" gives the language ja and the text あ.
        const std::size_t quote = rest.find(" \"");
        if (quote == std::string::npos) throw std::runtime_error("no language before the text");
        const std::string language = rest.substr(0, quote);
        const std::string text = JsonString(std::string_view(rest).substr(quote + 1));
        if (keyword == "section")
          c.expected.sections.push_back({language, text});
        else
          c.shown.emplace_back(language, text);
      } else {
        throw std::runtime_error("the unknown field \"" + keyword + "\"");
      }
    } catch (const std::exception& e) {
      // Any error drops the cases read so far and returns one broken case named path:line, with
      // the reason.
      return {{"CasesFileIsBroken", number, "", {}, {}, path + ":" + std::to_string(number) + ": " + e.what()}};
    }
  }
  return cases;
}

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, AsTheCasesFileSays) {
  const SplitCase& c = GetParam();
  // Stops at a broken cases file before SplitHelpLanguages is run on its empty input.
  ASSERT_EQ(c.broken, "");
  const HelpLanguages help = SplitHelpLanguages(c.input);
  EXPECT_EQ(help.problem, c.expected.problem);
  EXPECT_EQ(help.shared, c.expected.shared);
  EXPECT_EQ(help.sections, c.expected.sections);
  // Each pair chooses the language shown for the wish, then checks the text given in that
  // language.
  for (const auto& [wish, text] : c.shown)
    EXPECT_EQ(HelpTextIn(help, ShownHelpLanguage(help, wish)), text) << "shown to a reader who wants " << wish;
}

// ReadSplitCases is called once, while the suite is being registered, before any test runs.
INSTANTIATE_TEST_SUITE_P(Files, Split, ::testing::ValuesIn(ReadSplitCases()),
                         [](const ::testing::TestParamInfo<SplitCase>& row) { return row.param.name; });

struct LocaleCase {
  const char* name;
  // A null pointer stands for an unset variable; the table shows that an empty string counts as
  // unset too.
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  const char* language;
};
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }
class Locale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, JapaneseOnlyWhenTheFirstSetVariableSaysSo) {
  const LocaleCase& c = GetParam();
  // LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty decides. For example,
  // LC_ALL "C" gives "en" even though both of the others are Japanese.
  EXPECT_EQ(HelpLanguageForLocale(c.lc_all, c.lc_messages, c.lang), c.language);
}

// Only a language part of exactly lowercase "ja" chooses Japanese, so "jam_JM" and "JA_JP.UTF-8"
// both give "en".
const LocaleCase kLocales[] = {
    {"NothingSet", nullptr, nullptr, nullptr, "en"},
    {"LangJapanese", nullptr, nullptr, "ja_JP.UTF-8", "ja"},
    {"LangJapaneseEucJp", nullptr, nullptr, "ja_JP.eucJP", "ja"},
    {"LangJustJa", nullptr, nullptr, "ja", "ja"},
    {"LangJapaneseWithModifier", nullptr, nullptr, "ja_JP@cjknarrow", "ja"},
    {"LangJapaneseCodesetOnly", nullptr, nullptr, "ja.UTF-8", "ja"},
    {"LangEnglish", nullptr, nullptr, "en_GB.UTF-8", "en"},
    {"LangOther", nullptr, nullptr, "de_DE.UTF-8", "en"},
    {"LangC", nullptr, nullptr, "C.UTF-8", "en"},
    {"LangPosix", nullptr, nullptr, "POSIX", "en"},
    {"LongerCodeStartingWithJa", nullptr, nullptr, "jam_JM", "en"},
    {"UpperCaseIsNoLocaleName", nullptr, nullptr, "JA_JP.UTF-8", "en"},
    {"LcMessagesOverLang", nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja"},
    {"LcMessagesEnglishOverJapaneseLang", nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "en"},
    {"LcAllOverEverything", "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "ja"},
    {"LcAllEnglishOverJapanese", "C", "ja_JP.UTF-8", "ja_JP.UTF-8", "en"},
    {"EmptyLcAllIsUnset", "", nullptr, "ja_JP.UTF-8", "ja"},
    {"EmptyLcMessagesIsUnset", "", "", "ja_JP.UTF-8", "ja"},
};
INSTANTIATE_TEST_SUITE_P(Variables, Locale, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<LocaleCase>& row) { return std::string(row.param.name); });

// The title and the links follow the language shown, so a wish the help
// cannot meet must fall back to a language it has.
TEST(HelpLanguages, TheLanguageWishedForElseTheFirst) {
  const HelpLanguages both = SplitHelpLanguages("<!-- lang: ja -->\nあ\n<!-- lang: en -->\nA\n");
  EXPECT_EQ(ShownHelpLanguage(both, "en"), "en");
  EXPECT_EQ(ShownHelpLanguage(both, "ja"), "ja");
  // A wish the file cannot meet, or no wish at all, falls back to the first section, which is ja
  // here. A file with no language lines gives "".
  EXPECT_EQ(ShownHelpLanguage(both, "de"), "ja");
  EXPECT_EQ(ShownHelpLanguage(both, ""), "ja");
  EXPECT_EQ(ShownHelpLanguage(SplitHelpLanguages("Text\n"), "ja"), "");
}

TEST(HelpLanguages, OnlyLinksToALanguageTheFileHasSwitch) {
  const HelpLanguages both = SplitHelpLanguages("<!-- lang: en -->\nA\n<!-- lang: ja -->\nあ\n");
  // Only a "#" followed by a language the file has switches languages. Anything else gives "", so
  // the link is followed as usual.
  EXPECT_EQ(HelpLanguageOfLink("#ja", both), "ja");
  EXPECT_EQ(HelpLanguageOfLink("#en", both), "en");
  EXPECT_EQ(HelpLanguageOfLink("#scoring", both), "");
  EXPECT_EQ(HelpLanguageOfLink("ja", both), "");
  EXPECT_EQ(HelpLanguageOfLink("https://example.org/#ja", both), "");
  EXPECT_EQ(HelpLanguageOfLink("#", both), "");
  EXPECT_EQ(HelpLanguageOfLink("", both), "");
  // A heading anchored "ja" in a file without Japanese stays a heading.
  EXPECT_EQ(HelpLanguageOfLink("#ja", SplitHelpLanguages("<!-- lang: en -->\nA\n")), "");
  // With no language lines there is no language to switch to, so "#ja" stays an ordinary anchor.
  EXPECT_EQ(HelpLanguageOfLink("#ja", SplitHelpLanguages("Text\n")), "");
}

}  // namespace
