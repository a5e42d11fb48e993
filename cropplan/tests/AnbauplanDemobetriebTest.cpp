// The cropping-plan list on the shipped sample farm: each of its three harvest years lists every field piece,
// the split plot with its two parts and the catch crop beside its main crop.

#include "cropplan/tests/AnbauplanTestSupport.h"
#include "cropplan/AnbauplanDetails.h"
#include "cropplan/Anbauregeln.h"
#include "data/Betriebslage.h"
#include "data/Rechtsstand.h"

#include "platform/os/Settings.h"
#include "platform/runtime/Conversions.h"
#include "ui/Einstellungen.h"

#include <QLocale>

namespace fq::test {
namespace {

class AnbauplanDemobetrieb : public AnbauplanTest {
protected:
    AnbauplanDemobetrieb() : AnbauplanTest(Vorlage::Demobetrieb) {}

    // One field of the row a query chooses.
    void setzen(const QString& sql, const QString& feld, const Variant& wert)
    {
        auto z = db.openRecordset(sql);
        ASSERT_FALSE(z->IsEOF()) << sql.toStdString();
        z->Edit();
        z->Fields(feld).setValue(wert);
        z->Update();
    }
};

TEST_F(AnbauplanDemobetrieb, EachHarvestYearListsItsPlots)
{
    struct Fall {
        const char* jahr;
        int schlaege;
        const char* flaeche;   // the footer's sum of the listed plots
        const char* oev;       // the ecological focus area and its share of the 68.65 ha of arable land
        const char* prozent;
    };
    // 25 field pieces of 70.55 ha; 2025 with the catch crop on the 3.20 ha of the Hausacker, 2026 with the split
    // plot's two parts. The focus area weighs the 1.25 ha of fallow by 1, soy and peas by 0.7 and the catch crop
    // by 0.3: 2024 6.25 ha soy, 2025 7.40 ha soy and the catch crop, 2026 9.30 ha soy and 1.10 ha peas.
    for (const Fall& f : {Fall{"2024", 25, "70,55", "5,63", "8,19"}, Fall{"2025", 26, "73,75", "7,39", "10,76"},
                          Fall{"2026", 26, "70,55", "8,53", "12,43"}}) {
        SCOPED_TRACE(f.jahr);
        EinstellungSpeichern("FQ", "EinstellungJahr", f.jahr);
        Anbauplan& plan = oeffnen();
        EXPECT_EQ(plan.caption(), QStringLiteral("Anbauplan ") + QString::fromUtf8(f.jahr));
        EXPECT_EQ(plan.grdAnbauplan.rowCount(), f.schlaege);
        EXPECT_EQ(plan.grdAnbauplan.column(3).footerText, QString::fromUtf8(f.flaeche));
        EXPECT_EQ(plan.txtAcker.text(), QStringLiteral("68,65"));
        EXPECT_EQ(plan.txtStilllegung.text(), QString::fromUtf8(f.oev));
        EXPECT_EQ(plan.txtStilllegungProzent.text(), QString::fromUtf8(f.prozent));
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
        plan.Unload();
    }
}

// The codes of the two sub-farms pick their plots: Beispielbach's five and Oberdorf's four field pieces.
TEST_F(AnbauplanDemobetrieb, ASubFarmsCodeListsItsPlots)
{
    EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    Anbauplan& plan = oeffnen();
    struct Fall {
        const char* code;
        int schlaege;
        const char* flaeche;
    };
    for (const Fall& f : {Fall{"BB", 5, "12,10"}, Fall{"OD", 4, "10,90"}}) {
        SCOPED_TRACE(f.code);
        int eintrag = -1;
        for (int i = 0; i < plan.cbocodierung.listCount(); ++i)
            if (plan.cbocodierung.list(i) == QString::fromUtf8(f.code))
                eintrag = i;
        ASSERT_GE(eintrag, 0);
        driver.chooseListEntry(plan.cbocodierung, eintrag);
        EXPECT_EQ(plan.grdAnbauplan.rowCount(), f.schlaege);
        EXPECT_EQ(plan.grdAnbauplan.column(3).footerText, QString::fromUtf8(f.flaeche));
    }
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

// Every cropping record of the three harvest years opens in the editor and is taken with OK: no message, and
// the save (a field entered, so that OK writes the whole record) leaves every value as the scenario gives it.
TEST_F(AnbauplanDemobetrieb, EveryCroppingRecordIsTakenByTheEditorUnchanged)
{
    auto alle = [this] {
        std::map<std::int32_t, QStringList> zeilen;
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList werte;
            for (int i = 0; i < rs->FieldCount(); ++i)
                {
                const Variant v = rs->Fields(i).Value();
                werte << rs->Fields(i).Name() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("Null") : v.toString());
            }
            zeilen[rs->Fields(QStringLiteral("Lnummer")).Value().toLong()] = werte;
        }
        return zeilen;
    };
    const auto vorher = alle();
    int bearbeitet = 0;
    for (const char* jahr : {"2024", "2025", "2026"}) {
        SCOPED_TRACE(jahr);
        EinstellungSpeichern("FQ", "EinstellungJahr", jahr);
        Anbauplan& plan = oeffnen();
        const int zeilen = plan.grdAnbauplan.rowCount();
        for (int i = 0; i < zeilen; ++i) {
            ASSERT_TRUE(driver.chooseGridCell(plan.grdAnbauplan, i, 1));
            driver.click(plan.cmdEdit);
            AnbauplanDetails* e = app().loadedForm<AnbauplanDetails>();
            ASSERT_NE(e, nullptr) << "row " << i;
            driver.focus(e->txtAnmerkung);
            driver.click(e->cmdOK);
            ASSERT_EQ(driver.boxCount(), 0) << "row " << i << ": " << driver.lastBox().prompt.toStdString();
            ASSERT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr) << "row " << i << ": OK closes the editor";
            ++bearbeitet;
        }
        plan.Unload();
    }
    EXPECT_EQ(bearbeitet, int(vorher.size()));
    const auto nachher = alle();
    // From 2023 the level follows the bounds of the crop's row of NAPV Anlage 3 Tabelle 1: a record whose stored
    // level is the one of the crop's own bounds takes the row's, and nothing else of it changes.
    const auto tabellenstufe = [this](std::int32_t lnummer) {
        auto rs = db.openRecordset(QStringLiteral("Select a.Jahr, a.Erntegutmenge, k.Obergrenzenzeile from Anbau a inner join "
                                                  "Kulturen k on a.kultur = k.Lnummer where a.Lnummer = ?"),
                                   {lnummer});
        if (rs->IsEOF() || rs->Fields(2).Value().isNull())
            return 0;
        const Rechtsstand recht = RegelnAm(Erntejahrstichtag(int(rs->Fields(0).Value().toLong())), BetriebslageLesen());
        const QString regel = QStringLiteral("Obergrenze.%1.Ertrag").arg(rs->Fields(2).Value().toString().trimmed());
        if (!recht.hat(regel))
            return 0;
        std::vector<std::optional<double>> grenzen = recht.werte(regel);
        for (std::optional<double>& g : grenzen)
            if (g)
                *g *= 10;
        return ErtragsstufeNachTabelle(rs->Fields(1).Value().toDouble(), grenzen);
    };
    QStringList anders;
    for (const auto& [lnummer, werte] : vorher) {
        const QStringList& jetzt = nachher.at(lnummer);
        for (int i = 0; i < werte.size(); ++i) {
            if (jetzt[i] == werte[i])
                continue;
            const QString stufe = QStringLiteral("Ertragserwartung=%1").arg(tabellenstufe(lnummer));
            if (werte[i].startsWith(QStringLiteral("Ertragserwartung=")) && jetzt[i] == stufe)
                continue;
            anders << QStringLiteral("%1: %2 -> %3").arg(lnummer).arg(werte[i], jetzt[i]);
        }
    }
    EXPECT_EQ(anders.join(QStringLiteral("; ")).toStdString(), "");
}

// The proposal averages the harvests weighed with their slips, not the records' expected yields: the sample farm's
// wheat of 2025 on the Hausacker is shipped with its harvest of 68 dt/ha (slip "WS 2025-0412"), 6.8 t/ha in the
// wheat's row of NAPV Anlage 3 Tabelle 1 "hoch 1" (6 to 7.5 t/ha), "mittel" by the crop's own bounds. Weighed instead at 22.4 t on 3.2 ha (70 dt/ha,
// slip "WS 4711") in two lines, one of them per hectare, it proposes the same; a harvest without its slip's number
// and the expected yields of 65 dt/ha count for nothing.
TEST_F(AnbauplanDemobetrieb, TheYieldProposalTakesTheWeighedHarvestsOfTheLawsYears)
{
    auto ziel = db.openRecordset(QStringLiteral(
        "Select a.Lnummer, a.kultur From Anbau a Inner Join Kulturen k On a.kultur = k.Lnummer Where a.Jahr = 2026 And "
        "a.Variante = 0 And a.frucht = 1 And k.bezeichnung = 'Winterweizen' Order By a.Lnummer"));
    ASSERT_FALSE(ziel->IsEOF());
    const std::int32_t anbau = ziel->Fields(0).Value().toLong();
    const Variant weizen = ziel->Fields(1).Value();
    auto vorjahr = db.openRecordset(
        QStringLiteral("Select Lnummer, teilfläche From Anbau Where Jahr = 2025 And Variante = 0 And frucht = 1 And kultur = ? "
                       "Order By Lnummer"),
        {weizen});
    ASSERT_FALSE(vorjahr->IsEOF());
    const Variant gewogen = vorjahr->Fields(0).Value();
    ASSERT_DOUBLE_EQ(vorjahr->Fields(1).Value().toDouble(), 3.2);
    vorjahr->MoveNext();
    ASSERT_FALSE(vorjahr->IsEOF());
    const Variant ohneBeleg = vorjahr->Fields(0).Value();
    auto dt = db.openRecordset(QStringLiteral("Select Lnummer From Einheiten Where Kurzbezeichnung = 'dt'"));
    ASSERT_FALSE(dt->IsEOF());
    const Variant einheit = dt->Fields(0).Value();
    const auto ernte = [&](const Variant& auf, double bearbeitet, double menge, int jeHektar, const QString& beleg) {
        const std::int32_t massnahme = anfuegen(QStringLiteral("Maßnahmen"), {{QStringLiteral("Jahr"), Variant(2025)},
                                                                              {QStringLiteral("anbau"), auf},
                                                                              {QStringLiteral("BFläche"), Variant(bearbeitet)},
                                                                              {QString::fromUtf8("fläche"), Variant(bearbeitet)}});
        anfuegen(QString::fromUtf8("Maßnahmenerntegüter"), {{QString::fromUtf8("Maßnahme"), Variant(massnahme)},
                                                            {QStringLiteral("menge"), Variant(menge)},
                                                            {QStringLiteral("einheit"), einheit},
                                                            {QStringLiteral("Preiseingabe"), Variant(jeHektar)},
                                                            {QStringLiteral("Lfsnummer"), Variant(beleg)}});
    };
    const auto beschriftung = [&] {
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
        Anbauplan& plan = oeffnen();
        EXPECT_TRUE(plan.SchlagBearbeiten(anbau));
        AnbauplanDetails* e = app().loadedForm<AnbauplanDetails>();
        const QString caption = e ? e->lblErtraege.caption() : QString();
        if (e)
            e->Unload();
        plan.Unload();
        return caption.toStdString();
    };
    // The level by the wheat's row of the table; a farm taken over from the old program has no row: its own bounds.
    auto zeile = db.openRecordset(QStringLiteral("Select Obergrenzenzeile From Kulturen Where Lnummer = ?"), {weizen});
    const std::string stufe =
        zeile->IsEOF() || zeile->Fields(0).Value().isNull() || zeile->Fields(0).Value().toString().trimmed().isEmpty()
            ? "mittel"
            : "hoch1";
    EXPECT_EQ(beschriftung(), "Gewogene Erträge der Kultur im Betrieb (Wiegescheine) 2025: 68,0 (WS 2025-0412); "
                              "Mittel 68,0, Vorschlag Ertragslage: " + stufe);
    for (auto geliefert = db.openRecordset(
             QString::fromUtf8("Select * From Maßnahmenerntegüter Where Maßnahme In (Select Lnummer From Maßnahmen Where anbau = ?)"),
             {gewogen});
         !geliefert->IsEOF(); geliefert->MoveNext())
        geliefert->Delete();
    ernte(gewogen, 1.2, 70, 1, QStringLiteral("WS 4711"));   // 84 dt
    ernte(gewogen, 2.0, 140, 0, QStringLiteral("WS 4711"));  // 140 dt
    ernte(ohneBeleg, 3.5, 100, 1, QString());
    const QString siebzig = QStringLiteral("70,0");   // the program's German, whatever the C library's locale
    EXPECT_EQ(beschriftung(), QStringLiteral("Gewogene Erträge der Kultur im Betrieb (Wiegescheine) 2025: %1 (WS 4711); Mittel %1, "
                                             "Vorschlag Ertragslage: hoch1")
                                  .arg(siebzig)
                                  .toStdString())
        << "7 t/ha in the wheat's row, from 70 dt/ha by its own bounds";
}

// From 2023 the site page shows the recorded yields of the crop with the level they propose, and OK refuses a high
// level on a field piece whose Ackerzahl is below 30; 30, or an Ackerzahl not known, passes.
TEST_F(AnbauplanDemobetrieb, TheSitePageShowsTheYieldsAndOkRefusesAHighLevelBelowAckerzahl30)
{
    auto rs = db.openRecordset(QStringLiteral(
        "Select a.Lnummer, a.feldstück, k.Ertragbis, k.Obergrenzenzeile From Anbau a Inner Join Kulturen k On a.kultur = "
        "k.Lnummer Where a.Jahr = 2026 And a.Variante = 0 And k.Ertragbis > 0 Order By a.Lnummer"));
    ASSERT_FALSE(rs->IsEOF());
    const std::int32_t anbau = rs->Fields(0).Value().toLong();
    const std::int32_t feldstueck = rs->Fields(1).Value().toLong();
    // "hoch1": just above the crop's row's bound to it (in dt/ha, the row's t/ha ten times), where the crop has a row
    // (a farm taken over from the older program keeps none).
    const QString regel = QStringLiteral("Obergrenze.%1.Ertrag").arg(CStr(Nz(rs->Fields(3).Value(), QString())).trimmed());
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(2026), BetriebslageLesen());
    const double hoch = recht.hat(regel) && recht.werte(regel).size() > 1 && recht.werte(regel)[1]
                            ? *recht.werte(regel)[1] * 10 + 1
                            : rs->Fields(2).Value().toDouble() + 1;
    setzen(QStringLiteral("Select * from Anbau where Lnummer = %1").arg(anbau), QStringLiteral("Erntegutmenge"), Variant(hoch));
    const struct {
        Variant ackerzahl;
        bool abgelehnt;
    } faelle[] = {{Variant(29), true}, {Variant(30), false}, {Variant::null(), false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ackerzahl.isNull() ? std::string("none") : f.ackerzahl.toString().toStdString());
        setzen(QString::fromUtf8("Select * from Feldstücke where Lnummer = %1").arg(feldstueck), QStringLiteral("Ackerzahl"),
               f.ackerzahl);
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
        Anbauplan& plan = oeffnen();
        ASSERT_TRUE(plan.SchlagBearbeiten(anbau));
        AnbauplanDetails* e = app().loadedForm<AnbauplanDetails>();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->lblErtraege.caption().startsWith(QStringLiteral("Gewogene"))
                    || e->lblErtraege.caption().startsWith(QStringLiteral("Keine")))
            << e->lblErtraege.caption().toStdString();
        EXPECT_TRUE(e->optStandort[0][2]->value()) << "hoch1";
        const int vorher = driver.boxCount();
        driver.focus(e->txtAnmerkung);
        driver.click(e->cmdOK);
        if (f.abgelehnt) {
            ASSERT_EQ(driver.boxCount(), vorher + 1);
            EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("Ackerzahl ist 29"))) << driver.lastBox().prompt.toStdString();
            EXPECT_NE(app().loadedForm<AnbauplanDetails>(), nullptr) << "the record stays open";
        } else {
            EXPECT_EQ(driver.boxCount(), vorher) << driver.lastBox().prompt.toStdString();
            EXPECT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr);
        }
        if (app().loadedForm<AnbauplanDetails>())
            app().loadedForm<AnbauplanDetails>()->Unload();
        plan.Unload();
    }
}

// A planning variant's record on "keine Kultur" that gets a crop keeps the growth stage it holds: its stage field is
// disabled there, so nothing the user cannot see is written (the sample farm's Hausacker in variant 1 of 2026).
TEST_F(AnbauplanDemobetrieb, APlanningVariantsRecordThatGetsACropKeepsItsGrowthStage)
{
    EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    EinstellungSpeichern("Anbauplan", "EinstellungVariante", "1");
    const Variant feld = wert("select Lnummer from Feldstücke where nummer = 1", "Lnummer");
    const std::int32_t satz = anbau(1, 0, 3.2, StandardKultur,
                                    {{"Jahr", 2026}, {"Variante", 1}, {"feldstück", feld}, {"EC", 0},
                                     {"feldstückbezeichnung", QStringLiteral("Hausacker")}});
    const std::int32_t winterweizen = wert("select Lnummer from Kulturen where bezeichnung = 'Winterweizen'", "Lnummer").toLong();
    Anbauplan& plan = oeffnen();
    waehlen(plan, satz);
    driver.click(plan.cmdEdit);
    AnbauplanDetails* e = app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->cboEntwicklungsstadium.enabled());
    const QString stadium = e->cboEntwicklungsstadium.text();
    driver.focus(e->cboKultur);
    driver.editText(e->cboKultur, QStringLiteral("Winterweizen"));
    driver.focus(e->cboSorte);
    EXPECT_EQ(e->cboEntwicklungsstadium.text(), stadium) << "what the field shows is what is saved";
    driver.click(e->cmdOK);
    ASSERT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(anbauWert(satz, QStringLiteral("kultur")).toLong(), winterweizen);
    EXPECT_EQ(anbauWert(satz, QStringLiteral("EC")).toLong(), 0);
}

// From 2023 the level the record keeps follows the typed quantity by the bounds of the crop's row of NAPV Anlage 3
// Tabelle 1 (wheat: 4, 5.5, 6.75 and 8 t/ha; a quantity at a bound stands in the level below it), not the crop's own
// bounds; a level the row has no value for (a 3-cut meadow at "niedrig") is kept and the page says the row lacks it.
TEST_F(AnbauplanDemobetrieb, TheYieldLevelFollowsTheBoundsOfTheCropsRowOfTheTable)
{
    auto rs = db.openRecordset(QStringLiteral("Select a.Lnummer, a.kultur From Anbau a Where a.Jahr = 2026 And "
                                              "a.Variante = 0 And a.frucht = 1 Order By a.Lnummer"));
    ASSERT_FALSE(rs->IsEOF());
    const std::int32_t anbau = rs->Fields(0).Value().toLong();
    const Variant kultur = rs->Fields(1).Value();
    // The crop's own bounds would make 75.3 and 80 dt/ha "hoch1".
    for (const auto& [feld, wert] : {std::pair{"Ertragvon", 50}, {"Ertragbis", 60}, {"Ertragbis1", 70}, {"Ertragbis2", 90}})
        setzen(QStringLiteral("Select * from Kulturen where Lnummer = %1").arg(kultur.toLong()), QString::fromUtf8(feld),
               Variant(wert));
    const struct {
        const char* zeile;
        double menge;
        int stufe;   // the option chosen, 0 "niedrig"
        bool ohneWert;
    } faelle[] = {{"weizen_rp_ab14", 75.3, 3, false}, {"weizen_rp_ab14", 80, 3, false}, {"weizen_rp_ab14", 80.1, 4, false},
                  {"weizen_rp_ab14", 67.5, 2, false}, {"wiese_3_gras", 50, 0, true}, {"wiese_3_gras", 70, 1, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.zeile) + " " + std::to_string(f.menge));
        setzen(QStringLiteral("Select * from Kulturen where Lnummer = %1").arg(kultur.toLong()),
               QStringLiteral("Obergrenzenzeile"), Variant(QString::fromUtf8(f.zeile)));
        setzen(QStringLiteral("Select * from Anbau where Lnummer = %1").arg(anbau), QStringLiteral("Erntegutmenge"),
               Variant(f.menge));
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
        Anbauplan& plan = oeffnen();
        ASSERT_TRUE(plan.SchlagBearbeiten(anbau));
        AnbauplanDetails* e = app().loadedForm<AnbauplanDetails>();
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(e->optStandort[0][size_t(i)]->value(), i == f.stufe) << i;
        EXPECT_EQ(e->lblErtraege.caption().contains(
                      QStringLiteral("hat in der Ertragslage „niedrig“ keinen Wert: es gilt der eigene Höchstwert der Kultur.")),
                  f.ohneWert)
            << e->lblErtraege.caption().toStdString();
        e->Unload();
        plan.Unload();
    }
}

} // namespace
} // namespace fq::test
