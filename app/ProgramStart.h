// The program's one start, shared by every back-end's entry point (see
// platform/ProgramEntry.h): build the main window from its layout and serve
// it until it closes.
#pragma once

#include <functional>
#include <string>

#include "platform/ProgramEntry.h"

namespace kestrune {

// The program's start, in the order the application object expects: the
// back-end, the layout reader, the main window built from its layout, then
// Run, which serves its events until it closes (headless, Run shows it and
// returns at once). Throws whatever stopped it. Every program that plays the
// game starts it here: the game itself, the replay and the soak driver.
void StartProgram();

// For test builds of the program: runs once the main window is built, before
// the player's controls are wired to it and it is shown, so that what the hook
// puts between the window's events and the game sees keys and pads as it sees
// the pointer. The program itself sets none.
void SetWindowBuiltHook(std::function<void()> hook);

}  // namespace kestrune
