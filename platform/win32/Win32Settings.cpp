// The kept zoom read from and written to Kestrune.ini with the profile calls.
#include "platform/win32/Win32Settings.h"

#include <vector>

namespace kestrune::win32 {

namespace {

std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) LocalFree(text);
  // One line: the system's text ends in a line break, often after a full stop.
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.' || message.back() == L' '))
    message.pop_back();
  const std::string code = "error " + std::to_string(error);
  return message.empty() ? code : Utf8(message) + ", " + code;
}

// A value of the window's group; none where the file does not have the key.
std::optional<std::string> Value(const std::wstring& path, const char* key) {
  // A default no one writes by hand: the profile calls tell a missing key
  // from an empty one only by it.
  constexpr wchar_t kMissing[] = L"\x01";
  std::vector<wchar_t> buffer(256);
  const DWORD length = GetPrivateProfileStringW(Wide(kZoomSettingsGroup).c_str(), Wide(key).c_str(), kMissing,
                                                buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
  const std::wstring value(buffer.data(), length);
  if (value == kMissing) return std::nullopt;
  return Utf8(value);
}

}  // namespace

std::wstring ZoomSettingsPath() {
  const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (size == 0) return {};
  std::wstring folder(size, L'\0');
  folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), size));
  if (folder.empty()) return {};
  return folder + L"\\Kestrune\\Kestrune.ini";
}

KeptZoom ReadZoomSettings(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return {std::nullopt, "it cannot be read (" + ErrorText(error) + ")"};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {std::nullopt, "it is a folder, not a file"};
  // Opened once first: the profile calls read a file they cannot open as an
  // empty one, which would pass for no settings at all.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {std::nullopt, "it cannot be opened (" + ErrorText(GetLastError()) + ")"};
  CloseHandle(file);
  KeptZoom kept;
  kept.zoom = ReadKeptZoom(Value(path, kZoomStepKey), Value(path, kFullScreenKey), kept.problem);
  return kept;
}

WindowZoom ZoomAtStart(const std::wstring& path, int screen_scale, int largest, std::string& line) {
  line.clear();
  const KeptZoom kept = ReadZoomSettings(path);
  if (!kept.problem.empty()) line = IgnoredSettingsLine(Utf8(path), kept.problem);
  return StartZoom(kept.zoom, screen_scale, largest);
}

bool WriteZoomSettings(const std::wstring& path, const WindowZoom& zoom, std::string& problem) {
  problem.clear();
  if (path.empty()) {
    problem = "the profile names no folder for them (APPDATA is not set)";
    return false;
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos) {
    const std::wstring folder = path.substr(0, slash);
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      problem = "cannot make the folder \"" + Utf8(folder) + "\" (" + ErrorText(GetLastError()) + ")";
      return false;
    }
    // Something else by the folder's name "already exists" too.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      problem = "\"" + Utf8(folder) + "\" is not a folder";
      return false;
    }
  }
  const std::wstring group = Wide(kZoomSettingsGroup);
  const std::wstring step = std::to_wstring(zoom.step);
  if (!WritePrivateProfileStringW(group.c_str(), Wide(kZoomStepKey).c_str(), step.c_str(), path.c_str()) ||
      !WritePrivateProfileStringW(group.c_str(), Wide(kFullScreenKey).c_str(), zoom.full_screen ? L"true" : L"false",
                                  path.c_str())) {
    // The line that tells it names the file already.
    problem = "it cannot be written (" + ErrorText(GetLastError()) + ")";
    return false;
  }
  return true;
}

}  // namespace kestrune::win32
