// The program's own file on Windows: the module's file name, however long.
#include "platform/win32/Win32Api.h"

#include <filesystem>

#include "platform/ProgramFile.h"

std::string SystemProgramFile() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      const std::u8string utf8 = std::filesystem::path(name).u8string();
      return std::string(utf8.begin(), utf8.end());
    }
    // Cut at the buffer's end: a longer one.
    name.resize(name.size() * 2);
  }
}

// Windows names a directory with "\\" or "/", and a drive with ":".
const char* DirectoryEnds() { return "\\/:"; }
