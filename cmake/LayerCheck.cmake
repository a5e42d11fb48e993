# The layer check (a CTest test): fails when an include points up the layer list or sideways to a peer folder,
# when a file outside platform/qt (and main.cpp) includes platform/qt, or when a file outside platform/qt includes
# a Qt Widgets or Qt PrintSupport header, or when program code includes test code (a header of a tests/ or bench/
# folder, its own folder's too). Benchmarks may time the real view; testsupport hosts the tests' Qt
# application. Run as
#   cmake -DSOURCE_DIR=<tree> -DQT_VIEW_HEADER_DIRS=<QtWidgets include dir>|<QtPrintSupport include dir> -P LayerCheck.cmake
#
# The layers, bottom up: a folder may include its own headers and those of folders on lower levels; folders on
# one level are peers and know nothing of each other. A new folder gets its level here (and in
# docs/ARCHITECTURE.md).
cmake_minimum_required(VERSION 3.25)

set(FQ_LAYERS
  "1:platform/runtime"
  "2:platform/os"
  "3:platform/db" "3:platform/geo" "3:platform/tiles"
  "4:platform/forms" "4:platform/pages"
  "5:platform/report"
  "6:platform/designer"
  "7:platform/qt"
  "8:resources"
  "9:ui"
  "10:data"
  "11:shell" "11:farms" "11:masterdata"
  "12:settings" "12:checks"
  "13:cropplan"
  "14:measures" "14:map"
  "15:reports"
  "16:stock" "16:planning" "16:export" "16:taskdata" "16:correction" "16:takeover"
  "17:app"
  "18:fuzz")

foreach(entry IN LISTS FQ_LAYERS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 level)
  list(GET parts 1 folder)
  set(level_of_${folder} ${level})
  list(APPEND folders ${folder})
endforeach()

# The names of the Qt view headers ("QWidget", "QPrinter", ...), any of which marks an include as the view's.
set(view_headers "")
string(REPLACE "|" ";" view_dirs "${QT_VIEW_HEADER_DIRS}")
foreach(dir IN LISTS view_dirs)
  file(GLOB names RELATIVE ${dir} ${dir}/Q*)
  list(APPEND view_headers ${names})
endforeach()
if(NOT view_headers)
  message(FATAL_ERROR "no Qt Widgets or PrintSupport headers found in '${QT_VIEW_HEADER_DIRS}'")
endif()

# The folder a path lies in: "platform/db" for platform/db/Recordset.h, "ui" for ui/tests/X.cpp.
function(folder_of path out)
  if(path MATCHES "^platform/([^/]+)/")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
set(checked 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    set(in_bench FALSE)
    set(in_tests FALSE)
    if(file MATCHES "/bench/")
      set(in_bench TRUE)
    endif()
    if(file MATCHES "/tests/")
      set(in_tests TRUE)
    endif()
    # A folder's tests and benchmarks are test code, which stands above every folder of the program.
    set(in_test_code FALSE)
    if(in_tests OR in_bench)
      set(in_test_code TRUE)
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      if(line MATCHES "include[ \t]*<")
        # A toolkit header: only the view (and a benchmark of it) may include Qt Widgets or PrintSupport.
        string(REGEX REPLACE "^Qt(Widgets|PrintSupport)/" "" name "${header}")
        if(NOT folder STREQUAL "platform/qt" AND NOT in_bench)
          if(header MATCHES "^Qt(Widgets|PrintSupport)/" OR name IN_LIST view_headers)
            list(APPEND faults "${file}: includes the Qt view header <${header}>")
          endif()
        endif()
        continue()
      endif()
      if(NOT in_test_code AND NOT folder STREQUAL "fuzz" AND header MATCHES "/(tests|bench)/")
        list(APPEND faults "${file}: program code includes the test code \"${header}\"")
        continue()
      endif()
      folder_of("${header}" target)
      if(target STREQUAL "" OR target STREQUAL folder)
        continue()
      endif()
      if(target STREQUAL "testsupport")
        # The fuzz targets stand on the test driver as the tests do.
        if(NOT in_test_code AND NOT folder STREQUAL "fuzz")
          list(APPEND faults "${file}: program code includes the test support \"${header}\"")
        endif()
        continue()
      endif()
      if(NOT DEFINED level_of_${target})
        continue()
      endif()
      if(target STREQUAL "platform/qt" AND NOT in_test_code)
        list(APPEND faults "${file}: only the program's main() includes the view \"${header}\"")
        continue()
      endif()
      if(NOT level_of_${target} LESS level_of_${folder})
        list(APPEND faults
             "${file}: \"${header}\" lies in ${target} (level ${level_of_${target}}), not below ${folder} (level ${level_of_${folder}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The layers are broken:\n  ${text}\nThe layer list is in cmake/LayerCheck.cmake.")
endif()
message(STATUS "Layer check: ${checked} files, every include points down.")
