# Run by the test Install.EveryFileInItsPlaceAndValid (see CMakeLists.txt for the variables).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(expected
  ${BINDIR}/flurantis
  ${BINDIR}/flurantis-jetleser
  ${LIBDIR}/flurantis/${SQLITE_EXTENSION}
  ${LIBDIR}/flurantis/flurantis-geo.so
  ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
  ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
  ${MANDIR}/man1/flurantis.1.gz
  ${MANDIR}/man1/flurantis-jetleser.1.gz
  ${DATADIR}/doc/flurantis/copyright
  ${DATADIR}/doc/flurantis/changelog.gz)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
# Everything the program folder is filled from: templates, text database, help pages, report projects.
file(GLOB_RECURSE resources RELATIVE ${RESOURCES} ${RESOURCES}/*)
if(NOT resources)
  message(FATAL_ERROR "no resources in ${RESOURCES}")
endif()
foreach(f IN LISTS resources)
  list(APPEND expected "${DATADIR}/flurantis/${f}")
endforeach()
foreach(f IN ITEMS "texte.mdb" "Stammdaten allgemein.0800" "Leerdatenbank.0800" "Demobetrieb.0801" "Betriebe.HTM" "en/Betriebe.HTM"
                  "Schemata/ppp-record.schema.json" "Schemata/n-balance.schema.json")
  if(NOT f IN_LIST resources)
    message(FATAL_ERROR "the resources lack ${f}")
  endif()
endforeach()

set(missing "")
foreach(f IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${f}")
    string(APPEND missing "\n  ${f}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed:${missing}")
endif()
if(NOT IS_DIRECTORY "${PREFIX}/${BINDIR}/../${DATADIR}/flurantis")
  message(FATAL_ERROR "the program would not find its resources beside it")
endif()
foreach(size IN LISTS ICON_SIZES)
  file(READ "${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png" header LIMIT 24 HEX)
  # PNG signature, IHDR, then width and height as 32-bit big-endian numbers.
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" len)
  while(len LESS 8)
    string(PREPEND hex "0")
    string(LENGTH "${hex}" len)
  endwhile()
  string(TOLOWER "${hex}" hex)
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${hex}${hex}$")
    message(FATAL_ERROR "the ${size}x${size} icon is not a PNG of that size: ${header}")
  endif()
endforeach()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out)
  message(FATAL_ERROR "desktop-file-validate:\n${out}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain "${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate:\n${out}")
endif()
# As lintian reads them: any warning of the formatter counts.
foreach(page flurantis flurantis-jetleser)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
                          ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z "${PREFIX}/${MANDIR}/man1/${page}.1.gz"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out)
    message(FATAL_ERROR "man ${page}:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
