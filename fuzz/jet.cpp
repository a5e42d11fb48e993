// The Jet reader of the takeover: the fuzzer's bytes as a farm file of the previous program generation, read as
// the takeover reads one: the catalogue, then every table's columns and rows. Whatever the file holds, the reader
// gives rows or raises its classic error. The program reads apart, in a child process, as the corpus replay does;
// fuzzing reads in this process (FQ_FUZZ_JET_IN_PROCESS=1, scripts/fuzz.sh), where the fuzzer sees the library's
// coverage, and keeps a crash of the library as a finding of the reading apart's kind.

#include "fuzz/FuzzSupport.h"
#include "platform/db/JetFile.h"
#include "platform/runtime/RuntimeError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QString path = fuzz::writeScratchFile(QStringLiteral("ALT.MDB"), data, size);
    try {
        static const JetReading reading =
            qgetenv("FQ_FUZZ_JET_IN_PROCESS") == "1" ? JetReading::InProcess : JetReading::Apart;
        const JetFile file = JetFile::open(path, reading);
        for (const QString& name : file.tableNames()) {
            try {
                JetTable table = file.table(name);
                QList<Variant> row;
                while (table.next(row))
                    if (row.size() != table.columns().size())
                        fuzz::fail(QStringLiteral("a row of %1 values in a table of %2 columns")
                                       .arg(row.size()).arg(table.columns().size()));
            } catch (const RuntimeError& e) {
                if (e.description().isEmpty())
                    fuzz::fail(QStringLiteral("a refused table without a reason"));
            }
        }
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a refused file without a reason"));
    }
    return 0;
}
