// The binding table kept in the settings file beside the zoom: read back as
// written, the file's other groups untouched, trouble told and nothing lost.
#include "platform/KeptBindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kestrune {
namespace {

using controls::KeyChord;
using controls::KeyPlace;
using controls::PlayerAction;

class KeptBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of this test's own, on Windows too (which has no mkdtemp).
    std::random_device random;
    for (int tries = 0; tries < 100 && folder.empty(); ++tries) {
      const auto path = std::filesystem::temp_directory_path() / ("kestrune-kept-" + std::to_string(random()));
      if (std::filesystem::create_directory(path)) folder = path;
    }
    if (folder.empty()) throw std::runtime_error("no scratch folder");
    file = folder / "kestrune" / "kestrune.conf";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Write(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Text() {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder;
  std::filesystem::path file;
};

TEST_F(KeptBindingsTest, NothingKeptReadsTheDefaultsAndTheFirstWriteMakesTheFolder) {
  SettingsFileBindings store(file);
  const controls::BindingsRead read = store.Read();
  EXPECT_EQ(read.bindings, controls::DefaultBindings());
  EXPECT_TRUE(read.problems.empty());

  controls::Bindings bindings = controls::DefaultBindings();
  bindings.Bind(PlayerAction::Fire, KeyChord{KeyPlace::K});
  ASSERT_EQ(bindings.SetDeadZone(0.4), std::nullopt);
  EXPECT_EQ(store.Write(bindings), std::nullopt);
  EXPECT_EQ(SettingsFileBindings(file).Read().bindings, bindings);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
}

// The zoom's group, written by Qt or by Windows, stays as it was, and a
// spoiled line is told by its line number in the whole file.
TEST_F(KeptBindingsTest, TheFilesOtherGroupsStayAndASpoiledLineIsToldByItsLineInTheFile) {
  Write("[Zoom]\nstep=3\nfull-screen=false\n\n[Controls]\nfire=K, NoSuchKey\npause=P\n");
  const controls::BindingsRead read = SettingsFileBindings(file).Read();
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].find("ignoring line 6 of \"" + file.string() + "\""), 0u) << read.problems[0];
  EXPECT_EQ(read.bindings.ActionForKey(KeyPlace::Space, false), PlayerAction::Fire) << "fire lost its default";

  EXPECT_EQ(SettingsFileBindings(file).Write(read.bindings), std::nullopt);
  const std::string text = Text();
  EXPECT_EQ(text.find("[Zoom]\nstep=3\nfull-screen=false\n\n[Controls]\n"), 0u) << text;
  EXPECT_EQ(text.find("NoSuchKey"), std::string::npos);
}

TEST_F(KeptBindingsTest, AFileThatCannotBeReadOrWrittenIsToldAndTheTableStaysInForce) {
  std::filesystem::create_directories(file);  // a folder where the file should be
  const controls::BindingsRead read = SettingsFileBindings(file).Read();
  EXPECT_EQ(read.bindings, controls::DefaultBindings());
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0], "ignoring \"" + file.string() + "\": it is not a file; the controls keep their defaults");
  EXPECT_NE(SettingsFileBindings(file).Write(controls::DefaultBindings()), std::nullopt);

  // A file where its folder should be: root may write anywhere, not there.
  const std::filesystem::path blocked = folder / "plain-file" / "kestrune.conf";
  std::ofstream(folder / "plain-file") << "x";
  const auto why = SettingsFileBindings(blocked).Write(controls::DefaultBindings());
  ASSERT_TRUE(why.has_value());
  EXPECT_EQ(*why, "\"" + blocked.string() + "\" cannot be written");
}

// A file saved as UTF-16 is neither read nor written over.
TEST_F(KeptBindingsTest, AUtf16FileIsToldAndLeftAsItIs) {
  const std::string utf16("\xFF\xFE[\0Z\0o\0o\0m\0]\0", 14);
  Write(utf16);
  const controls::BindingsRead read = SettingsFileBindings(file).Read();
  EXPECT_EQ(read.bindings, controls::DefaultBindings());
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_NE(read.problems[0].find("UTF-16"), std::string::npos) << read.problems[0];
  EXPECT_NE(SettingsFileBindings(file).Write(controls::DefaultBindings()), std::nullopt);
  EXPECT_EQ(Text(), utf16);
}

TEST(ProcessBindingsTest, ASecondStoreReadsWhatTheFirstKept) {
  ProcessBindings::Forget();
  EXPECT_EQ(ProcessBindings().Read().bindings, controls::DefaultBindings());
  controls::Bindings bindings = controls::DefaultBindings();
  bindings.Clear(PlayerAction::Pause);
  ProcessBindings().Write(bindings);
  EXPECT_EQ(ProcessBindings().Read().bindings, bindings);
  ProcessBindings::Forget();
}

}  // namespace
}  // namespace kestrune
