// What each back-end's entry point calls: the program's one start, which the
// program itself defines (app/ProgramStart.cpp), as a platform library's main
// calls the game's. The entry points are the back-ends' own: main in
// qt/QtMain.cpp and web/WebMain.cpp, wWinMain in win32/Win32Main.cpp.
#pragma once

#include <functional>
#include <string>

namespace kestrune {

// Builds the main window from its layout and serves it until it closes.
// Returns the program's exit code: 0 once the main window has closed, 1 when
// the window could not be built or shown, after telling report why.
int RunProgram(int argc, char** argv, const std::function<void(const std::string& problem)>& report);

}  // namespace kestrune
