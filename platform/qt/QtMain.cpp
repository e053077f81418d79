// The desktop program's entry point: the same start as everywhere, its problems on
// standard error.
#include <cstdio>
#include <string>

#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return kestrune::RunProgram(
      argc, argv, [](const std::string& problem) { std::fprintf(stderr, "kestrune: %s\n", problem.c_str()); });
}
