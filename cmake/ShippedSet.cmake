# The stamp of the shipped set: one hash over the name and contents of every file the program folder is filled
# from (FOLDER), so that a start fills the program folder only when the set has changed since its last filling.
# Written only when it changed.
file(GLOB_RECURSE fq_shipped LIST_DIRECTORIES false RELATIVE "${FOLDER}" "${FOLDER}/*")
list(REMOVE_ITEM fq_shipped ".shipped-set")
list(SORT fq_shipped)
set(fq_listing "")
foreach(name IN LISTS fq_shipped)
  file(SHA256 "${FOLDER}/${name}" fq_hash)
  string(APPEND fq_listing "${name}\t${fq_hash}\n")
endforeach()
string(SHA256 fq_stamp "${fq_listing}")
set(fq_old "")
if(EXISTS "${FOLDER}/.shipped-set")
  file(READ "${FOLDER}/.shipped-set" fq_old)
endif()
if(NOT fq_old STREQUAL fq_stamp)
  file(WRITE "${FOLDER}/.shipped-set" "${fq_stamp}")
endif()
