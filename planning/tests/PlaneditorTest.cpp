// The plan editor on the test farm: opening from the list, the field checks and their one message, the two
// quantity boxes, the product box, the save in one transaction, copy, and the model's lines and bulk fill.

#include "planning/tests/PlanungTest.h"

#include "measures/Massnahmenrechnung.h"
#include "planning/Duengerplanung.h"
#include "planning/Planassistent.h"
#include "planning/Saatgutplanung.h"
#include "testsupport/Schreibfehler.h"

#include <QRegularExpression>

namespace fq::test {
namespace {

class PlaneditorTest : public PlanungTest {
protected:
    PlaneditorTest()
    {
        weizen = kultur(QStringLiteral("Weizen"));
        fungizid = produkt(7, QStringLiteral("Fungizid"), 10);
        herbizid = produkt(12, QStringLiteral("Herbizid"), 12);
        a1 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 1.5}, {QStringLiteral("feldstücknummer"), 1}});
        a2 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 2}, {QStringLiteral("feldstücknummer"), 2},
                                  {QStringLiteral("feldstück"), 2}});
        p = plan(4, 2015);
        planzeile(p, a1, fungizid, 2, 10);
        planzeile(p, a2, herbizid, 4, 12, 1);
    }
    Variant weizen, a1, a2;
    std::int32_t fungizid = 0, herbizid = 0, p = 0;
};

// A number proposal for a new plan that fails is reported with the header table's name; the new plan goes on to
// the wizard with the name and date set.
TEST_F(PlaneditorTest, EinFehlgeschlagenerNummernvorschlagWirdGemeldetUndNeuGehtWeiter)
{
    for (const Planart* art : {&Duengerplanart(), &Pflanzenschutzplanart(), &Saatgutplanart()}) {
        SCOPED_TRACE(art->kopfname.toStdString());
        auto& l = static_cast<Planliste&>(FensterLaden(app(), art->liste));
        l.Show();
        if (auto* d = dynamic_cast<Duengerplanung*>(&l))
            driver.chooseTab(d->tab0, Duengerplanung::SeitePlaene);
        FremdAusfuehren(db.path(), QStringLiteral("ALTER TABLE [%1] RENAME TO Weg").arg(art->kopftabelle));
        driver.clearBoxes();
        bool assistent = false;
        QString name;
        driver.onModal(QStringLiteral("dplassistent"), [&](Form& f) {
            assistent = true;
            if (auto* e = dynamic_cast<Planeditor*>(app().findForm(art->editor)))
                name = e->txtBezeichnung.text();
            driver.click(static_cast<Planassistent&>(f).cmdAbbrechen);
        });
        driver.click(l.cmdNeu);
        ASSERT_GE(driver.boxCount(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Fehler \\d+ beim Erstellen des Datensatzes der Tabelle: %1\\.$")
                                           .arg(art->kopfname))
                        .match(driver.boxes().front().prompt)
                        .hasMatch())
            << meldungen();
        EXPECT_TRUE(assistent);
        EXPECT_EQ(Trim(name), Trim(art->namenspraefix));
        FremdAusfuehren(db.path(), QStringLiteral("ALTER TABLE Weg RENAME TO [%1]").arg(art->kopftabelle));
        l.Unload();
    }
}

TEST_F(PlaneditorTest, OeffnetDenPlanDerListe)
{
    PSMPlanungDetails& e = bearbeiten();
    EXPECT_EQ(e.caption(), QStringLiteral("Pflanzenschutzmittelplanung bearbeiten"));
    EXPECT_EQ(e.txtNummer.text(), QStringLiteral("4"));
    EXPECT_EQ(e.panerntejahr.caption(), QStringLiteral(" 2015"));
    ASSERT_EQ(e.modell.schlaege.size(), 2u);
    EXPECT_EQ(e.reihe(0).cboduenger.text(), QStringLiteral("  7 Fungizid"));
    // 2 per ha on 1.5 ha.
    EXPECT_EQ(e.reihe(0).txtEinheitSchlag.text(), QStringLiteral("3,00"));
    EXPECT_EQ(e.reihe(0).txtKostenHa.text(), QStringLiteral("20,00"));
    EXPECT_FALSE(e.reihe(1).cboduenger.enabled());
    EXPECT_EQ(e.grdschlaege.column(1).footerText, QStringLiteral("Summe (2 Schläge):"));
    EXPECT_EQ(e.grdschlaege.column(3).footerText, QStringLiteral("3,50"));
    // The overview: 3 kg of the fungicide and 4 of the herbicide, each in its unit, then one empty row.
    ASSERT_EQ(e.grduebersicht.rowCount(), 3);
    EXPECT_EQ(e.grduebersicht.cellText(0, 3), QStringLiteral("3,00"));
    EXPECT_EQ(e.grduebersicht.cellText(1, 3), QStringLiteral("4,00"));
    EXPECT_EQ(e.grduebersicht.cellText(2, 1), QString());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(PlaneditorTest, DieZuletztBetreteneMengeBestimmtDieBasis)
{
    PSMPlanungDetails& e = bearbeiten();
    Planreihe& r = e.reihe(0);
    driver.focus(r.txtEinheitSchlag);
    driver.editText(r.txtEinheitSchlag, QStringLiteral("7"));
    driver.focus(r.txtKostenEinheit);
    EXPECT_EQ(e.modell.schlaege[0].zeilen[0].kz, 1);
    EXPECT_DOUBLE_EQ(e.modell.schlaege[0].zeilen[0].Menge, 7);
    EXPECT_EQ(r.txtEinheitHa.text(), QStringLiteral("4,67"));
    EXPECT_EQ(r.txtEinheitSchlag.backColor(), 0x00C0FFFFu);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(PlaneditorTest, FeldpruefungenMitEinerMeldung)
{
    struct Fall {
        const char* feld;
        QString text;
        bool angenommen;
    };
    PSMPlanungDetails& e = bearbeiten();
    for (const Fall& f : {Fall{"txtNummer", QStringLiteral("0"), false}, Fall{"txtNummer", QStringLiteral("1000"), false},
                          Fall{"txtNummer", QStringLiteral("1"), true}, Fall{"txtNummer", QStringLiteral("999"), true},
                          Fall{"txtBezeichnung", QStringLiteral("   "), false},
                          Fall{"schlag", QStringLiteral("9999999,99"), true},
                          Fall{"schlag", QStringLiteral("10000000"), false},
                          Fall{"produkt", QStringLiteral("7"), true}, Fall{"produkt", QStringLiteral("007"), true},
                          Fall{"produkt", QStringLiteral("12"), true}, Fall{"produkt", QStringLiteral("xyz"), false},
                          Fall{"produkt", QStringLiteral("Herbizid"), true}}) {
        driver.clearBoxes();
        const QString feld = QString::fromUtf8(f.feld);
        Control& c = feld == QLatin1String("txtNummer")        ? static_cast<Control&>(e.txtNummer)
                     : feld == QLatin1String("txtBezeichnung") ? static_cast<Control&>(e.txtBezeichnung)
                     : feld == QLatin1String("schlag")         ? static_cast<Control&>(e.reihe(0).txtEinheitSchlag)
                                                               : static_cast<Control&>(e.reihe(0).cboduenger);
        driver.focus(c);
        driver.editText(c, f.text);
        driver.focus(e.reihe(0).txtausbringdatum);
        EXPECT_EQ(driver.boxCount(), f.angenommen ? 0 : 1) << f.feld << " " << f.text.toStdString() << meldungen();
        EXPECT_EQ(c.hasFocus(), !f.angenommen) << f.feld << " " << f.text.toStdString();
        if (!f.angenommen)
            driver.editText(c, feld == QLatin1String("txtNummer") ? QStringLiteral("4")
                               : feld == QLatin1String("schlag") ? QStringLiteral("3")
                               : feld == QLatin1String("produkt") ? QStringLiteral("7")
                                                                  : QStringLiteral("Plan"));
        if (feld == QLatin1String("produkt") && f.angenommen) {
            const std::int32_t erwartet = f.text == QLatin1String("12") || f.text == QLatin1String("Herbizid") ? herbizid
                                                                                                                 : fungizid;
            EXPECT_EQ(e.modell.schlaege[0].zeilen[0].Posten, erwartet) << f.text.toStdString();
        }
    }
    driver.clearBoxes();
    driver.focus(e.reihe(0).cboduenger);
    driver.editText(e.reihe(0).cboduenger, QStringLiteral("xyz"));
    driver.focus(e.reihe(0).txtausbringdatum);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Sie haben ein ungültiges Pflanzenschutzmittel eingegeben.\n\nGeben Sie die Nummer oder die "
                             "Bezeichnung eines Pflanzenschutzmittels ein bzw. wählen Sie aus der Liste ein "
                             "Pflanzenschutzmittel aus."));
    // Cancel never checks.
    driver.clearBoxes();
    driver.mouseDown(e.cmdAbbrechen);
    driver.click(e.cmdAbbrechen);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(PlaneditorTest, SpeichernSchreibtAllesNeuUndBehaeltDieAnmerkung)
{
    const std::int32_t alteZeile = CLng(wert(QStringLiteral("Select Min(Lnummer) from PSMplandetails")));
    PSMPlanungDetails& e = bearbeiten();
    driver.click(e.cmdOK);
    EXPECT_EQ(editor(), nullptr) << meldungen();
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplandetails where PSMplan = %1").arg(p)), 2);
    EXPECT_GT(CLng(wert(QStringLiteral("Select Min(Lnummer) from PSMplandetails"))), alteZeile);
    EXPECT_EQ(wert(QStringLiteral("Select Anmerkung from PSMplan")).toString(), QStringLiteral("Spritzfolge"));
    EXPECT_EQ(wert(QStringLiteral("Select Datum from PSMplandetails where Anbau = %1").arg(CLng(a1))).toString(),
              QStringLiteral("20150410"));
    EXPECT_DOUBLE_EQ(CDbl(wert(QStringLiteral("Select Menge from PSMplandetails where Anbau = %1").arg(CLng(a2)))), 4);
}

TEST_F(PlaneditorTest, EinFehlerBeimSpeichernLaesstAllesWieEsWar)
{
    planzeile(p, a2, fungizid, 1, 10, 0, 2);
    FremdAusfuehren(db.path(), QStringLiteral("CREATE TRIGGER dritteZeile BEFORE INSERT ON PSMplandetails "
               "WHEN (SELECT count(*) FROM PSMplandetails WHERE PSMplan = NEW.PSMplan) >= 2 "
               "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    const Database triggerfaehig = TriggerAusfuehren(db.path());
    PSMPlanungDetails& e = bearbeiten();
    driver.focus(e.txtBezeichnung);
    driver.editText(e.txtBezeichnung, QStringLiteral("Neuer Name"));
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(wert(QStringLiteral("Select Bezeichnung from PSMplan")).toString(), QStringLiteral("Plan 4"));
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplandetails where PSMplan = %1").arg(p)), 3);
}

TEST_F(PlaneditorTest, KopieMitNaechsterNummer)
{
    PSMplanung& l = liste();
    driver.click(l.cmdKopieren);
    PSMPlanungDetails* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->txtNummer.text(), QStringLiteral("5"));
    EXPECT_EQ(e->txtBezeichnung.text(), QStringLiteral("Plan 4"));
    driver.click(e->cmdOK);
    EXPECT_EQ(editor(), nullptr) << meldungen();
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplan")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplandetails")), 4);
    EXPECT_EQ(l.grddpl.cellText(l.grddpl.row(), 0), QStringLiteral("5"));
}

TEST_F(PlaneditorTest, MassenfuellungUndZeilengrenze)
{
    Planmodell m(Pflanzenschutzplanart());
    PlanLeerEintrag = StandardPflanzenschutzmittel;
    m.laden(p);
    ASSERT_EQ(m.schlaege.size(), 2u);
    // The fungicide without quantity on the other plot, then with 2 per ha: the line without quantity takes it.
    EXPECT_EQ(m.massenfuellen(0, 0, Massenfuellung::Alle, 0), 0);
    ASSERT_EQ(m.schlaege[1].zeilen.size(), 2u);
    EXPECT_EQ(m.schlaege[1].zeilen[1].Posten, fungizid);
    EXPECT_DOUBLE_EQ(m.schlaege[1].zeilen[1].Menge, 0);
    EXPECT_EQ(m.massenfuellen(0, 0, Massenfuellung::Alle, 0), 0);
    EXPECT_EQ(m.schlaege[1].zeilen.size(), 2u);
    EXPECT_EQ(m.massenfuellen(0, 0, Massenfuellung::AlleMitMenge, 2), 0);
    EXPECT_EQ(m.schlaege[1].zeilen.size(), 2u);
    EXPECT_DOUBLE_EQ(m.schlaege[1].zeilen[1].Menge, 2);
    EXPECT_EQ(m.schlaege[1].zeilen[1].kz, 0);
    EXPECT_DOUBLE_EQ(m.schlaege[1].zeilen[1].Teilflaeche, 2);

    // A plot holds 20 lines: the 21st is refused, by the line button and by the bulk fill.
    while (m.zeileAnfuegen(1)) {
    }
    EXPECT_EQ(m.schlaege[1].zeilen.size(), 20u);
    for (Planzeile& z : m.schlaege[1].zeilen)
        z.Posten = herbizid;
    EXPECT_EQ(m.massenfuellen(0, 0, Massenfuellung::Alle, 0), 1);
    EXPECT_EQ(m.schlaege[1].zeilen.size(), 20u);
}

TEST(Planzeile, FigurenUndRundung)
{
    struct Fall {
        double menge;
        std::int16_t kz;
        double flaeche;
        double ha, schlag;
    };
    for (const Fall& f : {Fall{2, 0, 1.5, 2, 3}, Fall{7, 1, 1.5, 4.67, 7}, Fall{7, 1, 0, 0, 7}, Fall{5.555, 0, 1, 5.56, 5.56},
                          Fall{-2.345, 0, 1, -2.35, -2.35}, Fall{0.004999, 0, 1, 0.01, 0.01}}) {
        Planzeile z;
        z.Menge = Betrag(f.menge);
        z.kz = f.kz;
        z.Teilflaeche = f.flaeche;
        z.Preis = 10;
        const Zeilenfiguren fig = ZeileBerechnen(z);
        EXPECT_DOUBLE_EQ(fig.ha, f.ha) << f.menge;
        EXPECT_DOUBLE_EQ(fig.schlag, f.schlag) << f.menge;
        EXPECT_DOUBLE_EQ(fig.kostenHa, Runden2Wert(f.ha * 10)) << f.menge;
    }
}

} // namespace
} // namespace fq::test
