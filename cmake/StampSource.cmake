# A source file that returns a stamp: one hash over the name and contents of each of FILES (relative to FOLDER and
# parted by "|"), written into OUT as the body of the function FUNCTION of the namespace NAMESPACE, declared in the
# header INCLUDE. The schema catalogue's (a farm's findings of earlier runs are kept under it, so that a build whose
# catalogue adds fields compares every farm with it anew) and the law tables' with the code that reads them (a
# start keeps the tables' verdict under it, so that a build whose tables or reading changed checks them anew).
include(${CMAKE_CURRENT_LIST_DIR}/Stamp.cmake)
string(REPLACE "|" ";" fq_files "${FILES}")
fq_stamp_of("${FOLDER}" "${fq_files}" fq_stamp)
fq_write_if_changed("${OUT}" "#include \"${INCLUDE}\"\n\nnamespace ${NAMESPACE} {\n\nQByteArray ${FUNCTION}()\n{\n    return QByteArrayLiteral(\"${fq_stamp}\");\n}\n\n} // namespace ${NAMESPACE}\n")
