// The page's program's entry point: the same start as everywhere. Run returns
// at once and main with it; the runtime stays (EXIT_RUNTIME=0) and the page
// calls the back-end from then on (WebEntryPoints.cpp). A problem that keeps
// the program from starting goes to the console as "kestrune stopped: why",
// which the page shows in place of the window; the program's other lines
// there ("kestrune: ...", a spoiled binding table say) are warnings only.
#include <cstdio>
#include <string>

#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return kestrune::RunProgram(
      argc, argv, [](const std::string& problem) { std::fprintf(stderr, "kestrune stopped: %s\n", problem.c_str()); });
}
