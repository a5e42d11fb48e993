// The program's side of the Jet reader program's protocol (platform/db/JetReaderAnswer.h): the bytes the reader
// sends back, which a damaged file or a broken reader can make anything. The first byte says which answer is
// awaited (even: the catalogue, odd: a table), the rest is the answer. An answer the program takes whole is
// exactly what the reader's own records of what it gave write, and it reads the same fed one byte at a time.

#include "fuzz/FuzzSupport.h"
#include "platform/db/JetReaderAnswer.h"

namespace {

using fq::jetdetail::ReaderAnswer;

QByteArray written(const ReaderAnswer& answer, ReaderAnswer::Asked asked)
{
    using namespace fq::jetdetail;
    QByteArray bytes;
    if (asked == ReaderAnswer::Asked::Catalogue && !answer.error())
        return catalogueRecord(answer.tables());
    const bool headed = !answer.tableName().isEmpty() || !answer.columns().isEmpty() || !answer.rows().isEmpty();
    if (asked == ReaderAnswer::Asked::Table && (headed || !answer.error())) {
        bytes += tableRecord(answer.tableName(), answer.columns());
        for (const QList<fq::Variant>& row : answer.rows())
            bytes += rowRecord(row);
    }
    return bytes + (answer.error() ? errorRecord(*answer.error()) : endRecord());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    if (size == 0)
        return 0;
    const auto asked = data[0] % 2 ? ReaderAnswer::Asked::Table : ReaderAnswer::Asked::Catalogue;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    ReaderAnswer whole(asked);
    const bool taken = whole.take(bytes) && whole.whole();
    if (bytes.size() <= 4096) {
        ReaderAnswer piecewise(asked);
        bool ok = true;
        for (qsizetype i = 0; i < bytes.size() && ok; ++i)
            ok = piecewise.take(bytes.sliced(i, 1));
        if ((ok && piecewise.whole()) != taken)
            fuzz::fail(QStringLiteral("the answer read whole and byte for byte differ"));
    }
    if (!taken)
        return 0;
    if (written(whole, asked) != bytes)
        fuzz::fail(QStringLiteral("an answer taken whole is not what its records write: ") + QString::fromLatin1(bytes.toByteArray().toHex()));
    return 0;
}
