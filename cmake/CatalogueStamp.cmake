# The stamp of the schema catalogue compiled into the program: one hash over the name and contents of each of its
# files (FILES, relative to FOLDER and parted by "|"), written into OUT as the body of schema::catalogueStamp. A
# farm's findings of earlier runs are kept under it, so that a build whose catalogue adds fields compares every
# farm with it anew.
include(${CMAKE_CURRENT_LIST_DIR}/Stamp.cmake)
string(REPLACE "|" ";" fq_files "${FILES}")
fq_stamp_of("${FOLDER}" "${fq_files}" fq_stamp)
fq_write_if_changed("${OUT}" "#include \"resources/schema/SchemaCatalogue.h\"\n\nnamespace fq::schema {\n\nQByteArray catalogueStamp()\n{\n    return QByteArrayLiteral(\"${fq_stamp}\");\n}\n\n} // namespace fq::schema\n")
