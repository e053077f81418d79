# The Windows downloads: cmake --build --preset windows --target package gives
#
#   build/windows/kestrune-<version>-windows-x64.zip   portable: unpack and run
#   build/windows/kestrune-<version>-windows-x64.exe   installer (NSIS, per user)
#
# both holding kestrune.exe with kestrune.hlp beside it (the program looks
# for its help there; on Windows that is the help as the build renders it,
# see app/CMakeLists.txt), the licence, a readme and the font's licence.
if(NOT WIN32 OR NOT TARGET kestrune)
  return()
endif()

set(windows_src ${PROJECT_SOURCE_DIR}/packaging/windows)
set(windows_bin ${PROJECT_BINARY_DIR}/packaging/windows)

install(TARGETS kestrune RUNTIME DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/app/kestrune.hlp DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${KESTRUNE_WINDOWS_FONT_LICENSE} DESTINATION . RENAME IPA_Font_License.txt)
configure_file(${windows_src}/README.txt ${windows_bin}/README.txt @ONLY)
install(FILES ${windows_bin}/README.txt DESTINATION .)

# One date for every packed file (cmake/SourceDateEpoch.cmake).
kestrune_source_date_epoch(KESTRUNE_EPOCH)

find_program(KESTRUNE_MAKENSIS makensis)
set(CPACK_GENERATOR ZIP)
if(KESTRUNE_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
else()
  message(WARNING "makensis not found: the package target makes the ZIP only "
                  "(scripts/install-deps.sh windows installs Debian's nsis)")
endif()
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_VENDOR "The Kestrune developers")
set(CPACK_PACKAGE_FILE_NAME kestrune-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_POST_BUILD_SCRIPTS ${windows_src}/PackageDates.cmake)
set(CPACK_KESTRUNE_EPOCH ${KESTRUNE_EPOCH})
set(CPACK_KESTRUNE_PYTHON ${KESTRUNE_HOST_PYTHON})
set(CPACK_KESTRUNE_PACKAGING_DIR ${windows_src})
# Our own installer script (NSIS.template.in): the stock one installs for all
# users into Program Files and needs administrator rights.
list(PREPEND CMAKE_MODULE_PATH ${windows_src})
set(CPACK_KESTRUNE_NSIS_ICON ${PROJECT_BINARY_DIR}/app/kestrune_resources/kestrune.ico)
set(CPACK_KESTRUNE_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(CPACK_NSIS_EXECUTABLE ${KESTRUNE_MAKENSIS})
include(CPack)

if(KESTRUNE_BUILD_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${PROJECT_BINARY_DIR}/tests/windows)
endif()
