# The one date every package gives the files it holds, so that the same
# sources pack to the same bytes on any machine, as reproducible-builds.org's
# SOURCE_DATE_EPOCH has it: the builder's SOURCE_DATE_EPOCH when set, else the
# time of the last commit of the checkout, else (an unpacked source tree with
# no history) the day of this version's release.
set(KESTRUNE_RELEASE_DATE 2026-12-12)

function(kestrune_source_date_epoch out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${epoch}\": it must be a whole number of seconds since 1970")
    endif()
  else()
    find_package(Git QUIET)
    set(commit_time "")
    if(GIT_EXECUTABLE AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
      if(failed)
        set(commit_time "")
      endif()
    endif()
    if(commit_time MATCHES "^[0-9]+$")
      set(epoch ${commit_time})
      # A new commit (or another checked out) configures again, so the date
      # never stays behind the sources in a build folder kept between them.
      if(EXISTS ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${PROJECT_SOURCE_DIR}/.git/logs/HEAD)
      endif()
    else()
      execute_process(COMMAND date -u -d "${KESTRUNE_RELEASE_DATE}" +%s
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
