/*
 * Gathers the stored starting values of a new field piece and proposes free numbers for master
 * tables. The value list is built from fixed site values and class codes first, then from the
 * farm's settings row; the crop rotation and owner are looked up last. Both functions just read
 * the database, so a proposed number is not reserved until the caller saves a row with it.
 */
#include "data/Feldstueckvorgaben.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

#include <set>

namespace fq {

namespace {

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

// The first active row's key of a master table by number, 0 for none.
std::int32_t ErsterAktiver(const Database& db, const QString& tabelle)
{
    auto rs = db.openRecordset(QStringLiteral("Select Lnummer from [%1] where aktiv <> 0 order by nummer").arg(tabelle));
    return rs->IsEOF() ? 0 : CLng(rs->Fields(0).Value());
}

} // namespace

const QList<QString>& Bodenklassenspalten()
{
    static const QList<QString> spalten{QStringLiteral("Ertragserwartung"), QStringLiteral("Gründigkeit"),
                                        QStringLiteral("bodenschwere"),     QStringLiteral("NNachlieferung"),
                                        QStringLiteral("Humusgehalt"),      QStringLiteral("Wasserverhältnisse"),
                                        QStringLiteral("Grobanteil"),       QStringLiteral("pHWert"),
                                        QStringLiteral("Kalkgehalt"),       QStringLiteral("KaMgVerhältnis"),
                                        QStringLiteral("KaMgVerhältnis1")};
    return spalten;
}

Feldstueckvorgaben FeldstueckVorgaben(const Database& db)
{
    Feldstueckvorgaben v;
    for (const char* spalte : {"MFANummer", "Entfernung", "Höhe", "Niederschlag", "NVerlust", "Ackerzahl", "Austragungsgefährdet"})
        v.spalten.append({QString::fromUtf8(spalte), Variant(0)});
    v.spalten.append({QStringLiteral("faktor"), Variant(100)});
    for (const QString& spalte : Bodenklassenspalten())
        v.spalten.append({spalte, Variant(1)});
    // The farm's settings name their columns as the field piece does.
    auto allgemein = db.openRecordset(QStringLiteral("Select * from Allgemein"));
    // Without a settings row these columns are missing from the list altogether, rather than
    // present with 0 or a blank.
    if (!allgemein->IsEOF()) {
        for (const char* spalte : {"Stickstoffmenge", "Stickstoffmenge2", "Stickstoffmenge3"}) {
            const Variant wert = allgemein->Fields(QString::fromUtf8(spalte)).Value();
            v.spalten.append({QString::fromUtf8(spalte), leer(wert) ? Variant(0) : Variant(CLng(wert))});
        }
        for (const char* spalte : {"Codierung1", "Codierung2", "Codierung3"}) {
            const Variant wert = allgemein->Fields(QString::fromUtf8(spalte)).Value();
            // Null, empty and all-blank codes all end as an empty string here, which the next line
            // turns into the single blank.
            const QString code = leer(wert) ? QString() : Trim(CStr(wert));
            v.spalten.append({QString::fromUtf8(spalte), Variant(code.isEmpty() ? QStringLiteral(" ") : code)});
        }
        for (const char* spalte : {"Pflschmgruppe1", "Pflschmgruppe2", "Pflschmgruppe3", "Pflschmgruppe4", "Pflschmgruppe5",
                                   "Pflschmgruppe6", "Pflschmgruppe7", "Düngerart1", "Düngerart2", "Düngerart3", "Düngerart4"}) {
            const Variant wert = allgemein->Fields(QString::fromUtf8(spalte)).Value();
            // Any number other than 0 counts as allowed and is stored as 1, so a setting of -1
            // becomes 1 too.
            v.spalten.append({QString::fromUtf8(spalte), Variant(leer(wert) || CInt(wert) == 0 ? 0 : 1)});
        }
    }
    v.fruchtfolge = ErsterAktiver(db, QStringLiteral("Fruchtfolgen"));
    v.eigentuemer = ErsterAktiver(db, QStringLiteral("Eigentümer"));
    return v;
}

std::optional<std::int64_t> NummerVorschlagen(const Database& db, const QString& tabelle, std::int64_t hoechste)
{
    std::set<std::int64_t> vergeben;
    for (auto rs = db.openRecordset(QStringLiteral("Select nummer from [%1] order by nummer").arg(tabelle)); !rs->IsEOF();
         rs->MoveNext()) {
        const Variant n = rs->Fields(0).Value();
        // Rows without a number are left out, since they take none.
        if (!leer(n))
            vergeben.insert(std::int64_t(CDbl(n)));
    }
    const std::int64_t hoechsteVergebene = vergeben.empty() ? 0 : *vergeben.rbegin();
    // Gaps stay unused while there is room above: with 1, 2 and 5 taken and a limit of 999 the
    // proposal is 6, not 3.
    if (hoechsteVergebene < hoechste)
        return hoechsteVergebene + 1;
    // Reached once the highest number is at or above the limit. With 1, 2 and 999 taken the
    // proposal is 3.
    for (std::int64_t n = 1; n <= hoechste; ++n)
        if (!vergeben.count(n))
            return n;
    return std::nullopt;
}

} // namespace fq
