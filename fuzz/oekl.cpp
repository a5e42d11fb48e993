// The ÖKL machine-cost catalogue of the reference import: the downloaded file as the main window's import reads
// it. Each group and value row the reader gives is compared with the line it came from, read here by the
// catalogue's own layout ("Gruppe nn: name;designation;kind;value;...", numbers with a decimal comma and
// thousands points, cut after two decimals, a unit sign after fields 5 and 8); a line whose numbers are of
// another shape ends the comparison there, since the oracle cannot tell what the reader makes of it. A line that
// names no group is refused with its number; a file without a value row is refused.

#include "fuzz/FuzzSupport.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Referenzimporte.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

using fq::OeklDaten;
using fq::OeklGruppe;
using fq::OeklWert;

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// A number field without its unit sign.
QString withoutUnit(QString field, bool unit)
{
    if (unit && !field.isEmpty() && !digit(field.back()))
        field.chop(1);
    return field;
}

bool numberCharacters(const QString& field)
{
    return std::all_of(field.begin(), field.end(), [](QChar c) {
        return digit(c) || c == u',' || c == u'.' || c == u'-' || c == u' ' || c == u'\t';
    });
}

// A number as the catalogue writes it ("-1.234,567"), cut after two decimals; none for any other shape.
std::optional<double> catalogueNumber(const QString& field)
{
    static const QRegularExpression plain(QStringLiteral("^(-?)([0-9]{1,12})(?:,([0-9]*))?$"));
    static const QRegularExpression grouped(QStringLiteral("^(-?)([0-9]{1,3}(?:\\.[0-9]{3}){1,3})(?:,([0-9]*))?$"));
    QRegularExpressionMatch m = plain.match(field);
    if (!m.hasMatch())
        m = grouped.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    const double whole = QString(m.captured(2)).remove(u'.').toDouble();
    const QString cents = (m.captured(3) + QStringLiteral("00")).left(2);
    const double value = whole + cents.toDouble() / 100;
    return m.captured(1).isEmpty() ? value : -value;
}

// What a line gives: nothing, a group and or a value row, or a refusal; or that the oracle cannot tell.
struct LineReading {
    bool judged = true;
    bool refused = false;
    std::optional<OeklGruppe> group;
    std::optional<OeklWert> row;
};

LineReading readLine(const QString& z, bool (&seen)[16])
{
    LineReading r;
    if (z.size() < 11 || !z.startsWith(QLatin1String("Gruppe")) || z.at(9) != u':' || !z.contains(u';'))
        return r;
    const qsizetype semicolon = z.indexOf(u';');
    if (semicolon <= 10) {
        r.refused = true;
        return r;
    }
    // The group number in positions 8 and 9: digits and blanks only are judged.
    const QString number = z.mid(7, 2);
    if (!std::all_of(number.begin(), number.end(), [](QChar c) { return digit(c) || c == u' '; })) {
        r.judged = false;
        return r;
    }
    const int group = QString(number).remove(u' ').toInt();
    if (group >= 1 && group <= 15 && !seen[group]) {
        seen[group] = true;
        r.group = OeklGruppe{std::int16_t(group), z.mid(11, semicolon - 11)};
    }
    if (group == 0)
        return r;
    const QStringList fields = z.mid(semicolon + 1).split(u';');
    if (fields.size() < 12)
        return r;
    for (int f = 2; f < 11; ++f)
        if (!numberCharacters(withoutUnit(fields[f], f == 4 || f == 7)))
            return r;
    OeklWert w;
    w.gruppe = group;
    using fq::fuzz::withoutBlanksAround;
    w.bezeichnung = (withoutBlanksAround(fields[0]) + u' ' + withoutBlanksAround(fields[1])).left(100).leftJustified(100);
    for (int f = 2; f < 11; ++f) {
        const std::optional<double> value = catalogueNumber(withoutBlanksAround(withoutUnit(fields[f], f == 4 || f == 7)));
        if (!value) {
            r.judged = false;
            return r;
        }
        w.spalten.push_back(fq::Currency::fromDouble(*value));
    }
    if (w.spalten.front() != fq::Currency{})
        r.row = std::move(w);
    return r;
}

QString describe(const OeklWert& w)
{
    QStringList values;
    for (const fq::Currency& c : w.spalten)
        values << QString::number(c.toDouble(), 'f', 4);
    return QStringLiteral("group %1 '%2' %3").arg(w.gruppe).arg(w.bezeichnung, values.join(u' '));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    fq::fuzz::programFolderWithTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    std::optional<OeklDaten> daten;
    QString refusal;
    try {
        daten = OeklDatenLesen(TextdateiZeilen(fuzz::writeScratchFile(QStringLiteral("OEKL.TXT"), data, size)));
    } catch (const RuntimeError& e) {
        refusal = e.description();
        if (refusal.isEmpty())
            fuzz::fail(QStringLiteral("a refused catalogue without a reason"));
    }

    OeklDaten expected;
    bool seen[16] = {};
    bool judgedWhole = true;
    std::optional<int> refusedLine;
    const QList<QByteArray> lines = fuzz::fileLines(data, size);
    for (int i = 0; i < lines.size(); ++i) {
        LineReading r = readLine(os::decodeWindows1252(lines[i]), seen);
        if (!r.judged) {
            judgedWhole = false;
            break;
        }
        if (r.refused) {
            refusedLine = i + 1;
            break;
        }
        if (r.group)
            expected.gruppen.push_back(*r.group);
        if (r.row)
            expected.werte.push_back(std::move(*r.row));
    }

    if (!daten) {
        if (refusedLine && !refusal.contains(QString::number(*refusedLine)))
            fuzz::fail(QStringLiteral("line %1 names no group, refused as: %2").arg(*refusedLine).arg(refusal));
        if (judgedWhole && !refusedLine && !expected.werte.empty())
            fuzz::fail(QStringLiteral("a catalogue of %1 value rows refused: %2").arg(expected.werte.size()).arg(refusal));
        return 0;
    }
    if (refusedLine)
        fuzz::fail(QStringLiteral("line %1 names no group and the catalogue was read").arg(*refusedLine));
    // What the lines up to the first one the oracle cannot judge gave comes first, in file order.
    const auto groupsRead = daten->gruppen.size(), rowsRead = daten->werte.size();
    if (expected.gruppen.size() > groupsRead || expected.werte.size() > rowsRead
        || (judgedWhole && (expected.gruppen.size() != groupsRead || expected.werte.size() != rowsRead)))
        fuzz::fail(QStringLiteral("%1 groups and %2 value rows read, %3 and %4 written")
                       .arg(groupsRead).arg(rowsRead).arg(expected.gruppen.size()).arg(expected.werte.size()));
    for (size_t g = 0; g < expected.gruppen.size(); ++g)
        if (daten->gruppen[g].nummer != expected.gruppen[g].nummer
            || daten->gruppen[g].bezeichnung != expected.gruppen[g].bezeichnung)
            fuzz::fail(QStringLiteral("group %1 '%2' read as %3 '%4'")
                           .arg(expected.gruppen[g].nummer).arg(expected.gruppen[g].bezeichnung)
                           .arg(daten->gruppen[g].nummer).arg(daten->gruppen[g].bezeichnung));
    for (size_t w = 0; w < expected.werte.size(); ++w) {
        const OeklWert& read = daten->werte[w];
        const OeklWert& written = expected.werte[w];
        if (read.gruppe != written.gruppe || read.bezeichnung != written.bezeichnung || read.spalten != written.spalten)
            fuzz::fail(QStringLiteral("value row %1: %2 read as %3").arg(w + 1).arg(describe(written), describe(read)));
    }
    return 0;
}
