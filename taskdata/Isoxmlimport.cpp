/*
 * Turns the files of a TASKDATA folder into one Rueckgabe in memory. RueckgabeLesen drives it: a
 * Leser walks the task file first and gathers the names of external files, then walks those into
 * the same Rueckgabe; links and time logs follow once the tasks are complete. Files come through a
 * Taskdatenquelle, with Ordnerquelle as the one on disk, and names pass through dateiFinden before
 * they are read. A fault leaves as an Einlesefehler, so the caller gets a whole result or none.
 */
#include "taskdata/Isoxmlimport.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "taskdata/Taskdaten.h"
#include "taskdata/Xmlpruefung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamAttributes>

#include <algorithm>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

constexpr const char* Verknuepfungsdatei = "LINKLIST.XML";

// The name of the file `soll` (upper case, as ISO 11783-10 writes every file name) in the folder. A file under
// another letter case is named as such: a terminal on a case-sensitive system would miss it too, and its maker
// wrote it against the standard.
QString dateiFinden(const Taskdatenquelle& quelle, const QString& soll, bool pflicht)
{
    // An exact match wins even if a second spelling lies beside it. Another spelling raises
    // Kleinschreibung for an optional file too, so "linklist.xml" stops the reading instead of
    // passing as absent.
    const QStringList namen = quelle.namen();
    if (namen.contains(soll))
        return soll;
    for (const QString& n : namen)
        if (n.compare(soll, Qt::CaseInsensitive) == 0)
            throw Einlesefehler(Fehlerart::Kleinschreibung, soll, n);
    if (pflicht)
        throw Einlesefehler(Fehlerart::DateiFehlt, soll, soll);
    // Empty is returned only for an optional file; callers that pass `pflicht` as true can use the
    // name unchecked.
    return {};
}

// For attributes that must be there: a missing one reads as empty text, fails the conversion and
// is reported like a malformed one, for instance as TSK.G="".
qint64 ganzzahl(const QXmlStreamAttributes& a, const QString& buchstabe, QStringView element, const QString& datei)
{
    bool ok = false;
    const qint64 wert = a.value(buchstabe).toLongLong(&ok);
    if (!ok)
        throw Einlesefehler(Fehlerart::Wert, datei, u"%1.%2=\"%3\""_s.arg(element, buchstabe, a.value(buchstabe)));
    return wert;
}

// An absent or empty time gives an invalid QDateTime, which callers test with isValid(); only text
// that cannot be parsed raises an error.
QDateTime zeitpunkt(const QXmlStreamAttributes& a, const QString& buchstabe, const QString& datei)
{
    const QStringView text = a.value(buchstabe);
    if (text.isEmpty())
        return {};
    // Text without an offset parses as local time and stays as it is; "06:30Z" becomes 08:30 where
    // local time is two hours ahead of UTC.
    QDateTime t = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!t.isValid())
        throw Einlesefehler(Fehlerart::Wert, datei, u"TIM.%1=\"%2\""_s.arg(buchstabe, text));
    // A time with its offset is the terminal's moment; the farm records the local time of the day's work.
    if (t.timeSpec() != Qt::LocalTime)
        t = t.toLocalTime();
    return t;
}

// The reading of one XML file of the folder into the return; the state of the task and time element it stands in.
class Leser {
public:
    // Both arguments are kept as references and must outlive the reader.
    Leser(Rueckgabe& r, const Taskdatenquelle& q) : m_r(r), m_quelle(q) {}

    void datei(const QString& name, bool extern_)
    {
        // Name and kind are set before the walk, because element() uses them for its error
        // messages and for what it accepts.
        m_datei = name;
        m_extern = extern_;
        XmlDurchlaufen(m_quelle.lesen(name, GroessteXmlDatei), name,
                       [this](const QXmlStreamReader& xml, const QStringList& eltern) { element(xml, eltern); });
    }
    // The external files the task file named, each once.
    QStringList externe;

private:
    // Handles one element, with `eltern` ending in its direct parent. It relies on document order:
    // a task is appended when its TSK opens, so the elements inside it find it as aufgaben.back().
    void element(const QXmlStreamReader& xml, const QStringList& eltern)
    {
        const QStringView n = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        const QString eltern1 = eltern.isEmpty() ? QString() : eltern.back();
        // Only the outermost element of the main file sets version and origin; an external file's
        // root matches no branch that stores anything.
        if (n == u"ISO11783_TaskData" && eltern.isEmpty() && !m_extern) {
            m_r.version = int(ganzzahl(a, u"VersionMajor"_s, n, m_datei));
            m_r.vomTerminal = a.value(u"DataTransferOrigin"_s) == u"2";
            m_r.terminal = QStringList{a.value(u"TaskControllerManufacturer"_s).toString(),
                                       a.value(u"TaskControllerVersion"_s).toString()}
                               .join(u' ')
                               .trimmed();
        } else if (n == u"XFR") {
            // Only as the standard names them and only beside this file: a name like "../x" or "C:\x" is no path
            // the reader follows.
            static const QRegularExpression form(u"^[A-Z]{3}[0-9]{5}$"_s);
            const QString ziel = a.value(u"A"_s).toString();
            // An external file may not name further ones, so references go one level deep and
            // cannot form a loop.
            if (m_extern || !form.match(ziel).hasMatch())
                throw Einlesefehler(Fehlerart::Verweis, m_datei, ziel);
            // A file named twice is read once; otherwise its tasks would be appended twice.
            if (!externe.contains(ziel))
                externe.push_back(ziel);
        } else if (n == u"PFD") {
            // operator[] creates the entry or reuses it, so a repeated id overwrites the earlier
            // partfield.
            Rueckteilfeld& t = m_r.teilfelder[a.value(u"A"_s).toString()];
            t.id = a.value(u"A"_s).toString();
            t.code = a.value(u"B"_s).toString();
            t.name = a.value(u"C"_s).toString();
        } else if (n == u"WKR") {
            m_r.arbeiter[a.value(u"A"_s).toString()] = {
                a.value(u"A"_s).toString(),
                QStringList{a.value(u"B"_s).toString(), a.value(u"C"_s).toString()}.join(u' ').trimmed()};
        } else if (n == u"PDT") {
            m_r.produkte[a.value(u"A"_s).toString()] = {a.value(u"A"_s).toString(), a.value(u"B"_s).toString()};
        } else if (n == u"TSK") {
            Rueckaufgabe t;
            t.id = a.value(u"A"_s).toString();
            t.name = a.value(u"B"_s).toString();
            t.teilfeld = a.value(u"E"_s).toString();
            t.arbeiter = a.value(u"F"_s).toString();
            t.status = int(ganzzahl(a, u"G"_s, n, m_datei));
            m_r.aufgaben.push_back(t);
        } else if (!eltern.contains(u"TSK"_s) || m_r.aufgaben.isEmpty()) {
            // The branches below use aufgaben.back(), which needs a non-empty list; this return
            // guarantees it.
            return;
        } else if (n == u"TIM" && eltern1 == u"TSK") {
            // Remembered for the DLV children, which arrive in later calls. Other time types leave
            // start, stop and totals untouched.
            m_wirksam = a.value(u"D"_s) == u"4";
            if (!m_wirksam)
                return;
            Rueckaufgabe& t = m_r.aufgaben.back();
            const QDateTime beginn = zeitpunkt(a, u"A"_s, m_datei);
            QDateTime ende = zeitpunkt(a, u"B"_s, m_datei);
            // The duration serves only where the stop is missing: a start of 08:00 with C="5400"
            // ends at 09:30.
            if (!ende.isValid() && beginn.isValid() && a.hasAttribute(u"C"_s))
                ende = beginn.addSecs(ganzzahl(a, u"C"_s, n, m_datei));
            // Effective times of 08:00–10:00 and 13:00–15:00 give 08:00 to 15:00, pause included,
            // in whichever order they stand.
            if (beginn.isValid() && (!t.beginn.isValid() || beginn < t.beginn))
                t.beginn = beginn;
            if (ende.isValid() && (!t.ende.isValid() || ende > t.ende))
                t.ende = ende;
            // The totals of a later effective time stand for the whole task.
            t.summen.clear();
        } else if (n == u"DLV" && eltern1 == u"TIM" && m_wirksam) {
            bool ok = false;
            const uint ddi = a.value(u"A"_s).toUInt(&ok, 16);
            // "0074" is 7·16+4 = 116, the total area; "74" is refused. Four characters also keep
            // the value within quint16 for the cast below.
            if (!ok || a.value(u"A"_s).size() != 4)
                throw Einlesefehler(Fehlerart::Wert, m_datei, u"DLV.A=\"%1\""_s.arg(a.value(u"A"_s)));
            const qint64 wert = ganzzahl(a, u"B"_s, n, m_datei);
            auto& summe = m_r.aufgaben.back().summen;
            // emplace leaves an existing entry alone, so values of 5000 and 12000 for one DDI end
            // as 12000.
            const auto [it, neu] = summe.emplace(quint16(ddi), wert);
            if (!neu)
                it->second = std::max(it->second, wert);
        } else if (n == u"TLG" && eltern1 == u"TSK") {
            static const QRegularExpression form(u"^TLG[0-9]{5}$"_s);
            const QString name = a.value(u"A"_s).toString();
            if (!form.match(name).hasMatch())
                throw Einlesefehler(Fehlerart::Verweis, m_datei, name);
            // Only the name is known here; RueckgabeLesen fills in the empty log after the XML
            // files are read.
            m_r.aufgaben.back().zeitlogs.push_back({name, {}});
        } else if (n == u"PAN" || (n == u"PDV" && eltern1 == u"TZN")) {
            // Both sources feed one list without duplicates. That matters later: ausMassnahme
            // credits a total to a product only if the task lists exactly one.
            const QString produkt = a.value(n == u"PAN" ? u"A"_s : u"C"_s).toString();
            QStringList& produkte = m_r.aufgaben.back().produkte;
            if (!produkt.isEmpty() && !produkte.contains(produkt))
                produkte.push_back(produkt);
        } else if (n == u"WAN" && eltern1 == u"TSK" && m_r.aufgaben.back().arbeiter.isEmpty()) {
            // Applies only while the worker is empty, so the task's own F takes precedence, then
            // the first WAN that names someone.
            m_r.aufgaben.back().arbeiter = a.value(u"A"_s).toString();
        }
    }

    Rueckgabe& m_r;
    const Taskdatenquelle& m_quelle;
    QString m_datei;
    bool m_extern = false;
    bool m_wirksam = false;
};

} // namespace

Ordnerquelle::Ordnerquelle(QString ordner) : m_ordner(std::move(ordner))
{
    // The names are listed once, here. A failed listing leaves none, and RueckgabeLesen then
    // reports TASKDATA.XML as missing.
    try {
        m_namen = os::listFiles(m_ordner, u"*"_s);
    } catch (const RuntimeError&) {
        m_namen.clear();
    }
}

QStringList Ordnerquelle::namen() const
{
    return m_namen;
}

QByteArray Ordnerquelle::lesen(const QString& name, qint64 hoechstens) const
{
    QFile f(os::joinPath(m_ordner, name));
    if (!f.open(QIODevice::ReadOnly))
        throw Einlesefehler(Fehlerart::DateiFehlt, name, name);
    // Refuses by size before any content is loaded; the message carries the limit in whole MiB, so
    // 2097152 bytes read as "2".
    if (f.size() > hoechstens)
        throw Einlesefehler(Fehlerart::ZuGross, name, QString::number(hoechstens / (1024 * 1024)));
    // Read up to one byte beyond the limit: a file that grows while it is read is no larger for it.
    QByteArray inhalt = f.read(hoechstens + 1);
    if (inhalt.size() > hoechstens)
        throw Einlesefehler(Fehlerart::ZuGross, name, QString::number(hoechstens / (1024 * 1024)));
    return inhalt;
}

QString Rueckgabeordner(const QString& gewaehlt)
{
    const QString ordner = QDir::cleanPath(gewaehlt);
    // Another letter case is accepted here so that dateiFinden can later name the misspelt file,
    // rather than the folder counting as not found.
    if (os::findFile(ordner, QString::fromLatin1(TaskdataDateiname)))
        return ordner;
    const std::optional<QString> unter = os::resolvePath(os::joinPath(ordner, QString::fromLatin1(TaskdataOrdnername)));
    // The subfolder is returned without looking for TASKDATA.XML in it; RueckgabeLesen raises the
    // error if that is absent.
    if (unter && os::isPlainFolder(*unter))
        return *unter;
    return {};
}

Rueckgabe RueckgabeLesen(const Taskdatenquelle& quelle)
{
    Rueckgabe r;
    Leser leser(r, quelle);
    leser.datei(dateiFinden(quelle, QString::fromLatin1(TaskdataDateiname), true), false);
    // Looping over `externe` while reading is sound because an XFR in an external file throws
    // before it could extend the list.
    for (const QString& x : leser.externe)
        leser.datei(dateiFinden(quelle, x + u".XML"_s, true), true);

    // Without LINKLIST.XML the links stay empty and the tasks are still read. Several values for
    // one object are kept in file order.
    if (const QString link = dateiFinden(quelle, QString::fromLatin1(Verknuepfungsdatei), false); !link.isEmpty()) {
        XmlDurchlaufen(quelle.lesen(link, GroessteXmlDatei), link, [&](const QXmlStreamReader& xml, const QStringList&) {
            if (xml.name() == u"LNK")
                r.verknuepfungen[xml.attributes().value(u"A"_s).toString()].push_back(xml.attributes().value(u"B"_s).toString());
        });
    }

    // Runs last because external files can add tasks. Each log needs both its XML header and its
    // BIN data, since the parsed header is what the data is read with; one missing file ends the
    // whole reading.
    for (Rueckaufgabe& t : r.aufgaben)
        for (Zeitlogbefund& z : t.zeitlogs) {
            const QString kopf = dateiFinden(quelle, z.name + u".XML"_s, true);
            const QString daten = dateiFinden(quelle, z.name + u".BIN"_s, true);
            z.log = ZeitlogLesen(ZeitlogkopfLesen(quelle.lesen(kopf, GroessteXmlDatei), kopf),
                                 quelle.lesen(daten, GroessteZeitlogdatei), daten);
        }
    return r;
}

} // namespace fq::taskdata
