// The page's program's entry point: the same start as everywhere. Run returns
// at once and main with it; the runtime stays (EXIT_RUNTIME=0) and the page
// calls the back-end from then on (WebEntryPoints.cpp). A problem goes to the
// console, where the page shows what the program printed.
#include <cstdio>
#include <string>

#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return kestrune::RunProgram(
      argc, argv, [](const std::string& problem) { std::fprintf(stderr, "kestrune: %s\n", problem.c_str()); });
}
