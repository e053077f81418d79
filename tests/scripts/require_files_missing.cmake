# Asks kestrune_require_files for a file that is not there; the test reads
# what it says (tests/CMakeLists.txt).
include(${KESTRUNE_SOURCE_DIR}/cmake/RequireFiles.cmake)
kestrune_require_files("The web page" "install Debian's fonts-ipafont-gothic" ${CMAKE_CURRENT_LIST_FILE}
                       /nonexistent/kestrune/ipagp.ttf)
