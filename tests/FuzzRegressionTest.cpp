// What the fuzzers found, replayed: every file of tests/fuzz/regressions is read
// the way its fuzzer reads it, and must load or be refused with the reader's
// own clear error. A <case>.expect file beside an input holds words that the
// error must contain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Readings.h"

namespace {

namespace fs = std::filesystem;
using kestrune::fuzz::Reading;
using ::testing::HasSubstr;

const fs::path kRegressions = fs::path(KESTRUNE_SOURCE_DIR) / "tests" / "fuzz" / "regressions";
const fs::path kSeeds = fs::path(KESTRUNE_SOURCE_DIR) / "tests" / "fuzz" / "seeds";

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The inputs of one fuzzer, with the words each one's error must contain ("" for none).
struct Case {
  fs::path input;
  std::string expected;
};

std::vector<Case> CasesIn(const fs::path& dir) {
  std::vector<Case> cases;
  if (!fs::is_directory(dir)) return cases;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".expect") continue;
    Case c{entry.path(), ""};
    fs::path expect = entry.path();
    expect.replace_extension(".expect");
    if (fs::exists(expect)) {
      std::ifstream in(expect);
      std::getline(in, c.expected);
    }
    cases.push_back(c);
  }
  std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.input < b.input; });
  return cases;
}

void ExpectSound(const std::string& how, const Reading& reading) { EXPECT_EQ(reading.problem, "") << how; }

TEST(FuzzRegressionTest, EveryLayoutFindingLoadsOrGivesAClearError) {
  const std::vector<Case> cases = CasesIn(kRegressions / "layout");
  ASSERT_FALSE(cases.empty()) << "no cases in " << (kRegressions / "layout");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.filename().string());
    const std::vector<std::uint8_t> bytes = ReadBytes(c.input);
    const Reading game_window = kestrune::fuzz::ReadLayoutIntoGameWindow(bytes);
    ExpectSound("into TForm1", game_window);
    ExpectSound("into a window that takes anything", kestrune::fuzz::ReadLayoutIntoAnyForm(bytes));
    if (!c.expected.empty()) {
      EXPECT_THAT(game_window.error, HasSubstr(c.expected));
    }
  }
}

TEST(FuzzRegressionTest, EveryPictureFindingLoadsOrGivesAClearError) {
  // Broken files of each kind the loader refuses, and the seeds: a picture of
  // each shape it takes.
  std::vector<Case> cases = CasesIn(kRegressions / "picture");
  ASSERT_FALSE(cases.empty()) << "no cases in " << (kRegressions / "picture");
  const std::vector<Case> seeds = CasesIn(kSeeds / "picture");
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << (kSeeds / "picture");
  cases.insert(cases.end(), seeds.begin(), seeds.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.filename().string());
    const std::vector<std::uint8_t> bytes = ReadBytes(c.input);
    const Reading file = kestrune::fuzz::ReadBmpFile(bytes);
    ExpectSound("as a BMP file", file);
    ExpectSound("as a picture block", kestrune::fuzz::ReadPictureBlock(bytes));
    ExpectSound("as a file in a block", kestrune::fuzz::ReadPictureBlock(kestrune::fuzz::BlockOf(bytes)));
    if (!c.expected.empty()) {
      EXPECT_THAT(file.error, HasSubstr(c.expected));
    }
  }
}

}  // namespace
