#include "data/Standardwerte.h"

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"

#include <functional>

namespace fq {

namespace {

struct Standard {
    const char* tabelle;
    const char* sql;
    std::function<void(Recordset&)> uebernehmen;
};

std::function<void(Recordset&)> lnummerNach(std::int32_t& ziel)
{
    return [&ziel](Recordset& rs) { ziel = CLng(rs.Fields(QStringLiteral("lnummer")).Value()); };
}

} // namespace

void StandardwerteLaden()
{
    const Standard standards[] = {
        {"Kulturen", "Select * from Kulturen where aktiv = -1", lnummerNach(StandardKultur)},
        {"Sorten", "Select * from Sorten where aktiv = -1", lnummerNach(StandardSorte)},
        {"Saatstufen", "Select * from Saatstufen where aktiv = -1", lnummerNach(StandardSaatstufe)},
        {"Entwicklungsstadien", "Select * from Entwicklungsstadien where nummer = 0 order by lnummer",
         lnummerNach(StandardEntwicklungsstadium)},
        {"Ausgleichszahlungen", "Select * from Ausgleichszahlungen where aktiv = -1",
         lnummerNach(StandardAusgleichszahlung)},
        {"Maschinen", "Select * from Maschinen where aktiv = -1", lnummerNach(StandardMaschine)},
        {"Arbeitskräfte", "Select * from Arbeitskräfte where aktiv = -1", lnummerNach(StandardArbeitskraft)},
        {"Einstellungenspeziell", "Select * from Einstellungenspeziell",
         [](Recordset& rs) { HaEingabe = CLng(rs.Fields(QStringLiteral("EinstellungHaEingabe")).Value()); }},
        {"Einheiten", "Select * from Einheiten where aktiv = -1", lnummerNach(StandardEinheit)},
        {"Lagerstellen", "Select * from Lagerstellen where aktiv = -1", lnummerNach(StandardLagerstelle)},
        {"Dünger", "Select * from Dünger where aktiv = -1", lnummerNach(StandardDuenger)},
        {"Erntegüter", "Select * from Erntegüter where aktiv = -1", lnummerNach(StandardErntegut)},
        {"Ernterückstände", "Select * from Ernterückstände where aktiv = -1", lnummerNach(StandardErnterueckstand)},
        {"Nebenleistungen", "Select * from Nebenleistungen where aktiv = -1", lnummerNach(StandardNebenleistung)},
        {"Feldstücke", "Select * from Feldstücke where aktiv = -1", lnummerNach(StandardFeldstueck)},
        {"Pflanzenschutzmittel", "Select * from Pflanzenschutzmittel where aktiv = -1",
         lnummerNach(StandardPflanzenschutzmittel)},
        {"Artikel", "Select * from artikel where aktiv = -1", lnummerNach(StandardArtikel)},
        {"Qualitätskriterien", "Select * from Qualitätskriterien where aktiv = -1",
         lnummerNach(StandardQualitaetskriterium)},
        {"Einstellungen", "Select * from Einstellungenspeziell",
         [](Recordset& rs) {
             HaEinstellung[0] = CInt(rs.Fields(QStringLiteral("EinstellungHaEingabe")).Value());
             HaEinstellung[1] = CInt(rs.Fields(QStringLiteral("EinstellungFaktor1")).Value());
         }},
    };

    DataSource& quelle = Hauptdaten().datTemp;
    for (const Standard& s : standards) {
        if (DatenOeffnen(QString::fromUtf8(s.tabelle), quelle, QString::fromUtf8(s.sql), QStringLiteral("load"), -1, 0))
            s.uebernehmen(quelle.recordset());
    }
}

} // namespace fq
