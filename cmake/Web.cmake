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
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
