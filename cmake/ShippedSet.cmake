# The stamp of the shipped set: one hash over the name and contents of every file the program folder is filled
# from (FOLDER), so that a start fills the program folder only when the set has changed since its last filling.
# Written only when it changed.
include(${CMAKE_CURRENT_LIST_DIR}/Stamp.cmake)
file(GLOB_RECURSE fq_shipped LIST_DIRECTORIES false RELATIVE "${FOLDER}" "${FOLDER}/*")
list(REMOVE_ITEM fq_shipped ".shipped-set")
list(SORT fq_shipped)
fq_stamp_of("${FOLDER}" "${fq_shipped}" fq_stamp)
fq_write_if_changed("${FOLDER}/.shipped-set" "${fq_stamp}")
