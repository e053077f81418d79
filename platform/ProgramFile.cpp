// The program's own file on Linux (and in the browser, which has none to say).
#include "platform/ProgramFile.h"

#include <filesystem>
#include <system_error>

std::string SystemProgramFile() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

const char* DirectoryEnds() { return "/"; }
