# Run by CPack after it packs: the ZIP rewritten with one date and no change
# times (normalize_zip.py), so it holds the same bytes at every build. The
# installer needs nothing: its script saves no file dates.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    execute_process(COMMAND ${CPACK_KESTRUNE_PYTHON} ${CPACK_KESTRUNE_PACKAGING_DIR}/normalize_zip.py
                            ${package} ${CPACK_KESTRUNE_EPOCH}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
