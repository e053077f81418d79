// Program start: build the main window from its layout and serve it until it closes.
#include <cstdio>
#include <string>

#include "app/ProgramStart.h"

int main(int argc, char** argv) {
  return kestrune::RunProgram(
      argc, argv, [](const std::string& problem) { std::fprintf(stderr, "kestrune: %s\n", problem.c_str()); });
}
