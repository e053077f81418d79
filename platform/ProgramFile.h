// What the system says of the program's own file, which each system says in
// its own way: the Windows back-end gives its own (platform/win32/).
#pragma once

#include <string>

// The running program's own file, in UTF-8, as the system names it; empty
// where the system cannot say.
std::string SystemProgramFile();

// The characters after which a file name's directory part ends on this system.
const char* DirectoryEnds();
