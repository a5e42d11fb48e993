// The correction on the shipped sample farm: the counts and averages of the 2026 fertilisers in the grid (checked
// by hand against the farm's lines once), and a new price of Kalkammonsalpeter saved into the 2026 measures: the
// Sandgrube's field sheet shows it, the stock book still adds up, and each corrected measure saved unchanged from
// the measure editor stays as the correction left it.

#include "correction/Korrektur.h"
#include "correction/Massnahmenfilter.h"
#include "data/Standardwerte.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenverwaltung.h"
#include "platform/runtime/Conversions.h"
#include "reports/fieldsheet/tests/SchlagblattTest.h"
#include "settings/tests/Hauptfenster.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class KorrekturDemobetrieb : public SchlagblattTest {
protected:
    KorrekturDemobetrieb() : SchlagblattTest(Vorlage::Demobetrieb)
    {
        StandardwerteLaden();
        FrageTitel = u"Frage"_s;
        HinweisTitel = u"Hinweis"_s;
        FehlerTitel = u"Fehler"_s;
        FarbeGesperrt = 0xC0C0C0;
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
        Hauptfenster& haupt = app().form<Hauptfenster>();
        app().setMainForm(haupt);
        haupt.Show();
    }
    ~KorrekturDemobetrieb() override
    {
        for (Form* f : app().forms())
            f->Unload();
        AngemeldeteFenster().clear();
    }
    double zahl(const QString& sql)
    {
        auto rs = db.openRecordset(sql);
        rs->MoveFirst();
        return CDbl(Nz(rs->Fields(0).Value(), -1));
    }
    // The fertilisers' grid of step 4 with the chosen start values and targets.
    Korrektur& duengerGitter(bool ausMassnahmen)
    {
        Korrektur& k = app().form<Korrektur>();
        k.Show();
        driver.click(k.optDuenger);
        if (ausMassnahmen)
            driver.click(k.optmassnahmen);
        while (k.Schritt < 4)
            driver.click(k.cmdweiter);
        return k;
    }
    // Types the price of the grid's first row and saves it into the one target asked for; the window closes.
    void erstenPreisSpeichern(Korrektur& k, const QString& preis)
    {
        driver.focus(k.zeilen[0]->txtpreis);
        driver.editText(k.zeilen[0]->txtpreis, preis);
        driver.answer(msg::Yes);
        driver.click(k.cmdOK);
        ASSERT_EQ(driver.boxCount(), 1);
        ASSERT_EQ(app().findForm(u"Korrektur"_s), nullptr);
    }
    // The lines and the stock bookings of a measure, as text, in key order.
    std::vector<QString> zeilen(int nummer)
    {
        std::vector<QString> z;
        for (const char* sql : {"Select l.Lnummer, l.dünger, l.menge, l.preis from Maßnahmendünger l join Maßnahmen m "
                                "on m.Lnummer = l.Maßnahme where m.Nummer = ? order by m.feldstück, m.Teil, l.Lnummer",
                                "Select b.Artikel, b.Menge, b.Preis, b.Betrag from Lagerbuchungen b join Maßnahmen m "
                                "on m.Lnummer = b.Maßnahme where m.Nummer = ? order by b.Lnummer"}) {
            auto rs = db.openRecordset(QString::fromUtf8(sql), {nummer});
            for (int i = 0; i < rs->RecordCount(); ++i) {
                rs->setAbsolutePosition(i);
                QStringList werte;
                for (int f = 1; f < rs->FieldCount(); ++f)
                    werte << QString::number(CDbl(Nz(rs->Fields(f).Value(), 0)), 'g', 12);
                z.push_back(werte.join(u' '));
            }
        }
        return z;
    }
};

TEST_F(KorrekturDemobetrieb, TheGridCountsAndAveragesThe2026Fertilisers)
{
    Korrektur& k = duengerGitter(true);
    // The computing side counts the lines of every plot row, the correcting side each measure's lines once
    // (Kalkammonsalpeter: measures 2, 3, 4 and 36 on 6, 5, 1 and 2 plots); both sides the whole quantity.
    struct Zeile {
        const char* dunger;
        const char* anzahl;
        const char* anzahlKorrektur;
        const char* menge;
        double preis;
        const char* einheit;
    };
    const Zeile erwartet[] = {
        {"    1 Kalkammonsalpeter 27 % N ", "14 ", "4 ", "10.305,00 ", 0.45, "kg"},
        {"    3 Ammonsulfatsalpeter 26+13S ", "1 ", "1 ", "712,50 ", 0.48, "kg"},
        {"    4 Diammonphosphat 18/46 ", "4 ", "3 ", "1.710,00 ", 0.75, "kg"},
        {"    6 Kali 60 % ", "1 ", "1 ", "382,50 ", 0.45, "kg"},
        {"    8 NPK 15/15/15 ", "3 ", "2 ", "3.120,00 ", 0.55, "kg"},
        {"    9 NPK 20/8/8 ", "3 ", "2 ", "2.222,50 ", 0.50, "kg"},
        {"   11 Rindergülle ", "8 ", "6 ", "391.350,00 ", 0.00, "m³"},
        {"   13 Rindermist ", "1 ", "1 ", "25.200,00 ", 0.00, "t"},
    };
    ASSERT_EQ(k.modell.AnzahlAuswahl(), int(std::size(erwartet)));
    for (int i = 0; i < int(std::size(erwartet)); ++i) {
        const Zeile& e = erwartet[i];
        const Korrektur::Zeile& z = *k.zeilen[size_t(i)];
        SCOPED_TRACE(e.dunger);
        EXPECT_EQ(z.panBezeichnung.caption(), QString::fromUtf8(e.dunger));
        EXPECT_EQ(z.pands1.caption(), QString::fromUtf8(e.anzahl));
        EXPECT_EQ(z.pankg1.caption(), QString::fromUtf8(e.menge));
        EXPECT_EQ(z.pands2.caption(), QString::fromUtf8(e.anzahlKorrektur));
        EXPECT_EQ(z.pankg2.caption(), QString::fromUtf8(e.menge));
        EXPECT_EQ(z.paneinheit.caption(), QString::fromUtf8(e.einheit));
        EXPECT_DOUBLE_EQ(CDbl(z.txtpreis.value()), e.preis);
    }
    EXPECT_EQ(k.zeilen[8]->panBezeichnung.caption(), QString());
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(KorrekturDemobetrieb, ANewPriceOfKalkammonsalpeterReachesTheMeasuresTheFieldSheetAndTheStockBook)
{
    MassnahmenEinrichten();
    const QString kas = u"(Select Lnummer from Dünger where nummer = 1)"_s;
    std::vector<int> nummern;
    {
        auto rs = db.openRecordset(u"Select distinct m.Nummer from Maßnahmendünger l join Maßnahmen m on m.Lnummer = "
                                   "l.Maßnahme join Anbau a on a.Lnummer = m.anbau where a.Jahr = 2026 and l.dünger = "_s + kas
                                   + u" order by m.Nummer"_s);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            nummern.push_back(CLng(rs->Fields(0).Value()));
        }
    }
    ASSERT_FALSE(nummern.empty());
    const double stammpreis = zahl(u"Select preis from Dünger where nummer = 1"_s);
    const double andere = zahl(u"Select count(*) from Maßnahmendünger where dünger <> "_s + kas + u" and preis = 0.52"_s);

    // The master prices go into the 2026 measures only.
    Korrektur& k = duengerGitter(false);
    ASSERT_EQ(k.zeilen[0]->panBezeichnung.caption(), u"    1 Kalkammonsalpeter 27 % N "_s);
    ASSERT_NO_FATAL_FAILURE(erstenPreisSpeichern(k, u"0,52"_s));
    EXPECT_DOUBLE_EQ(zahl(u"Select preis from Dünger where nummer = 1"_s), stammpreis);
    EXPECT_EQ(zahl(u"Select count(*) from Maßnahmendünger l join Maßnahmen m on m.Lnummer = l.Maßnahme join Anbau a on "
                   "a.Lnummer = m.anbau where a.Jahr = 2026 and l.dünger = "_s + kas + u" and l.preis <> 0.52"_s),
              0);
    EXPECT_EQ(zahl(u"Select count(*) from Maßnahmendünger where dünger <> "_s + kas + u" and preis = 0.52"_s), andere)
        << "the other fertilisers keep their prices";

    // The Sandgrube's field sheet: 220 kg per hectare at the new price.
    auto sandgrube = db.openRecordset(u"Select m.Lnummer from Maßnahmen m join Maßnahmendünger l on l.Maßnahme = m.Lnummer "
                                      "where m.Jahr = 2026 and m.feldstückbezeichnung like '*Sandgrube*' and l.dünger = "_s
                                      + kas + u" and m.datum = '20260310'"_s);
    ASSERT_EQ(sandgrube->RecordCount(), 1);
    auswerten(sandgrube->Fields(0).Value(), {1, 3});
    ASSERT_EQ(puffer().ZeilenAnzahl[block::Duenger], 1);
    EXPECT_DOUBLE_EQ(zeile(block::Duenger, 1).KostenProEinheit, 0.52);
    EXPECT_NEAR(zeile(block::Duenger, 1).KostenProHa, 114.40, 1e-9);

    // The stock book: every booking's amount is its quantity at its price, the measure's bookings carry the price
    // of their lines.
    EXPECT_EQ(zahl(u"Select count(*) from Lagerbuchungen where abs(Betrag - Menge * Preis) > 0.000001"_s), 0);
    EXPECT_GT(zahl(u"Select count(*) from Lagerbuchungen where Maßnahme <> 0 and Artikel = "_s + kas + u" and Preis = 0.52"_s), 0);
    EXPECT_EQ(zahl(u"Select count(*) from Lagerbuchungen b join Maßnahmen m on m.Lnummer = b.Maßnahme where m.Jahr = 2026 "
                   "and b.Art = 1 and b.Artikel = "_s + kas + u" and b.Preis <> 0.52"_s),
              0);

    // Each corrected measure, saved unchanged from the editor, stays as the correction left it.
    EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    auto& liste = static_cast<Massnahmen&>(FensterLaden(app(), u"Maßnahmen"_s));
    liste.Show();
    for (int nummer : nummern) {
        SCOPED_TRACE(nummer);
        const std::vector<QString> vorher = zeilen(nummer);
        const Variant erste = db.openRecordset(u"Select min(Lnummer) from Maßnahmen where Nummer = ?"_s, {nummer})->Fields(0).Value();
        liste.datMassnahmen.recordset().FindFirst(u"lnummer = ?"_s, {erste});
        ASSERT_FALSE(liste.datMassnahmen.recordset().NoMatch());
        driver.click(liste.cmdEdit);
        auto* editor = static_cast<MassnahmenDetails*>(app().findForm(u"MaßnahmenDetails"_s));
        ASSERT_NE(editor, nullptr);
        driver.focus(editor->txtText);
        driver.click(editor->cmdOK);
        ASSERT_EQ(app().findForm(u"MaßnahmenDetails"_s), nullptr) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        EXPECT_NE(CLng(db.openRecordset(u"Select min(Lnummer) from Maßnahmen where Nummer = ?"_s, {nummer})->Fields(0).Value()),
                  CLng(erste))
            << "the measure was written again";
        const std::vector<QString> nachher = zeilen(nummer);
        for (size_t i = 0; i < std::min(vorher.size(), nachher.size()); ++i)
            EXPECT_EQ(nachher[i], vorher[i]) << i;
    }
}

TEST_F(KorrekturDemobetrieb, APriceCorrectedIntoOnePlotCorrectsEachOfItsMeasuresWhole)
{
    MassnahmenEinrichten();
    const QString kas = u"(Select Lnummer from Dünger where nummer = 1)"_s;
    // The 1st nitrogen dressing of 10.03.2026 is one measure on six plots, its booking 22 of 4.675 kg; the
    // Sandgrube's other one, of 22.04.2026, is on the Sandgrube alone.
    const int messung = 2;
    ASSERT_EQ(zahl(u"Select count(*) from Maßnahmen where Nummer = 2 and datum = '20260310'"_s), 6);
    ASSERT_EQ(zahl(u"Select Menge from Lagerbuchungen where Nummer = 22"_s), 4675);
    const Variant sandgrube = zahl(u"Select Lnummer from Maßnahmen where Nummer = 2 and feldstückbezeichnung like "
                                   "'*Sandgrube*'"_s);
    const auto andere = u"Select count(*) from Maßnahmendünger l join Maßnahmen m on m.Lnummer = l.Maßnahme where "
                        "m.Nummer in (3, 36) and l.dünger = "_s + kas + u" and l.preis = 0.45"_s;
    const double andereVorher = zahl(andere);
    ASSERT_EQ(andereVorher, 7);

    // The master price of Kalkammonsalpeter alone into the measures of the Sandgrube alone.
    Korrektur& k = app().form<Korrektur>();
    k.Show();
    driver.click(k.optDuenger);
    for (int i = 0; i < k.lstmodus.listCount(); ++i)
        if (k.lstmodus.selected(i) != (i == 0))
            driver.toggleListEntry(k.lstmodus, i);
    driver.click(k.cmdweiter);
    ASSERT_EQ(k.Schritt, 3);
    ListBox& schlaege = k.seite2.liste(Massnahmenfilter::Schlaege);
    for (int i = 0; i < schlaege.listCount(); ++i)
        if (schlaege.selected(i) != schlaege.list(i).contains(u"Sandgrube"_s))
            driver.toggleListEntry(schlaege, i);
    ASSERT_EQ(schlaege.selCount(), 1);
    driver.click(k.cmdweiter);
    ASSERT_EQ(k.Schritt, 4);
    ASSERT_EQ(k.modell.AnzahlAuswahl(), 1);
    const Korrektur::Zeile& z = *k.zeilen[0];
    EXPECT_EQ(k.SSPanel9.caption(), u"Dünger"_s);
    EXPECT_EQ(z.panBezeichnung.caption(), u"    1 Kalkammonsalpeter 27 % N "_s);
    // Two measures, each counted once, with all they hold: 4.675 kg and 1,95 ha × 450 kg.
    EXPECT_EQ(z.pands2.caption(), u"2 "_s);
    EXPECT_EQ(z.pankg2.caption(), u"5.552,50 "_s);
    EXPECT_DOUBLE_EQ(CDbl(z.txtpreis.value()), 0.45);
    ASSERT_NO_FATAL_FAILURE(erstenPreisSpeichern(k, u"0,60"_s));

    // Every row of both measures and both bookings at the new price; the measures elsewhere keep theirs.
    const auto alleZuSechzig = [&] {
        EXPECT_EQ(zahl(u"Select count(*) from Maßnahmendünger l join Maßnahmen m on m.Lnummer = l.Maßnahme where "
                       "m.Nummer in (2, 4) and l.dünger = "_s + kas + u" and l.preis = 0.6"_s),
                  7);
        EXPECT_EQ(zahl(u"Select count(*) from Lagerbuchungen b join Maßnahmen m on m.Lnummer = b.Maßnahme where m.Nummer "
                       "in (2, 4) and b.Art = 1 and b.Artikel = "_s + kas + u" and b.Preis = 0.6"_s),
                  2);
        // Booking 22: 4.675 kg at 0,60 (the editor's save books it anew, under the next number).
        EXPECT_DOUBLE_EQ(zahl(u"Select b.Betrag from Lagerbuchungen b join Maßnahmen m on m.Lnummer = b.Maßnahme where "
                              "m.Nummer = 2 and b.Art = 1 and b.Artikel = "_s + kas),
                         2805);
        EXPECT_EQ(zahl(andere), andereVorher);
    };
    alleZuSechzig();
    const std::vector<QString> korrigiert = zeilen(messung);
    const double erste = zahl(u"Select min(Lnummer) from Maßnahmen where Nummer = 2"_s);

    // The field sheet of another plot of the measure prices its 220 kg at 0,60 too.
    auto lange = db.openRecordset(u"Select Lnummer from Maßnahmen where Nummer = 2 and feldstückbezeichnung like "
                                  "'*Lange Breite*'"_s);
    ASSERT_EQ(lange->RecordCount(), 1);
    lange->MoveFirst();
    auswerten(lange->Fields(0).Value(), {1, 3});
    ASSERT_EQ(puffer().ZeilenAnzahl[block::Duenger], 1);
    EXPECT_DOUBLE_EQ(zeile(block::Duenger, 1).KostenProEinheit, 0.60);

    // The measure editor on the Sandgrube's row shows the one price and, saved unchanged, keeps it everywhere.
    EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    auto& liste = static_cast<Massnahmen&>(FensterLaden(app(), u"Maßnahmen"_s));
    liste.Show();
    liste.datMassnahmen.recordset().FindFirst(u"lnummer = ?"_s, {CLng(sandgrube)});
    ASSERT_FALSE(liste.datMassnahmen.recordset().NoMatch());
    driver.click(liste.cmdEdit);
    auto* editor = static_cast<MassnahmenDetails*>(app().findForm(u"MaßnahmenDetails"_s));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->massnahme.SchlagAnzahl, 6);
    int gefunden = 0;
    for (int i = 0; i < 8; ++i) {
        if (!editor->kosten(i).cboKosten.text().contains(u"Kalkammonsalpeter"_s))
            continue;
        ++gefunden;
        EXPECT_DOUBLE_EQ(CDbl(editor->kosten(i).txtKostenEinheit.value()), 0.60);
        EXPECT_EQ(editor->kosten(i).txtKostenEinheit.text(), u"0,60"_s);
    }
    EXPECT_EQ(gefunden, 1);
    driver.focus(editor->txtText);
    driver.click(editor->cmdOK);
    ASSERT_EQ(app().findForm(u"MaßnahmenDetails"_s), nullptr) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_NE(zahl(u"Select min(Lnummer) from Maßnahmen where Nummer = 2"_s), erste) << "the measure was written again";
    alleZuSechzig();
    EXPECT_EQ(zeilen(messung), korrigiert);
}

} // namespace
} // namespace fq::test
