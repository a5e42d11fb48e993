// The seed plans on the plan engine: a new plan through the wizard, the header checks, the varieties of the
// plot's crop and the grades of the variety, a line keeps its variety and its seed grade through load and save,
// a variety chosen into a line without a price brings its first price and a grade none, the line commands, the bulk fill over the plots of the
// variety's crops, the overview per variety and grade, a failed save, and the sample farm's plan
// "Saatgutplanung 2026" that opens without a message and, saved unchanged, stays as shipped (row keys aside).

#include "planning/Planassistent.h"
#include "planning/Saatgutplanung.h"
#include "planning/tests/PlanungTest.h"
#include "planning/tests/Saatgutdaten.h"
#include "testsupport/Schreibfehler.h"

#include <QDate>

namespace fq::test {
namespace {

class SaatgutplanungTest : public PlanungTest {
protected:
    explicit SaatgutplanungTest(Vorlage vorlage = Vorlage::Eingebaut) : PlanungTest(vorlage)
    {
        SaatplanAufruf = SaatplanModus = 0;
        daten.anfuegen = [this](const QString& t, const Saatgutdaten::Werte& w) { return anfuegen(t, w); };
    }

    std::vector<QString> zeilen()
    {
        return zeilenTexte(QStringLiteral(
            "Select Saatplan, Anbau, Saatgut, Saatstufe, Jahr, Datum, Menge, Preis, Nummer, KZ, Status from "
            "Saatplandetails order by Anbau, Nummer"));
    }
    Saatgutplanung& saatliste()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Saatgutplanung"));
        f.Show();
        return static_cast<Saatgutplanung&>(f);
    }
    SaatgutPlanungDetails* saateditor() { return app().loadedForm<SaatgutPlanungDetails>(); }
    // The plan of the list's year in the editor, as the Edit button opens it.
    SaatgutPlanungDetails& saatBearbeiten()
    {
        Saatgutplanung& l = saatliste();
        l.cbojahr.setText(QStringLiteral("2015"));
        driver.clearBoxes();
        driver.click(l.cmdEditieren);
        SaatgutPlanungDetails* e = saateditor();
        EXPECT_NE(e, nullptr);
        return *e;
    }

    Saatgutdaten daten;
};

// A test farm with wheat and maize plots, grades "Z", "Z1" and an inactive "B", and a plan on them.
class SaatgutEditorTest : public SaatgutplanungTest {
protected:
    SaatgutEditorTest()
    {
        weizen = kultur(QStringLiteral("Weizen"));
        mais = kultur(QStringLiteral("Mais"));
        z = daten.stufe(3, QStringLiteral("Z"));
        z1 = daten.stufe(2, QStringLiteral("Z1"));
        capo = daten.sorte(12, QStringLiteral("Capo"), kg,
                           {{QStringLiteral("Kultur1"), weizen}, {QStringLiteral("saatstufe1"), z},
                            {QStringLiteral("preis1"), 0.85}, {QStringLiteral("saatstufe2"), z1}});
        caput = daten.sorte(13, QStringLiteral("Caput"), kg,
                            {{QStringLiteral("Kultur2"), weizen}, {QStringLiteral("aktiv"), 0}});
        capella = daten.sorte(14, QStringLiteral("Capella"), kg, {{QStringLiteral("Kultur3"), weizen}});
        zea = daten.sorte(20, QStringLiteral("Zea"), kg, {{QStringLiteral("Kultur1"), mais}});
        a1 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 2}, {QStringLiteral("feldstücknummer"), 1}});
        a2 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 1.5}, {QStringLiteral("feldstücknummer"), 2},
                                  {QStringLiteral("feldstück"), 2}});
        a3 = anbau(2015, mais, {{QStringLiteral("teilfläche"), 3}, {QStringLiteral("feldstücknummer"), 3},
                                {QStringLiteral("feldstück"), 3},
                                {QStringLiteral("feldstückbezeichnung"), QStringLiteral("Maisfeld")},
                                {QStringLiteral("kulturbezeichnung"), QStringLiteral("Mais")}});
        p = daten.plan(4, 2015);
        daten.zeile(p, a1, capo, z, 100, 0.85, 0, 1);
        daten.zeile(p, a1, caput, z, 50, 1, 0, 2);
        daten.zeile(p, a2, capo, z1, 0, 0, 0, 1);
        daten.zeile(p, a2, capella, z, 20, 1, 1, 2);
        daten.zeile(p, a3, zea, z, 1, 120, 0, 1);
    }
    std::vector<std::int32_t> angebot(Verweiscombo& v, FormDataSource& d)
    {
        std::vector<std::int32_t> r;
        for (int i = 0; i < d.recordset().rowCount(); ++i)
            r.push_back(CLng(v.zelle(i, QStringLiteral("Lnummer"))));
        return r;
    }
    void plotWaehlen(SaatgutPlanungDetails& e, const Variant& anbau)
    {
        for (int i = 0; i < e.grdschlaege.rowCount(); ++i)
            if (e.modell.schlaege[std::size_t(i)].Anbau == CLng(anbau)) {
                e.grdschlaege.userChooseCell(i, 1);
                return;
            }
        ADD_FAILURE() << "no plot " << CLng(anbau);
    }
    Planschlag& plot(SaatgutPlanungDetails& e, const Variant& anbau)
    {
        for (Planschlag& s : e.modell.schlaege)
            if (s.Anbau == CLng(anbau))
                return s;
        throw std::runtime_error("no plot");
    }

    Variant weizen, mais, z, z1, capo, caput, capella, zea, a1, a2, a3, p;
};

class SaatgutplanungDemobetriebTest : public SaatgutplanungTest {
protected:
    SaatgutplanungDemobetriebTest() : SaatgutplanungTest(Vorlage::Demobetrieb) {}
};

TEST_F(SaatgutplanungDemobetriebTest, DerPlanBleibtUnveraendertGespeichertWieGeliefert)
{
    const std::vector<QString> vorher = zeilen();
    ASSERT_EQ(vorher.size(), 7u);
    Saatgutplanung& l = saatliste();
    l.cbojahr.setText(QStringLiteral("2026"));
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    EXPECT_EQ(l.grddpl.cellText(0, 1), QStringLiteral("Saatgutplanung 2026"));
    ASSERT_TRUE(l.cmdEditieren.enabled());
    // The list's own report panel is not what this test is about; the editor opens and saves without a box.
    driver.clearBoxes();
    driver.click(l.cmdEditieren);
    SaatgutPlanungDetails* e = saateditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), QStringLiteral("Saatgutplanung bearbeiten"));
    ASSERT_EQ(e->modell.schlaege.size(), 7u);
    for (int i = 0; i < e->grdschlaege.rowCount(); ++i) {
        e->grdschlaege.userChooseCell(i, 1);
        // Every shown line names its own variety and grade.
        const Planzeile& z = e->zeile(0);
        EXPECT_EQ(CLng(Val(e->reihe(0).cboduenger.tag())), z.Posten) << i;
        EXPECT_EQ(CLng(Val(e->reihe(0).cbostufe->tag())), z.Stufe) << i;
        EXPECT_FALSE(Trim(e->reihe(0).cbostufe->text()).isEmpty()) << i;
    }
    driver.click(e->cmdOK);
    EXPECT_EQ(saateditor(), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(zeilen(), vorher);
}

TEST_F(SaatgutplanungTest, DieSorteBringtIhrenErstenPreisDieSaatstufeKeinen)
{
    const Variant stufe = daten.stufe(7, QStringLiteral("Z"));
    const Variant sorte = daten.sorte(12, QStringLiteral("Capo"), kg,
                                      {{QStringLiteral("saatstufe1"), stufe}, {QStringLiteral("preis1"), 0.85},
                                       {QStringLiteral("saatstufe2"), StandardSaatstufe}, {QStringLiteral("preis2"), 0.95}});
    Planmodell m(Saatgutplanart());
    // A line without a price takes the variety's first price; the grade changes no price, not even a missing one.
    Planzeile z;
    z.Stufe = StandardSaatstufe;
    ASSERT_TRUE(m.postenSetzen(z, CLng(sorte)));
    EXPECT_DOUBLE_EQ(z.Preis, 0.85);
    ASSERT_TRUE(m.stufeSetzen(z, CLng(stufe)));
    EXPECT_EQ(z.Stufe, CLng(stufe));
    EXPECT_DOUBLE_EQ(z.Preis, 0.85);
    Planzeile ohne;
    m.stufeSetzen(ohne, StandardSaatstufe);
    EXPECT_DOUBLE_EQ(ohne.Preis, 0);
    // A price of its own stays.
    z.Preis = 1.1;
    m.postenSetzen(z, CLng(sorte));
    EXPECT_DOUBLE_EQ(z.Preis, 1.1);
    EXPECT_FALSE(Planmodell(Pflanzenschutzplanart()).stufeSetzen(z, CLng(stufe)));
}

TEST_F(SaatgutplanungTest, DieSaatstufenDerSorteUndDieEigeneWerdenAngeboten)
{
    const Variant weizen = kultur(QStringLiteral("Weizen"));
    const auto stufe = [this](int nummer, const char* kurz, int aktiv) {
        return anfuegen(QStringLiteral("Saatstufen"), {{QStringLiteral("nummer"), nummer},
                                                       {QStringLiteral("bezeichnung"), QString::fromUtf8(kurz)},
                                                       {QStringLiteral("Kurzbezeichnung"), QString::fromUtf8(kurz)},
                                                       {QStringLiteral("aktiv"), aktiv}});
    };
    const Variant z = stufe(1, "Z", 1), z1 = stufe(2, "Z1", 1), alt = stufe(3, "B", 0);
    const Variant sorte = anfuegen(QStringLiteral("Sorten"), {{QStringLiteral("nummer"), 12},
                                                              {QStringLiteral("bezeichnung"), QStringLiteral("Capo")},
                                                              {QStringLiteral("aktiv"), 1},
                                                              {QStringLiteral("einheit"), kg},
                                                              {QStringLiteral("Kultur1"), weizen},
                                                              {QStringLiteral("saatstufe1"), z}});
    const Variant a = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 2}});
    const Variant p = anfuegen(QStringLiteral("Saatplan"), {{QStringLiteral("Status"), 0},
                                                            {QStringLiteral("Nummer"), 3},
                                                            {QStringLiteral("Bezeichnung"), QStringLiteral("Saat")},
                                                            {QStringLiteral("Datum"), QStringLiteral("20150301")},
                                                            {QStringLiteral("Anmerkung"), QStringLiteral(" ")},
                                                            {QStringLiteral("Jahr"), 2015}});
    anfuegen(QStringLiteral("Saatplandetails"),
             {{QStringLiteral("Status"), 0}, {QStringLiteral("Saatplan"), p}, {QStringLiteral("Anbau"), a},
              {QStringLiteral("Saatgut"), sorte}, {QStringLiteral("Saatstufe"), alt}, {QStringLiteral("Jahr"), 2015},
              {QStringLiteral("Datum"), QStringLiteral("20150410")}, {QStringLiteral("Menge"), 100},
              {QStringLiteral("Preis"), 0.5}, {QStringLiteral("Nummer"), 1}, {QStringLiteral("KZ"), 0}});
    Saatgutplanung& l = saatliste();
    l.cbojahr.setText(QStringLiteral("2015"));
    driver.clearBoxes();
    driver.click(l.cmdEditieren);
    SaatgutPlanungDetails* e = saateditor();
    ASSERT_NE(e, nullptr);
    Planreihe& r = e->reihe(0);
    EXPECT_EQ(r.cboduenger.text(), QStringLiteral("  12 Capo"));
    // The inactive grade of its own shows by number and short name; the offer is the variety's active grade
    // and the line's own, not the other active grade.
    EXPECT_EQ(r.cbostufe->text(), QStringLiteral("  3 B"));
    const auto angebot = [&r] {
        std::vector<std::int32_t> v;
        for (int i = 0; i < r.datstufe->recordset().rowCount(); ++i)
            v.push_back(CLng(r.stufe->zelle(i, QStringLiteral("Lnummer"))));
        return v;
    };
    EXPECT_EQ(angebot(), (std::vector<std::int32_t>{CLng(z), CLng(alt)}));
    // A typed letter offers every active grade whose short name begins with it.
    r.cbostufe->setText(QString());
    r.cbostufe->userType(u'Z');
    EXPECT_EQ(angebot(), (std::vector<std::int32_t>{CLng(z), CLng(z1)}));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(SaatgutplanungTest, EinNeuerPlanEntstehtDurchDenAssistenten)
{
    const Variant k = kultur(QStringLiteral("Weizen"));
    const Variant a = anbau(2015, k, {{QStringLiteral("Sorte"), StandardSorte}});
    Saatgutplanung& l = saatliste();
    l.cbojahr.setText(QStringLiteral("2015"));
    driver.clearBoxes();
    driver.onModal(QStringLiteral("dplassistent"), [&](Form& f) {
        auto& w = static_cast<Planassistent&>(f);
        EXPECT_EQ(w.caption(), QStringLiteral("Saatgutplanungs-Assistent"));
        EXPECT_EQ(PlanAssistentArt, 2);
        EXPECT_EQ(PlanAssistentErgebnis, 0);
        ASSERT_EQ(w.lstSchlag.listCount(), 1);
        driver.click(w.cmdOK);
    });
    driver.click(l.cmdNeu);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(PlanAssistentErgebnis, 1);
    ASSERT_EQ(anzahl(QStringLiteral("from Saatplan")), 1);
    EXPECT_EQ(zeilenTexte(QStringLiteral("Select Nummer, Bezeichnung, Datum, Jahr from Saatplan")),
              (std::vector<QString>{QStringLiteral("1|Saatgutplanung 1|%1|2015")
                                        .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))}));
    EXPECT_EQ(zeilenTexte(QStringLiteral("Select Anbau, Saatgut, Saatstufe, Menge, Preis, Nummer, KZ from Saatplandetails")),
              (std::vector<QString>{QStringLiteral("%1|%2|%3|0|0|1|0").arg(CLng(a)).arg(StandardSorte).arg(StandardSaatstufe)}));
    // The editor stays open on the new plan with the placeholders shown.
    SaatgutPlanungDetails* e = saateditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), QStringLiteral("Saatgutplanung erstellen"));
    EXPECT_EQ(e->reihe(0).cboduenger.text(), QStringLiteral("   0 keine Sorte"));
    EXPECT_EQ(CLng(Val(e->reihe(0).cbostufe->tag())), StandardSaatstufe);
    EXPECT_EQ(e->reihe(0).cboopt.listCount(), 0);
}

TEST_F(SaatgutEditorTest, KopfUndZeilenpruefungenMitIhrenMeldungen)
{
    SaatgutPlanungDetails& e = saatBearbeiten();
    struct Fall {
        Control* feld;
        const char* text;
        const char* meldung;
        const char* zurueck;
    };
    Planreihe& r = e.reihe(0);
    for (const Fall& f : {Fall{&e.txtNummer, "0", "Sie haben eine ungültige Nummer eingegeben\n\nGeben Sie eine Nummer zwischen 1 und 999 ein", "4"},
                          Fall{&e.txtNummer, "1000", "Sie haben eine ungültige Nummer eingegeben\n\nGeben Sie eine Nummer zwischen 1 und 999 ein", "4"},
                          Fall{&e.txtBezeichnung, "  ", "Sie haben eine ungültige Bezeichnung eingegeben.", "Saat 4"},
                          Fall{&r.cboduenger, "xyz", "Sie haben ein ungültiges Saatgut eingegeben.", "12"},
                          Fall{r.cbostufe.get(), "xyz", "Sie haben eine ungültige Saatstufe eingegeben.", "Z"}}) {
        SCOPED_TRACE(f.text);
        const QString vorher = QString::fromUtf8(f.zurueck);
        driver.clearBoxes();
        driver.focus(*f.feld);
        driver.editText(*f.feld, QString::fromUtf8(f.text));
        driver.focus(r.txtausbringdatum);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(QString::fromUtf8(f.meldung))) << meldungen();
        EXPECT_TRUE(f.feld->hasFocus());
        driver.editText(*f.feld, vorher);
        driver.focus(r.txtausbringdatum);
    }
    driver.clearBoxes();
    driver.mouseDown(e.cmdAbbrechen);
    driver.click(e.cmdAbbrechen);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(SaatgutEditorTest, DieSortenDerKulturDesSchlages)
{
    SaatgutPlanungDetails& e = saatBearbeiten();
    // A number names the variety of that number.
    driver.focus(e.reihe(0).cboduenger);
    e.reihe(0).cboduenger.setText(QString());
    for (char16_t c : {u'1', u'4'})
        e.reihe(0).cboduenger.userType(c);
    driver.focus(e.reihe(0).txtausbringdatum);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(e.zeile(0).Posten, CLng(capella));
    // The maize plot offers the maize variety.
    plotWaehlen(e, a3);
    driver.focus(e.reihe(0).cboduenger);
    EXPECT_EQ(angebot(e.reihe(0).posten, e.reihe(0).datduenger), (std::vector<std::int32_t>{StandardSorte, CLng(zea)}));
    // The wheat plot's line on the inactive variety of its own: the active wheat varieties, the built-in row,
    // the line's own; no maize variety.
    plotWaehlen(e, a1);
    Planreihe& r = e.reihe(1);
    driver.focus(r.cboduenger);
    EXPECT_EQ(angebot(r.posten, r.datduenger), (std::vector<std::int32_t>{StandardSorte, CLng(capo), CLng(caput), CLng(capella)}));
    EXPECT_EQ(r.cboduenger.text(), QStringLiteral("  13 Caput"));
    // Typing a name completes it to the first offered variety it begins, by number; the offer narrows to the
    // names that begin with the text.
    r.cboduenger.setText(QString());
    for (char16_t c : {u'C', u'a', u'p'})
        r.cboduenger.userType(c);
    EXPECT_EQ(r.cboduenger.text(), QStringLiteral("Capo"));
    r.cboduenger.userType(u'e');
    EXPECT_EQ(angebot(r.posten, r.datduenger), (std::vector<std::int32_t>{CLng(capella)}));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(SaatgutEditorTest, JedeZeileBehaeltIhreSorteAuchAufEinerInaktiven)
{
    SaatgutPlanungDetails& e = saatBearbeiten();
    EXPECT_EQ(e.reihe(1).cboduenger.text(), QStringLiteral("  13 Caput"));
    EXPECT_EQ(CLng(Val(e.reihe(1).cboduenger.tag())), CLng(caput));
    // The next line touched: the line before on the inactive variety keeps it.
    driver.focus(e.reihe(0).txtEinheitHa);
    driver.editText(e.reihe(0).txtEinheitHa, QStringLiteral("110"));
    driver.focus(e.reihe(1).txtEinheitHa);
    driver.focus(e.reihe(0).txtKostenEinheit);
    driver.click(e.cmdOK);
    EXPECT_EQ(saateditor(), nullptr) << meldungen();
    EXPECT_EQ(zeilenTexte(QStringLiteral("Select Saatgut, Menge from Saatplandetails where Anbau = %1 order by Nummer")
                              .arg(CLng(a1))),
              (std::vector<QString>{QStringLiteral("%1|110").arg(CLng(capo)), QStringLiteral("%1|50").arg(CLng(caput))}));
}

TEST_F(SaatgutEditorTest, ZeileLoeschenNachDemSchlagwechselNimmtDieErsteZeile)
{
    SaatgutPlanungDetails& e = saatBearbeiten();
    // The second line of the first plot was the last one entered; the plot changes.
    driver.focus(e.reihe(1).txtEinheitHa);
    plotWaehlen(e, a2);
    driver.clearBoxes();
    driver.answer(msg::Yes);
    driver.click(e.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1) << meldungen();
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Wollen Sie diese Zeile wirklich löschen?"));
    ASSERT_EQ(plot(e, a2).zeilen.size(), 1u);
    EXPECT_EQ(plot(e, a2).zeilen[0].Posten, CLng(capella));
    EXPECT_EQ(plot(e, a1).zeilen.size(), 2u);
    // The plot's only line stays.
    driver.clearBoxes();
    driver.click(e.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Eine Zeile muss mindestens in der Maske verbleiben."));
    EXPECT_EQ(plot(e, a2).zeilen.size(), 1u);
    // Cancel leaves the stored plan as it was.
    driver.mouseDown(e.cmdAbbrechen);
    driver.click(e.cmdAbbrechen);
    EXPECT_EQ(anzahl(QStringLiteral("from Saatplandetails where Anbau = %1").arg(CLng(a2))), 2);
}

// A plan whose rows are all gone has no plot and no line to delete: the button is refused like on a plot's last
// line.
TEST_F(SaatgutplanungTest, ZeileLoeschenOhneSchlagWirdAbgelehnt)
{
    anbau(2015, kultur(QStringLiteral("Weizen")));
    daten.plan(1, 2015);
    SaatgutPlanungDetails& e = saatBearbeiten();
    ASSERT_TRUE(e.modell.schlaege.empty());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    driver.click(e.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Eine Zeile muss mindestens in der Maske verbleiben."));
    EXPECT_NE(saateditor(), nullptr);
}

TEST_F(SaatgutEditorTest, MassenfuellungNurInDieSchlaegeDerKulturenDerSorte)
{
    SaatgutPlanungDetails& e = saatBearbeiten();
    Planreihe& r = e.reihe(0);
    driver.focus(r.cboopt);
    ASSERT_GE(r.cboopt.listCount(), 2);
    EXPECT_EQ(r.cboopt.list(0), QStringLiteral("Saatgut  '12 Capo'  bei allen Schlägen dieser Planung eintragen"));
    EXPECT_EQ(r.cboopt.itemData(1), 3);
    const QString meldung = QStringLiteral("Bei folgenden Schlägen wurde Saatgut  '12 Capo'  nicht eingetragen, da ihre "
                                           "Kultur nicht zu seinen Kulturen gehört:\n\n3 Maisfeld (Mais)");
    // The variety alone: the other wheat plot has it in a line without quantity already.
    driver.clearBoxes();
    driver.chooseListEntry(r.cboopt, 0);
    EXPECT_EQ(plot(e, a2).zeilen.size(), 2u);
    EXPECT_DOUBLE_EQ(plot(e, a2).zeilen[0].Menge, 0);
    ASSERT_EQ(driver.boxCount(), 1) << meldungen();
    EXPECT_EQ(driver.lastBox().prompt, meldung);
    // With its quantity.
    driver.clearBoxes();
    driver.focus(r.cboopt);
    driver.chooseListEntry(r.cboopt, 1);
    // The other wheat plot's line of the variety without quantity takes 100 per ha; the maize plot is named and
    // left as it was.
    ASSERT_EQ(plot(e, a2).zeilen.size(), 2u);
    EXPECT_EQ(plot(e, a2).zeilen[0].Posten, CLng(capo));
    EXPECT_DOUBLE_EQ(plot(e, a2).zeilen[0].Menge, 100);
    EXPECT_EQ(plot(e, a2).zeilen[0].Stufe, CLng(z1));
    ASSERT_EQ(plot(e, a3).zeilen.size(), 1u);
    EXPECT_EQ(plot(e, a3).zeilen[0].Posten, CLng(zea));
    ASSERT_EQ(driver.boxCount(), 1) << meldungen();
    EXPECT_EQ(driver.lastBox().prompt, meldung);
    // Over the plots of the same crop nothing is named.
    driver.clearBoxes();
    driver.focus(r.cboopt);
    driver.chooseListEntry(r.cboopt, 2);
    EXPECT_EQ(r.cboopt.itemData(2), 4);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(SaatgutEditorTest, DieUebersichtJeSorteUndSaatstufe)
{
    // A variety planned without a grade; a line without a variety shows nothing.
    daten.zeile(p, a3, zea, StandardSaatstufe, 2, 120, 0, 2);
    daten.zeile(p, a3, StandardSorte, z, 5, 0, 0, 3);
    SaatgutPlanungDetails& e = saatBearbeiten();
    // 100 per ha on 2 ha; 0 kg of "Z1"; the inactive variety's 50 on 2 ha; 20 on the plot; 1 and 2 per ha on 3 ha.
    std::vector<QString> zeilen;
    for (int i = 0; i < e.grduebersicht.rowCount(); ++i) {
        QStringList z;
        for (int c = 0; c < 4; ++c)
            z << e.grduebersicht.cellText(i, c);
        zeilen.push_back(z.join(u'|'));
    }
    EXPECT_EQ(zeilen, (std::vector<QString>{QStringLiteral("12|Capo Z1|kg|0,00"), QStringLiteral("12|Capo Z|kg|200,00"),
                                            QStringLiteral("13|Caput Z|kg|100,00"),
                                            QStringLiteral("14|Capella Z|kg|20,00"), QStringLiteral("20|Zea|kg|6,00"),
                                            QStringLiteral("20|Zea Z|kg|3,00"),
                                            QStringLiteral("|||")}));
}

// A new line ("keine Sorte", "keine Saatstufe", no price) takes the first price of the variety chosen into it: its
// cost per hectare, the plot's sum and the stored row have it; a grade chosen afterwards and a variety chosen into a
// line with a price change no price.
TEST_F(SaatgutEditorTest, EineNeueZeileBekommtDenPreisDerGewaehltenSorte)
{
    FremdAusfuehren(db.path(), QStringLiteral("update Sorten set preis2 = 0.95 where Lnummer = %1").arg(CLng(capo)));
    SaatgutPlanungDetails& e = saatBearbeiten();
    driver.click(e.cmdMehrfach);
    Planreihe& r = e.reihe(2);
    ASSERT_TRUE(r.cboduenger.hasFocus());
    EXPECT_DOUBLE_EQ(e.zeile(2).Preis, 0);
    driver.editText(r.cboduenger, QStringLiteral("12"));
    driver.focus(*r.cbostufe);
    EXPECT_EQ(r.txtKostenEinheit.text(), QStringLiteral("0,85"));
    driver.editText(*r.cbostufe, QStringLiteral("Z1"));
    driver.focus(r.txtEinheitHa);
    EXPECT_EQ(r.txtKostenEinheit.text(), QStringLiteral("0,85"));
    driver.editText(r.txtEinheitHa, QStringLiteral("100"));
    driver.focus(r.txtKostenEinheit);
    EXPECT_EQ(r.txtKostenHa.text(), QStringLiteral("85,00"));
    // 100 × 0,85 on the first line, 50 × 1 on the second, 85 on the new one.
    EXPECT_EQ(e.txtKostenSumme.text(), QStringLiteral("220,00"));
    // The first line keeps its own price when it takes another variety.
    driver.focus(e.reihe(1).cboduenger);
    driver.editText(e.reihe(1).cboduenger, QStringLiteral("14"));
    driver.focus(e.reihe(1).txtEinheitHa);
    EXPECT_EQ(e.reihe(1).txtKostenEinheit.text(), QStringLiteral("1,00"));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    driver.click(e.cmdOK);
    EXPECT_EQ(saateditor(), nullptr) << meldungen();
    EXPECT_EQ(zeilenTexte(QStringLiteral("Select Saatgut, Saatstufe, Menge, Preis * 100 from Saatplandetails where Anbau = %1 "
                                         "order by Nummer")
                              .arg(CLng(a1))),
              (std::vector<QString>{QStringLiteral("%1|%2|100|85").arg(CLng(capo)).arg(CLng(z)),
                                    QStringLiteral("%1|%2|50|100").arg(CLng(capella)).arg(CLng(z)),
                                    QStringLiteral("%1|%2|100|85").arg(CLng(capo)).arg(CLng(z1))}));
}

TEST_F(SaatgutEditorTest, EinFehlerBeimSpeichernLaesstDenPlanWieErWar)
{
    const std::vector<QString> vorher = zeilen();
    FremdAusfuehren(db.path(), QStringLiteral("CREATE TRIGGER vierteZeile BEFORE INSERT ON Saatplandetails "
                                              "WHEN (SELECT count(*) FROM Saatplandetails WHERE Saatplan = NEW.Saatplan) >= 3 "
                                              "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    const Database triggerfaehig = TriggerAusfuehren(db.path());
    SaatgutPlanungDetails& e = saatBearbeiten();
    driver.focus(e.txtBezeichnung);
    driver.editText(e.txtBezeichnung, QStringLiteral("Neuer Name"));
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 1) << meldungen();
    EXPECT_NE(saateditor(), nullptr);
    EXPECT_EQ(wert(QStringLiteral("Select Bezeichnung from Saatplan")).toString(), QStringLiteral("Saat 4"));
    EXPECT_EQ(zeilen(), vorher);
}

} // namespace
} // namespace fq::test
