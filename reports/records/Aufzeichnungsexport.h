#pragma once

// What the records' machine-readable exports share: a record is a list of entries, each exported as the same
// fields in one order, every field's value a JSON value from which its CSV cell follows, so that the CSV and the
// JSON file of an export always say the same. The CSV file is UTF-8 without a byte-order mark, a header row of the
// field names, one record per entry, RFC 4180 quoting, CR LF; numbers with a decimal point and at most six
// decimals in both files (a field that names its decimals shows them all in the CSV); an absent value is an empty
// cell and null.

#include "data/Datenpfad.h"
#include "reports/records/Bitnamen.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace fq {

class Application;

// One field of an entry of the type T: its stable name and its value; a number whose CSV cell always shows the same
// decimals (a centroid's degrees, six) names them.
template <class T>
struct Exportfeld {
    const char* name;
    QJsonValue (*json)(const T&);
    int csvStellen = -1;   // -1: as the number needs
};

// A number with a decimal point and no more digits than it needs (at most six decimals), whatever the locale.
QString ExportZahlText(double z);
// A number in the precision the CSV file writes, so that both files carry the value as entered (1 for an entered
// 1,0, not the 0.9999999999999998 a division may leave); none is null.
QJsonValue ExportZahl(const std::optional<double>& z);
// A text; an empty one is null.
QJsonValue ExportText(const QString& t);
// A stored date "yyyyMMdd" as ISO 8601; empty when it is no date.
QString ExportIsoDatum(const QString& gespeichert);
// The CSV cell of a field's value.
QString ExportCsvZelle(const QJsonValue& v);

template <class T, std::size_t N>
QStringList ExportFeldnamen(const Exportfeld<T> (&felder)[N])
{
    QStringList namen;
    for (const Exportfeld<T>& f : felder)
        namen << QString::fromUtf8(f.name);
    return namen;
}

template <class T, std::size_t N>
QByteArray ExportCsv(const Exportfeld<T> (&felder)[N], const std::vector<T>& eintraege)
{
    QString csv = ExportFeldnamen(felder).join(u',') + QStringLiteral("\r\n");
    for (const T& e : eintraege) {
        QStringList zellen;
        for (const Exportfeld<T>& f : felder) {
            const QJsonValue wert = f.json(e);
            zellen << (f.csvStellen >= 0 && wert.isDouble() ? QString::number(wert.toDouble(), 'f', f.csvStellen)
                                                            : ExportCsvZelle(wert));
        }
        csv += zellen.join(u',') + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

// The names of the bits set in `bits`, in the order the table gives them: what an entry lacks or what its note
// names, one word each ("start_time", "legume").
template <std::size_t M>
QStringList ExportBitnamen(const Bitname (&namen)[M], unsigned bits)
{
    QStringList gesetzt;
    for (const auto& [bit, name] : GesetzteBits(namen, bits))
        gesetzt << QString::fromUtf8(name);
    return gesetzt;
}

// An entry as a JSON object: every field, and under `liste` the names of its bits as an array (in the CSV file
// the same names separated by ";").
template <class T, std::size_t N, std::size_t M>
QJsonObject ExportObjekt(const Exportfeld<T> (&felder)[N], const T& e, const char* liste,
                         const Bitname (&namen)[M], unsigned bits)
{
    QJsonObject o;
    for (const Exportfeld<T>& f : felder)
        o.insert(QString::fromUtf8(f.name), f.json(e));
    o.insert(QString::fromUtf8(liste), QJsonArray::fromStringList(ExportBitnamen(namen, bits)));
    return o;
}

// The two files of a record's export.
struct Exportdateien {
    QString csv, json;
};
// Writes a record's export `name`.csv and `name`.json into the export folder and tells the user in the texts of
// element "Export" of the window `formular` (its rows "ersetzen", "erfolg", "fehler", "ordner" and "keinOrdner"): an
// earlier pair of that name (the one handed in, maybe) is replaced only when the user says so; both files are
// written as one, so that neither replaces its former one unless both are whole; the success names the number of
// entries and the two files; a failure is told with the file it concerns, the error and what is true of the export
// folder, never as a success. The files written; none when nothing was.
Exportdateien AufzeichnungExportieren(Application& app, const QString& formular, const QString& name, int eintraege,
                                      const QByteArray& csv, const QByteArray& json);

} // namespace fq
