# kestrune_require_files(<who> <how to get them> <file>...): stops the
# configuration unless every file is there and can be read, naming the file,
# who needs it and how to get it. For files taken from the build machine (the
# fonts and their licences) that no target builds.
function(kestrune_require_files who how)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
      message(FATAL_ERROR "${who} needs ${file}: ${how}")
    endif()
    # A file there but not readable fails here, by its name, not later in a tool.
    file(READ "${file}" first_byte LIMIT 1 HEX)
  endforeach()
endfunction()
