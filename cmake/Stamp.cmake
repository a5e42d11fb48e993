# One hash over the names and contents of files, and a file written only when its contents change (so that what
# depends on it is not made again for nothing): the stamps of the shipped set, of the schema catalogue and of the law
# tables.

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

# Compiles into TARGET the source OUT that cmake/StampSource.cmake writes: the function FUNCTION of NAMESPACE
# (declared in INCLUDE) returning the stamp of the files ARGN (relative to FOLDER), made anew whenever one changes.
function(fq_stamp_source TARGET OUT FOLDER INCLUDE NAMESPACE FUNCTION)
  set(files ${ARGN})
  list(TRANSFORM files PREPEND ${FOLDER}/ OUTPUT_VARIABLE paths)
  string(REPLACE ";" "|" files_arg "${files}")
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/StampSource.cmake)
  add_custom_command(OUTPUT ${OUT}
    COMMAND ${CMAKE_COMMAND} -DOUT=${OUT} -DFOLDER=${FOLDER} "-DFILES=${files_arg}" -DINCLUDE=${INCLUDE}
      -DNAMESPACE=${NAMESPACE} -DFUNCTION=${FUNCTION} -P ${script}
    DEPENDS ${paths} ${script} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Stamp.cmake
    COMMENT "Stamping ${FUNCTION}"
    VERBATIM)
  target_sources(${TARGET} PRIVATE ${OUT})
endfunction()
