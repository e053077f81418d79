# The web build (emscripten, the web preset): the flags every target shares,
# and kestrune_node_program() for the programs the build and the tests run
# under Node (kestrune_node_test_program() for the test programs). Natively
# both do nothing.

function(kestrune_node_program target)
  if(EMSCRIPTEN)
    # The real file system (pictures, layouts, test data) and an exit code
    # that reaches the shell.
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  endif()
endfunction()

# A test program under Node: compiled as optimised as the page, but linked
# without the linker's whole-module optimiser, which takes some ten seconds a
# link and gains a test nothing it checks. What ships and what the benchmark
# measures still link fully optimised.
function(kestrune_node_test_program target)
  kestrune_node_program(${target})
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -O1)
  endif()
endfunction()

if(NOT EMSCRIPTEN)
  return()
endif()

# Debian's emscripten ships its system libraries prebuilt in a frozen cache
# (/usr/share/emscripten/cache, FROZEN_CACHE in /usr/share/emscripten/.emscripten):
# nothing is built into it or downloaded, as root or not. A cache without them
# would fail at the first link with a less clear message than this.
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/lib/wasm32-emscripten/libc++-except.a")
  message(FATAL_ERROR "emscripten's system libraries are missing from ${EMSCRIPTEN_SYSROOT}: "
                      "reinstall Debian's emscripten package (scripts/install-deps.sh web)")
endif()

# The linker's JavaScript optimiser needs acorn, which Debian installs for
# its own Node in /usr/share/nodejs; a Node from elsewhere (NodeSource's, say)
# does not look there.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# JavaScript-based exceptions: the game throws and catches, and a page that
# waits inside a try block needs Asyncify, which aborts with -fwasm-exceptions.
# SIMD128 lets the compiler vectorise the drawing kernels, as AVX2 does natively.
add_compile_options(-fexceptions -msimd128)

# Asyncify, for the page's programs and the benchmark that times their frame:
# a handler waits for a message box (platform/web/WebMessageBox.cpp), the
# contract's probe for the browser (tests/contract/WebProbe.cpp). Asyncify
# instruments every function that might be on the stack while one waits, and
# by itself it must assume any indirect call may get there: through a
# std::function, a virtual call, the exceptions' invoke wrappers, even
# operator new (the new-handler). Most of the program would be instrumented,
# larger and slower. platform/web/AsyncifyRemoveList.txt names the functions
# that are never on the stack while a box is open: the allocator, the C++
# runtime's casts and catches, printf, strings, vectors and shared pointers,
# the file system's paths, the layout reader and the pictures, the help, the
# elements the back-end makes, and the frame's steps below the tick's handler
# (moving, hits, spawning, the ladder, the pictures handed to the page), the
# player's controls and the Controls window with its words, its kept table and
# the keys' names (a key reaches the game through them, but no box opens
# below them: the one-switch start shows none), which all return before any
# box is shown or show none: the game's boxes come
# from EndGame and from HandleException in the tick's handler and in the
# dispatch of every event, which stay instrumented. A name there that is wrong
# breaks a box only where that function is below it, which the browser tests
# (boxes from the game, from a failing handler, the contract's) would see; a
# name that matches nothing costs nothing (the linker warns of it: programs
# without the page's back-end, such as the benchmark, lack some).
# Handlers reach the box through std::function and exception wrappers: deep
# stacks to save while a box is open.
set(KESTRUNE_WEB_ASYNCIFY_REMOVE_LIST ${PROJECT_SOURCE_DIR}/platform/web/AsyncifyRemoveList.txt)
set(KESTRUNE_WEB_ASYNCIFY_OPTIONS
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_REMOVE=@${KESTRUNE_WEB_ASYNCIFY_REMOVE_LIST}
)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
