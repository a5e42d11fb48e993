# Run by cpack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS).

# The folders the staging made on its way (usr/, usr/share/, ...) carry the umask of whoever builds; installed,
# they are the system's folders.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The libraries the staged programs link, as dpkg-shlibdeps names their packages, join the package's dependencies.
# CPack's own CPACK_DEBIAN_PACKAGE_SHLIBDEPS would do the same, but it also gives the package postinst and postrm
# scripts that run ldconfig for every library below /usr/lib, and the extension in /usr/lib/flurantis is a
# private one, loaded by its path: no ldconfig cache ever holds it.
file(GLOB_RECURSE fq_staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(fq_elf_files)
foreach(f IN LISTS fq_staged)
  file(READ "${f}" fq_magic LIMIT 4 HEX)
  if(fq_magic STREQUAL "7f454c46")
    list(APPEND fq_elf_files "${f}")
  endif()
endforeach()
if(NOT fq_elf_files)
  message(FATAL_ERROR "no program staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()

# dpkg-shlibdeps wants to stand in a source tree: an empty debian/control outside the staged files is one.
set(fq_work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${fq_work}")
file(WRITE "${fq_work}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${fq_elf_files}
                WORKING_DIRECTORY "${fq_work}"
                RESULT_VARIABLE fq_rc OUTPUT_VARIABLE fq_out ERROR_VARIABLE fq_err)
file(REMOVE_RECURSE "${fq_work}")
if(NOT fq_rc EQUAL 0 OR NOT fq_out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed:\n${fq_out}${fq_err}")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
