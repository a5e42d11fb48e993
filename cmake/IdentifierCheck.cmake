# The identifier check (a CTest test): fails when a C++ source of the program holds a character outside ASCII
# anywhere but in a comment, a string or a character literal, so that every name in the code is ASCII while texts
# and comments keep their umlauts. Run as
#   cmake -DSOURCE_DIR=<tree> -P IdentifierCheck.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
# Comments, raw strings, strings and character literals, matched from the left so that a quote inside a comment
# or a slash inside a string is taken with the piece that holds it.
set(literal_or_comment
    "//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/|R\"\\(([^)]|\\)[^\"])*\\)\"|\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'")
set(problems "")
foreach(file IN LISTS sources)
  if(file MATCHES "^build")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${file} text)
  string(REGEX REPLACE "${literal_or_comment}" "" code "${text}")
  # What is left once every ASCII character is taken away.
  string(REGEX REPLACE "[\t\n\r -~]" "" rest "${code}")
  if(NOT rest STREQUAL "")
    string(REPLACE ";" "," code "${code}")
    string(REPLACE "\n" ";" lines "${code}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "[\t\r -~]" "" rest "${line}")
      if(NOT rest STREQUAL "")
        string(STRIP "${line}" line)
        list(APPEND problems "${file}: ${line}")
      endif()
    endforeach()
  endif()
endforeach()
if(problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "Names outside ASCII:\n  ${text}")
endif()
