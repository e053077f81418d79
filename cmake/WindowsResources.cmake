# The Windows program's resources, compiled by windres (CMake's RC language):
#
#   kestrune_add_windows_resources(<target>)
#
# gives <target> its icon (the program's icon picture enlarged by whole
# pixels, several sizes in one .ico), a version resource from the project
# version, the manifest (Per-Monitor v2 DPI awareness, common controls 6,
# UTF-8 as the active code page, Windows 10 and 11) and the fallback font
# (IPA P Gothic cut down to the characters the game shows, as TrueType),
# under the ids of platform/win32/ResourceIds.h. It also links the target
# stripped: the size of the download.
if(NOT WIN32)
  return()
endif()
enable_language(RC)

# Debian's Python, which sees Debian's Pillow and fontTools.
set(KESTRUNE_HOST_PYTHON /usr/bin/python3)
set(KESTRUNE_WINDOWS_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf CACHE FILEPATH
    "The font the Windows program falls back on, cut down (IPA P Gothic, Debian's fonts-ipafont-gothic)")
set(KESTRUNE_WINDOWS_FONT_LICENSE /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH
    "The licence of that font, shipped beside the program")
option(KESTRUNE_WINDOWS_FONT_KANJI
       "Give the fallback font the JIS X 0208 level 1 kanji too (about 1.4 MB more)" OFF)
kestrune_require_files("The Windows program" "install Debian's fonts-ipafont-gothic (scripts/install-deps.sh windows)"
                       ${KESTRUNE_WINDOWS_FONT} ${KESTRUNE_WINDOWS_FONT_LICENSE})
execute_process(COMMAND ${KESTRUNE_HOST_PYTHON} -c "import PIL, fontTools"
                RESULT_VARIABLE python_modules_missing OUTPUT_QUIET ERROR_QUIET)
if(python_modules_missing)
  message(FATAL_ERROR "The Windows program's icon and font are made with Pillow and fontTools for "
                      "${KESTRUNE_HOST_PYTHON}: install Debian's python3-pil and fonttools "
                      "(scripts/install-deps.sh windows)")
endif()

# The help window shows the help as Rich Text that the build renders from the
# Markdown with cmark, the reader the desktop and the page use too
# (tools/render_help.py --to windows): no cmark is built for Windows.
find_program(KESTRUNE_CMARK cmark)
if(NOT KESTRUNE_CMARK)
  message(FATAL_ERROR "The Windows program's help is rendered with cmark: install Debian's cmark "
                      "(scripts/install-deps.sh windows)")
endif()

# The icon is drawn 32 pixels square; Windows picks among these sizes.
set(KESTRUNE_WINDOWS_ICON_FACTORS 1 2 4 8)

function(kestrune_add_windows_resources target)
  set(src ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  file(MAKE_DIRECTORY ${out})

  set(ico ${out}/kestrune.ico)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${KESTRUNE_HOST_PYTHON} ${src}/bmp2ico.py ${KESTRUNE_PICTURE_DIR}/icon.bmp ${ico}
            ${KESTRUNE_WINDOWS_ICON_FACTORS}
    DEPENDS ${src}/bmp2ico.py ${KESTRUNE_PICTURE_DIR}/icon.bmp kestrune_pictures
    COMMENT "Making the Windows icon"
    VERBATIM)

  # Every character the program shows: the help, the layout's labels and
  # menus, the game's, the controls' and the back-ends' texts (message boxes,
  # errors, key names, the Controls window).
  file(GLOB font_texts CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/controls/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.cpp
       ${PROJECT_SOURCE_DIR}/platform/win32/*.cpp ${PROJECT_SOURCE_DIR}/app/*.cpp)
  list(APPEND font_texts ${PROJECT_SOURCE_DIR}/app/kestrune.hlp ${PROJECT_SOURCE_DIR}/app/Unit1.layout)
  set(font ${out}/KestruneGothic.ttf)
  set(kanji "")
  if(KESTRUNE_WINDOWS_FONT_KANJI)
    set(kanji --jis-level-1)
  endif()
  add_custom_command(
    OUTPUT ${font}
    COMMAND ${KESTRUNE_HOST_PYTHON} ${PROJECT_SOURCE_DIR}/tools/subset_font.py ${kanji}
            ${KESTRUNE_WINDOWS_FONT} ${font} ${font_texts}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/subset_font.py ${KESTRUNE_WINDOWS_FONT} ${font_texts}
    COMMENT "Cutting the Windows fallback font down to the characters used"
    VERBATIM)

  # 0.2.0 as the manifest's 0.2.0.0 and the version resource's 0,2,0,0.
  set(KESTRUNE_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  set(KESTRUNE_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  set(manifest ${out}/kestrune.manifest)
  configure_file(${src}/kestrune.manifest.in ${manifest} @ONLY)
  set(KESTRUNE_RC_ICON ${ico})
  set(KESTRUNE_RC_MANIFEST ${manifest})
  set(KESTRUNE_RC_FONT ${font})
  set(rc ${out}/kestrune.rc)
  configure_file(${src}/kestrune.rc.in ${rc} @ONLY)

  target_sources(${target} PRIVATE ${rc})
  # windres reads these files itself; CMake sees only the script.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ico};${manifest};${font}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${target} PRIVATE -s)
endfunction()
