// The program is linked without emscripten's file system (-sFILESYSTEM=0):
// it reads no files. The one it asks about is its own, by /proc/self/exe
// (platform/ProgramFile.cpp), whose link the browser does not have: the
// answer is the one the file system gave, no such file (ENOENT, 44 in
// emscripten's numbering), and the program falls back on its name as started.
// A function, not an arrow: emscripten's linker copies its text by name.
mergeInto(LibraryManager.library, {
  __syscall_readlink: function() {
    return -44;
  },
});
