// Run-time helpers: numbers as text, the directory part of a path, and the
// program's own path.
#include "platform/RunTime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

// The value is a long long, so LLONG_MIN fits in the table.
struct IntCase {
  const char* name;
  long long value;
  const char* text;
};
void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }
class IntToStrTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntToStrTable, WritesDecimalWithAMinusBeforeNegatives) {
  // LLONG_MIN cannot be negated in a long long without overflow, so its row checks that the most
  // negative value is still written out in full.
  EXPECT_EQ(IntToStr(GetParam().value), GetParam().text);
}

const IntCase kInts[] = {
    {"Zero", 0, "0"},
    {"One", 1, "1"},
    {"MinusOne", -1, "-1"},
    {"Score", 12300, "12300"},
    {"NegativeScore", -450, "-450"},
    {"IntMax", INT_MAX, "2147483647"},
    {"IntMin", INT_MIN, "-2147483648"},
    {"LongLongMin", LLONG_MIN, "-9223372036854775808"},
};
INSTANTIATE_TEST_SUITE_P(Values, IntToStrTable, ::testing::ValuesIn(kInts),
                         [](const ::testing::TestParamInfo<IntCase>& row) { return std::string(row.param.name); });

struct PathCase {
  const char* name;
  const char* file_name;
  const char* directory;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
class ExtractFilePathTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExtractFilePathTable, KeepsEverythingUpToTheLastSlash) {
  EXPECT_EQ(ExtractFilePath(GetParam().file_name), GetParam().directory);
}

// The directory keeps its trailing separator, and a name with no separator gives an empty
// directory, so directory plus file name gives back the full path.
const PathCase kPaths[] = {
    {"Program", "/usr/local/bin/kestrune", "/usr/local/bin/"},
    {"NoSlash", "kestrune", ""},
    {"Empty", "", ""},
    {"TrailingSlash", "/opt/kestrune/", "/opt/kestrune/"},
    {"Root", "/", "/"},
    {"FileInRoot", "/kestrune", "/"},
    {"Relative", "build/kestrune", "build/"},
    {"DotSlash", "./kestrune", "./"},
    {"DoubleSlash", "/opt//kestrune", "/opt//"},
    {"JapaneseDirectories", "/home/ユーザー/ゲーム/kestrune", "/home/ユーザー/ゲーム/"},
    {"JapaneseFileName", "/home/ユーザー/ゲーム", "/home/ユーザー/"},
#if defined(_WIN32)
    // Windows also separates directories with "\\" and ends a drive with ":".
    {"WindowsProgram", "C:\\Games\\Kestrune\\kestrune.exe", "C:\\Games\\Kestrune\\"},
    {"BackslashSeparates", "/tmp/a\\b", "/tmp/a\\"},
    {"MixedSeparators", "C:/Games\\kestrune.exe", "C:/Games\\"},
    {"DriveAndFileOnly", "c:kestrune", "c:"},
    {"JapaneseWindowsDirectories", "D:\\ユーザー\\ゲーム\\kestrune.exe", "D:\\ユーザー\\ゲーム\\"},
#else
    {"BackslashIsAnOrdinaryCharacter", "/tmp/a\\b", "/tmp/"},
    {"ColonIsAnOrdinaryCharacter", "c:kestrune", ""},
#endif
};
INSTANTIATE_TEST_SUITE_P(Paths, ExtractFilePathTable, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<PathCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------

void ExpectThisTestProgram(const std::string& path) {
  const std::filesystem::path p(path);
  EXPECT_TRUE(p.is_absolute()) << path;
  // stem drops the extension, so a Windows program named RunTimeTest.exe also matches.
  EXPECT_EQ(p.stem(), "RunTimeTest") << path;
  EXPECT_TRUE(std::filesystem::is_regular_file(p)) << path;
#if !defined(_WIN32)
  // access returns 0 only when the file can be run by this process.
  EXPECT_EQ(::access(path.c_str(), X_OK), 0) << path << " is not executable";
#endif
}

TEST(ParamStr, ZeroIsTheAbsolutePathOfTheRunningProgram) { ExpectThisTestProgram(ParamStr(0)); }

TEST(ParamStr, ZeroIsTheSameAfterTheWorkingDirectoryChanges) {
  const std::string before = ParamStr(0);
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  const std::string after = ParamStr(0);
  std::filesystem::current_path("/");
  const std::string at_root = ParamStr(0);
  // The working directory is put back before any check, so later tests start in the directory the
  // run began in.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(after, before);
  EXPECT_EQ(at_root, before);
  ExpectThisTestProgram(after);
}

TEST(ParamStr, TheDirectoryOfTheProgramHoldsIt) {
  const std::string program = ParamStr(0);
  const std::string directory = ExtractFilePath(program);
  ASSERT_FALSE(directory.empty());
#if defined(_WIN32)
  EXPECT_TRUE(directory.back() == '\\' || directory.back() == '/') << directory;
#else
  // The trailing slash is what lets the file name be appended directly on the next line.
  EXPECT_EQ(directory.back(), '/');
#endif
  EXPECT_TRUE(std::filesystem::exists(directory + std::filesystem::path(program).filename().string()));
}

TEST(ParamStr, ArgumentsPastTheLastAreEmpty) {
  char program[] = "RunTimeTest";
  char first[] = "--first";
  // A null after the last argument follows the C argv convention; the count passed is 2.
  char* argv[] = {program, first, nullptr};
  SetProgramArguments(2, argv);
  EXPECT_EQ(ParamStr(1), "--first");
  // Index 2 equals the count, so it is past the last argument, as are -1 and INT_MAX.
  EXPECT_EQ(ParamStr(2), "");
  EXPECT_EQ(ParamStr(-1), "");
  // argv[0] here is the bare name RunTimeTest, yet ParamStr(0) must still give the absolute path.
  EXPECT_EQ(ParamStr(INT_MAX), "");
  // The program's path does not come from how it was named on the command line.
  ExpectThisTestProgram(ParamStr(0));
}

}  // namespace
