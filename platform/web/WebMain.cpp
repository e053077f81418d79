// The page's program's entry point: the same start as everywhere. Run returns
// at once and main with it; the runtime stays (EXIT_RUNTIME=0) and the page
// calls the back-end from then on (WebEntryPoints.cpp). A problem that keeps
// the program from starting goes to the console as "kestrune stopped: why",
// which the page shows in place of the window; the program's other lines
// there ("kestrune: ...", a spoiled binding table say) are warnings only.
// The page's address gives the arguments ("?one-switch" is "--one-switch").
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ProgramEntry.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebPage.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  for (std::string& argument : kestrune::web::ArgumentsFromQuery(kestrune::web::page::LocationSearch()))
    arguments.push_back(std::move(argument));
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return kestrune::RunProgram(static_cast<int>(arguments.size()), pointers.data(), [](const std::string& problem) {
    std::fprintf(stderr, "kestrune stopped: %s\n", problem.c_str());
  });
}
