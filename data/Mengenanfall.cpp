/*
 * Turns a year's nutrient totals per manure into stored contents. The year's figures and the unit
 * factors are read first; then one pass over Dünger writes total and content row by row inside a
 * transaction. Manures whose content cannot be worked out are collected by name and handed back,
 * and the outer routine shows them only after the commit.
 */
#include "data/Mengenanfall.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Einheitgewicht.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <optional>
#include <unordered_map>

namespace fq {

namespace {

const QString Tabelle = QStringLiteral("Dünger");

// The factor of each unit as stored, by the unit's key: the contents divide by it, count unit or not.
std::unordered_map<std::int32_t, double> einheitenfaktoren()
{
    // Stays empty when the units cannot be opened; every manure with a total then ends up in the
    // list of those without a content.
    std::unordered_map<std::int32_t, double> faktoren;
    DataSource einheiten;
    if (DatenOeffnen(QStringLiteral("Einheiten"), einheiten,
                     QStringLiteral("Select Lnummer, faktor, Kurzbezeichnung from Einheiten"), OeffnenOptionen{}))
        for (Recordset& rs = einheiten.recordset(); !rs.IsEOF(); rs.MoveNext())
            faktoren[CLng(rs["Lnummer"].Value())] = EinheitLesen(rs).rohfaktor;
    return faktoren;
}

} // namespace

QStringList MengenanfallSpeichern(std::int32_t jahr, Naehrstoff naehrstoff)
{
    const Jahresanfall anfall = JahresanfallLesen(jahr, naehrstoff);
    const auto faktoren = einheitenfaktoren();
    const QString gehaltsfeld = naehrstoff == Naehrstoff::Stickstoff ? QStringLiteral("N") : QStringLiteral("p");
    QStringList ohneMengenanfall;

    Database db = Database::open(Betriebspfad());
    Transaction ganz(db);
    DataSource duenger;
    if (DatenOeffnen(Tabelle, duenger, QStringLiteral("Select * from Dünger"), OeffnenOptionen{})) {
        for (Recordset& rs = duenger.recordset(); !rs.IsEOF(); rs.MoveNext()) {
            // The total is stored even when it is 0, so a figure from an earlier run does not
            // survive; `N` or `p` is left alone in that case.
            const double summe = anfall.rechnung.summe(CLng(rs["Lnummer"].Value()));
            rs.Edit();
            rs["AnfallZ"].setValue(Variant(summe));
            if (summe > 0) {
                const double menge = CDbl(Nz(rs["anfall"].Value(), 0));
                const auto faktor = faktoren.find(CLng(Nz(rs["einheit"].Value(), 0)));
                // A total of 500 on 100 units of 1000 kg gives 500 / 100 / 1000 * 100 = 0.5 per
                // cent. The three conditions also keep both divisors from being 0.
                if (menge > 0 && faktor != faktoren.end() && faktor->second != 0)
                    rs[gehaltsfeld].setValue(Variant(summe / menge / faktor->second * 100.0));
                else
                    ohneMengenanfall << Trim(Nz(rs["bezeichnung"].Value(), QString()).toString());
            }
            rs.Update();
        }
    }
    ganz.commit();
    return ohneMengenanfall;
}

void MengenanfallBerechnen(Application& app, std::int32_t jahr, Naehrstoff naehrstoff)
{
    QStringList ohneMengenanfall;
    // Carries the error out of the block, so that the wait cursor's lifetime is over before any
    // message box opens.
    std::optional<RuntimeError> fehler;
    {
        WaitCursor sanduhr(app);
        try {
            ohneMengenanfall = MengenanfallSpeichern(jahr, naehrstoff);
        } catch (const RuntimeError& e) {
            fehler = e;
        }
    }
    if (fehler) {
        FehlerMelden(app, Tabelle, *fehler, Fehlermodus::Speichern);
        return;
    }
    for (const QString& name : ohneMengenanfall)
        app.MsgBox(TextHolen(QStringLiteral("Mengenanfall"), QStringLiteral("Wirtschaftsduenger"), QString(),
                             QStringLiteral("fehlt"))
                       .arg(name),
                   msg::Exclamation, FehlerTitel);
    TabelleGeaendert(Tabelle);
}

} // namespace fq
