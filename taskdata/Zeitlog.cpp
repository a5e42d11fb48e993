/*
 * Turns a time log's XML header into a Zeitlogkopf and uses it to walk the binary records. The
 * header must be read first, since its PTN flags and DLV count decide how long a record is and
 * which value indices it may use. The records have no separators, so each one's end gives the next
 * one's start. Any fault throws, so a caller gets a summary of the whole file or none at all.
 */
#include "taskdata/Zeitlog.h"

#include "taskdata/Xmlpruefung.h"

#include <QXmlStreamAttributes>

#include <algorithm>
#include <cstring>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

// PTN A to I: the bytes each takes in a record.
constexpr std::array<int, 9> Positionsbytes{4, 4, 4, 1, 2, 2, 1, 4, 2};
// Index i means the same attribute here, in Positionsbytes and in Zeitlogkopf::position; the three
// must keep one order.
constexpr char Positionsbuchstaben[] = "ABCDEFGHI";

// The days of the records count from this day on.
const QDate Tag0(1980, 1, 1);

// Copies the bytes because a record's fields may lie at unaligned addresses. The caller must have
// checked that sizeof(T) bytes are left.
template <class T> T lesen(const char* p)
{
    // Little-endian on every machine the program runs on (x86-64, arm64), as the file is.
    T wert;
    std::memcpy(&wert, p, sizeof(T));
    return wert;
}

// Gives nullopt for a missing attribute as for an empty one; text that is no number, or a value
// such as 91 against a limit of 90, throws.
std::optional<double> grad(const QXmlStreamAttributes& a, const QString& name, const QString& datei, double grenze)
{
    const QStringView text = a.value(name);
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double wert = text.toDouble(&ok);
    if (!ok || std::abs(wert) > grenze)
        throw Einlesefehler(Fehlerart::Wert, datei, u"PTN.%1=\"%2\""_s.arg(name, text));
    return wert;
}

} // namespace

int Zeitlogkopf::festeLaenge() const
{
    // Starts with 4 bytes of milliseconds and 2 of days. With A, B and D in the records the result
    // is 6 + 4 + 4 + 1 = 15.
    int n = 6;
    for (size_t i = 0; i < position.size(); ++i)
        if (position[i])
            n += Positionsbytes[i];
    return n;
}

Zeitlogkopf ZeitlogkopfLesen(const QByteArray& xml, const QString& datei)
{
    Zeitlogkopf kopf;
    XmlDurchlaufen(xml, datei, [&](const QXmlStreamReader& r, const QStringList&) {
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == u"PTN") {
            for (size_t i = 0; i < kopf.position.size(); ++i) {
                const QString buchstabe = QString(QChar::fromLatin1(Positionsbuchstaben[i]));
                // hasAttribute is needed because value() is empty for an absent attribute too, and
                // an absent one takes no bytes in the record.
                kopf.position[i] = a.hasAttribute(buchstabe) && a.value(buchstabe).isEmpty();
            }
            kopf.festerNord = grad(a, u"A"_s, datei, 90);
            kopf.festerOst = grad(a, u"B"_s, datei, 180);
        } else if (r.name() == u"DLV") {
            // Every DLV of the header has its index in the records, in the header's order.
            if (kopf.werte.size() == 255)
                throw Einlesefehler(Fehlerart::Wert, datei, u"DLV > 255"_s);
            bool ok = false;
            const uint ddi = a.value(u"A"_s).toUInt(&ok, 16);
            // Four characters of hex cannot exceed FFFF, so the cast to quint16 loses nothing;
            // "0001" gives 1, a bare "1" is refused.
            if (!ok || a.value(u"A"_s).size() != 4)
                throw Einlesefehler(Fehlerart::Wert, datei, u"DLV.A=\"%1\""_s.arg(a.value(u"A"_s)));
            kopf.werte.push_back({quint16(ddi), a.value(u"C"_s).toString()});
        }
    });
    return kopf;
}

Zeitlog ZeitlogLesen(const Zeitlogkopf& kopf, const QByteArray& bin, const QString& datei)
{
    if (bin.size() > GroessteZeitlogdatei)
        throw Einlesefehler(Fehlerart::ZuGross, datei, QString::number(GroessteZeitlogdatei / (1024 * 1024)));
    Zeitlog log;
    const char* p = bin.constData();
    const char* ende = p + bin.size();
    const int fest = kopf.festeLaenge();
    const qsizetype werte = kopf.werte.size();
    int vorigerTag = -1;
    quint32 ersteMs = 0, letzteMs = 0;
    int ersterTag = 0, letzterTag = 0;
    // Minimum and maximum start swapped, so the first position sets both ends.
    Ausdehnung a{90, -90, 180, -180};
    while (p < ende) {
        const qint64 nummer = log.records + 1;
        if (nummer > MeisteRecords)
            throw Einlesefehler(Fehlerart::ZuVieleRecords, datei, QString::number(MeisteRecords));
        // Covers the fixed part and the count byte, so the reads up to `anzahl` stay inside the
        // buffer.
        if (ende - p < fest + 1)
            throw Einlesefehler(Fehlerart::Abgeschnitten, datei, {}, nummer);
        const quint32 ms = lesen<quint32>(p);
        const int tag = lesen<quint16>(p + 4);
        // 24 hours in milliseconds; QTime has no time of day from this value on.
        if (ms >= 86'400'000u)
            throw Einlesefehler(Fehlerart::Wert, datei, u"%1 ms"_s.arg(ms), nummer);
        // One day's difference either way passes, which lets a log run over midnight: day 101
        // after 100 is taken, 102 after 100 throws.
        if (vorigerTag >= 0 && std::abs(tag - vorigerTag) > 1)
            throw Einlesefehler(Fehlerart::Datumssprung, datei, {}, nummer);
        const char* q = p + 6;
        std::optional<double> nord = kopf.festerNord, ost = kopf.festerOst;
        for (size_t i = 0; i < kopf.position.size(); ++i) {
            if (!kopf.position[i])
                continue;
            // Raw 482000000 becomes 48.2 degrees. Fields from C on are stepped over unread.
            if (i == 0)
                nord = lesen<qint32>(q) * 1e-7;
            else if (i == 1)
                ost = lesen<qint32>(q) * 1e-7;
            q += Positionsbytes[i];
        }
        // Through quint8 because char may be signed: a count of 200 would otherwise come out as
        // -56.
        const int anzahl = quint8(*q++);
        if (anzahl > werte)
            throw Einlesefehler(Fehlerart::MehrWerte, datei, {}, nummer);
        if (ende - q < qint64(anzahl) * 5)
            throw Einlesefehler(Fehlerart::Abgeschnitten, datei, {}, nummer);
        // With two DLVs in the header, indices 0 and 1 pass and 2 throws. The values themselves
        // are not kept.
        for (int k = 0; k < anzahl; ++k, q += 5)
            if (quint8(*q) >= werte)
                throw Einlesefehler(Fehlerart::MehrWerte, datei, {}, nummer);
        // A position out of range is no fault: raw 2147483647 is about 214.7 degrees, so the
        // record counts in `records` but not in `mitPosition`.
        if (nord && ost && std::abs(*nord) <= 90 && std::abs(*ost) <= 180) {
            ++log.mitPosition;
            a.nordMin = std::min(a.nordMin, *nord);
            a.nordMax = std::max(a.nordMax, *nord);
            a.ostMin = std::min(a.ostMin, *ost);
            a.ostMax = std::max(a.ostMax, *ost);
        }
        if (log.records == 0) {
            ersteMs = ms;
            ersterTag = tag;
        }
        letzteMs = ms;
        letzterTag = tag;
        vorigerTag = tag;
        ++log.records;
        p = q;
    }
    if (log.mitPosition > 0)
        log.ausdehnung = a;
    // An empty file is no fault either: it gives zero records, no extent and invalid times.
    if (log.records > 0) {
        log.erster = QDateTime(Tag0.addDays(ersterTag), QTime::fromMSecsSinceStartOfDay(int(ersteMs)));
        log.letzter = QDateTime(Tag0.addDays(letzterTag), QTime::fromMSecsSinceStartOfDay(int(letzteMs)));
    }
    return log;
}

} // namespace fq::taskdata
