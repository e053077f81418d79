// The zoom kept in Kestrune.ini, under Wine: what the window starts at for
// each kind of settings file, the one line it prints when it ignores one,
// and a zoom written and read back; and the controls kept beside it.
#include "platform/win32/Win32Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "controls/Bindings.h"
#include "platform/KeptBindings.h"

namespace kestrune::win32 {
namespace {

namespace fs = std::filesystem;

// The screen's scale, which ZoomAtStart falls back to whenever the file gives no usable zoom.
constexpr int kScreenScale = 2;  // not 1, so that "the screen's scale" is seen
// The largest step ZoomAtStart may return: a kept step of 7 comes back as 3, so a step above it is
// lowered to the largest rather than refused.
constexpr int kLargest = 3;

// Each test gets a fresh folder under the temp directory, named by the process id, and TearDown
// removes it with everything written into it.
class Win32Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kestrune-zoom-" + std::to_string(GetCurrentProcessId()));
    // Clears whatever a folder of the same name still holds before it is made afresh.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Ini() const { return folder_ / "Kestrune.ini"; }
  // Binary mode keeps the rows' \r\n line ends as written, so the reader sees exactly the bytes
  // each row gives.
  void Write(const std::string& text) const { std::ofstream(Ini(), std::ios::binary) << text; }

  fs::path folder_;
};

TEST_F(Win32Settings, EachFileStartsTheWindowAtItsZoomOrAtTheScreensScaleWithOneLineSayingWhy) {
  struct Row {
    const char* what;
    std::optional<std::string> file;  // none: no file there
    // True makes a directory at the file's path; the rows that set it have no file text.
    bool folder_instead = false;
    WindowZoom expected;
    std::string problem;  // empty: no line printed
  };
  const WindowZoom screen{kScreenScale, false};
  const std::string not_whole = "\" is not a whole number of 1 or more";
  const Row rows[] = {
      {"no file", std::nullopt, false, screen, ""},
      {"a folder where the file should be", std::nullopt, true, screen, "it is a folder, not a file"},
      {"an empty file", "", false, screen, ""},
      {"another group only", "[Other]\r\nZoomStep=3\r\n", false, screen, ""},
      {"a kept zoom", "[Window]\r\nZoomStep=3\r\nFullScreen=false\r\n", false, {3, false}, ""},
      {"kept in full screen", "[Window]\r\nZoomStep=1\r\nFullScreen=true\r\n", false, {1, true}, ""},
      {"a step too large for this screen",
       "[Window]\r\nZoomStep=7\r\nFullScreen=false\r\n",
       false,
       {kLargest, false},
       ""},
      {"a step in words", "[Window]\r\nZoomStep=two\r\n", false, screen, "the zoom step \"two" + not_whole},
      {"a step of 0", "[Window]\r\nZoomStep=0\r\n", false, screen, "the zoom step \"0" + not_whole},
      {"a negative step", "[Window]\r\nZoomStep=-3\r\n", false, screen, "the zoom step \"-3" + not_whole},
      {"a step with a unit", "[Window]\r\nZoomStep=3x\r\n", false, screen, "the zoom step \"3x" + not_whole},
      {"an empty step", "[Window]\r\nZoomStep=\r\nFullScreen=false\r\n", false, screen, "the zoom step \"" + not_whole},
      {"full screen neither true nor false", "[Window]\r\nZoomStep=2\r\nFullScreen=yes\r\n", false, screen,
       "full screen is \"yes\", neither true nor false"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from nothing at Ini(): remove_all drops a file or the folder the previous
    // row made.
    fs::remove_all(Ini());
    if (row.file) Write(*row.file);
    if (row.folder_instead) fs::create_directory(Ini());
    // Seeded with text so the test sees ZoomAtStart clear the line when there is nothing to say,
    // not merely leave it alone.
    std::string line = "left from before";
    EXPECT_EQ(ZoomAtStart(Ini().wstring(), kScreenScale, kLargest, line), row.expected);
    const std::string path = Utf8(Ini().wstring());
    // The whole line is compared with IgnoredSettingsLine built from the same path and problem; an
    // empty problem means an empty line.
    EXPECT_EQ(line, row.problem.empty() ? "" : IgnoredSettingsLine(path, row.problem));
    if (!row.problem.empty()) {
      EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << "the file, named whole";
    }
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
  }
}

TEST_F(Win32Settings, AZoomWrittenIntoAFolderNotYetMadeIsReadBack) {
  const fs::path ini = folder_ / "Kestrune" / "Kestrune.ini";
  // Three writes in turn over one path: the first makes the folder and the file, the later ones
  // replace it, and each is read back before the next.
  for (const WindowZoom& zoom : {WindowZoom{3, false}, WindowZoom{2, true}, WindowZoom{1, false}}) {
    std::string problem = "left from before";
    ASSERT_TRUE(WriteZoomSettings(ini.wstring(), zoom, problem)) << problem;
    EXPECT_EQ(problem, "");
    const KeptZoom kept = ReadZoomSettings(ini.wstring());
    EXPECT_EQ(kept.zoom, zoom);
    EXPECT_EQ(kept.problem, "");
  }
  // Written with the names every platform keeps the zoom by.
  std::ifstream file(ini, std::ios::binary);
  // The extra parentheses make this a string built from the stream rather than a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Window]"), std::string::npos) << text;
  // Only the last write, {1, false}, is left in the file, hence ZoomStep=1 and FullScreen=false.
  EXPECT_NE(text.find("ZoomStep=1"), std::string::npos) << text;
  EXPECT_NE(text.find("FullScreen=false"), std::string::npos) << text;
}

TEST_F(Win32Settings, AWriteThatCannotBeDoneSaysWhereAndWhy) {
  // A file where the settings' folder should be.
  std::ofstream(folder_ / "Kestrune", std::ios::binary) << "not a folder";
  const fs::path ini = folder_ / "Kestrune" / "Kestrune.ini";
  std::string problem;
  EXPECT_FALSE(WriteZoomSettings(ini.wstring(), {2, false}, problem));
  // The problem must hold the blocking entry's path in UTF-8.
  EXPECT_NE(problem.find(Utf8((folder_ / "Kestrune").wstring())), std::string::npos) << problem;
  // A folder where the file should be.
  fs::create_directories(Ini());
  EXPECT_FALSE(WriteZoomSettings(Ini().wstring(), {2, false}, problem));
  // rfind from position 0 checks that the problem starts with this text.
  EXPECT_EQ(problem.rfind("it cannot be written (", 0), 0u) << problem;
  // No profile at all.
  EXPECT_FALSE(WriteZoomSettings(L"", {2, false}, problem));
  // An empty path is taken as no profile, and the problem names APPDATA.
  EXPECT_NE(problem.find("APPDATA"), std::string::npos) << problem;
}

// The controls go into the file through the C++ library (written beside it,
// then renamed over it), the zoom through Windows' profile calls: each
// write must replace the file the other left, and keep the other's group,
// whichever made the file.
TEST_F(Win32Settings, TheControlsAndTheZoomShareTheFileAndEachKeepsTheOthers) {
  controls::Bindings first = controls::DefaultBindings();
  first.Bind(controls::PlayerAction::Fire, controls::KeyChord{controls::KeyPlace::J});
  controls::Bindings second = first;
  second.Bind(controls::PlayerAction::MoveLeft, controls::KeyChord{controls::KeyPlace::K});
  // The two sets must differ, or reading back second could not show which controls write came
  // last.
  ASSERT_NE(first, second);

  for (const bool zoom_first : {false, true}) {
    SCOPED_TRACE(zoom_first ? "the zoom made the file" : "the controls made the file");
    // Each order gets its own folder, so neither run starts with a file the other left.
    const fs::path ini = folder_ / (zoom_first ? "zoom" : "controls") / "Kestrune.ini";
    SettingsFileBindings controls_file(ini);
    std::string problem;
    if (zoom_first) {
      ASSERT_TRUE(WriteZoomSettings(ini.wstring(), {1, false}, problem)) << problem;
    }
    // Writes alternate controls, zoom, controls, zoom, so each kind writes over a file the other
    // wrote last.
    ASSERT_EQ(controls_file.Write(first), std::nullopt);
    ASSERT_TRUE(WriteZoomSettings(ini.wstring(), {3, false}, problem)) << problem;
    ASSERT_EQ(controls_file.Write(second), std::nullopt) << "a write over the file the zoom left";
    ASSERT_TRUE(WriteZoomSettings(ini.wstring(), {2, true}, problem)) << problem;

    // A fresh SettingsFileBindings reads the file, so only what is on disk is checked.
    const controls::BindingsRead read = SettingsFileBindings(ini).Read();
    EXPECT_EQ(read.bindings, second);
    for (const std::string& line : read.problems) ADD_FAILURE() << line;
    const KeptZoom zoom = ReadZoomSettings(ini.wstring());
    EXPECT_EQ(zoom.zoom, (WindowZoom{2, true})) << zoom.problem;
    // += appends to the file name, giving Kestrune.ini.partial beside the file.
    EXPECT_FALSE(fs::exists(fs::path(ini) += ".partial")) << "the partial file was left behind";
  }
}

TEST(ZoomSettingsPath, IsKestruneIniInAFolderOfItsOwnInTheRoamingProfile) {
  // With a null buffer and size 0, GetEnvironmentVariableW returns the size needed, the
  // terminating null included.
  const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  ASSERT_GT(size, 0u) << "Wine sets APPDATA";
  std::wstring app_data(size, L'\0');
  // On success the call returns the length without the null, so resize trims the null the first
  // call counted.
  app_data.resize(GetEnvironmentVariableW(L"APPDATA", app_data.data(), size));
  EXPECT_EQ(ZoomSettingsPath(), app_data + L"\\Kestrune\\Kestrune.ini");
}

}  // namespace
}  // namespace kestrune::win32
