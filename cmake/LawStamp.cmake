# The stamp of the law tables compiled into the program and of the code that reads and checks them: one hash over
# the name and contents of each of its files (FILES, relative to FOLDER and parted by "|"), written into OUT as the
# body of RechtstabellenStempel (data/Rechtsstand.h). A start keeps the tables' verdict under it, so that a build
# whose tables or reading changed checks them anew.
include(${CMAKE_CURRENT_LIST_DIR}/Stamp.cmake)
string(REPLACE "|" ";" fq_files "${FILES}")
fq_stamp_of("${FOLDER}" "${fq_files}" fq_stamp)
fq_write_if_changed("${OUT}" "#include \"data/Rechtsstand.h\"\n\nnamespace fq {\n\nQByteArray RechtstabellenStempel()\n{\n    return QByteArrayLiteral(\"${fq_stamp}\");\n}\n\n} // namespace fq\n")
