// flurantis-jetleser: reads one Jet file of the previous program generation for the program, which starts it
// for each reading (platform/db/JetFile.h) and takes its answer from the standard output
// (platform/db/JetReaderAnswer.h):
//   flurantis-jetleser <file>           the catalogue: the file's user tables
//   flurantis-jetleser <file> <table>   the table's columns and every row
// The Jet library trusts the file's page pointers: a damaged file may crash or loop it, which ends this program
// and nothing of the program's own. Exit status 0 with a whole answer (rows or the classic error), 2 when the
// arguments or the standard output fail.

#include "platform/db/JetFile.h"
#include "platform/db/JetReaderAnswer.h"
#include "platform/runtime/RuntimeError.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// The answer goes out in blocks as the rows come: the program shows them coming.
class Out {
public:
    void put(const QByteArray& record)
    {
        m_block += record;
        if (m_block.size() >= 65536)
            flush();
    }
    void flush()
    {
        for (qsizetype done = 0; done < m_block.size();) {
            const ssize_t n = ::write(STDOUT_FILENO, m_block.constData() + done, std::size_t(m_block.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                std::_Exit(2);
            done += n;
        }
        m_block.clear();
    }

private:
    QByteArray m_block;
};

} // namespace

int main(int argc, char** argv)
{
    using namespace fq;
    if (argc != 2 && argc != 3) {
        std::fputs("flurantis-jetleser <file> [<table>]: reads a Jet file for Flurantis\n", stderr);
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    Out out;
    try {
        const JetFile file = JetFile::open(path, JetReading::InProcess);
        if (argc == 2) {
            out.put(jetdetail::catalogueRecord(file.tableNames()));
        } else {
            JetTable table = file.table(QString::fromUtf8(argv[2]));
            out.put(jetdetail::tableRecord(table.name(), table.columns()));
            QList<Variant> row;
            while (table.next(row))
                out.put(jetdetail::rowRecord(row));
            out.put(jetdetail::endRecord());
        }
    } catch (const RuntimeError& e) {
        out.put(jetdetail::errorRecord(e));
    }
    out.flush();
    return 0;
}
