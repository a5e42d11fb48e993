# Installing and packaging: `cmake --install build --prefix <p>` puts the program and its Jet reader into <p>/bin, what the program
# folder is filled from into <p>/share/flurantis (found as "<exe folder>/../share/flurantis"), the SQLite extension
# into <p>/lib/flurantis, the desktop entry, icons and AppStream metadata where desktops look for them, and the
# manual page, copyright and changelog where Debian keeps them.
# `cpack -G DEB` (scripts/package.sh, which checks the package with lintian) builds the Debian package from the
# same rules.

# The build tree's program is "fq"; installed it carries the program's name.
install(PROGRAMS $<TARGET_FILE:fq> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME flurantis)
# A renamed copy is no installed target, so `--strip` (and CPack's CPACK_STRIP_FILES) would pass it over.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/flurantis\")
  endif()")
install(DIRECTORY ${FQ_RESOURCE_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/flurantis)

# The manual page and the changelog go compressed as Debian has them: gzip -9n, the most and with no name or time
# in the header, so that the same text gives the same package.
set(fq_package_docs ${CMAKE_BINARY_DIR}/package)
function(fq_gzipped source name)
  configure_file(${CMAKE_SOURCE_DIR}/resources/package/${source} ${fq_package_docs}/${name} ${ARGN})
  execute_process(COMMAND gzip -9nkf ${fq_package_docs}/${name} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
fq_gzipped(flurantis.1.in flurantis.1 @ONLY)
# The Jet reader the takeover starts (platform/db/jetreader) is installed beside the program, where it finds it.
fq_gzipped(flurantis-jetleser.1.in flurantis-jetleser.1 @ONLY)
install(FILES ${fq_package_docs}/flurantis.1.gz ${fq_package_docs}/flurantis-jetleser.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A version without a Debian revision makes a native package, whose changelog is changelog.gz. Its first entry is
# the release being packaged.
file(STRINGS ${CMAKE_SOURCE_DIR}/resources/package/changelog fq_changelog_head LIMIT_COUNT 1)
string(FIND "${fq_changelog_head}" "flurantis (${FQ_RELEASE_VERSION}) " fq_changelog_at)
if(NOT fq_changelog_at EQUAL 0)
  message(FATAL_ERROR "resources/package/changelog does not begin with the release ${FQ_RELEASE_VERSION}")
endif()
fq_gzipped(changelog changelog COPYONLY)
install(FILES ${fq_package_docs}/changelog.gz ${CMAKE_SOURCE_DIR}/resources/package/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/flurantis)

set(CPACK_PACKAGE_NAME flurantis)
set(CPACK_PACKAGE_VENDOR Velmo)
set(CPACK_PACKAGE_VERSION ${FQ_RELEASE_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmo <support@velmo.at>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "field records of arable farms")
# Debian wraps no description: its lines stay within 80 columns as written here.
set(CPACK_PACKAGE_DESCRIPTION
    "Velmo Flurantis keeps the field records of arable farms: master data, cropping
plans, field measures with their inputs, costs and stock movements, fertiliser,
plant-protection and seed plans. It prints field sheets, margin and ranking
lists, stock reports and the Austrian programme record sheets. Each farm is one
file.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY flurantis)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.velmo.at/")
# The staged files are put in order by cmake/FqPackageStaged.cmake: the folders' modes, and the libraries the
# program links, from dpkg-shlibdeps (it says why not through CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS); what
# the program loads or opens at run time is named here.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/FqPackageStaged.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, breeze-icon-theme, libqt6svg6, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sqlite3")
include(CPack)
