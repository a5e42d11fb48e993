# The release the installed files and the package name: the program's own version and date, read from the
# sources that the About box shows them from, so that there is one place to change them.
file(STRINGS ${CMAKE_SOURCE_DIR}/data/DatenbankAnpassen.h fq_version_line
     REGEX "Programmversion ProgrammVersion\\{[0-9]+, *[0-9]+, *[0-9]+\\}")
string(REGEX MATCH "\\{([0-9]+), *([0-9]+), *([0-9]+)\\}" _ "${fq_version_line}")
if(NOT CMAKE_MATCH_3)
  message(FATAL_ERROR "ProgrammVersion not found in data/DatenbankAnpassen.h")
endif()
set(FQ_RELEASE_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
file(STRINGS ${CMAKE_SOURCE_DIR}/shell/Hersteller.cpp fq_date_line REGEX "programmdatum\\(\\)")
string(REGEX MATCH "\"([0-9][0-9])\\.([0-9][0-9])\\.([0-9][0-9][0-9][0-9])\"" _ "${fq_date_line}")
if(NOT CMAKE_MATCH_3)
  message(FATAL_ERROR "programmdatum() not found in shell/Hersteller.cpp")
endif()
set(FQ_RELEASE_DATE "${CMAKE_MATCH_3}-${CMAKE_MATCH_2}-${CMAKE_MATCH_1}")
