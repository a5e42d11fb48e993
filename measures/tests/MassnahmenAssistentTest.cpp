#include "measures/tests/DialogTest.h"

#include "measures/Massnahmen.h"
#include "measures/MassnahmenAssistent.h"

#include <gmock/gmock.h>

#include <functional>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

std::vector<QString> gewaehlt(const ListControl& liste)
{
    std::vector<QString> e;
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.selected(i))
            e.push_back(liste.list(i));
    return e;
}

// Looks an entry up by its exact text, so leading blanks count. A missing entry records a failure
// but does not stop the test, and the caller goes on with -1.
int eintrag(const ListControl& liste, const QString& text)
{
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.list(i) == text)
            return i;
    ADD_FAILURE() << "no entry " << text.toStdString();
    return -1;
}

class AssistentTest : public DialogTest {
protected:
    AssistentTest()
    {
        // The numbers return in plan and, set five wide, in the crop list: "   11 Weizen".
        // Nutzungsart 0 is listed as "Acker", 1 as "Grünland".
        weizen = kultur(QStringLiteral("Weizen"), {{QStringLiteral("nummer"), 11}, {QStringLiteral("Nutzungsart"), 0}});
        wiese = kultur(QStringLiteral("Wiese"), {{QStringLiteral("nummer"), 40}, {QStringLiteral("Nutzungsart"), 1}});
    }

    // A cropping record of the actual plan on field piece 100 + feld, 1.5 ha, factor 100.
    std::int32_t plan(int jahr, int feld, int teil, const Variant& k, const Werte& mehr = {})
    {
        // Any crop other than weizen is written with the number and name of the meadow, so a third
        // crop would need its own values in mehr.
        const bool istWeizen = CLng(k) == CLng(weizen);
        // The name carries blanks at both ends on purpose: the field list shows "    1 Feld 1",
        // while the plot row takes over " Feld 1 " as stored.
        Werte werte{{QStringLiteral("feldstück"), 100 + feld},
                    {QStringLiteral("feldstücknummer"), feld},
                    {QStringLiteral("feldstückbezeichnung"), QStringLiteral(" Feld %1 ").arg(feld)},
                    {QStringLiteral("Teil"), teil},
                    {QStringLiteral("kulturnummer"), istWeizen ? 11 : 40},
                    {QStringLiteral("kulturbezeichnung"), istWeizen ? QStringLiteral("Weizen") : QStringLiteral("Wiese")},
                    {QStringLiteral("Sorte"), StandardSorte},
                    {QStringLiteral("Sortenummer"), 0},
                    {QStringLiteral("SorteBezeichnung"), QStringLiteral("keine")},
                    {QStringLiteral("teilfläche"), 1.5},
                    {QStringLiteral("Quadratmeter"), 15000},
                    {QStringLiteral("faktor"), 100},
                    {QStringLiteral("Codierung1"), Variant::null()}};
        // Applied last so that a test's own values win over the defaults, such as a Codierung1 of
        // "B" over the null above.
        ueberschreiben(werte, mehr);
        return CLng(anbau(jahr, k, werte));
    }

    // Opens the wizard for the stand-in editor; the script runs while it is open, and Cancel closes it after.
    void oeffnen(const std::function<void(MassnahmenAssistent&)>& tun)
    {
        driver.onModal(QStringLiteral("MaßnahmenAssistent"), [&](Form& f) {
            tun(static_cast<MassnahmenAssistent&>(f));
            // Looked up anew because the script may already have closed the wizard by OK or Esc;
            // the reference it was given must not be used after that. A refused OK leaves the form
            // loaded, and Cancel ends it here.
            if (MassnahmenAssistent* offen = app().loadedForm<MassnahmenAssistent>())
                driver.click(offen->cmdAbbrechen);
        });
        MassnahmenAssistent::Oeffnen(app(), editor);
    }

    // The keys of the cropping records behind the plot rows, in row order. Rows count from 1, so
    // the entry at index 0 of Schlagzeilen is left out.
    std::vector<std::int32_t> schlaege() const
    {
        std::vector<std::int32_t> r;
        for (int i = 1; i <= m.SchlagAnzahl; ++i)
            r.push_back(m.Schlagzeilen[size_t(i)].Anbau);
        return r;
    }

    // Keys of the two crops made in the constructor, passed to plan.
    Variant weizen;
    Variant wiese;
};

// One ticked box asks for its own kind, two exclude the third, and three need no condition. With
// main and second crops ticked (1, 1, 0) the text is " and Frucht<>3 ", with the catch crop alone
// " and Frucht=3 ".
TEST_F(AssistentTest, DieFruchtartbedingungDerKaestchen)
{
    plan(2015, 1, 0, weizen);
    struct Fall {
        int h, n, z;
        const char* bedingung;
    };
    oeffnen([&](MassnahmenAssistent& a) {
        for (const Fall& f : {Fall{1, 1, 0, " and Frucht<>3 "}, Fall{1, 0, 1, " and Frucht<>2 "},
                              Fall{0, 1, 1, " and Frucht<>1 "}, Fall{0, 0, 1, " and Frucht=3 "},
                              Fall{0, 1, 0, " and Frucht=2 "}, Fall{1, 0, 0, " and Frucht=1 "}, Fall{1, 1, 1, ""}}) {
            a.chkHauptfrucht.setValue(f.h);
            a.chkNebenfrucht.setValue(f.n);
            a.chkZwischenfrucht.setValue(f.z);
            EXPECT_EQ(a.AuswahlFrucht(), QString::fromUtf8(f.bedingung)) << f.h << f.n << f.z;
        }
    });
}

TEST_F(AssistentTest, JahrDerListeAlleinSonstDasLetzte)
{
    for (int jahr : {2013, 2014, 2015})
        plan(jahr, 1, 0, weizen);
    // Nothing is chosen in the measure list yet, so the last year of the plan is selected,
    // together with main crops and no extension.
    oeffnen([&](MassnahmenAssistent& a) {
        EXPECT_THAT(eintraege(a.lstJahr), ElementsAre("2013", "2014", "2015"));
        EXPECT_THAT(gewaehlt(a.lstJahr), ElementsAre("2015"));
        EXPECT_EQ(a.chkHauptfrucht.value(), 1);
        EXPECT_EQ(a.chkErweiterung.value(), 0);
    });

    Massnahmen& liste = app().form<Massnahmen>();
    liste.Show();
    // The years are put in by hand so that one of them, 2016, has no cropping record.
    liste.cbojahr.Clear();
    for (const char* j : {"2014", "2016"})
        liste.cbojahr.AddItem(QString::fromUtf8(j));
    liste.cbojahr.setListIndex(0);
    oeffnen([&](MassnahmenAssistent& a) { EXPECT_THAT(gewaehlt(a.lstJahr), ElementsAre("2014")); });
    // 2016 is not among the wizard's years, so the selection falls back to the last one, 2015.
    liste.cbojahr.setListIndex(1);
    oeffnen([&](MassnahmenAssistent& a) { EXPECT_THAT(gewaehlt(a.lstJahr), ElementsAre("2015")); });
}

TEST_F(AssistentTest, ListenZeigenDasAktuelleJahrUebernahmeAlleGewaehlten)
{
    // The two years differ in crop and field, so each list shows which year it was filled from.
    const auto a13 = plan(2013, 1, 0, weizen);
    plan(2015, 2, 0, wiese);
    // The latest year, 2015, is selected on opening, hence the meadow alone.
    oeffnen([&](MassnahmenAssistent& a) {
        EXPECT_THAT(eintraege(a.lstNutzungsart), ElementsAre("Grünland"));
        EXPECT_THAT(eintraege(a.lstKultur), ElementsAre("   40 Wiese"));
        // "Alle" selects from the last entry to the first: the earliest year is the current one.
        driver.click(a.cmdJahr);
        EXPECT_THAT(gewaehlt(a.lstJahr), ElementsAre("2013", "2015"));
        EXPECT_THAT(eintraege(a.lstNutzungsart), ElementsAre("Acker"));
        EXPECT_THAT(eintraege(a.lstKultur), ElementsAre("   11 Weizen"));
        EXPECT_THAT(eintraege(a.lstSchlag), ElementsAre("    1 Feld 1"));
        driver.click(a.cmdOK);
    });
    // The take-over looks at every selected year, restricted to the listed crops and fields.
    EXPECT_THAT(schlaege(), ElementsAre(a13)) << meldungen();
    // The first row is at index 1. Its values are those plan wrote for field 1: field piece 100 +
    // 1 = 101, 1.5 ha and 15000 square metres.
    const Schlagzeile& s = m.Schlagzeilen[1];
    EXPECT_EQ(s.Jahr, 2013);
    EXPECT_EQ(s.Feldstueck, 101);
    EXPECT_EQ(s.Feldstuecknummer, 1);
    EXPECT_EQ(s.Feldstueckbezeichnung, QStringLiteral(" Feld 1 "));
    EXPECT_EQ(s.Kultur, CLng(weizen));
    EXPECT_EQ(s.Sorte, StandardSorte);
    EXPECT_EQ(s.EC, 0);
    EXPECT_EQ(s.BFlaeche, Currency::fromDouble(1.5));
    EXPECT_EQ(s.Flaeche, Currency::fromDouble(1.5));
    EXPECT_EQ(s.Quadratmeter, Currency::fromDouble(15000));
    EXPECT_EQ(s.Faktor, Currency::fromDouble(100));
    EXPECT_EQ(m.Geaendert, 1);
}

// Five fields give three entries: the two with "A" share one, and the missing coding of field 4
// and the blank one of field 5 share the entry " ".
TEST_F(AssistentTest, CodierungenEinmalUndDerLeereEintragFuerUncodierte)
{
    plan(2015, 1, 0, weizen, {{QStringLiteral("Codierung1"), QStringLiteral("B")}});
    plan(2015, 2, 0, weizen, {{QStringLiteral("Codierung1"), QStringLiteral("A")}});
    plan(2015, 3, 0, weizen, {{QStringLiteral("Codierung1"), QStringLiteral("A")}});
    plan(2015, 4, 0, weizen);
    plan(2015, 5, 0, weizen, {{QStringLiteral("Codierung1"), QStringLiteral(" ")}});
    oeffnen([&](MassnahmenAssistent& a) {
        EXPECT_THAT(eintraege(a.lstCode), ElementsAre(" ", "A", "B"));
        EXPECT_EQ(a.lstSchlag.listCount(), 5);
        // A coding deselected narrows only the field list.
        driver.toggleListEntry(a.lstCode, eintrag(a.lstCode, QStringLiteral("A")));
        EXPECT_THAT(eintraege(a.lstSchlag), ElementsAre("    1 Feld 1", "    4 Feld 4", "    5 Feld 5"));
        // Fields 4 and 5 go together, as both stand behind the blank entry; field 1 with "B" is
        // left.
        driver.toggleListEntry(a.lstCode, eintrag(a.lstCode, QStringLiteral(" ")));
        EXPECT_THAT(eintraege(a.lstSchlag), ElementsAre("    1 Feld 1"));
        // With every coding deselected no field is left, and OK refuses.
        driver.toggleListEntry(a.lstCode, eintrag(a.lstCode, QStringLiteral("B")));
        EXPECT_EQ(a.lstSchlag.listCount(), 0);
        EXPECT_FALSE(a.lstSchlag.enabled());
        driver.click(a.cmdOK);
        EXPECT_EQ(driver.boxCount(), 1);
    });
    EXPECT_EQ(m.SchlagAnzahl, 0);
}

TEST_F(AssistentTest, FruchtartenFolgenDenKaestchen)
{
    // Written without a frucht value, this record still counts as a main crop, as the first check
    // of the field list shows.
    plan(2015, 1, 0, weizen);
    plan(2015, 2, 0, weizen, {{QStringLiteral("frucht"), 2}});
    plan(2015, 3, 0, weizen, {{QStringLiteral("frucht"), 3}});
    oeffnen([&](MassnahmenAssistent& a) {
        // The lists are filled for the main crops that opening ticked.
        EXPECT_THAT(eintraege(a.lstSchlag), ElementsAre("    1 Feld 1"));
        EXPECT_EQ(a.AuswahlFrucht(), QStringLiteral(" and Frucht=1 "));
        driver.click(a.chkNebenfrucht);
        EXPECT_THAT(eintraege(a.lstSchlag), ElementsAre("    1 Feld 1", "    2 Feld 2"));
        // Leaves "Nebenfrüchte" as the single ticked box, which the next click then clears.
        driver.click(a.chkHauptfrucht);
        driver.click(a.chkNebenfrucht);
        // Clearing the only box left, "Nebenfrüchte", ticks "Hauptfrüchte".
        EXPECT_EQ(a.chkHauptfrucht.value(), 1);
        EXPECT_EQ(a.chkNebenfrucht.value(), 0);
        EXPECT_THAT(eintraege(a.lstSchlag), ElementsAre("    1 Feld 1"));
        // Clearing the only "Hauptfrüchte" ticks "Zwischenfrüchte".
        driver.click(a.chkHauptfrucht);
        EXPECT_EQ(a.chkZwischenfrucht.value(), 1);
        EXPECT_EQ(a.chkHauptfrucht.value(), 0);
        EXPECT_THAT(eintraege(a.lstSchlag), ElementsAre("    3 Feld 3"));
        driver.click(a.cmdOK);
    });
    // Of the three records the one with frucht 3 is taken over, matching the box ticked at the
    // end.
    EXPECT_EQ(m.SchlagAnzahl, 1);
    EXPECT_EQ(m.Schlagzeilen[1].Feldstuecknummer, 3);
}

// Parts are sorted by number, so part 100 comes after part 2, and part 0, the undivided field, is
// listed without a "Teil" text.
TEST_F(AssistentTest, TeileNachIhremEintragUndTeil0Immer)
{
    const auto t1 = plan(2015, 5, 1, weizen);
    plan(2015, 5, 2, weizen);
    const auto t100 = plan(2015, 5, 100, weizen);
    const auto ganz = plan(2015, 6, 0, weizen);
    oeffnen([&](MassnahmenAssistent& a) {
        EXPECT_THAT(eintraege(a.lstSchlag),
                    ElementsAre("    5 Feld 5 Teil 1", "    5 Feld 5 Teil 2", "    5 Feld 5 Teil 100", "    6 Feld 6"));
        // Index 1 is part 2 of field 5. The other two parts and the whole field 6 stay selected
        // and are taken over.
        driver.toggleListEntry(a.lstSchlag, 1);
        driver.click(a.cmdOK);
    });
    EXPECT_THAT(schlaege(), ElementsAre(t1, t100, ganz));
    EXPECT_EQ(editor.angezeigt, 1);
    // Three rows fit into the editor's five, so the first row shown can only be row 1.
    EXPECT_EQ(editor.maximum, 1);
    EXPECT_EQ(m.SchlagErsteZeile, 1);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(AssistentTest, ErsetzenOderErweitern)
{
    const auto a = plan(2015, 1, 0, weizen);
    const auto b = plan(2015, 2, 0, weizen);
    oeffnen([&](MassnahmenAssistent& w) { driver.click(w.cmdOK); });
    EXPECT_THAT(schlaege(), ElementsAre(a, b));
    // Replaced: the rows of the first take-over go.
    oeffnen([&](MassnahmenAssistent& w) {
        // Index 0 is field 1, which leaves b as the one selected record.
        driver.toggleListEntry(w.lstSchlag, 0);
        driver.click(w.cmdOK);
    });
    EXPECT_THAT(schlaege(), ElementsAre(b));
    // Extended: appended, a record already there comes a second time.
    oeffnen([&](MassnahmenAssistent& w) {
        // The box starts unticked at each opening, and the fields start selected again, so a and b
        // are both appended behind the b already there.
        driver.click(w.chkErweiterung);
        driver.click(w.cmdOK);
    });
    EXPECT_THAT(schlaege(), ElementsAre(b, a, b));
}

TEST_F(AssistentTest, ZwoelfZeilenZeigenDieLetztenFuenf)
{
    for (int feld = 1; feld <= 12; ++feld)
        plan(2015, feld, 0, weizen);
    oeffnen([&](MassnahmenAssistent& w) { driver.click(w.cmdOK); });
    EXPECT_EQ(m.SchlagAnzahl, 12);
    // Five rows are visible, so the last possible first row is 12 - 5 + 1 = 8, which shows rows 8
    // to 12.
    EXPECT_EQ(editor.maximum, 8);
    EXPECT_EQ(m.SchlagErsteZeile, 8);
}

TEST_F(AssistentTest, LeererAnbauplanSchaltetAllesAbUndOKMeldet)
{
    // A row put there beforehand, to show that a refused OK does not clear the plots the measure
    // already has.
    Schlagzeile& alt = m.schlagzeileAnfuegen();
    alt.Feldstuecknummer = 9;
    oeffnen([&](MassnahmenAssistent& a) {
        for (ListBox* l : {&a.lstJahr, &a.lstNutzungsart, &a.lstKultur, &a.lstSorte, &a.lstCode, &a.lstSchlag}) {
            EXPECT_EQ(l->listCount(), 0) << l->name().toStdString();
            EXPECT_FALSE(l->enabled()) << l->name().toStdString();
        }
        EXPECT_FALSE(a.cmdSchlag.enabled());
        driver.click(a.cmdOK);
        // ASSERT leaves just this script when it fails; oeffnen still closes the wizard. It also
        // guards the lastBox call below, which needs a box.
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, text("MaßnahmenAssistent", "chkHauptfrucht", "fehler1") + QStringLiteral("\n\n")
                                               + text("MaßnahmenAssistent", "chkHauptfrucht", "fehler2"));
        EXPECT_NE(app().loadedForm<MassnahmenAssistent>(), nullptr);
    });
    EXPECT_EQ(m.SchlagAnzahl, 1);
    EXPECT_EQ(m.Schlagzeilen[1].Feldstuecknummer, 9);
    EXPECT_EQ(editor.angezeigt, 0);
}

TEST_F(AssistentTest, EineAbgewaehlteListeSchaltetDieFolgendenAb)
{
    plan(2015, 1, 0, weizen);
    oeffnen([&](MassnahmenAssistent& a) {
        // The plan has a single crop, so this toggle empties the crop selection and the lists
        // after it have nothing to go by.
        driver.toggleListEntry(a.lstKultur, 0);
        EXPECT_FALSE(a.lstSorte.enabled());
        EXPECT_FALSE(a.lstCode.enabled());
        EXPECT_FALSE(a.lstSchlag.enabled());
        driver.click(a.cmdOK);
        EXPECT_EQ(driver.boxCount(), 1);
        // Selects the crop again, which refills and enables the lists after it.
        driver.click(a.cmdKultur);
        EXPECT_TRUE(a.lstSchlag.enabled());
        EXPECT_EQ(a.lstSchlag.listCount(), 1);
    });
    EXPECT_EQ(m.SchlagAnzahl, 0);
}

TEST_F(AssistentTest, FehlerMittenInDerUebernahmeLaesstDieZeilenStehen)
{
    for (int feld = 1; feld <= 3; ++feld)
        plan(2015, feld, 0, weizen);
    // The measure holds as many plot rows as it can but one.
    m.Schlagzeilen.resize(32767);
    // Index 0 holds no row, so 32767 entries stand for 32766 rows. The first of the three new
    // plots still fits and the second fails, so the take-over breaks off after it has begun.
    m.SchlagAnzahl = 32766;
    m.SchlagErsteZeile = 32762;
    oeffnen([&](MassnahmenAssistent& w) {
        // Without the extension the old rows would be replaced and the limit never reached.
        driver.click(w.chkErweiterung);
        driver.click(w.cmdOK);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(
            QStringLiteral("Bei der 'Maßnahmenerfassungs-Assistent' ist folgender Fehler aufgetreten:")))
            << meldungen();
        EXPECT_NE(app().loadedForm<MassnahmenAssistent>(), nullptr);
    });
    // The row that did fit is taken back as well: count, vector size and first visible row are
    // those from before OK, and the editor is not told to show anything.
    EXPECT_EQ(m.SchlagAnzahl, 32766);
    EXPECT_EQ(m.Schlagzeilen.size(), 32767u);
    EXPECT_EQ(m.SchlagErsteZeile, 32762);
    EXPECT_EQ(editor.angezeigt, 0);
}

TEST_F(AssistentTest, EscUndAbbrechenUebernehmenNichts)
{
    plan(2015, 1, 0, weizen);
    // Esc closes the wizard by itself, so the Cancel click in oeffnen does not happen here.
    oeffnen([&](MassnahmenAssistent&) { driver.pressKey(key::Escape); });
    EXPECT_EQ(m.SchlagAnzahl, 0);
    EXPECT_EQ(app().loadedForm<MassnahmenAssistent>(), nullptr);
}

} // namespace
} // namespace fq::test
