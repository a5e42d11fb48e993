# The conflict check (a CTest test): fails when a text file of the tree still holds the marker lines a merge leaves
# behind ("<<<<<<< ours", "=======", ">>>>>>> theirs"), so that no half-resolved merge lands. In a git checkout it
# reads the files git tracks, elsewhere every file outside build folders. Run as
#   cmake -DSOURCE_DIR=<tree> -P ConflictCheck.cmake
cmake_minimum_required(VERSION 3.25)

find_program(GIT_PROGRAM git)
set(files "")
if(GIT_PROGRAM AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_PROGRAM} -c core.quotepath=off ls-files
                  WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
  endif()
  string(REPLACE "\n" ";" files "${listing}")
else()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER files EXCLUDE REGEX "^build|/build/")
endif()

set(problems "")
foreach(file IN LISTS files)
  if(file STREQUAL "" OR NOT EXISTS ${SOURCE_DIR}/${file} OR IS_DIRECTORY ${SOURCE_DIR}/${file})
    continue()
  endif()
  # A marker opens or closes a conflict with a label after one blank; the line between the two sides stands alone.
  file(STRINGS ${SOURCE_DIR}/${file} markers REGEX "^(<<<<<<< .*|>>>>>>> .*|=======)$")
  list(FILTER markers INCLUDE REGEX "^(<<<<<<<|>>>>>>>) ")
  foreach(line IN LISTS markers)
    list(APPEND problems "${file}: ${line}")
  endforeach()
endforeach()
if(problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "Merge conflict markers left in:\n  ${text}")
endif()
