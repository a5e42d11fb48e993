// The BALIS code list of the reference import: the downloaded file as the main window's import reads it. Each
// entry the reader gives is compared with the line it came from, read here by the list's own layout: the code in
// positions 2 to 8 (digits, blanks, a decimal point), the entry text in positions 11 to 60, the category in the
// last three characters; a line of any other shape gives no entry, and no entry comes from nowhere.

#include "fuzz/FuzzSupport.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Referenzimporte.h"

#include <optional>

namespace {

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// The entry a line of the list stands for, or none.
std::optional<fq::BalisEintrag> entryOf(const QString& line)
{
    const QString category = line.right(3);
    if (category.size() != 3 || !std::all_of(category.begin(), category.end(), digit))
        return std::nullopt;
    const QString code = line.mid(1, 7);
    bool anyDigit = false;
    QString written;   // the code without its blanks
    for (QChar c : code) {
        if (digit(c))
            anyDigit = true;
        else if (c != u' ' && c != u'\t' && c != u'.')
            return std::nullopt;
        if (c != u' ' && c != u'\t')
            written += c;
    }
    if (!anyDigit)
        return std::nullopt;
    // The number is the digits up to a second point: "1.2.3" is 1.2.
    const qsizetype point = written.indexOf(u'.');
    if (point >= 0 && written.indexOf(u'.', point + 1) >= 0)
        written.truncate(written.indexOf(u'.', point + 1));
    if (written.startsWith(u'.'))
        written.prepend(u'0');
    if (written.endsWith(u'.'))
        written.chop(1);
    fq::BalisEintrag entry;
    entry.nummer = written.isEmpty() ? 0 : written.toDouble();
    QString text = line.mid(10, 50);
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    entry.text = text;
    entry.kategorie = category;
    return entry;
}

// The entry text in capitals: each character as the line has it or as its capital.
bool sameInCapitals(const QString& read, const QString& line)
{
    if (read.size() != line.size())
        return false;
    for (qsizetype i = 0; i < read.size(); ++i)
        if (read[i] != line[i].toUpper() || read[i].toUpper() != read[i])
            return false;
    return true;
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
    std::vector<BalisEintrag> liste;
    try {
        liste = BalisListeLesen(TextdateiZeilen(fuzz::writeScratchFile(QStringLiteral("BALIS.TXT"), data, size)));
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a refused list without a reason"));
        return 0;
    }
    const QList<QByteArray> lines = fuzz::fileLines(data, size);
    size_t next = 0;
    for (int i = 0; i < std::min<int>(int(lines.size()), BalisHoechstzeilen); ++i) {
        const QString line = os::decodeWindows1252(lines[i]);
        const std::optional<BalisEintrag> expected = entryOf(line);
        if (!expected)
            continue;
        if (next >= liste.size())
            fuzz::fail(QStringLiteral("line %1 gave no entry: %2").arg(i + 1).arg(line));
        const BalisEintrag& e = liste[next++];
        if (e.nummer != expected->nummer || e.kategorie != expected->kategorie || !sameInCapitals(e.text, expected->text))
            fuzz::fail(QStringLiteral("line %1 read as code %2, text '%3', category '%4': %5")
                           .arg(i + 1).arg(e.nummer).arg(e.text, e.kategorie, line));
    }
    if (next != liste.size())
        fuzz::fail(QStringLiteral("%1 entries from no line").arg(liste.size() - next));
    return 0;
}
