# Installing and packaging: `cmake --install build --prefix <p>` puts the program into <p>/bin, what the program
# folder is filled from into <p>/share/flurantis (found as "<exe folder>/../share/flurantis"), the SQLite extension
# into <p>/lib/flurantis, and the desktop entry, icons and AppStream metadata where desktops look for them.
# `cpack -G DEB` (scripts/package.sh) builds the Debian package from the same rules.

# The build tree's program is "fq"; installed it carries the program's name.
install(PROGRAMS $<TARGET_FILE:fq> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME flurantis)
# A renamed copy is no installed target, so `--strip` (and CPack's CPACK_STRIP_FILES) would pass it over.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/flurantis\")
  endif()")
install(DIRECTORY ${FQ_RESOURCE_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/flurantis)

set(CPACK_PACKAGE_NAME flurantis)
set(CPACK_PACKAGE_VENDOR Velmo)
set(CPACK_PACKAGE_VERSION ${FQ_RELEASE_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmo <support@velmo.at>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "field records of arable farms")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmo Flurantis keeps the field records of arable farms: master data, cropping plans, field measures with \
their inputs, costs and stock movements, fertiliser, plant-protection and seed plans. It prints field sheets, \
margin and ranking lists, stock reports and the Austrian programme record sheets. Each farm is one file.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY flurantis)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.velmo.at/")
# The libraries the program links come from dpkg-shlibdeps; what it loads or opens at run time is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, breeze-icon-theme, libqt6svg6, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sqlite3")
include(CPack)
