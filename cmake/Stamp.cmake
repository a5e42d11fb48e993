# One hash over the names and contents of files, and a file written only when its contents change (so that what
# depends on it is not made again for nothing): the stamps of the shipped set and of the schema catalogue.

# The hash of the files NAMES (relative to FOLDER, in the order given) into OUT.
function(fq_stamp_of FOLDER NAMES OUT)
  set(listing "")
  foreach(name IN LISTS NAMES)
    file(SHA256 "${FOLDER}/${name}" hash)
    string(APPEND listing "${name}\t${hash}\n")
  endforeach()
  string(SHA256 stamp "${listing}")
  set(${OUT} "${stamp}" PARENT_SCOPE)
endfunction()

# Writes CONTENT to FILE unless it holds that already.
function(fq_write_if_changed FILE CONTENT)
  set(old "")
  if(EXISTS "${FILE}")
    file(READ "${FILE}" old)
  endif()
  if(NOT old STREQUAL CONTENT)
    file(WRITE "${FILE}" "${CONTENT}")
  endif()
endfunction()
