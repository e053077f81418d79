// The window's kept zoom read back from what a settings file may hold: a
// good file restores it, and a missing, unreadable or nonsense one starts the
// window at the screen's scale, with one line that names the file and what is
// wrong (none for a file that is simply not there yet).
#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "XSession.h"
#include "controls/Bindings.h"
#include "platform/KeptBindings.h"
#include "platform/qt/QtSettings.h"

namespace kestrune::window_test {
namespace {

namespace fs = std::filesystem;

// What the settings folder holds in a row: nothing, a folder where the file
// should be, or a file with these bytes.
enum class Holds { Nothing, Folder, File };

struct SettingsRow {
  const char* name;
  Holds holds;
  std::string bytes;
  std::optional<WindowZoom> zoom;  // what comes back
  const char* said;                // what the one line says; empty: no line
};

const SettingsRow kRows[] = {
    {"Missing", Holds::Nothing, "", std::nullopt, ""},
    {"Kept", Holds::File, "[Window]\nZoomStep=3\nFullScreen=false\n", WindowZoom{3, false}, ""},
    {"KeptFullScreen", Holds::File, "[Window]\nFullScreen=true\nZoomStep=2\n", WindowZoom{2, true}, ""},
    {"OnlyTheStep", Holds::File, "[Window]\nZoomStep=2\n", WindowZoom{2, false}, ""},
    {"Empty", Holds::File, "", std::nullopt, ""},
    {"SomeoneElsesKeys", Holds::File, "[Sound]\nVolume=7\n", std::nullopt, ""},
    {"AFolderInItsPlace", Holds::Folder, "", std::nullopt, "cannot be read"},
    {"StepInWords", Holds::File, "[Window]\nZoomStep=two\n", std::nullopt, "the zoom step \"two\""},
    {"StepZero", Holds::File, "[Window]\nZoomStep=0\n", std::nullopt, "the zoom step \"0\""},
    {"StepBelowZero", Holds::File, "[Window]\nZoomStep=-3\n", std::nullopt, "the zoom step \"-3\""},
    {"StepWithMore", Holds::File, "[Window]\nZoomStep=3x\n", std::nullopt, "the zoom step \"3x\""},
    {"StepTooLargeForAnyNumber", Holds::File, "[Window]\nZoomStep=99999999999999999999\n", std::nullopt,
     "the zoom step \"99999999999999999999\""},
    {"StepKeptEmpty", Holds::File, "[Window]\nZoomStep=\n", std::nullopt, "the zoom step \"\""},
    {"FullScreenYes", Holds::File, "[Window]\nFullScreen=yes\n", std::nullopt, "full screen is \"yes\""},
    {"ControlCharactersShownSafely", Holds::File, "[Window]\nZoomStep=2\x1b[31m\n", std::nullopt,
     "the zoom step \"2?[31m\""},
};

class QtSettingsTest : public ::testing::TestWithParam<SettingsRow> {
 protected:
  // Each row its own folder: Qt keeps files it has read, by their name.
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder_.Path().string()));
  }

  std::vector<std::string> lines_;
  qt::QtSettings settings_{[this](const std::string& line) { lines_.push_back(line); }};
  TempDir folder_;
};

TEST_P(QtSettingsTest, ReadsBackWhatItCanAndNamesWhatItCannot) {
  const SettingsRow& row = GetParam();
  const fs::path file = settings_.Path();
  ASSERT_EQ(file.parent_path().parent_path(), folder_.Path()) << "the settings are not where the test put them";
  if (row.holds != Holds::Nothing) fs::create_directories(row.holds == Holds::Folder ? file : file.parent_path());
  if (row.holds == Holds::File) std::ofstream(file, std::ios::binary) << row.bytes;

  EXPECT_EQ(settings_.Load(), row.zoom);
  if (std::string(row.said).empty()) {
    EXPECT_TRUE(lines_.empty()) << lines_.front();
  } else {
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(row.said), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find(file.string()), std::string::npos) << "the line does not name the file: " << lines_[0];
    EXPECT_NE(lines_[0].find("starts at the screen's scale"), std::string::npos) << lines_[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Files, QtSettingsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SettingsRow>& row) { return std::string(row.param.name); });

class QtSettingsKeepTest : public QtSettingsTest {};

TEST_F(QtSettingsKeepTest, WhatIsKeptComesBackAndNothingElseIsWritten) {
  for (const WindowZoom zoom : {WindowZoom{4, true}, WindowZoom{1, false}}) {
    settings_.Save(zoom);
    EXPECT_EQ(settings_.Load(), zoom);
  }
  std::ifstream file(settings_.Path());
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "[Window]\nFullScreen=false\nZoomStep=1\n");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(QtSettingsKeepTest, AFileThatCannotBeWrittenIsSaidAndNothingElseHappens) {
  // A file where the settings' folder should be: nothing can go below it.
  const fs::path folder = fs::path(settings_.Path()).parent_path();
  std::ofstream(folder) << "not a folder";
  settings_.Save(WindowZoom{2, false});
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("could not be kept"), std::string::npos) << lines_[0];
  EXPECT_NE(lines_[0].find(settings_.Path()), std::string::npos) << lines_[0];
}

// The controls share the file with the zoom (their own group, written by the
// game, the zoom's by Qt): keeping either leaves the other as it was.
TEST_F(QtSettingsKeepTest, TheControlsAndTheZoomKeptInOneFileLeaveEachOtherAlone) {
  controls::Bindings bindings = controls::DefaultBindings();
  bindings.Bind(controls::PlayerAction::Fire, controls::KeyChord{controls::KeyPlace::J});
  bindings.Bind(controls::PlayerAction::MoveLeft, controls::KeyChord{controls::KeyPlace::Semicolon, true});
  bindings.Bind(controls::PlayerAction::Pause, controls::PadButton::RightTrigger);
  bindings.Clear(controls::PlayerAction::Line3);
  ASSERT_EQ(bindings.SetDeadZone(0.35), std::nullopt);
  SettingsFileBindings kept(settings_.Path());

  settings_.Save(WindowZoom{3, false});
  ASSERT_EQ(kept.Write(bindings), std::nullopt);
  EXPECT_EQ(settings_.Load(), (WindowZoom{3, false})) << "the controls spoiled the zoom";
  settings_.Save(WindowZoom{2, true});
  const controls::BindingsRead read = kept.Read();
  EXPECT_EQ(read.bindings, bindings) << "the zoom spoiled the controls";
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(settings_.Load(), (WindowZoom{2, true}));
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
}  // namespace kestrune::window_test
