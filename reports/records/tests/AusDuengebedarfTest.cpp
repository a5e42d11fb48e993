// The German need determination's window on the shipped sample farm set to Germany, as a user runs it from the
// report tree: a plot's Nmin sample, its entries, the lines with their sources, the stored determination, the farm
// total with the red plots' cut, both printed forms, the window in English; and no node on an Austrian farm.

#include "data/Betriebslage.h"
#include "data/Duengebedarf.h"
#include "reports/AusBaum.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusDuengebedarf.h"
#include "platform/report/tests/support/ExportReaders.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Sprachformat.h"
#include "platform/runtime/Conversions.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Duengebedarffenster : public BerichteTest {
protected:
    Duengebedarffenster() : BerichteTest(Vorlage::Demobetrieb)
    {
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(u"Duengebedarf_Ermittlung.lst"_s);
        mitgeliefertesProjekt(u"Duengebedarf_Anlage5.lst"_s);
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    }

    void deutsch()
    {
        auto rs = db.openRecordset(u"SELECT * FROM Allgemein"_s);
        rs->Edit();
        rs->Fields(u"Bundesland"_s).setValue(u"Bayern"_s);
        rs->Update();
    }

    AusDuengebedarf& fenster()
    {
        AusDuengebedarf* f = ausDemBaum<AusDuengebedarf>(u"Duengebedarf"_s);
        EXPECT_NE(f, nullptr);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << "load: " << box.prompt.toStdString();
        return *f;
    }

    // A copy of the sample farm's first harvest of wheat, with its line of `menge` dt, on the wheat record of `jahr`
    // (another field piece than the plot chosen by weizenWaehlen, so the yields count farm-wide).
    void weizenernte(int jahr, double menge)
    {
        auto ziel = db.openRecordset(u"Select a.Lnummer from Anbau a inner join Kulturen k on a.kultur = k.Lnummer where "
                                     "a.Variante = 0 and a.frucht = 1 and a.Jahr = ? and k.bezeichnung = 'Winterweizen' "
                                     "order by a.Lnummer"_s,
                                     {Variant(jahr)});
        ASSERT_FALSE(ziel->IsEOF());
        const Variant anbau = ziel->Fields(0).Value();
        ziel.reset();
        auto ernte = db.openRecordset(u"Select e.Maßnahme from Maßnahmenerntegüter e inner join Maßnahmen m on e.Maßnahme = "
                                      "m.Lnummer inner join Anbau a on m.anbau = a.Lnummer inner join Kulturen k on a.kultur = "
                                      "k.Lnummer where k.bezeichnung = 'Winterweizen' order by e.Lnummer"_s);
        ASSERT_FALSE(ernte->IsEOF());
        const Variant massnahme = ernte->Fields(0).Value();
        ernte.reset();
        const auto kopieren = [&](const QString& tabelle, const QString& wo, const Variant& wert,
                                  const std::vector<std::pair<QString, Variant>>& anders) {
            auto von = db.openRecordset(u"Select * from "_s + tabelle + u" where "_s + wo + u" = ?"_s, {wert});
            std::vector<std::pair<QString, Variant>> werte;
            for (const QString& feld : von->fieldNames()) {
                if (feld == u"Lnummer"_s)
                    continue;
                const auto it = std::find_if(anders.begin(), anders.end(), [&](const auto& a) { return a.first == feld; });
                werte.emplace_back(feld, it != anders.end() ? it->second : von->Fields(feld).Value());
            }
            von.reset();
            return anfuegen(tabelle, werte);
        };
        const Variant neu = kopieren(u"Maßnahmen"_s, u"Lnummer"_s, massnahme,
                                     {{u"anbau"_s, anbau}, {u"datum"_s, Variant(QString::number(jahr) + u"0725"_s)}});
        auto zeile = db.openRecordset(u"Select Lnummer from Maßnahmenerntegüter where Maßnahme = ?"_s, {massnahme});
        const Variant erste = zeile->Fields(0).Value();
        zeile.reset();
        kopieren(u"Maßnahmenerntegüter"_s, u"Lnummer"_s, erste, {{u"Maßnahme"_s, neu}, {u"menge"_s, Variant(menge)}});
    }

    // Chooses the plot of the sample farm's winter wheat of 2026.
    void weizenWaehlen(AusDuengebedarf& f)
    {
        for (int i = 0; i < f.cboSchlag.listCount(); ++i)
            if (f.cboSchlag.list(i).endsWith(u"Winterweizen"_s)) {
                driver.chooseListEntry(f.cboSchlag, i);
                return;
            }
        ADD_FAILURE() << "no winter wheat";
    }
};

TEST_F(Duengebedarffenster, DeterminesAPlotsNeedAndPrintsItsLinesAndTheFarmTotal)
{
    deutsch();
    AusDuengebedarf& f = fenster();
    EXPECT_EQ(f.Jahr(), 2026);
    weizenWaehlen(f);
    ASSERT_GT(f.Anbau(), 0);
    EXPECT_FALSE(ErmittelterStickstoffbedarf(f.Anbau()));
    // Without a Nmin sample the need is not determined and the window says why.
    f.txtTag.setStoredText(u"20260301"_s);
    driver.click(f.cmdErmitteln);
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_TRUE(driver.boxes().back().prompt.contains(u"Nmin"_s)) << driver.boxes().back().prompt.toStdString();
    EXPECT_FALSE(ErmittelterStickstoffbedarf(f.Anbau()));

    f.txtNminTag.setStoredText(u"20260220"_s);
    f.txtNmin1.setValue(20);
    f.txtNmin2.setValue(15);
    f.txtNmin3.setValue(5);
    driver.click(f.cmdNmin);
    f.txtHumus.setValue(4.5);
    // The plot's soybeans of 2025 give the pre-crop proposed, a grain legume of Tabelle 7.
    EXPECT_EQ(f.cboVorfrucht.text(), u"Raps, Körnerleguminosen, Kohlgemüse"_s);
    EXPECT_TRUE(f.lblHinweis.caption().contains(u"Vorfrucht vorgeschlagen nach dem Anbau 2025: Sojabohne."_s))
        << f.lblHinweis.caption().toStdString();
    driver.click(f.cmdErmitteln);
    ASSERT_EQ(driver.boxes().size(), 1u);
    // 230 kg at 80 dt/ha, less 18 kg for the farm's weighed wheat of 2025 (68 dt/ha, 15 kg a 10 dt below), 40 kg Nmin,
    // 20 kg humus and 10 kg for the pre-crop.
    const std::optional<double> bedarf = ErmittelterStickstoffbedarf(f.Anbau());
    ASSERT_TRUE(bedarf);
    EXPECT_DOUBLE_EQ(*bedarf, 142);
    const QStringList linien = f.Linientexte();
    ASSERT_EQ(linien.size(), 15);
    // From 1 May 2020 the phosphate need follows the scheme's lines.
    EXPECT_TRUE(linien.at(14).startsWith(u"– Phosphatbedarf des Pflanzenbestandes"_s)) << linien.at(14).toStdString();
    // The row of Anlage 7 by its name, not by its key in the tables.
    EXPECT_TRUE(linien.at(14).contains(u"kg P2O5/dt des Haupternteprodukts (Weizen, Korn (12 % RP))"_s)) << linien.at(14).toStdString();
    EXPECT_FALSE(linien.at(14).contains(u"(Acker."_s)) << linien.at(14).toStdString();
    EXPECT_TRUE(linien.at(0).startsWith(u"1. Kultur: Winterweizen A, B"_s)) << linien.at(0).toStdString();
    EXPECT_TRUE(linien.at(1).contains(u"Anlage 4 Tabelle 2"_s)) << linien.at(1).toStdString();
    // The figures in the program's German, whatever the C library's locale.
    EXPECT_TRUE(linien.at(1).contains(u": 230,0"_s)) << linien.at(1).toStdString();
    EXPECT_TRUE(f.lstLinien.list(12).contains(u"142"_s)) << f.lstLinien.list(12).toStdString();
    // The sum stands on the scheme's line, Tabelle 1, not on the crop's row of Tabelle 2.
    EXPECT_TRUE(f.lstLinien.list(12).contains(u"Anlage 4 Tabelle 1 Zeile 12"_s)) << f.lstLinien.list(12).toStdString();
    EXPECT_TRUE(f.lblSumme.caption().contains(u"1 Schläge"_s)) << f.lblSumme.caption().toStdString();

    ASSERT_TRUE(f.projektAuswaehlen(u"Duengebedarf_Ermittlung"_s));
    aktionWaehlen(f, 0);
    QString alles = vorschautexte().join(u' ');
    for (const char* t : {"Düngebedarfsermittlung", "Stickstoffdüngebedarf während der Vegetation", "Anlage 4 Tabelle 6"})
        EXPECT_TRUE(alles.contains(QString::fromUtf8(t))) << t;
    ASSERT_TRUE(f.projektAuswaehlen(u"Duengebedarf_Anlage5"_s));
    aktionWaehlen(f, 0);
    alles = vorschautexte().join(u' ');
    for (const char* t : {"Anlage 5", "Winterweizen", "Gesamtsumme des Düngebedarfs"})
        EXPECT_TRUE(alles.contains(QString::fromUtf8(t))) << t;
    for (const char* projekt : {"Duengebedarf_Ermittlung.lst", "Duengebedarf_Anlage5.lst"})
        EXPECT_EQ(undefinierteNamen(folders.programFile(u"Reporte/"_s + QString::fromUtf8(projekt))), QStringList()) << projekt;
    EXPECT_EQ(driver.boxes().size(), 1u);
    driver.click(f.cmdschliessen);
}

// The need window says while the farm has the ordinance's check off that it is, naming the box that turns it on.
TEST_F(Duengebedarffenster, SaysWhileTheOrdinancesCheckIsOff)
{
    deutsch();
    const struct {
        int schalter;
        bool hinweis;
    } faelle[] = {{0, true}, {-1, false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.schalter);
        duengekontrolleSetzen(fall.schalter);
        AusDuengebedarf& f = fenster();
        EXPECT_EQ(f.lblKontrolle.visible(), fall.hinweis);
        EXPECT_EQ(f.lblKontrolle.caption().contains(u"Einstellungen › Kontrollen, Kästchen „Düngeverordnung“"_s), fall.hinweis);
        f.Unload();
    }
}

// Each plot shows its own field piece's latest Nmin sample by its layers, none where it has none, so that a sample
// stored after another plot was chosen lands on that plot's field piece.
TEST_F(Duengebedarffenster, EachPlotShowsItsOwnNminSample)
{
    deutsch();
    AusDuengebedarf& f = fenster();
    weizenWaehlen(f);
    const long weizen = f.Anbau();
    f.txtTag.setStoredText(u"20260301"_s);
    f.txtNminTag.setStoredText(u"20260220"_s);
    f.txtNmin1.setValue(20);
    f.txtNmin2.setValue(15);
    f.txtNmin3.setValue(5);
    driver.click(f.cmdNmin);
    const int weizenEintrag = f.cboSchlag.listIndex();
    const int andererEintrag = weizenEintrag == 0 ? 1 : 0;
    const struct {
        int eintrag;
        const char* tag;
        QList<Variant> schichten;
    } faelle[] = {{andererEintrag, "", {Variant::null(), Variant::null(), Variant::null()}},
                  {weizenEintrag, "20260220", {20, 15, 5}}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eintrag);
        driver.chooseListEntry(f.cboSchlag, fall.eintrag);
        EXPECT_EQ(f.txtNminTag.storedText(), QString::fromUtf8(fall.tag));
        const NumberBox* felder[3] = {&f.txtNmin1, &f.txtNmin2, &f.txtNmin3};
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(fall.schichten[i].isNull() ? felder[i]->value().isNull() : felder[i]->value().toDouble() == fall.schichten[i].toDouble())
                << i;
    }
    // The other plot's sample goes to its own field piece; the wheat's stays.
    driver.chooseListEntry(f.cboSchlag, andererEintrag);
    ASSERT_NE(f.Anbau(), weizen);
    f.txtNminTag.setStoredText(u"20260225"_s);
    f.txtNmin1.setValue(33);
    driver.click(f.cmdNmin);
    const auto proben = [&](long anbau) {
        return int(db.openRecordset(u"SELECT count(*) FROM Nminproben WHERE feldstück = (SELECT feldstück FROM Anbau "
                                     "WHERE Lnummer = ?)"_s, {Variant(qint32(anbau))})->Fields(0).Value().toLong());
    };
    EXPECT_EQ(proben(weizen), 3);
    EXPECT_EQ(proben(f.Anbau()), 1);
}

// A plot in a red area is told so, and the farm's total names the red plots' sum and its cut by 20 %.
TEST_F(Duengebedarffenster, ARedPlotsNeedIsCutInTheFarmsRedSum)
{
    deutsch();
    long feldstueck = 0;
    {
        auto rs = db.openRecordset(u"Select a.feldstück from Anbau a inner join Kulturen k on a.kultur = k.Lnummer "
                                   "where a.Variante = 0 and a.Jahr = 2026 and k.bezeichnung = 'Winterweizen'"_s);
        ASSERT_FALSE(rs->IsEOF());
        feldstueck = rs->Fields(0).Value().toLong();
        db.beginTrans();
        FeldstueckgebietSchreiben(db, feldstueck, 2026, u"rot"_s);
        db.commitTrans();
        anfuegen(u"Nminproben"_s, {{u"feldstück"_s, qint32(feldstueck)}, {u"Datum"_s, u"20260220"_s},
                                  {u"Tiefevon"_s, 0}, {u"Tiefebis"_s, 90}, {u"Nmin"_s, 30.0}});
    }
    AusDuengebedarf& f = fenster();
    weizenWaehlen(f);
    EXPECT_TRUE(f.lblHinweis.caption().contains(u"§ 13a Abs. 1"_s)) << f.lblHinweis.caption().toStdString();
    f.txtTag.setStoredText(u"20260301"_s);
    driver.click(f.cmdErmitteln);
    EXPECT_EQ(driver.boxes().size(), 0u);
    // 230 kg less 30 kg Nmin on the plot and 10 kg for the pre-crop proposed; the red sum is the plot's, cut by a
    // fifth.
    ASSERT_EQ(ErmittelterStickstoffbedarf(f.Anbau()).value_or(0), 190);
    const double ha = db.openRecordset(u"Select teilfläche from Anbau where Lnummer = ?"_s, {Variant(qint32(f.Anbau()))})
                          ->Fields(0).Value().toDouble();
    const QString summe = f.lblSumme.caption();
    EXPECT_TRUE(summe.contains(SprachZahl(190 * ha, 0) + u" kg N, um 20 Prozent verringert "_s + SprachZahl(152 * ha, 0)))
        << summe.toStdString();
    EXPECT_TRUE(summe.contains(u"nicht mehr als 160 und 80 kg N/ha gälte die Verringerung nicht"_s)) << summe.toStdString();

    // Without dressings above 160 kg total N and 80 kg mineral N on average over its red plots the farm is exempt
    // from the cut (§ 13a Abs. 2 Nr. 1 second half-sentence), and the window says so.
    for (auto d = db.openRecordset(u"Select * from Maßnahmendünger where Maßnahme in (Select Lnummer from Maßnahmen "
                                   "where anbau = ?)"_s,
                                   {Variant(qint32(f.Anbau()))});
         !d->IsEOF(); d->MoveNext())
        d->Delete();
    driver.click(f.cmdErmitteln);
    const QString ausgenommen = f.lblSumme.caption();
    EXPECT_TRUE(ausgenommen.contains(u"bisher 0 kg N/ha, davon 0 kg N/ha mineralisch"_s)) << ausgenommen.toStdString();
    EXPECT_TRUE(ausgenommen.contains(u"die Verringerung gilt nicht"_s)) << ausgenommen.toStdString();
    EXPECT_FALSE(ausgenommen.contains(u"um 20 Prozent verringert"_s)) << ausgenommen.toStdString();
}

// A grassland plot is determined by Anlage 4 Tabelle 8 from the use, the dry-matter yield, crude protein, soil and
// legumes the window takes; without the yield it is refused with the reason.
TEST_F(Duengebedarffenster, DeterminesAGrasslandPlotByTabelle8)
{
    deutsch();
    AusDuengebedarf& f = fenster();
    int kleegras = -1;
    for (int i = 0; i < f.cboSchlag.listCount(); ++i)
        if (f.cboSchlag.list(i).endsWith(u"Kleegras"_s))
            kleegras = i;
    ASSERT_GE(kleegras, 0);
    driver.chooseListEntry(f.cboSchlag, kleegras);
    EXPECT_TRUE(f.cboNutzung.enabled());
    // Its yield is typed as dry matter: no recorded year is offered to count with the year before.
    EXPECT_FALSE(f.panErsatz.visible());
    EXPECT_EQ(f.cboNutzung.text(), u"Klee-/Luzernegras (3 – 4 Schnitte/Jahr)"_s);
    f.txtTag.setStoredText(u"20260301"_s);
    driver.click(f.cmdErmitteln);
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_TRUE(driver.boxes().back().prompt.contains(u"dt TM/ha"_s)) << driver.boxes().back().prompt.toStdString();
    EXPECT_FALSE(ErmittelterStickstoffbedarf(f.Anbau()));
    // 3 to 4 cuts of arable grass: 120 dt TM, 16.2 % RP, 310 kg; 26 kg per 10 dt, 19 kg per 1 %.
    driver.chooseListEntry(f.cboNutzung, int(Bedarfszeilen(u"Gruenland."_s).indexOf(u"Gruenland.ackergras_3_4"_s)));
    f.txtTrockenmasse.setValue(110);
    f.txtRohprotein.setValue(17.2);
    driver.chooseListEntry(f.cboBodenvorrat,
                           int(Bedarfszeilen(u"Gruenlandboden."_s).indexOf(u"Gruenlandboden.ackergras"_s)) + 1);
    driver.click(f.cmdErmitteln);
    ASSERT_EQ(driver.boxes().size(), 1u);
    const std::optional<double> bedarf = ErmittelterStickstoffbedarf(f.Anbau());
    ASSERT_TRUE(bedarf);
    // The sample farm's organic N of last year on the plot deducts its 10 %.
    const double organisch = f.Ermittlung().linien.at(8).wert.value_or(0);
    EXPECT_NEAR(*bedarf, 310 - 26 + 19 + organisch, 1e-6);
    ASSERT_EQ(f.Linientexte().size(), 16);
    EXPECT_TRUE(f.Linientexte().at(13).startsWith(u"14. Stickstoffdüngebedarf"_s)) << f.Linientexte().at(13).toStdString();
    // Read back: the use and the entries stay with the plot.
    driver.chooseListEntry(f.cboSchlag, 0);
    driver.chooseListEntry(f.cboSchlag, kleegras);
    EXPECT_EQ(f.cboNutzung.text(), u"Ackergras (3 – 4 Schnitte/Jahr)"_s);
    EXPECT_DOUBLE_EQ(f.txtTrockenmasse.value().toDouble(), 110);
    // An arable plot has no use of Tabelle 9 to choose.
    weizenWaehlen(f);
    EXPECT_FALSE(f.cboNutzung.enabled());
}

// A year of the average more than 20 % off the year before is offered as a tick of its own, unticked: the need
// counts its own yield until the farmer ticks it, and the tick is kept with the determination, shown in line 4 and
// printed.
TEST_F(Duengebedarffenster, TheFarmerChoosesWhetherAYearFarOffCountsWithTheYearBefore)
{
    deutsch();
    weizenernte(2024, 144);
    weizenernte(2025, 72);
    AusDuengebedarf& f = fenster();
    weizenWaehlen(f);
    ASSERT_GE(f.ErsatzAnzahl(), 5);
    EXPECT_TRUE(f.panErsatz.visible());
    ASSERT_TRUE(f.chkErsatz(0).visible());
    EXPECT_EQ(f.ErsatzJahr(0), 2025);
    EXPECT_FALSE(f.chkErsatz(1).visible());
    EXPECT_EQ(f.chkErsatz(0).value(), 0);
    EXPECT_TRUE(f.chkErsatz(0).caption().startsWith(u"2025 ("_s)) << f.chkErsatz(0).caption().toStdString();
    const auto linie4 = [&] { return f.Linientexte().at(3); };
    EXPECT_TRUE(linie4().contains(u"mit eigenem Ertrag: 2025"_s)) << linie4().toStdString();
    const double ohne = f.Ermittlung().ertragsmittel.value_or(0);

    driver.click(f.chkErsatz(0));
    EXPECT_TRUE(linie4().contains(u"durch das Vorjahr ersetzt: 2025"_s)) << linie4().toStdString();
    EXPECT_GT(f.Ermittlung().ertragsmittel.value_or(0), ohne);
    f.txtTag.setStoredText(u"20260301"_s);
    f.txtNminTag.setStoredText(u"20260220"_s);
    f.txtNmin1.setValue(40);
    driver.click(f.cmdNmin);
    // Storing the sample shows the plot anew: the tick is the window's until the need is determined.
    EXPECT_EQ(f.chkErsatz(0).value(), 0);
    driver.click(f.chkErsatz(0));
    driver.click(f.cmdErmitteln);
    ASSERT_TRUE(ErmittelterStickstoffbedarf(f.Anbau()));
    // Chosen once, kept: another plot and back, and the window opened anew.
    driver.chooseListEntry(f.cboSchlag, f.cboSchlag.listIndex() == 0 ? 1 : 0);
    weizenWaehlen(f);
    EXPECT_EQ(f.chkErsatz(0).value(), 1);
    EXPECT_TRUE(linie4().contains(u"durch das Vorjahr ersetzt: 2025"_s)) << linie4().toStdString();
    ASSERT_TRUE(f.projektAuswaehlen(u"Duengebedarf_Ermittlung"_s));
    aktionWaehlen(f, 0);
    EXPECT_TRUE(vorschautexte().join(u' ').contains(u"durch das Vorjahr ersetzt: 2025"_s));
    f.Unload();
    AusDuengebedarf& wieder = fenster();
    weizenWaehlen(wieder);
    EXPECT_EQ(wieder.chkErsatz(0).value(), 1);
}

// A crop year long past, determined today, follows the rules of its own days and says so: three years of yields
// and no phosphate line for 2019.
TEST_F(Duengebedarffenster, APastCropYearIsDeterminedByTheRulesOfItsDays)
{
    deutsch();
    AusDuengebedarf& f = fenster();
    weizenWaehlen(f);
    f.txtTag.setStoredText(u"20280301"_s);
    driver.chooseListEntry(f.cboSchlag, f.cboSchlag.listIndex());
    f.SchlagZeigen();
    EXPECT_TRUE(f.lblHinweis.caption().contains(u"Das Erntejahr 2026 ist vorbei: die Ermittlung folgt den Regeln vom 31.12.2026."_s))
        << f.lblHinweis.caption().toStdString();
    f.txtTag.setStoredText(u"20260301"_s);
    f.SchlagZeigen();
    EXPECT_FALSE(f.lblHinweis.caption().contains(u"ist vorbei"_s)) << f.lblHinweis.caption().toStdString();
}

// The total's print carries what Anlage 5 asks under its Nr. 1: the farm, its size in ha of agricultural area, the
// start and end of the fertilisation year and the day it is made, beside the farm's need of N and P2O5.
TEST_F(Duengebedarffenster, TheTotalsPrintCarriesTheFarmItsSizeAndTheFertilisationYear)
{
    deutsch();
    auto rs = db.openRecordset(u"SELECT * FROM Allgemein"_s);
    rs->Edit();
    rs->Fields(u"Betriebname"_s).setValue(u"Hof Huber"_s);
    rs->Fields(u"Betriebsnummer"_s).setValue(u"276091234567890"_s);
    rs->Update();
    rs.reset();
    AusDuengebedarf& f = fenster();
    // Every wheat plot determined: the farm's sums over areas like 2.1 ha, which binary figures hold only nearly.
    for (int i = 0; i < f.cboSchlag.listCount(); ++i) {
        if (!f.cboSchlag.list(i).endsWith(u"Winterweizen"_s))
            continue;
        driver.chooseListEntry(f.cboSchlag, i);
        f.txtTag.setStoredText(u"20260301"_s);
        f.txtNminTag.setStoredText(u"20260220"_s);
        f.txtNmin1.setValue(33.3);
        driver.click(f.cmdNmin);
        driver.click(f.cmdErmitteln);
        ASSERT_TRUE(ErmittelterStickstoffbedarf(f.Anbau()));
    }
    const double ha = db.openRecordset(u"Select sum(teilfläche) from Anbau where Variante = 0 and frucht = 1 and Jahr = 2026"_s)
                          ->Fields(0).Value().toDouble();
    ASSERT_TRUE(f.projektAuswaehlen(u"Duengebedarf_Anlage5"_s));
    aktionWaehlen(f, 0);
    const QString alles = vorschautexte().join(u' ');
    for (const QString& t : {u"Eindeutige Bezeichnung des Betriebes"_s, u"Hof Huber, 276091234567890"_s,
                             u"Größe des Betriebes in ha landwirtschaftlich genutzter Fläche"_s, Format(Variant(ha), u"#,##0.00"_s),
                             u"Beginn und Ende des Düngejahres"_s, u"01.01.2026 – 31.12.2026"_s, u"Datum der Erstellung"_s,
                             QDate::currentDate().toString(u"dd.MM.yyyy"_s), u"Gesamtsumme des Düngebedarfs kg N"_s,
                             u"Gesamtsumme des Düngebedarfs kg P2O5"_s})
        EXPECT_TRUE(alles.contains(t)) << t.toStdString();

    // The spreadsheet: the farm and the fertilisation year at its head, its figures numbers as printed, no sum's
    // binary tail ("799.5599999999999").
    aktionWaehlen(f, 4);
    QStringList texte;
    int zahlen = 0;
    for (const QVector<QVariant>& zeile : report::test::readXlsx(engine().exportedFile()))
        for (const QVariant& zelle : zeile) {
            if (zelle.typeId() == QMetaType::Double) {
                ++zahlen;
                const double wert = zelle.toDouble();
                EXPECT_EQ(wert, std::round(wert * 100) / 100) << QString::number(wert, 'g', 17).toStdString();
            } else if (zelle.isValid()) {
                texte << zelle.toString();
            }
        }
    EXPECT_GT(zahlen, 3);
    EXPECT_TRUE(texte.contains(u"Hof Huber, 276091234567890"_s)) << texte.join(u" | "_s).toStdString();
    EXPECT_TRUE(texte.contains(u"01.01.2026 – 31.12.2026"_s)) << texte.join(u" | "_s).toStdString();
}

// In English the number fields show and take their numbers as the English lines write them, a decimal point; a
// German comma is refused there as no number, with the window's own example.
TEST_F(Duengebedarffenster, TheFieldsWriteNumbersInTheWindowsLanguage)
{
    deutsch();
    const struct {
        int sprache;
        const char* gezeigt;
        const char* getippt;
        std::optional<double> genommen;
    } faelle[] = {{1, "4,5", "3,5", 3.5}, {2, "4.5", "3.5", 3.5}, {2, "4.5", "3,5", std::nullopt}, {3, "4,5", "3,5", 3.5},
                  {5, "4,5", "3,5", 3.5}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.sprache) + " " + fall.getippt);
        Sprache = fall.sprache;
        AusDuengebedarf& f = fenster();
        weizenWaehlen(f);
        f.txtHumus.setValue(4.5);
        EXPECT_EQ(f.txtHumus.text().toStdString(), fall.gezeigt);
        const std::size_t vorher = driver.boxes().size();
        driver.focus(f.txtHumus);
        driver.editText(f.txtHumus, QString::fromUtf8(fall.getippt));
        driver.focus(f.txtTag);
        if (fall.genommen) {
            EXPECT_DOUBLE_EQ(f.txtHumus.value().toDouble(), *fall.genommen);
            EXPECT_EQ(driver.boxes().size(), vorher);
        } else {
            EXPECT_DOUBLE_EQ(f.txtHumus.value().toDouble(), 4.5);
            ASSERT_EQ(driver.boxes().size(), vorher + 1);
            EXPECT_TRUE(driver.boxes().back().prompt.contains(u"Numbers are written here like 2.5 or 0.25."_s))
                << driver.boxes().back().prompt.toStdString();
        }
        f.Unload();
        driver.clearBoxes();
    }
    Sprache = 1;
}

TEST_F(Duengebedarffenster, SpeaksTheChosenLanguage)
{
    deutsch();
    Sprache = 2;
    AusDuengebedarf& f = fenster();
    EXPECT_EQ(f.caption().toStdString(), " Fertiliser need determination (DüV)");
    EXPECT_EQ(f.cmdErmitteln.caption().toStdString(), "&Determine and save");
    weizenWaehlen(f);
    ASSERT_FALSE(f.Linientexte().isEmpty());
    EXPECT_TRUE(f.Linientexte().at(0).startsWith(u"1. Crop: Winter wheat A, B"_s)) << f.Linientexte().at(0).toStdString();
    Sprache = 1;
}

// In French each line of the need puts the blank before its colon ("1. Culture : …").
TEST_F(Duengebedarffenster, InFrenchEveryLineHasTheBlankBeforeItsColon)
{
    deutsch();
    Sprache = 3;
    AusDuengebedarf& f = fenster();
    weizenWaehlen(f);
    const QStringList linien = f.Linientexte();
    Sprache = 1;
    ASSERT_GT(linien.size(), 10);
    EXPECT_TRUE(linien.at(0).startsWith(u"1. Culture : "_s)) << linien.at(0).toStdString();
    EXPECT_EQ(ohneLeerzeichenVorDoppelpunkt(linien).join(u" | "_s).toStdString(), "");
}

// A typed entry the fields do not take is refused with a message and the field keeps its value; a comma decimal and
// an empty field are taken.
TEST_F(Duengebedarffenster, AnEntryOutOfRangeOrNoNumberIsRefusedWithAMessage)
{
    deutsch();
    AusDuengebedarf& f = fenster();
    weizenWaehlen(f);
    struct Fall {
        const char* getippt;
        std::optional<double> bleibt;   // the field's value afterwards; none: empty
        bool meldung;
    };
    const Fall faelle[] = {
        {"4,5", 4.5, false}, {"", std::nullopt, false}, {"-5", 2.0, true},   {"1e308", 2.0, true},
        {"NaN", 2.0, true},  {"abc", 2.0, true},        {"5000", 2.0, true}, {"1000,5", 2.0, true},
    };
    // Each field by its own range: per cent of the soil up to 100, kilograms per hectare up to 1000.
    const std::pair<NumberBox*, const char*> felder[] = {{&f.txtNmin1, "„0 – 30 cm“ eine Zahl von 0 bis 1000"},
                                                         {&f.txtHumus, "„Humusgehalt (%)“ eine Zahl von 0 bis 100"},
                                                         {&f.txtFolie, "eine Zahl von 0 bis 1000"},
                                                         {&f.txtNachtrag, "eine Zahl von 0 bis 1000"}};
    for (const auto& [b, bereich] : felder)
        for (const Fall& fall : faelle) {
            const QString name = b->name() + u' ' + QString::fromUtf8(fall.getippt);
            b->setValue(2.0);
            const std::size_t vorher = driver.boxes().size();
            driver.focus(*b);
            driver.editText(*b, QString::fromUtf8(fall.getippt));
            driver.focus(f.txtTag);
            ASSERT_EQ(driver.boxes().size(), vorher + (fall.meldung ? 1 : 0)) << name.toStdString();
            if (fall.meldung)
                EXPECT_TRUE(driver.boxes().back().prompt.contains(QString::fromUtf8(bereich)))
                    << name.toStdString() << ": " << driver.boxes().back().prompt.toStdString();
            const Variant v = b->value();
            if (fall.bleibt)
                EXPECT_DOUBLE_EQ(v.toDouble(), *fall.bleibt) << name.toStdString();
            else
                EXPECT_TRUE(v.isNull() || v.isEmpty()) << name.toStdString();
        }
}

// A value past its field's range that reached the field all the same (the box refuses "inf" and "NaN" as typed) is
// refused by the determination and the sample's storing, naming the field and its range; nothing is stored.
TEST_F(Duengebedarffenster, AValueNoFieldCanMeanIsRefusedBeforeAnythingIsStored)
{
    deutsch();
    AusDuengebedarf& f = fenster();
    weizenWaehlen(f);
    f.txtTag.setStoredText(u"20260301"_s);
    f.txtNminTag.setStoredText(u"20260220"_s);
    f.txtNmin1.setValue(20);
    const struct {
        NumberBox* feld;
        double wert;
        const char* bereich;
    } faelle[] = {{&f.txtHumus, 120, "„Humusgehalt (%)“ eine Zahl von 0 bis 100"},
                  {&f.txtRohprotein, 150, "„Rohprotein (% TM)“ eine Zahl von 0 bis 100"},
                  {&f.txtNmin2, -1, "„30 – 60 cm“ eine Zahl von 0 bis 1000"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.bereich);
        for (CommandButton* knopf : {&f.cmdErmitteln, &f.cmdNmin}) {
            fall.feld->setValue(fall.wert);
            const std::size_t vorher = driver.boxes().size();
            driver.click(*knopf);
            ASSERT_EQ(driver.boxes().size(), vorher + 1);
            EXPECT_TRUE(driver.boxes().back().prompt.contains(QString::fromUtf8(fall.bereich))) << driver.boxes().back().prompt.toStdString();
            fall.feld->setValue(Variant::null());
        }
    }
    EXPECT_FALSE(ErmittelterStickstoffbedarf(f.Anbau()));
    EXPECT_TRUE(db.openRecordset(u"SELECT * FROM Nminproben"_s)->IsEOF());
}

// A plot whose cropping record is deleted while the window is open is neither sampled nor determined in silence:
// the window says so and lists the year's plots anew.
TEST_F(Duengebedarffenster, APlotDeletedWhileTheWindowIsOpenIsToldAndNothingIsStored)
{
    deutsch();
    AusDuengebedarf& f = fenster();
    for (const char* knopf : {"cmdNmin", "cmdErmitteln"}) {
        SCOPED_TRACE(knopf);
        // A plot with no measures yet, whose record goes without its dependants.
        for (int i = 0; i < f.cboSchlag.listCount(); ++i)
            if (db.openRecordset(u"SELECT * FROM Maßnahmen WHERE anbau = ?"_s, {Variant(qint32(long(f.cboSchlag.itemData(i))))})
                    ->IsEOF()) {
                driver.chooseListEntry(f.cboSchlag, i);
                break;
            }
        const long anbau = f.Anbau();
        ASSERT_GT(anbau, 0);
        const int plots = f.cboSchlag.listCount();
        for (const char* tabelle : {"Geometrien", "Düngerplandetails", "PSMplandetails", "Saatplandetails"})
            for (auto d = db.openRecordset(u"SELECT * FROM "_s + QString::fromUtf8(tabelle) + u" WHERE Anbau = ?"_s,
                                           {Variant(qint32(anbau))});
                 !d->IsEOF(); d->MoveNext())
                d->Delete();
        auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Lnummer = ?"_s, {Variant(qint32(anbau))});
        const Variant feldstueck = rs->Fields(u"feldstück"_s).Value();
        rs->Delete();
        rs.reset();
        f.txtTag.setStoredText(u"20260301"_s);
        f.txtNminTag.setStoredText(u"20260220"_s);
        f.txtNmin1.setValue(20);
        const std::size_t vorher = driver.boxes().size();
        driver.click(QString::fromUtf8(knopf) == u"cmdNmin"_s ? static_cast<Control&>(f.cmdNmin) : f.cmdErmitteln);
        ASSERT_EQ(driver.boxes().size(), vorher + 1);
        EXPECT_TRUE(driver.boxes().back().prompt.contains(u"gibt es nicht mehr"_s)) << driver.boxes().back().prompt.toStdString();
        EXPECT_TRUE(db.openRecordset(u"SELECT * FROM Nminproben WHERE feldstück = ? AND Datum = '20260220'"_s, {feldstueck})->IsEOF());
        EXPECT_FALSE(ErmittelterStickstoffbedarf(anbau));
        EXPECT_EQ(f.cboSchlag.listCount(), plots - 1);
    }
}

// An Austrian farm is offered no node of the German need determination.
TEST_F(Duengebedarffenster, AnAustrianFarmHasNoNode)
{
    baumknotenWaehlen(u"Stickstoffbilanz"_s);
    EXPECT_EQ(app().loadedForm<AusDuengebedarf>(), nullptr);
    AusBaum* baum = app().loadedForm<AusBaum>();
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(baum->tvStammdaten.find(u"Duengebedarf"_s), nullptr);
    EXPECT_NE(baum->tvStammdaten.find(u"Stickstoffbilanz"_s), nullptr);
}

} // namespace
} // namespace fq::test
