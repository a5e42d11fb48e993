// The measure editor's buttons open its dialogs on the editor's own measure and rows.

#include "measures/tests/MassnahmeTest.h"

#include "measures/Massnahmen.h"
#include "measures/MassnahmenAnmerkung.h"
#include "measures/MassnahmenAssistent.h"
#include "measures/MassnahmenBonitur.h"
#include "measures/MassnahmenDetails.h"
#include "measures/MassnahmenErweiterungKosten.h"
#include "measures/Massnahmenverwaltung.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Texte.h"

namespace fq::test {
namespace {

class EditorDialogeTest : public MassnahmeTest {
protected:
    EditorDialogeTest()
    {
        AngemeldeteFenster().clear();
        MassnahmenEinrichten();
        HinweisTitel = QStringLiteral("Hinweis");
        duenger = stamm("Dünger", 1, QStringLiteral("Kalkammonsalpeter"), {{QStringLiteral("einheit"), kg}});
        // One stored measure on a plot of 2014, so that the list has its year and a row.
        const std::int32_t feld = stamm("Feldstücke", 7, QStringLiteral("Hausacker"));
        schlag(1.0, 100, 2014, feld);
        auffuellen();
        zeile(1, StandardSorte, 0, 1);
        zeile(2, duenger, 100, 1);
        zeile(3, StandardPflanzenschutzmittel, 0, 1);
        zeile(4, StandardArtikel, 0, 1);
        EXPECT_TRUE(m.speichern(app())) << meldungen();
    }
    ~EditorDialogeTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }

    MassnahmenDetails& oeffnen(bool neu)
    {
        Form& f = FensterLaden(app(), QStringLiteral("Maßnahmen"));
        f.Show();
        auto& liste = static_cast<Massnahmen&>(f);
        driver.click(neu ? liste.cmdNew : liste.cmdEdit);
        Form* e = app().findForm(QStringLiteral("MaßnahmenDetails"));
        EXPECT_NE(e, nullptr);
        return static_cast<MassnahmenDetails&>(*e);
    }

    std::int32_t duenger = 0;
};

TEST_F(EditorDialogeTest, DerAssistentFuelltDieSchlagzeilenEinerNeuenMassnahme)
{
    for (int feld = 2; feld <= 8; ++feld)
        anbau(2014, StandardKultur,
              {{QStringLiteral("feldstück"), feld}, {QStringLiteral("feldstücknummer"), feld},
               {QStringLiteral("feldstückbezeichnung"), QStringLiteral("Feld %1").arg(feld)},
               {QStringLiteral("Sorte"), StandardSorte}});
    MassnahmenDetails& e = oeffnen(true);
    ASSERT_TRUE(e.cmdAssistent.enabled());
    driver.onModal(QStringLiteral("MaßnahmenAssistent"), [&](Form& f) {
        auto& a = static_cast<MassnahmenAssistent&>(f);
        // The stored measure's own cropping record has no variety, so it is not listed.
        EXPECT_EQ(a.lstSchlag.listCount(), 7) << meldungen();
        driver.click(a.cmdOK);
    });
    driver.click(e.cmdAssistent);
    EXPECT_EQ(e.massnahme.SchlagAnzahl, 7) << meldungen();
    // The last five rows are shown, and the focus is in the last one.
    EXPECT_EQ(e.schlagblock().erster(), 2);
    EXPECT_EQ(e.massnahme.SchlagErsteZeile, 3);
    EXPECT_EQ(e.schlag(4).panSchlag.caption(), QStringLiteral(" Schlag 7/7"));
    EXPECT_EQ(driver.focused(), &e.schlag(4).cboFeldstueck);
    EXPECT_DOUBLE_EQ(CDbl(e.txthaSumme.value()), 14.0);
}

// A machine or input entered before any plot of a new measure: the first plot row's field check answers once and
// sends the user to the field; from there the wizard, which chooses the plots, opens without the message again.
TEST_F(EditorDialogeTest, EinEintragVorDemSchlagMeldetDasFehlendeFeldstueckEinmal)
{
    for (int feld = 2; feld <= 3; ++feld)
        anbau(2014, StandardKultur,
              {{QStringLiteral("feldstück"), feld}, {QStringLiteral("feldstücknummer"), feld},
               {QStringLiteral("feldstückbezeichnung"), QStringLiteral("Feld %1").arg(feld)},
               {QStringLiteral("Sorte"), StandardSorte}});
    const QString meldung = TextHolen(QStringLiteral("MaßnahmenDetails"), QStringLiteral("cboFeldstueck"), QString(),
                                      QStringLiteral("fehler1"));
    struct Fall {
        const char* name;
        std::function<Control&(MassnahmenDetails&)> eintrag;
    };
    for (const Fall& fall : {Fall{"Eingabe", [](MassnahmenDetails& e) -> Control& { return e.kosten(1).cboKosten; }},
                             Fall{"Maschine", [](MassnahmenDetails& e) -> Control& { return e.maschine(1).cboMaschine; }}}) {
        SCOPED_TRACE(fall.name);
        MassnahmenDetails& e = oeffnen(true);
        // Through the untouched first field, which after the header is let pass once.
        driver.focus(e.schlag(0).cboFeldstueck);
        driver.focus(e.schlag(0).cboErntejahr);
        driver.clearBoxes();
        driver.focus(fall.eintrag(e));
        ASSERT_EQ(driver.boxCount(), 1) << meldungen();
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(meldung)) << meldungen();
        EXPECT_EQ(driver.focused(), &e.schlag(0).cboFeldstueck);

        bool assistent = false;
        driver.onModal(QStringLiteral("MaßnahmenAssistent"), [&](Form& f) {
            assistent = true;
            driver.click(static_cast<MassnahmenAssistent&>(f).cmdOK);
        });
        driver.click(e.cmdAssistent);
        EXPECT_TRUE(assistent);
        EXPECT_EQ(driver.boxCount(), 1) << meldungen();
        EXPECT_EQ(e.massnahme.SchlagAnzahl, 2);
        e.Unload();
    }
}

TEST_F(EditorDialogeTest, AnmerkungDetailsUndBonituren)
{
    MassnahmenDetails& e = oeffnen(false);
    EXPECT_FALSE(e.cmdAssistent.enabled());
    EXPECT_TRUE(e.cmdKommentar.enabled());
    EXPECT_TRUE(e.cmdBonituren.enabled());

    driver.onModal(QStringLiteral("MaßnahmenAnmerkung"), [&](Form& f) {
        auto& d = static_cast<MassnahmenAnmerkung&>(f);
        driver.editText(d.txtAnmerkung, QStringLiteral("nach Regen"));
        driver.click(d.cmdOK);
    });
    driver.click(e.cmdKommentar);
    EXPECT_EQ(e.massnahme.Anmerkung, QStringLiteral("nach Regen"));
    EXPECT_EQ(driver.focused(), &e.cmdOK);

    // The details follow the input line that has the focus: seed, fertiliser and harvest lines only.
    driver.focus(e.kosten(2).cboKosten);
    EXPECT_FALSE(e.cmdDetails.enabled());
    driver.focus(e.kosten(1).cboKosten);
    ASSERT_TRUE(e.cmdDetails.enabled()) << meldungen();
    driver.onModal(QStringLiteral("MaßnahmenErweiterungKosten"), [&](Form& f) {
        auto& d = static_cast<MassnahmenErweiterungKosten&>(f);
        EXPECT_EQ(d.caption(), QStringLiteral("Düngermaßnahme 1 Kalkammonsalpeter - Details"));
        driver.click(d.chkZwischenfrucht);
        driver.click(d.cmdOK);
    });
    driver.click(e.cmdDetails);
    EXPECT_EQ(e.massnahme.Kostenzeilen[size_t(e.massnahme.KostenErsteZeile + 1)].Zwischenfrucht, 1);

    driver.onModal(QStringLiteral("MaßnahmenBonitur"), [&](Form& f) {
        driver.click(static_cast<MassnahmenBonitur&>(f).cmdAbbrechen);
    });
    driver.click(e.cmdBonituren);
    EXPECT_EQ(app().loadedForm<MassnahmenBonitur>(), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

} // namespace
} // namespace fq::test
