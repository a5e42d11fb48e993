/*
 * Checks how the default keys and the Ha settings are filled from a farm's tables. The fixture
 * writes a small farm with chosen keys and settings, and each test then calls StandardwerteLaden
 * and compares the globals it leaves behind. The farm has to be written before the load, and a
 * global that a test presets must be set before it too.
 */
#include "DatenTestSupport.h"

#include "data/Standardwerte.h"
#include "platform/runtime/ErrorTable.h"

namespace fq::test {
namespace {

class StandardwerteTest : public DatenTest {
protected:
    // Every master table with one built-in row keyed `schluessel`, and the settings row.
    void stammtabellen(std::int32_t schluessel, const Variant& haEingabe, const Variant& faktor)
    {
        // The row stored first, 8, has aktiv 0, so a load that took the first row regardless would
        // give 8 instead of schluessel.
        QList<Tabelle> tabellen;
        for (const char* name : {"Kulturen", "Sorten", "Saatstufen", "Ausgleichszahlungen", "Maschinen",
                                 "Arbeitskräfte", "Einheiten", "Lagerstellen", "Dünger", "Erntegüter",
                                 "Ernterückstände", "Nebenleistungen", "Pflanzenschutzmittel", "Artikel",
                                 "Qualitätskriterien"})
            tabellen << Tabelle{QString::fromUtf8(name), {lang("lnummer"), kurz("aktiv")},
                                {{8, Variant::integer(0)}, {schluessel, Variant::integer(-1)}}};
        tabellen << Tabelle{QStringLiteral("Feldstücke"), {lang("lnummer"), kurz("aktiv")},
                            {{4, Variant::integer(0)}}};
        // Here nummer 0 marks the candidates and the lowest lnummer wins: of 12 and 5 the result
        // is 5, while key 1 is lower still but drops out with nummer 3.
        tabellen << Tabelle{QStringLiteral("Entwicklungsstadien"), {lang("lnummer"), kurz("nummer")},
                            {{12, Variant::integer(0)}, {5, Variant::integer(0)}, {1, Variant::integer(3)}}};
        tabellen << Tabelle{QStringLiteral("Einstellungenspeziell"),
                            {kurz("EinstellungHaEingabe"), kurz("EinstellungFaktor1")}, {{haEingabe, faktor}}};
        betrieb(tabellen);
    }
};

TEST_F(StandardwerteTest, EachDefaultIsTheFirstBuiltInRow)
{
    stammtabellen(7, Variant::integer(1), Variant::integer(0));
    StandardwerteLaden();
    for (std::int32_t standard :
         {StandardKultur, StandardSorte, StandardSaatstufe, StandardAusgleichszahlung, StandardMaschine,
          StandardArbeitskraft, StandardEinheit, StandardLagerstelle, StandardDuenger, StandardErntegut,
          StandardErnterueckstand, StandardNebenleistung, StandardPflanzenschutzmittel, StandardArtikel,
          StandardQualitaetskriterium})
        EXPECT_EQ(standard, 7);
    EXPECT_EQ(StandardEntwicklungsstadium, 5);
    EXPECT_EQ(StandardFeldstueck, 0);
    EXPECT_EQ(HaEingabe, 1);
    EXPECT_EQ(HaEinstellung[0], 1);
    EXPECT_EQ(HaEinstellung[1], 0);
    EXPECT_TRUE(Hauptdaten().datTemp.RecordSource().contains("Einstellungenspeziell"));
}

TEST_F(StandardwerteTest, ATableWithoutBuiltInRowKeepsItsDefault)
{
    stammtabellen(7, Variant::integer(0), Variant::integer(2));
    // 33 is neither the 0 seen after a plain load nor the inactive row's key 4, so it survives
    // only if the load leaves the global unwritten.
    StandardFeldstueck = 33;
    StandardwerteLaden();
    EXPECT_EQ(StandardFeldstueck, 33);
    EXPECT_EQ(HaEinstellung[1], 2);
}

TEST_F(StandardwerteTest, ANullSettingRaisesAndStopsTheLoad)
{
    stammtabellen(7, Variant::null(), Variant::integer(0));
    try {
        StandardwerteLaden();
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidUseOfNull);
    }
    // These two pin the order of the load: the worker default is set before the Null setting
    // raises, the unit default would come after it and stays 0.
    EXPECT_EQ(StandardArbeitskraft, 7);
    EXPECT_EQ(StandardEinheit, 0);
}

} // namespace
} // namespace fq::test
