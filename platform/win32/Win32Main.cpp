// The Windows program's entry point (built with -municode): the command line in
// UTF-8, then the same start as everywhere.
#include "platform/win32/Win32Api.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ProgramEntry.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command_line*/, int /*show*/) {
  std::vector<std::string> arguments;
  for (int i = 0; i < __argc; ++i) arguments.push_back(kestrune::win32::Utf8(__wargv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return kestrune::RunProgram(static_cast<int>(arguments.size()), argv.data(), [](const std::string& problem) {
    // No console to read: the system's own box says why, and standard error
    // too, for whoever started the program from one.
    std::fprintf(stderr, "kestrune: %s\n", problem.c_str());
    MessageBoxW(nullptr, kestrune::win32::Wide("Kestrune cannot start: " + problem).c_str(), L"Kestrune", MB_ICONERROR);
  });
}
