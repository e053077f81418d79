// What kestrune.exe carries besides its code, read back the way Windows reads
// it: the icon in its sizes, the version, the manifest, and the fallback font,
// which must load and have a glyph for every character the game shows.
// Usage: ExecutableResourcesTest KESTRUNE.EXE
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/ResourceIds.h"

namespace {

// Set by main from the one argument left after gtest's flags, before any test runs; SetUp and the
// version test open the executable through it.
std::wstring g_exe;

// The buffer gets one wide unit per UTF-8 byte, which is always enough because each UTF-16 unit
// takes at least one byte. It is then cut to the count returned: "ハ" is 3 bytes but 1 unit. A
// conversion failure returns 0 and leaves an empty string.
std::wstring Wide(std::string_view utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                         static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

// A file that cannot be opened yields an empty string, not an error; the font test's size check is
// what notices it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExecutableResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded as a data file and image resource, so none of the game's code runs and only its
    // resources can be reached.
    module_ = LoadLibraryExW(g_exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot open the executable, error " << GetLastError();
  }
  // TearDown also runs when SetUp's assertion failed, hence the null check.
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // The bytes of a resource, empty when there is none.
  std::string_view Bytes(LPCWSTR type, int id) const {
    // The returned view points into the loaded module and stays valid only until TearDown frees
    // it.
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found)};
  }

  HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
// One entry of a group icon directory as stored in the resource. Packing to 2 makes sizeof 14,
// matching the stored entry. id names an RT_ICON resource rather than a file offset.
struct IconDirEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bits;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(ExecutableResources, TheIconComesInEveryWholePixelSize) {
  const std::string_view group = Bytes(RT_GROUP_ICON, IDI_KESTRUNE);
  ASSERT_GE(group.size(), 6u) << "no icon " << IDI_KESTRUNE;
  WORD count = 0;
  // The count follows two reserved and type words in the 6-byte header.
  std::memcpy(&count, group.data() + 4, sizeof count);
  // With four sizes this is 6 + 4 * 14 = 62 bytes; any other length means the entries are not what
  // the count says.
  ASSERT_EQ(group.size(), 6u + count * sizeof(IconDirEntry));
  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    IconDirEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, entry.height);
    sizes.insert(entry.width == 0 ? 256 : entry.width);  // 0 is 256
    // Each entry's byte count must equal the size of the RT_ICON image it names.
    EXPECT_EQ(Bytes(RT_ICON, entry.id).size(), entry.bytes) << "the image of icon " << entry.id;
  }
  EXPECT_EQ(sizes, (std::set<int>{32, 64, 128, 256}));
}

TEST_F(ExecutableResources, TheVersionIsTheProjectVersion) {
  DWORD ignored = 0;
  // The size is 0 when there is no version resource, giving an empty vector.
  std::vector<char> info(GetFileVersionInfoSizeW(g_exe.c_str(), &ignored));
  ASSERT_FALSE(info.empty()) << "no version resource";
  ASSERT_TRUE(GetFileVersionInfoW(g_exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Only major.minor.build is compared; the fourth part is ignored. Fields of 0x00010002 and
  // 0x00030000 give "1.2.3".
  const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(version, KESTRUNE_VERSION);
  wchar_t* text = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\ProductVersion",
                             reinterpret_cast<void**>(&text), &length));
  EXPECT_EQ(std::wstring(text), Wide(KESTRUNE_VERSION));
}

TEST_F(ExecutableResources, TheManifestAsksForWhatTheGameNeeds) {
  const std::string manifest(Bytes(RT_MANIFEST, 1));  // CREATEPROCESS_MANIFEST_RESOURCE_ID
  ASSERT_FALSE(manifest.empty()) << "no application manifest";
  const char* const needs[] = {
      "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>",
      "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
      "<requestedExecutionLevel level=\"asInvoker\"",
  };
  // A plain substring search, so each need must appear exactly as spelled, quotes and attribute
  // order included.
  for (const char* need : needs) EXPECT_NE(manifest.find(need), std::string::npos) << need;
}

// Every character of the layout (labels, menus), the help and the game's
// boxes has a glyph in the font, so no box appears where Windows lacks a
// Japanese font of its own.
TEST_F(ExecutableResources, TheFallbackFontLoadsAndCoversEveryTextTheGameShows) {
  const std::string_view font = Bytes(MAKEINTRESOURCEW(10), IDR_FALLBACK_FONT);  // RT_RCDATA
  ASSERT_FALSE(font.empty()) << "no fallback font";
  DWORD fonts = 0;
  // The font is added for this process only; fonts receives how many faces it holds.
  HANDLE added = AddFontMemResourceEx(const_cast<char*>(font.data()), static_cast<DWORD>(font.size()), nullptr, &fonts);
  ASSERT_NE(added, nullptr) << "Windows does not take the font";
  EXPECT_GE(fonts, 1u);  // Wine counts the vertical "@" face of a Japanese font too

  HDC dc = CreateCompatibleDC(nullptr);
  // GDI quietly substitutes another face when the name is unknown, which is why the selected face
  // is read back.
  HFONT gothic = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Kestrune Gothic");
  HGDIOBJ old = SelectObject(dc, gothic);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  EXPECT_STREQ(face, L"Kestrune Gothic") << "the font was not found by its name";

  const std::string source = KESTRUNE_SOURCE_DIR;
  const std::string texts =
      ReadFile(source + "/app/Unit1.layout") + ReadFile(source + "/app/kestrune.hlp") + "ハイスコア更新！終了です";
  ASSERT_GT(texts.size(), 1000u) << "the layout and the help were not read from " << source;
  std::wstring shown;
  // Collects each distinct character once, in order of first appearance, skipping control
  // characters such as newline and tab.
  for (const wchar_t c : Wide(texts))
    if (c >= 0x20 && shown.find(c) == std::wstring::npos) shown += c;
  std::vector<WORD> glyphs(shown.size());
  ASSERT_NE(
      GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
      GDI_ERROR);
  std::wstring missing;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (glyphs[i] == 0xFFFF) missing += shown[i];
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters have no glyph, the first U+" << std::hex
                               << static_cast<unsigned>(missing.empty() ? 0 : missing[0]);

  // The old object is put back before the font is deleted, since a selected font cannot be
  // deleted.
  SelectObject(dc, old);
  DeleteObject(gothic);
  DeleteDC(dc);
  RemoveFontMemResourceEx(added);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed its own flags, so exactly the executable's path must
  // remain; anything else exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: ExecutableResourcesTest KESTRUNE.EXE\n");
    return 2;
  }
  g_exe = Wide(argv[1]);
  return RUN_ALL_TESTS();
}
