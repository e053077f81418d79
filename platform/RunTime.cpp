// Run-time helpers on every system: numbers as text and the program's own path.
#include "platform/RunTime.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ProgramFile.h"

namespace {
std::vector<std::string>& Arguments() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

std::string IntToStr(long long value) { return std::to_string(value); }

void SetProgramArguments(int argc, char** argv) { Arguments().assign(argv, argv + argc); }

int ParamCount() { return Arguments().empty() ? 0 : static_cast<int>(Arguments().size()) - 1; }

std::string ParamStr(int index) {
  if (index == 0) {
    std::string self = SystemProgramFile();
    if (!self.empty()) return self;
    // The system cannot say: the name the program was started by, made absolute.
    if (Arguments().empty()) return {};
    std::error_code error;
    return std::filesystem::absolute(Arguments()[0], error).lexically_normal().string();
  }
  if (index < 0 || static_cast<std::size_t>(index) >= Arguments().size()) return {};
  return Arguments()[static_cast<std::size_t>(index)];
}

std::string ExtractFilePath(const std::string& file_name) {
  const std::size_t slash = file_name.find_last_of(DirectoryEnds());
  return slash == std::string::npos ? std::string() : file_name.substr(0, slash + 1);
}
