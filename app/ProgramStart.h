// The program's one start, shared by every entry point (main, and wWinMain on
// Windows): build the main window from its layout and serve it until it closes.
#pragma once

#include <functional>
#include <string>

namespace kestrune {

// The program's start, in the order the application object expects: the
// back-end, the layout reader, the main window built from its layout, then
// Run, which serves its events until it closes (headless, Run shows it and
// returns at once). Throws whatever stopped it. Every program that plays the
// game starts it here: the game itself, the replay and the soak driver.
void StartProgram();

// Returns the program's exit code: 0 once the main window has closed, 1 when
// the window could not be built or shown, after telling report why.
int RunProgram(int argc, char** argv, const std::function<void(const std::string& problem)>& report);

// For test builds of the program: runs once the main window is built, just
// before it is shown. The program itself sets none.
void SetWindowBuiltHook(std::function<void()> hook);

}  // namespace kestrune
