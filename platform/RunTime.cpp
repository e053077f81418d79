// Run-time helpers on Linux and Windows.
#include "platform/RunTime.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <climits>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {
std::vector<std::string>& Arguments() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

std::string IntToStr(long long value) { return std::to_string(value); }

void SetProgramArguments(int argc, char** argv) { Arguments().assign(argv, argv + argc); }

std::string ParamStr(int index) {
  if (index == 0) {
#if defined(_WIN32)
    // The module's own file name, however long, in UTF-8.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
      if (length == 0) break;
      if (length < name.size()) {
        name.resize(length);
        const std::u8string utf8 = std::filesystem::path(name).u8string();
        return std::string(utf8.begin(), utf8.end());
      }
      name.resize(name.size() * 2);
    }
#endif
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
    // No /proc: fall back to the name the program was started by, made absolute.
    if (Arguments().empty()) return {};
    return std::filesystem::absolute(Arguments()[0], error).lexically_normal().string();
  }
  if (index < 0 || static_cast<std::size_t>(index) >= Arguments().size()) return {};
  return Arguments()[static_cast<std::size_t>(index)];
}

std::string ExtractFilePath(const std::string& file_name) {
#if defined(_WIN32)
  // Windows names a directory with "\\" or "/", and a drive with ":".
  const std::size_t slash = file_name.find_last_of("\\/:");
#else
  const std::size_t slash = file_name.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : file_name.substr(0, slash + 1);
}
