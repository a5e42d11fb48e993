// The cropping-record editor on the plan list's rows: load, checks, save with the measures, paging, crop change.

#include "cropplan/tests/AnbauplanTestSupport.h"
#include "cropplan/AnbauplanDetails.h"
#include "testsupport/FeindlicheWerte.h"

#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Einstellungen.h"

namespace fq::test {
namespace {

// Wraps a number as a Currency value, the type in which areas are written to rows here. Yields and
// nitrogen amounts go through it as well, as in ha(65) or ha(180), so a caller need not mean
// hectares.
Variant ha(double v) { return Variant(Currency::fromDouble(v)); }

// Ground for the editor tests: the constructor sets the year, the default payment and one crop,
// satz() adds cropping records, and bearbeiten() reaches the editor through the list.
// Kulturwechsel builds on it, so a change to these defaults moves the results of both groups of
// tests.
class AnbauplanDetailsTest : public AnbauplanTest {
protected:
    AnbauplanDetailsTest()
    {
        // massnahme() writes the same year into its rows and several captions name it. A test of
        // another year has to set this again before it opens the list and give its record the
        // matching Jahr.
        EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
        // The global default payment has to be set before the first satz(), which copies it into
        // the payment slots. The crop-change tests later compare the payment boxes against it.
        StandardAusgleichszahlung =
            wert("select Lnummer from Ausgleichszahlungen where aktiv = -1", "Lnummer").toLong();
        // The crop number 10 returns in the editor's text "  10 Weizen", padded on the left.
        weizen = kultur(10, "Weizen", 0, 2);
    }

    // Opens the list, puts it on the record and opens the editor as "&Editieren" does.
    AnbauplanDetails& bearbeiten(std::int32_t schluessel)
    {
        // The editor works on the row the list stands on, so the list has to be open and placed on
        // the record before the button is clicked. The list may already be open from an earlier
        // call in the same test.
        Anbauplan& plan = oeffnen();
        waehlen(plan, schluessel);
        driver.click(plan.cmdEdit);
        AnbauplanDetails* e = app().loadedForm<AnbauplanDetails>();
        // A fatal GoogleTest assertion needs a function returning void, and this one returns a
        // reference, so a missing editor ends the test by an exception. Once the editor has
        // closed, a test calls this again for a fresh reference.
        if (!e)
            throw std::runtime_error("the editor did not open");
        return *e;
    }
    // Dereferences the loaded list without a check, so oeffnen() or bearbeiten() has to come first
    // and the list must not have been unloaded since.
    Anbauplan& liste() { return *app().loadedForm<Anbauplan>(); }

    // A record as the plan wizard makes it: every payment slot holds the default payment.
    std::int32_t satz(int feldstueck, int teil, double flaeche, std::int32_t kulturSchluessel, Werte mehr = {})
    {
        Werte w;
        // The payment columns count from 1 to 8, while the editor's boxes for them,
        // cboAusgleichszahlung, are indexed from 0 to 7.
        for (int i = 1; i <= 8; ++i)
            w.emplace_back(QStringLiteral("ausgleichszahlung%1").arg(i), Variant(StandardAusgleichszahlung));
        // The caller's fields follow the payment defaults in the list that is handed to anbau().
        w.insert(w.end(), mehr.begin(), mehr.end());
        return anbau(feldstueck, teil, flaeche, kulturSchluessel, w);
    }

    // Types into a field and leaves it for another, as a user does.
    void eingeben(Control& feld, const QString& text, Control& danach)
    {
        driver.focus(feld);
        driver.editText(feld, text);
        // Moving the focus away is what makes the editor check the typed text. When the check
        // refuses it, the focus returns to the first field, so a caller must not assume that the
        // second one holds it afterwards.
        driver.focus(danach);
    }
    // Adds a measure that hangs on a cropping record: "fläche" is the area of the plot, "BFläche"
    // the area actually worked, which may be smaller. The crop kind is left out, so that a test
    // can see the save fill it in.
    std::int32_t massnahme(std::int32_t anbauSchluessel, double flaeche, double bearbeitet)
    {
        return anfuegen("Maßnahmen", {{"anbau", anbauSchluessel}, {"Jahr", 2015}, {"fläche", ha(flaeche)},
                                      {"BFläche", ha(bearbeitet)}, {"kultur", weizen}});
    }
    double massnahmeWert(std::int32_t schluessel, const char* feld)
    {
        // The field is picked by name from the whole row and converted to a double, which also
        // serves for whole numbers such as "frucht".
        return wert("select * from Maßnahmen where Lnummer = ?", QString::fromUtf8(feld), {schluessel}).toDouble();
    }

    std::int32_t weizen = 0;
};

// Pages over two records, one undivided and one with a part number, and checks after each click
// that the list has moved along with the editor.
TEST_F(AnbauplanDetailsTest, EditingOpensTheListsRowAndPagesToBothEnds)
{
    const std::int32_t a = satz(1, 0, 2.0, weizen);
    // The blanks around the name are there on purpose: the editor is expected to show "Nord"
    // without them.
    const std::int32_t b = satz(2, 3, 1.5, weizen, {{"Teilbezeichnung", "  Nord "}, {"Variante", 0}});
    AnbauplanDetails& e = bearbeiten(a);
    EXPECT_EQ(e.txtFeldstueck.text(), "   1 Feld 1");
    EXPECT_EQ(e.caption(), "Schlag editieren: 2015, IST-Variante, 1 Feld 1");
    // Part number 0 stands for an undivided field piece, so the part field is hidden. The second
    // record has part 3 and shows it, and its caption ends in "/  3".
    EXPECT_FALSE(e.txtTeil.visible());
    EXPECT_EQ(e.tabArbeitskraefte.currentTab(), 0);
    EXPECT_EQ(driver.focused(), &e.chkAktiv);
    EXPECT_TRUE(e.cmdweiter.enabled());
    // The backward button is enabled even on the first row. An end is noticed by the click that
    // finds no further row, and that click then disables the button.
    EXPECT_TRUE(e.cmdzurueck.enabled());
    EXPECT_FALSE(e.pruefung().touched()) << "the activation's focus does not touch the record";
    EXPECT_EQ(e.cboKultur.text(), "  10 Weizen");

    driver.click(e.cmdweiter);
    EXPECT_EQ(liste().aktuellerSchluessel(), b);
    EXPECT_EQ(e.txtTeilBezeichnung.text(), "Nord");
    EXPECT_TRUE(e.txtTeil.visible());
    EXPECT_EQ(e.caption(), "Schlag editieren: 2015, IST-Variante, 2 Feld 2 /  3");
    driver.click(e.cmdweiter);
    EXPECT_EQ(liste().aktuellerSchluessel(), b) << "past the end: the last row stays";
    EXPECT_FALSE(e.cmdweiter.enabled());
    driver.click(e.cmdzurueck);
    EXPECT_EQ(liste().aktuellerSchluessel(), a);
    driver.click(e.cmdzurueck);
    EXPECT_FALSE(e.cmdzurueck.enabled());
    EXPECT_EQ(driver.boxCount(), 0);
    // Paging through unchanged records leaves this flag at 0.
    EXPECT_EQ(AnbauLadenNoetig, 0);
}

// Hostile numbers and dates typed into every number and date field of the editor, on all its pages.
TEST_F(AnbauplanDetailsTest, EveryNumberAndDateFieldTakesOrRefusesHostileValues)
{
    AnbauplanDetails& e = bearbeiten(satz(1, 0, 2.0, weizen));
    const FeindlicheEingabe eingabe = FeindlicheWerteEintippen(driver, e, e.txtTeilBezeichnung);
    // The lower bound of 90 fields guards the check below it: had the helper found no fields, its
    // list of errors would be empty and the test would pass without having tried anything.
    EXPECT_GE(eingabe.felder, 90);
    EXPECT_TRUE(eingabe.fehler.isEmpty()) << eingabe.fehler.join(u'\n').toStdString();
}

// Two parts share a field piece of 5.00 ha and the other part takes 3.00 ha as a main crop. The
// table tries areas at and just over the limit that applies to each crop kind.
TEST_F(AnbauplanDetailsTest, PlotAreaAgainstTheFieldPieceAndItsOtherMainCrops)
{
    const std::int32_t r = satz(1, 1, 1.0, weizen, {{"Gesamtfläche", ha(5.0)}});
    satz(1, 2, 3.0, weizen, {{"Gesamtfläche", ha(5.0)}});
    const QString hf = QString::fromUtf8("Die Summe der Schläge mit Hauptfrüchten kann die Feldstücksfläche nicht überschreiten!");
    const QString zf = QString::fromUtf8("Der Schlag kann die Feldstücksfläche nicht überschreiten!");
    AnbauplanDetails& e = bearbeiten(r);
    // The sum counts the record's own 1.0 ha together with the 3.0 ha of the other part.
    EXPECT_DOUBLE_EQ(e.txtHF.value().toDouble(), 4.0);
    // A main crop is measured with its neighbours: 3.00 + 2.00 just fills the 5.00 ha, and 2.01
    // exceeds it. Another crop kind is measured alone, so 4.50 passes although 3.00 + 4.50 is more
    // than the field piece, and 5.01 fails.
    const struct {
        bool hauptfrucht;
        const char* flaeche;
        const QString* meldung;
    } faelle[] = {{true, "2,00", nullptr}, {true, "2,01", &hf}, {false, "4,50", nullptr}, {false, "5,01", &zf},
                  {false, "5,00", nullptr}};
    for (const auto& f : faelle) {
        // Each case starts again from 1 ha, which is valid for both kinds. Without that, the
        // refused 2,01 would still stand in the field when the option is clicked for the next
        // case.
        SCOPED_TRACE(f.flaeche);
        // A refused area keeps the focus until it is mended.
        driver.editText(e.txtSchlag, "1");
        driver.click(f.hauptfrucht ? e.optHF : e.optZF);
        // Boxes are cleared after the preparation, so the count below belongs to the tested area
        // alone.
        driver.clearBoxes();
        eingeben(e.txtSchlag, f.flaeche, e.txtLaufendeNummer);
        if (f.meldung) {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, *f.meldung);
            EXPECT_EQ(driver.focused(), &e.txtSchlag);
            // A refusal is also reported through this global flag, not just by the box and the
            // focus.
            EXPECT_EQ(AnbauKontrolleFehler, 1);
        } else {
            EXPECT_EQ(driver.boxCount(), 0);
            EXPECT_EQ(driver.focused(), &e.txtLaufendeNummer);
        }
    }
    // The square metres follow the hectares and the other way round.
    driver.editText(e.txtSchlag, "1");
    // 23457 m² are 2.3457 ha, which the hectare field rounds to 2.35. In the other direction 2,5
    // ha give exactly 25000 m².
    eingeben(e.txtqm, "23457", e.txtLaufendeNummer);
    EXPECT_DOUBLE_EQ(e.txtSchlag.value().toDouble(), 2.35);
    eingeben(e.txtSchlag, "2,5", e.txtLaufendeNummer);
    EXPECT_DOUBLE_EQ(e.txtqm.value().toDouble(), 25000);
}

// "Fläche des Schlages in m2" shows and takes square metres; the row keeps the exact area in hectares.
TEST_F(AnbauplanDetailsTest, ThePlotAreaInSquareMetresIsSavedAsHectares)
{
    // The field piece is given 9 ha, so that the new area stays clear of the limit and no message
    // disturbs the save.
    const std::int32_t r = satz(1, 0, 2.4, weizen, {{"Gesamtfläche", ha(9.0)}});
    AnbauplanDetails& e = bearbeiten(r);
    EXPECT_DOUBLE_EQ(e.txtqm.value().toDouble(), 24000);
    EXPECT_EQ(e.txtqm.text(), QStringLiteral("24.000"));
    eingeben(e.txtqm, "23457", e.txtLaufendeNummer);
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr);
    // Despite its name this column holds hectares, with four decimals: 23457 m² become 2.3457. The
    // column "teilfläche" beside it gets the value rounded to two decimals, 2.35.
    EXPECT_EQ(anbauWert(r, QStringLiteral("Teilflächeqm")).toCurrency(), Currency::fromDouble(2.3457));
    EXPECT_DOUBLE_EQ(anbauWert(r, QStringLiteral("teilfläche")).toDouble(), 2.35);
}

// Field piece 1 has three main-crop parts and a record of kind 3 on its middle part; field piece 2
// has a small part of kind 3 beside one main crop. Opening one record after another shows which
// areas enter the sum.
TEST_F(AnbauplanDetailsTest, MainCropSumOfTheFieldPieceFollowsTheCropKind)
{
    satz(1, 1, 2.0, weizen);
    const std::int32_t mitte = satz(1, 2, 3.5, weizen);
    satz(1, 3, 1.25, weizen);
    const std::int32_t zwischen = satz(1, 2, 3.5, weizen, {{"frucht", 3}});
    const std::int32_t klein = satz(2, 1, 2.0, weizen, {{"frucht", 3}});
    satz(2, 2, 3.0, weizen);
    AnbauplanDetails& e = bearbeiten(mitte);
    // 2.0 + 3.5 + 1.25 = 6.75: the record of kind 3 on part 2 is left out, so its 3.5 ha are not
    // counted twice.
    EXPECT_DOUBLE_EQ(e.txtHF.value().toDouble(), 6.75);
    // The others' share leaves out the record itself when it is a main crop: 6.75 - 3.5 = 3.25.
    // The record of kind 3 below has nothing to take off and sees the full 6.75.
    EXPECT_DOUBLE_EQ(e.FlaecheAndereHF.toDouble(), 3.25);
    // The planning box and the first component box are enabled in opposite cases: a main crop has
    // the component, the record of kind 3 the planning box.
    EXPECT_FALSE(e.chkDuengeplanung.enabled());
    EXPECT_TRUE(e.cboKomp[0]->enabled());
    // The editor is closed before the next record is opened, so that bearbeiten() finds a newly
    // loaded one.
    e.Unload();
    AnbauplanDetails& z = bearbeiten(zwischen);
    EXPECT_DOUBLE_EQ(z.txtHF.value().toDouble(), 6.75);
    EXPECT_DOUBLE_EQ(z.FlaecheAndereHF.toDouble(), 6.75);
    EXPECT_TRUE(z.chkDuengeplanung.enabled());
    EXPECT_FALSE(z.cboKomp[0]->enabled());
    z.Unload();
    AnbauplanDetails& k = bearbeiten(klein);
    // As kind 3 the record adds nothing to the neighbour's 3.0 ha. Choosing main crop adds its own
    // 2.0 ha at once, without a save, and choosing the other kind takes them off again.
    EXPECT_DOUBLE_EQ(k.txtHF.value().toDouble(), 3.0);
    driver.click(k.optHF);
    EXPECT_DOUBLE_EQ(k.txtHF.value().toDouble(), 5.0);
    driver.click(k.optZF);
    EXPECT_DOUBLE_EQ(k.txtHF.value().toDouble(), 3.0);
}

// Three measures with worked areas of 5.0, 3.0 and 0.8 ha on a plot of 5 ha stand for the cases of
// a changed plot: worked in full, worked in part, and worked on less than the change takes away.
TEST_F(AnbauplanDetailsTest, SavingCarriesTheRecordIntoItsMeasuresAndMovesTheWorkedAreaOnRequest)
{
    const std::int32_t r = satz(1, 0, 5.0, weizen, {{"Gesamtfläche", ha(9.0)}});
    const std::int32_t m1 = massnahme(r, 5.0, 5.0);
    const std::int32_t m2 = massnahme(r, 5.0, 3.0);
    const std::int32_t m3 = massnahme(r, 5.0, 0.8);
    const std::int32_t leer = satz(2, 0, 5.0, weizen, {{"Gesamtfläche", ha(9.0)}});
    AnbauplanDetails& e = bearbeiten(r);
    // The question is answered before the save writes anything.
    driver.whileBoxShown = [this](const TestDriver::ShownBox&) {
        // The callback runs while a message box is up. A question asked inside a write transaction
        // would hold the database for as long as the user takes to answer.
        EXPECT_FALSE(liste().datAnbauplan.database().inTransaction()) << "a box waits in a write transaction";
    };
    eingeben(e.txtSchlag, "4", e.txtLaufendeNummer);
    // The answer is queued before the click, because the box opens and is answered while the click
    // is still being handled.
    driver.answer(msg::Yes);
    driver.click(e.cmdweiter);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QString::fromUtf8("Soll die bewirtschaftete Fläche bei den bestehenden Maßnahmen ebenfalls geändert werden?"));
    // The plot shrinks by 1 ha and the worked areas follow by that difference: 5.0 becomes 4.0 and
    // 3.0 becomes 2.0. For 0.8 the result would be negative, so it stays as it is.
    EXPECT_DOUBLE_EQ(massnahmeWert(m1, "BFläche"), 4.0);
    EXPECT_DOUBLE_EQ(massnahmeWert(m2, "BFläche"), 2.0);
    EXPECT_DOUBLE_EQ(massnahmeWert(m3, "BFläche"), 0.8);
    EXPECT_DOUBLE_EQ(massnahmeWert(m1, "fläche"), 4.0);
    // massnahme() left the crop kind unset, so the 1 comes from the cropping record through the
    // save.
    EXPECT_EQ(massnahmeWert(m1, "frucht"), 1);
    EXPECT_EQ(anbauWert(r, "Quadratmeter").toDouble(), 0);
    // The record without measures asks nothing, whatever its area did.
    driver.clearBoxes();
    // The forward click saved the first record and moved on, so this entry goes to the record on
    // field piece 2, which has no measures.
    eingeben(e.txtSchlag, "3", e.txtLaufendeNummer);
    driver.click(e.cmdzurueck);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_DOUBLE_EQ(anbauWert(leer, "teilfläche").toDouble(), 3.0);
    // Back to 5 with No: only the plot area moves; then with Yes from 4 to 1 the worked area is held to the plot.
    eingeben(e.txtSchlag, "5", e.txtLaufendeNummer);
    driver.answer(msg::No);
    driver.click(e.cmdweiter);
    EXPECT_DOUBLE_EQ(massnahmeWert(m1, "fläche"), 5.0);
    // After No the measure's plot area follows to 5.0 while its worked area keeps the 2.0 of the
    // earlier save.
    EXPECT_DOUBLE_EQ(massnahmeWert(m2, "BFläche"), 2.0);
    driver.click(e.cmdzurueck);
    eingeben(e.txtSchlag, "1", e.txtLaufendeNummer);
    driver.answer(msg::Yes);
    driver.click(e.cmdOK);
    // The difference of -4 would take 2.0 below zero, and the expected result is 1.0, the whole of
    // the new plot. The 0.8 ha still fit into it and remain.
    EXPECT_DOUBLE_EQ(massnahmeWert(m2, "BFläche"), 1.0);
    EXPECT_DOUBLE_EQ(massnahmeWert(m3, "BFläche"), 0.8);
    EXPECT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr);
}

// The write to the measures is made to fail after the user has agreed to change them. The cropping
// row belongs to the same save and must not keep the new area on its own.
TEST_F(AnbauplanDetailsTest, AFailingSaveRollsBackRowAndMeasuresAndStaysOnTheRecord)
{
    const std::int32_t r = satz(1, 0, 5.0, weizen, {{"Gesamtfläche", ha(9.0)}});
    const std::int32_t m = massnahme(r, 5.0, 5.0);
    AnbauplanDetails& e = bearbeiten(r);
    // Set up after the rows exist and the editor is open, and limited to updates, so that neither
    // the preparation nor the loading runs into it.
    schreibenScheitertIn(QString::fromUtf8("Maßnahmen"), "UPDATE");
    eingeben(e.txtSchlag, "4", e.txtLaufendeNummer);
    // Yes makes the save change the worked areas too, so both areas of the measure are at stake
    // when its update fails.
    driver.answer(msg::Yes);
    driver.click(e.cmdOK);
    EXPECT_EQ(AnbauKontrolleFehler, 1);
    ASSERT_NE(app().loadedForm<AnbauplanDetails>(), nullptr) << "the editor stays on the record";
    EXPECT_TRUE(driver.lastBox().prompt.contains("Anbauplan")) << driver.lastBox().prompt.toStdString();
    EXPECT_DOUBLE_EQ(anbauWert(r, "teilfläche").toDouble(), 5.0) << "the row is rolled back with its measures";
    EXPECT_DOUBLE_EQ(massnahmeWert(m, "BFläche"), 5.0);
    EXPECT_DOUBLE_EQ(e.txtSchlag.value().toDouble(), 4.0) << "the typed value stays";
    // The list must not move on either, or the typed value would stand beside another record.
    EXPECT_EQ(liste().aktuellerSchluessel(), r);
}

// The record starts with odd stored values: a date of "0", nulls, a code without an option, and
// yes-values written as 1 or -1. The test checks how they are shown, changes a few fields on
// several pages, saves, and compares both changed and untouched columns.
TEST_F(AnbauplanDetailsTest, SaveWritesEveryPageAndTheLoadShowsItAgain)
{
    const std::int32_t r = satz(1, 0, 2.0, weizen,
                                 {{"Gesamtfläche", ha(9.0)}, {"Datum1", "0"}, {"Datum2", "20140315"}, {"Gründigkeit", 4},
                                  {"Humusgehalt", 1}, {"KaMgVerhältnis", 1}, {"Austragungsgefährdet", -1},
                                  {"ZWKomponente1", 6}, {"Codierung2", Variant::null()}, {"Pflschmgruppe3", -1},
                                  {"Anmerkung", Variant::null()}, {"Stillegung", 1}, {"Prämienstatus", 3}});
    AnbauplanDetails& e = bearbeiten(r);
    // Dates are stored as text in the order year, month, day: "20140315" is shown as 15.03.2014,
    // while "0" counts as no date and leaves the field empty.
    EXPECT_EQ(e.txtlieferdatum.text(), "15.03.2014");
    EXPECT_EQ(e.txtDatum.text(), "");
    // The stored Gründigkeit is 4 and the group has three options, so none of them is chosen. The
    // save below has to leave the 4 alone instead of writing an empty choice over it.
    EXPECT_FALSE(e.optStandort[1][0]->value() || e.optStandort[1][1]->value() || e.optStandort[1][2]->value());
    // Options count from 0 and stored codes from 1, so Humusgehalt 1 is the first option of its
    // group. In the same way the second yield option, "mittel", is saved as 2.
    EXPECT_TRUE(e.optStandort[4][0]->value());
    EXPECT_TRUE(e.optStandort[9][0]->value()) << QString::fromUtf8("über 6").toStdString();
    EXPECT_TRUE(e.optStandort[0][1]->value()) << "an empty quantity is mittel";
    EXPECT_EQ(e.chkAustragungsgefaehrdet.value(), 1);
    EXPECT_EQ(e.cboKomp[0]->text(), QString::fromUtf8("großkörnige Leguminosen"));
    EXPECT_EQ(e.chkPflanzenschutz[2]->value(), 1);
    EXPECT_EQ(e.cboPraemienstatus.text(), "T");
    EXPECT_EQ(e.txtAnmerkung.text(), "");

    driver.focus(e.txtDatum);
    driver.editText(e.txtDatum, "05.03.2014");
    driver.focus(*e.txtCode[0]);
    driver.editText(*e.txtCode[0], "A1 ");
    driver.focus(*e.txtBodenuntersuchung[1]);
    driver.editText(*e.txtBodenuntersuchung[1], "12");
    // Entering another field first takes the focus off the soil value, so the typed 12 is checked
    // before the save.
    driver.focus(*e.txtBedarf[0]);
    driver.click(*e.chkDuengerart[1]);
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(anbauWert(r, "Datum1").toString(), "20140305");
    EXPECT_EQ(anbauWert(r, "Datum2").toString(), "20140315");
    EXPECT_EQ(anbauWert(r, "Codierung1").toString(), "A1 ");
    // An empty text is saved as one blank, also where the column was null before. The reload trims
    // it, so the field looks empty again.
    EXPECT_EQ(anbauWert(r, "Codierung2").toString(), " ");
    EXPECT_EQ(anbauWert(r, "Gründigkeit").toLong(), 4) << "no option chosen: the stored code stays";
    EXPECT_EQ(anbauWert(r, "Ertragserwartung").toLong(), 2);
    // This flag was stored as -1 and comes back as 1, while the plant protection and fertiliser
    // flags are written as -1. Code that reads these columns should test for non-zero, not for one
    // fixed value.
    EXPECT_EQ(anbauWert(r, "Austragungsgefährdet").toLong(), 1);
    EXPECT_EQ(anbauWert(r, "Pflschmgruppe3").toLong(), -1);
    EXPECT_EQ(anbauWert(r, "Pflschmgruppe1").toLong(), 0);
    EXPECT_EQ(anbauWert(r, "Düngerart2").toLong(), -1);
    EXPECT_EQ(anbauWert(r, "P1").toLong(), 12);
    EXPECT_EQ(anbauWert(r, "ZWKomponente1").toLong(), 6);
    EXPECT_EQ(anbauWert(r, "Prämienstatus").toLong(), 3);
    EXPECT_EQ(anbauWert(r, "Anmerkung").toString(), " ");
    EXPECT_EQ(anbauWert(r, "Status").toLong(), 0);
    EXPECT_EQ(FeldstueckEinstellung[0], 1);

    // Opening the record again proves that what was written can be read back, including the
    // trimming of "A1 " to "A1".
    AnbauplanDetails& wieder = bearbeiten(r);
    EXPECT_EQ(wieder.txtDatum.text(), "05.03.2014");
    EXPECT_EQ(wieder.txtCode[0]->text(), "A1");
    EXPECT_EQ(wieder.txtCode[1]->text(), "");
}

// A German farm names the method its soil's phosphate figure was found by, which the ordinance's limit depends on:
// the choice is saved with the analysis and shown again; an Austrian farm is not offered it and keeps what the
// record holds.
TEST_F(AnbauplanDetailsTest, AGermanFarmNamesTheMethodOfItsSoilsPhosphate)
{
    // The record holds a method from the start, so the first part can show that a hidden field
    // does not wipe it on save.
    const std::int32_t r = satz(1, 0, 2.0, weizen, {{"Datum1", "20240301"}, {"P1", 22}, {"Phosphatmethode", "DL"}});
    {
        AnbauplanDetails& e = bearbeiten(r);
        EXPECT_FALSE(e.cboPhosphatmethode.visible()) << "an Austrian farm";
        driver.click(e.cmdOK);
        EXPECT_EQ(anbauWert(r, "Phosphatmethode").toString(), "DL");
    }
    // The country of law is kept in the farm's own settings row. Changing it there turns the same
    // farm, with the same record, into one that is offered the method.
    auto allgemein = db.openRecordset(QStringLiteral("Select * from Allgemein"));
    allgemein->Edit();
    allgemein->Fields(QStringLiteral("Rechtsland")).setValue(QStringLiteral("DE-BY"));
    allgemein->Update();
    // The list is still open from the first part. With the forms closed, the next bearbeiten()
    // loads them again under the changed country.
    for (Form* f : app().forms())
        f->Unload();
    AnbauplanDetails& e = bearbeiten(r);
    ASSERT_TRUE(e.cboPhosphatmethode.visible());
    EXPECT_EQ(e.cboPhosphatmethode.text(), "DL");
    driver.focus(e.cboPhosphatmethode);
    // The first entry of the list is CAL, as the saved value below shows.
    driver.chooseListEntry(e.cboPhosphatmethode, 0);
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(anbauWert(r, "Phosphatmethode").toString(), "CAL");
    // Another method does not convert the figure: the 22 stays as entered.
    EXPECT_EQ(anbauWert(r, "P1").toLong(), 22);
}

// Opens a record of planning variant 1, for which the editor closes the stage field and two pages,
// and shows that it can be saved without a message about the missing stage.
TEST_F(AnbauplanDetailsTest, APlanningVariantShowsItsNumberAndSavesWithoutAStage)
{
    BetriebsEinstellungen.OEPUL2015M1 = 1;
    // The list's variant is a stored setting and the record carries its own; both are set to 1
    // here so that the list shows the record.
    EinstellungSpeichern("Anbauplan", "EinstellungVariante", "1");
    const std::int32_t r = satz(1, 0, 2.0, weizen, {{"Variante", 1}});
    AnbauplanDetails& e = bearbeiten(r);
    EXPECT_EQ(e.txtVariante.text(), " Planungsvariante 1");
    EXPECT_FALSE(e.cboEntwicklungsstadium.enabled());
    EXPECT_FALSE(e.tabArbeitskraefte.tabEnabled(2));
    EXPECT_FALSE(e.tabArbeitskraefte.tabEnabled(4));
    EXPECT_TRUE(e.tabArbeitskraefte.tabEnabled(3));
    EXPECT_EQ(e.chkStillegung.caption(), QString::fromUtf8(" Biodiv.-Fläche"));
    driver.focus(e.txtArbeitszeitfaktor);
    driver.editText(e.txtArbeitszeitfaktor, "80");
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(anbauWert(r, "faktor").toLong(), 80);
}

// The first record fills an option, a coding and a quantity for which the second has no value. A
// load that merely set what it finds would leave these standing and could save them into the wrong
// record.
TEST_F(AnbauplanDetailsTest, TheNextRecordShowsNothingOfThePreviousOne)
{
    const std::int32_t a = satz(1, 0, 2.0, weizen, {{"Humusgehalt", 1}, {"Codierung1", "XY"}, {"Erntegutmenge", ha(7)}});
    // Crop kind 9 matches none of the three option buttons, so all three have to be off after
    // paging.
    satz(2, 0, 2.0, weizen, {{"frucht", 9}, {"Erntegutmenge", Variant::null()}});
    AnbauplanDetails& e = bearbeiten(a);
    EXPECT_TRUE(e.optHF.value());
    driver.click(e.cmdweiter);
    EXPECT_FALSE(e.optStandort[4][0]->value());
    EXPECT_FALSE(e.optHF.value() || e.optNF.value() || e.optZF.value());
    EXPECT_EQ(e.txtCode[0]->text(), "");
    EXPECT_TRUE(e.txtMenge.value().isNull());
}

// Fills in the inputs of the calculation page and checks the margins by hand-worked sums, first
// with a yield and then without one.
TEST_F(AnbauplanDetailsTest, MarginFiguresFromTheCalculationPage)
{
    const std::int32_t r = satz(1, 0, 2.0, weizen);
    AnbauplanDetails& e = bearbeiten(r);
    const std::pair<NumberBox*, double> werte[] = {
        {&e.txtMenge, 12.5},        {&e.txtpreis, 20},          {&e.txtmenge1, 3},           {&e.txtPreis1, 10},
        {e.txtBetrag[0].get(), 100}, {e.txtBetrag[3].get(), 50}, {&e.txtSonstigeErloese, 10}, {&e.txtSaatgutkosten, 80},
        {&e.txtDuengerkosten, 60},   {&e.txtPflanzenschutzkosten, 40}, {&e.txtVarMaschinenkosten, 50},
        {&e.txtVarLohnkosten, 20},   {&e.txtSonstigeKosten, 10}};
    for (auto [f, w] : werte)
        f->setValue(Variant(w));
    // The values were set in code and no field was left, so the calculation is started by hand.
    e.berechnen();
    EXPECT_DOUBLE_EQ(e.txtWert.value().toDouble(), 250);
    // 12.5 x 20 = 250 for the main product, 3 x 10 = 30 for the second, 100 + 50 in payments and
    // 10 in other proceeds make 440.
    EXPECT_DOUBLE_EQ(e.txtRohertrag.value().toDouble(), 440);
    EXPECT_EQ(e.txtRohertrag.text(), QString::fromUtf8("440,00 € "));
    EXPECT_DOUBLE_EQ(e.txtBetriebsmittel.value().toDouble(), 180);
    // 440 less 80 + 60 + 40 = 180 for seed, fertiliser and plant protection gives 260. The
    // production margin also leaves out the 150 of payments, which gives 110.
    EXPECT_DOUBLE_EQ(e.txtDB1.value().toDouble(), 260);
    EXPECT_DOUBLE_EQ(e.txtProduktionsDB.value().toDouble(), 110);
    // The 180 and the further 50 + 20 + 10 make 260 of variable costs. The second margin is 440 -
    // 260 = 180, or 30 without the payments.
    EXPECT_DOUBLE_EQ(e.txtSummeVariableKosten.value().toDouble(), 260);
    EXPECT_DOUBLE_EQ(e.txtDBII.value().toDouble(), 180);
    EXPECT_DOUBLE_EQ(e.txtProduktionsDBII.value().toDouble(), 30);
    // An unknown quantity makes each figure that rests on the proceeds unknown, not zero. The
    // costs do not depend on it and keep their sum.
    e.txtMenge.setValue(Variant::null());
    e.berechnen();
    for (NumberBox* f : {&e.txtWert, &e.txtRohertrag, &e.txtDB1, &e.txtProduktionsDB, &e.txtDBII, &e.txtProduktionsDBII})
        EXPECT_TRUE(f->value().isNull()) << f->name().toStdString();
    EXPECT_DOUBLE_EQ(e.txtBetriebsmittel.value().toDouble(), 180);
    // The range: -99999.99 passes, -100000 is refused with the field's message on its page.
    eingeben(e.txtSaatgutkosten, "-99999,99", e.txtDuengerkosten);
    EXPECT_EQ(driver.boxCount(), 0);
    eingeben(e.txtSaatgutkosten, "-100000", e.txtDuengerkosten);
    ASSERT_EQ(driver.boxCount(), 1);
    // The message is put together from two stored texts of the field with an empty line between
    // them.
    EXPECT_EQ(driver.lastBox().prompt, text("AnbauplanDetails", "txtSaatgutkosten", "", "fehler1") + "\n\n"
                                           + text("AnbauplanDetails", "txtSaatgutkosten", "", "fehler2"));
    // The page of the refused field has to be in front, or the focus would sit in a field the user
    // cannot see.
    EXPECT_EQ(e.tabArbeitskraefte.currentTab(), 4);
    EXPECT_EQ(driver.focused(), &e.txtSaatgutkosten);
}

// Uses a crop with yield bounds of 50, 60, 70 and 80, and moves first the quantity and then a site
// option, to show that the level and the recommended nitrogen are worked out again each time.
TEST_F(AnbauplanDetailsTest, YieldLevelAndRecommendationFollowTheQuantityAndTheSite)
{
    const std::int32_t k = anfuegen("Kulturen", {{"Aktiv", 1}, {"nummer", 20}, {"bezeichnung", "Gerste"},
                                                 {"Ertragvon", ha(50)}, {"Ertragbis", ha(60)}, {"Ertragbis1", ha(70)},
                                                 {"Ertragbis2", ha(80)}});
    const std::int32_t r = satz(1, 0, 2.0, k, {{"Erntegutmenge", ha(65)}, {"GesamtentzugN", ha(180)},
                                                {"Gründigkeit", 3}, {"bodenschwere", 3}});
    AnbauplanDetails& e = bearbeiten(r);
    // 65 lies between the bounds 60 and 70, which is the third level, index 2. The 49 typed
    // further down is below the lowest bound of 50 and gives index 0.
    EXPECT_TRUE(e.optStandort[0][2]->value()) << "65 is hoch1";
    EXPECT_EQ(e.txtBerechtigt[0]->text(), "210,00");
    eingeben(e.txtMenge, "49", e.txtpreis);
    EXPECT_TRUE(e.optStandort[0][0]->value());
    // At the lowest level the need of 180 is multiplied by 0.9, giving 162. The next step lowers
    // the Gründigkeit from its third option to the second and the factor to 0.85, giving 153.
    EXPECT_DOUBLE_EQ(e.txtBerechtigt[0]->value().toDouble(), 180 * 0.9);
    driver.click(*e.optStandort[1][1]);
    EXPECT_DOUBLE_EQ(e.txtBerechtigt[0]->value().toDouble(), 180 * 0.85);
}

// The focus sits in a field whose value would fail its check. Both ways of cancelling have to get
// past that check, since a user must be able to leave a record that cannot be saved.
TEST_F(AnbauplanDetailsTest, CancelAndEscCloseWithoutAMessageOrASave)
{
    const std::int32_t r = satz(1, 0, 2.0, weizen);
    AnbauplanDetails& e = bearbeiten(r);
    driver.focus(e.txtArbeitszeitfaktor);
    e.txtArbeitszeitfaktor.setValue(Variant(5000));   // as if stored out of range
    // The press comes as a step of its own, ahead of the click, as with a real mouse. The field
    // must not answer the cancelling with its range message.
    driver.mouseDown(e.cmdAbbrechen);
    driver.click(e.cmdAbbrechen);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr);
    EXPECT_TRUE(anbauWert(r, "faktor").isNull());
    AnbauplanDetails& wieder = bearbeiten(r);
    driver.focus(wieder.txtArbeitszeitfaktor);
    wieder.txtArbeitszeitfaktor.setValue(Variant(5000));
    driver.pressKey(key::Escape);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr);
}

// The bad value was stored beforehand on a page the user does not visit, so the test shows that OK
// checks more than the field that was edited.
TEST_F(AnbauplanDetailsTest, OkStopsAtTheFirstFailingFieldAndSavesNothing)
{
    const std::int32_t r = satz(1, 1, 2.0, weizen, {{"Stickstoffmenge2", 5000}});
    AnbauplanDetails& e = bearbeiten(r);
    driver.focus(e.txtTeilBezeichnung);
    // A field has to be entered and changed so that there is something to save, and so that the
    // last line can show it was not written.
    driver.editText(e.txtTeilBezeichnung, "x");
    driver.click(e.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(e.tabArbeitskraefte.currentTab(), 5);
    // Stickstoffmenge2 is shown in this field. The count of one box above shows that the check
    // ends with the first failure.
    EXPECT_EQ(driver.focused(), &e.txtMineralduenger);
    EXPECT_NE(app().loadedForm<AnbauplanDetails>(), nullptr);
    EXPECT_TRUE(anbauWert(r, "Teilbezeichnung").isNull());
}

// Covers leaving a record by a click in the list instead of the editor's own buttons: a valid
// record is saved without a question, and an invalid one holds the list back.
TEST_F(AnbauplanDetailsTest, TheListLeavingATouchedRecordSavesItOrStays)
{
    const std::int32_t a = satz(1, 1, 2.0, weizen);
    const std::int32_t b = satz(2, 0, 2.0, weizen);
    AnbauplanDetails& e = bearbeiten(a);
    driver.focus(e.txtTeilBezeichnung);
    driver.editText(e.txtTeilBezeichnung, "Ost");
    driver.focus(e.txtArbeitszeitfaktor);
    waehlen(liste(), b);
    EXPECT_EQ(anbauWert(a, "Teilbezeichnung").toString(), "Ost");
    EXPECT_EQ(liste().aktuellerSchluessel(), b);
    // A record whose check fails keeps the list on it.
    driver.activate(e);
    EXPECT_EQ(e.txtFeldstueck.text(), "   2 Feld 2");
    driver.focus(e.txtArbeitszeitfaktor);
    e.txtArbeitszeitfaktor.setValue(Variant(5000));
    // The grid reports the refused move by returning false, and the key checked next confirms that
    // the row did not change.
    EXPECT_FALSE(driver.chooseGridCell(liste().grdAnbauplan, 0, 1));
    EXPECT_EQ(liste().aktuellerSchluessel(), b);
    EXPECT_GE(driver.boxCount(), 1);
}

// With EnterAlsTab set, Return moves to the next field. The test takes chosen steps on each page:
// its last fields, jumps over gaps, and option groups, where the target depends on what is chosen.
TEST_F(AnbauplanDetailsTest, EnterMovesThroughEachPageInItsOrder)
{
    EnterAlsTab = 1;
    const std::int32_t r = satz(1, 0, 2.0, weizen);
    AnbauplanDetails& e = bearbeiten(r);
    // Focuses the starting field, presses Return and hands back where the focus went. The field's
    // page has to be in front first, which is why a tab is chosen before each block.
    auto enter = [&](Control& von) {
        driver.focus(von);
        driver.pressKey(key::Return);
        return driver.focused();
    };
    EXPECT_EQ(enter(e.chkAktiv), &e.txtGesamtfaeche);
    EXPECT_EQ(enter(e.txtqm), &e.optHF);
    EXPECT_EQ(enter(e.txtLaufendeNummer), &e.cmdOK) << driver.focused()->name().toStdString();
    // As the default button, OK would take Return for itself and close the editor instead of
    // letting the focus move.
    EXPECT_FALSE(e.cmdOK.isDefault());
    driver.chooseTab(e.tabArbeitskraefte, 1);
    // Group 2 needs a chosen option, because entering a group by Return lands on its chosen option
    // and not on its first.
    driver.click(*e.optStandort[2][1]);
    EXPECT_EQ(enter(*e.optStandort[1][0]), e.optStandort[2][1].get()) << "the chosen option of the next group";
    EXPECT_EQ(enter(*e.optStandort[3][0]), e.optStandort[3][0].get()) << "the next group has none: Enter stays";
    EXPECT_EQ(enter(*e.optStandort[10][1]), &e.chkAustragungsgefaehrdet);
    EXPECT_EQ(enter(e.chkAustragungsgefaehrdet), &e.cmdOK);
    driver.chooseTab(e.tabArbeitskraefte, 2);
    EXPECT_EQ(enter(*e.txtBedarf[10]), &e.txtNReduktion);
    EXPECT_EQ(enter(*e.txtNaehrstoffentzug[2]), &e.txtN5) << "planning flag off for a main crop";
    EXPECT_EQ(enter(e.txtN5), e.cboKomp[0].get());
    driver.chooseTab(e.tabArbeitskraefte, 3);
    // Index 3 is not part of the Return order: the step goes from 2 straight to 4.
    EXPECT_EQ(enter(*e.txtBodenuntersuchung[2]), e.txtBodenuntersuchung[4].get());
    EXPECT_EQ(enter(*e.txtBodenuntersuchung[10]), &e.txtKalkbedarf);
    driver.chooseTab(e.tabArbeitskraefte, 4);
    EXPECT_EQ(enter(*e.txtBetrag[6]), e.cboAusgleichszahlung[7].get());
    EXPECT_EQ(enter(*e.txtBetrag[7]), &e.txtSonstigeErloese);
    driver.chooseTab(e.tabArbeitskraefte, 5);
    EXPECT_EQ(enter(e.txtGesamt), e.chkDuengerart[0].get());
    EXPECT_EQ(enter(*e.chkPflanzenschutz[6]), &e.cmdOK);
    driver.chooseTab(e.tabArbeitskraefte, 6);
    EXPECT_EQ(enter(*e.txtCode[5]), &e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
}

// --- crop change ---------------------------------------------------------------------------------------------------

class Kulturwechsel : public AnbauplanDetailsTest {
protected:
    Kulturwechsel()
    {
        // The new crop is tied to the first group that has active stages, and ersteStufe is the
        // lowest active number in it, which is what a change to that crop should propose.
        const Variant gruppe = wert("select Gruppe from Entwicklungsstadien where aktiv = 1 order by Gruppe", "Gruppe");
        ersteStufe = wert("select nummer from Entwicklungsstadien where aktiv = 1 and Gruppe = ? order by nummer",
                          "nummer", {gruppe}).toLong();
        // The limits of this crop and of the field piece are chosen as a set: each side has one
        // null, the first limit differs, and the flags agree in some places and not in others, so
        // the combining rule shows in each case.
        mais = anfuegen("Kulturen", {{"Aktiv", 1}, {"nummer", 30}, {"bezeichnung", "Mais"}, {"ECGruppe", gruppe},
                                     {"Erntegutmenge", ha(90)}, {"ErntegutPreis", ha(15)}, {"Saatgut", ha(200)},
                                     {"VorfruchtwirkungN", ha(20)}, {"DüngeempfehlungN", ha(160)},
                                     {"Stickstoffmenge", 170}, {"Stickstoffmenge2", 80}, {"Stickstoffmenge3", Variant::null()},
                                     {"Pflschmgruppe1", -1}, {"Pflschmgruppe2", -1}, {"Düngerart1", -1},
                                     {"Düngerart2", 0}});
        // The group 999 stands for a group without a stage, which is the case where the general
        // scale steps in.
        ohneStadien = anfuegen("Kulturen", {{"Aktiv", 1}, {"nummer", 31}, {"bezeichnung", "Hirse"}, {"ECGruppe", 999}});
        feld = anfuegen("Feldstücke", {{"Aktiv", 1}, {"nummer", 1}, {"bezeichnung", "Feld 1"}, {"Stickstoffmenge", 100},
                                       {"Stickstoffmenge2", Variant::null()}, {"Stickstoffmenge3", 150},
                                       {"Pflschmgruppe1", 0}, {"Pflschmgruppe2", -1}, {"Düngerart1", -1}, {"Düngerart2", -1}});
    }
    std::int32_t datensatz(std::int32_t kulturSchluessel)
    {
        // Seed 11, previous-crop nitrogen 3 and manure limit 50 stand against 200, 20 and 170 of
        // the new crop.
        return satz(1, 0, 2.0, kulturSchluessel,
                     {{"feldstück", feld}, {"Saatgut", ha(11)}, {"VorfruchtwirkungN", ha(3)}, {"Stickstoffmenge", 50},
                      {"Codierung1", "K1"}, {"Sorte", sorte()}});
    }
    std::int32_t sorte()
    {
        // The variety is added on first use and its key kept, so repeated calls share one row; 0
        // means that it does not exist yet.
        if (!eigeneSorte)
            eigeneSorte = anfuegen("Sorten", {{"Aktiv", 1}, {"nummer", 5}, {"bezeichnung", "Capo"}, {"Kultur1", weizen}});
        return eigeneSorte;
    }
    void kulturWaehlen(AnbauplanDetails& e, const QString& name)
    {
        driver.focus(e.cboKultur);
        driver.editText(e.cboKultur, name);
        // Leaving the crop field starts the change with its questions, so answers have to be
        // queued before this call. An unknown name sends the focus back to the crop field.
        driver.focus(e.cboSorte);
    }
    // The general BBCH scale's first stage, which a crop whose group has no stage offers first.
    std::int32_t ersteAllgemeine()
    {
        return wert("select s.nummer from Entwicklungsstadien s inner join Entwicklungsstadiengruppen g on s.Gruppe = "
                    "g.Lnummer where g.Nummer = 99 and s.aktiv = 1 order by s.nummer",
                    "nummer").toLong();
    }
    // A farm without the general scale: its group is gone.
    void ohneAllgemeineSkala()
    {
        auto g = db.openRecordset("select * from Entwicklungsstadiengruppen where Nummer = 99");
        ASSERT_EQ(g->RecordCount(), 1);
        // Deleting the group is enough: its stages are found through the join with the groups and
        // drop out with it.
        g->Delete();
    }
    std::int32_t mais = 0, ohneStadien = 0, feld = 0, eigeneSorte = 0, ersteStufe = 0;
};

// Shows which parts of a crop change happen regardless of the answers: the old stage and variety
// belong to the old crop and are replaced, while the amounts stay with the record.
TEST_F(Kulturwechsel, NoToAllQuestionsChangesOnlyStageAndVariety)
{
    AnbauplanDetails& e = bearbeiten(datensatz(weizen));
    driver.answer({msg::No, msg::No, msg::No});
    kulturWaehlen(e, "Mais");
    ASSERT_EQ(driver.boxCount(), 3);
    EXPECT_TRUE(driver.boxes()[0].prompt.startsWith("ACHTUNG: Die Kultur wurde geändert.\n\nSollen"));
    EXPECT_TRUE(driver.boxes()[2].prompt.contains("neu kombiniert"));
    // The boxes keep the number or key of the chosen entry as text in their tag, so the comparison
    // does not depend on the wording shown.
    EXPECT_EQ(e.cboEntwicklungsstadium.tag(), QString::number(ersteStufe));
    EXPECT_EQ(e.cboSorte.tag(), QString::number(StandardSorte));
    EXPECT_DOUBLE_EQ(e.txtSaatgutkosten.value().toDouble(), 11);
    EXPECT_DOUBLE_EQ(e.txtVorfruchtwerte[0]->value().toDouble(), 3);
    EXPECT_DOUBLE_EQ(e.txtWirtschaftsduenger.value().toDouble(), 50);
    // Handled once: leaving the field again asks nothing.
    driver.clearBoxes();
    driver.focus(e.cboKultur);
    driver.focus(e.cboSorte);
    EXPECT_EQ(driver.boxCount(), 0);
    // The editor remembers the crop it dealt with last. Since that is now the new crop, leaving
    // the field again is no change.
    EXPECT_DOUBLE_EQ(e.BisherigeKultur, mais);
}

// Each Yes takes over one group: first yield, prices and costs, then the nutrients, and last the
// restrictions, which are combined from field piece and crop instead of being copied.
TEST_F(Kulturwechsel, YesTakesTheGroupsOverAndCombinesTheRestrictions)
{
    AnbauplanDetails& e = bearbeiten(datensatz(weizen));
    driver.answer({msg::Yes, msg::Yes, msg::Yes});
    kulturWaehlen(e, "Mais");
    EXPECT_DOUBLE_EQ(e.txtMenge.value().toDouble(), 90);
    EXPECT_DOUBLE_EQ(e.txtSaatgutkosten.value().toDouble(), 200);
    // 90 x 15 = 1350: the margin is worked out again by the change itself, without a further
    // entry.
    EXPECT_DOUBLE_EQ(e.txtWert.value().toDouble(), 1350) << "the margin follows group A";
    EXPECT_DOUBLE_EQ(e.txtBedarf[0]->value().toDouble(), 160);
    EXPECT_DOUBLE_EQ(e.txtBerechtigt[0]->value().toDouble(), 160) << "the recommendation follows group B";
    // Field 100/-/150, crop 170/80/-: the stricter limit of each; a kind or group only where both allow it.
    EXPECT_DOUBLE_EQ(e.txtWirtschaftsduenger.value().toDouble(), 100);
    EXPECT_DOUBLE_EQ(e.txtMineralduenger.value().toDouble(), 80);
    EXPECT_DOUBLE_EQ(e.txtGesamt.value().toDouble(), 150);
    EXPECT_EQ(e.chkPflanzenschutz[0]->value(), 0);
    EXPECT_EQ(e.chkPflanzenschutz[1]->value(), 1);
    EXPECT_EQ(e.chkDuengerart[0]->value(), 1);
    EXPECT_EQ(e.chkDuengerart[1]->value(), 0);
    EXPECT_EQ(e.txtCode[0]->text(), "K1") << "codings stay";
}

TEST_F(Kulturwechsel, ARecordWithoutCropTakesOverSilentlyAndTheDefaultCropClearsTheAmounts)
{
    // The default crop needs stages of its own, or a change to it takes nothing over.
    auto k = db.openRecordset("select * from Kulturen where Lnummer = ?", {StandardKultur});
    k->Edit();
    // Borrowing the stage group of Mais gives the default crop stages to propose. Without them, a
    // change to it asks nothing, as a later test shows.
    k->Fields("ECGruppe").setValue(wert("select ECGruppe from Kulturen where Lnummer = ?", "ECGruppe", {mais}));
    k->Update();
    AnbauplanDetails& e = bearbeiten(datensatz(StandardKultur));
    kulturWaehlen(e, "Mais");
    // A record on the default crop has no values of its own worth asking about, so the new crop's
    // are taken without a question.
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_DOUBLE_EQ(e.txtSaatgutkosten.value().toDouble(), 200);
    const QString standard = wert("select bezeichnung from Kulturen where Lnummer = ?", "bezeichnung",
                                       {StandardKultur}).toString().trimmed();
    // Yes to the first question alone is enough to clear the yield and the costs.
    driver.answer({msg::Yes, msg::No, msg::No});
    kulturWaehlen(e, standard);
    EXPECT_EQ(driver.boxCount(), 3);
    EXPECT_DOUBLE_EQ(e.txtSaatgutkosten.value().toDouble(), 0);
    EXPECT_DOUBLE_EQ(e.txtMenge.value().toDouble(), 0);
    for (auto& c : e.cboAusgleichszahlung)
        EXPECT_EQ(c->tag(), QString::number(StandardAusgleichszahlung));
}

// A crop whose group has no stage offers the general BBCH scale: the change to it proposes that scale's first stage
// and takes the crop over as any change does. Only where nothing is offered (a farm without the scale) does the
// change reset just the variety and try again next time.
TEST_F(Kulturwechsel, AGroupWithoutStagesOffersTheGeneralScaleOrResetsOnlyTheVariety)
{
    const std::int32_t allgemeine = ersteAllgemeine();
    ASSERT_GT(allgemeine, 0);
    {
        AnbauplanDetails& e = bearbeiten(datensatz(weizen));
        driver.answer({msg::No, msg::No, msg::No});
        kulturWaehlen(e, "Hirse");
        EXPECT_EQ(driver.boxCount(), 3);
        EXPECT_EQ(e.cboSorte.tag(), QString::number(StandardSorte));
        EXPECT_EQ(e.cboEntwicklungsstadium.tag(), QString::number(allgemeine));
        EXPECT_DOUBLE_EQ(e.BisherigeKultur, ohneStadien) << "handled once";
        // The change is cancelled so that it is not saved, and the list is closed as well, so the
        // second half starts from a newly opened one.
        driver.mouseDown(e.cmdAbbrechen);
        driver.click(e.cmdAbbrechen);
        liste().Unload();
        driver.clearBoxes();
    }
    // This comes after the first half, because the scale is gone for the rest of the test.
    ohneAllgemeineSkala();
    AnbauplanDetails& e = bearbeiten(datensatz(weizen));
    const QString stadium = e.cboEntwicklungsstadium.tag();
    kulturWaehlen(e, "Hirse");
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(e.cboSorte.tag(), QString::number(StandardSorte));
    EXPECT_EQ(e.cboEntwicklungsstadium.tag(), stadium);
    // The remembered crop stays the old one, so the change is not taken as dealt with. In the
    // first half, with the scale present, it moved on to the new crop.
    EXPECT_DOUBLE_EQ(e.BisherigeKultur, weizen) << "tried again next time";
    // An unknown crop is refused with the field's message.
    driver.focus(e.cboKultur);
    driver.editText(e.cboKultur, "Unbekannt");
    driver.focus(e.cboSorte);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.focused(), &e.cboKultur);
}

// The built-in "no crop" offers no stage, not the general scale's either: a record changed to it asks nothing and
// takes nothing over, keeping its stage and amounts; only the variety goes back to the default.
TEST_F(Kulturwechsel, AChangeToNoCropAsksNothingAndTakesNothingOver)
{
    // Makes sure that the general scale exists, so the silence below is due to the crop and not to
    // a missing scale.
    ASSERT_GT(ersteAllgemeine(), 0);
    AnbauplanDetails& e = bearbeiten(datensatz(weizen));
    const QString stadium = e.cboEntwicklungsstadium.tag();
    const QString keine = wert("select bezeichnung from Kulturen where Lnummer = ?", "bezeichnung", {StandardKultur})
                              .toString()
                              .trimmed();
    kulturWaehlen(e, keine);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(e.cboSorte.tag(), QString::number(StandardSorte));
    EXPECT_EQ(e.cboEntwicklungsstadium.tag(), stadium);
    EXPECT_DOUBLE_EQ(e.txtSaatgutkosten.value().toDouble(), 11);
    EXPECT_DOUBLE_EQ(e.txtWirtschaftsduenger.value().toDouble(), 50);
}

// Runs the same change from the default crop in the actual plan and in a planning variant, and
// compares what is shown with what is saved.
TEST_F(Kulturwechsel, ARecordWithoutCropGetsTheFirstStageOnlyWhereItsStageCanBeChosen)
{
    // The actual plan proposes the group's first stage; a planning variant, whose stage field is disabled, keeps
    // the stage it holds.
    for (const int variante : {0, 1}) {
        SCOPED_TRACE(variante);
        EinstellungSpeichern("Anbauplan", "EinstellungVariante", QString::number(variante));
        const std::int32_t schluessel = satz(variante + 1, 0, 2.0, StandardKultur, {{"Variante", variante}, {"EC", 0}});
        AnbauplanDetails& e = bearbeiten(schluessel);
        EXPECT_EQ(e.cboEntwicklungsstadium.enabled(), variante == 0);
        const QString vorher = e.cboEntwicklungsstadium.text();
        kulturWaehlen(e, "Mais");
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
        if (variante == 1)
            EXPECT_EQ(e.cboEntwicklungsstadium.text(), vorher) << "what the field shows is what is saved";
        driver.click(e.cmdOK);
        ASSERT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr) << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(anbauWert(schluessel, "kultur").toLong(), mais);
        EXPECT_EQ(anbauWert(schluessel, "EC").toLong(), variante == 0 ? ersteStufe : 0);
        // The list is closed so that the next round opens it under the other variant.
        liste().Unload();
    }
}

// A stage number is unique only within its group. Looking it up by number alone could show the
// name from the other crop group, so the test gives both groups a stage 5.
TEST_F(Kulturwechsel, TheRecordsOwnStageIsTheOneOfItsCropsGroup)
{
    // Two groups that both have a stage 5, under other names; the crop belongs to the second.
    anfuegen("Entwicklungsstadien", {{"nummer", 5}, {"bezeichnung", "Keimung Gruppe A"}, {"Gruppe", 771}, {"aktiv", 1}});
    // The right stage is inactive on purpose: a stage the record already holds must still be shown
    // and kept, even if it is no longer offered to others.
    anfuegen("Entwicklungsstadien", {{"nummer", 5}, {"bezeichnung", "Keimung Gruppe B"}, {"Gruppe", 772}, {"aktiv", 0}});
    anfuegen("Entwicklungsstadien", {{"nummer", 7}, {"bezeichnung", "Blatt Gruppe B"}, {"Gruppe", 772}, {"aktiv", 1}});
    const std::int32_t hafer = anfuegen("Kulturen", {{"Aktiv", 1}, {"nummer", 32}, {"bezeichnung", "Hafer"}, {"ECGruppe", 772}});
    const std::int32_t mitFuenf = satz(1, 0, 2.0, hafer, {{"EC", 5}, {"Sorte", StandardSorte}});
    // Stage 0 is the built-in "no stage" and is not among those added to the crop's group, yet it
    // has to show its name and survive the save.
    const std::int32_t ohneStadium = satz(2, 0, 2.0, hafer, {{"EC", 0}, {"Sorte", StandardSorte}});
    const QString keinStadium =
        wert("select bezeichnung from Entwicklungsstadien where nummer = 0 order by Gruppe", "bezeichnung").toString().trimmed();

    const struct {
        std::int32_t satz;
        QString angezeigt;
        int mitDerNummer;
    } faelle[] = {{mitFuenf, QStringLiteral("Keimung Gruppe B"), 5}, {ohneStadium, keinStadium, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.angezeigt.toStdString());
        AnbauplanDetails& e = bearbeiten(f.satz);
        EXPECT_TRUE(e.cboEntwicklungsstadium.text().endsWith(f.angezeigt)) << e.cboEntwicklungsstadium.text().toStdString();
        // Entering the field comes before the look at its offer, so the list is examined as the
        // user would get it.
        driver.focus(e.cboEntwicklungsstadium);
        Recordset& angebot = e.datEntwicklungsstadium.recordset();
        int gleiche = 0;
        for (int i = 0; i < angebot.RecordCount(); ++i)
            gleiche += angebot.valueAt(i, angebot.fieldIndex("nummer")).toLong() == f.mitDerNummer;
        // Two would mean that the other group's stage slipped in or that the record's own was
        // added twice; none would mean that the record's own stage is missing.
        EXPECT_EQ(gleiche, 1) << "one stage of that number is offered";
        EXPECT_TRUE(e.cboEntwicklungsstadium.text().endsWith(f.angezeigt));
        driver.focus(e.txtAnmerkung);
        driver.click(e.cmdOK);
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
        ASSERT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr);
        EXPECT_EQ(anbauWert(f.satz, "EC").toLong(), f.mitDerNummer);
        liste().Unload();
    }
}

TEST_F(Kulturwechsel, ARecordChangedToACropWhoseGroupHasNoStagesSavesWithTheGeneralScalesStageOrTheOneItHolds)
{
    // Catch crops and fallow stand in the group without stages; the record's stage is the built-in "no stage". The
    // actual plan takes the general scale's first stage; a planning variant, whose stage cannot be chosen, keeps
    // the one it holds.
    for (const int variante : {0, 1}) {
        SCOPED_TRACE(variante);
        EinstellungSpeichern("Anbauplan", "EinstellungVariante", QString::number(variante));
        // Both rounds use the same field piece; the two records are kept apart by their variant.
        const std::int32_t schluessel = satz(1, 0, 2.0, weizen, {{"feldstück", feld}, {"Variante", variante}, {"EC", 0}});
        AnbauplanDetails& e = bearbeiten(schluessel);
        driver.answer({msg::No, msg::No, msg::No});
        kulturWaehlen(e, "Hirse");
        ASSERT_EQ(driver.boxCount(), 3);
        // Drops the three questions of the crop change, so the count after OK shows whether the
        // save itself had something to say.
        driver.clearBoxes();
        driver.click(e.cmdOK);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : std::string());
        EXPECT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr) << "the editor closed after its save";
        EXPECT_EQ(anbauWert(schluessel, "kultur").toLong(), ohneStadien);
        EXPECT_EQ(anbauWert(schluessel, "EC").toLong(), variante == 0 ? ersteAllgemeine() : 0);
        liste().Unload();
    }
}

// The record of a crop whose group has no stage offers the general BBCH scale beside the stage it holds; a stage of
// the scale is taken by its number and saved, and none is asked for: such a record is complete without a stage, and
// one whose stage the user empties is saved without it.
TEST_F(Kulturwechsel, ARecordOfACropWithoutStagesOffersTheGeneralScale)
{
    const int stufen = anzahl("select s.Lnummer from Entwicklungsstadien s inner join Entwicklungsstadiengruppen g on "
                              "s.Gruppe = g.Lnummer where g.Nummer = 99 and s.aktiv = 1");
    // A farm with few or no stages in the scale would make the counts below meaningless.
    ASSERT_GT(stufen, 20);
    const QString keinStadium =
        wert("select bezeichnung from Entwicklungsstadien where nummer = 0 order by Gruppe", "bezeichnung").toString().trimmed();
    // Each row gives what is typed, the stage held before, the stage expected after the save and
    // the text shown. A null pointer means that nothing is typed, while an empty text means that
    // the user clears the field.
    const struct {
        const char* getippt;
        Variant gehalten;
        Variant gespeichert;
        QString angezeigt;
    } faelle[] = {{"65", Variant(0), Variant(65), QString::fromUtf8("  65 Vollblüte")},
                  {nullptr, Variant(0), Variant(0), keinStadium},
                  {nullptr, Variant::null(), Variant::null(), QString()},
                  {"", Variant(65), Variant::null(), QString()}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt ? f.getippt : "nothing typed");
        SCOPED_TRACE(f.gehalten.isNull() ? "no stage held" : f.gehalten.toString().toStdString() + " held");
        const std::int32_t schluessel = satz(1, 0, 2.0, ohneStadien, {{"EC", f.gehalten}, {"Sorte", StandardSorte}});
        AnbauplanDetails& e = bearbeiten(schluessel);
        driver.focus(e.cboEntwicklungsstadium);
        // A record holding 0 sees one entry more, because "no stage" is not part of the scale.
        // Stage 65 is in it already, and a record without a stage adds nothing; the -1 keeps null
        // from being taken for 0.
        EXPECT_EQ(e.datEntwicklungsstadium.recordset().RecordCount(), stufen + (Nz(f.gehalten, -1).toLong() == 0 ? 1 : 0))
            << "the scale's stages and the record's own";
        if (f.getippt)
            driver.editText(e.cboEntwicklungsstadium, QString::fromUtf8(f.getippt));
        driver.focus(e.txtAnmerkung);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : std::string());
        EXPECT_TRUE(e.cboEntwicklungsstadium.text().contains(f.angezeigt)) << e.cboEntwicklungsstadium.text().toStdString();
        driver.click(e.cmdOK);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : std::string());
        ASSERT_EQ(app().loadedForm<AnbauplanDetails>(), nullptr);
        const Variant ec = anbauWert(schluessel, "EC");
        // Null and 0 are different results here, an emptied stage and the built-in "no stage", so
        // null is compared for itself before the numbers.
        EXPECT_EQ(ec.isNull(), f.gespeichert.isNull());
        EXPECT_EQ(Nz(ec, -1).toLong(), Nz(f.gespeichert, -1).toLong());
        liste().Unload();
        // The record is opened once more, since a stage that was saved must also load, and a
        // missing one must load without trouble.
        AnbauplanDetails& wieder = bearbeiten(schluessel);
        EXPECT_TRUE(wieder.cboEntwicklungsstadium.text().contains(f.angezeigt));
        wieder.Unload();
        liste().Unload();
        driver.clearBoxes();
    }
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

// A catch crop's programme variant is taken as the aid application names it, in the years whose programme offers
// variants, and only a variant that programme has.
TEST_F(AnbauplanDetailsTest, TheCatchCropVariantIsOfferedInTheYearsOfTheProgrammesVariants)
{
    // The year of the list and that of the record are both moved to 2025, because the fixture
    // starts in 2015, where the field is disabled.
    EinstellungSpeichern("FQ", "EinstellungJahr", "2025");
    const std::int32_t r = satz(1, 0, 2.0, weizen, {{"Jahr", 2025}, {"frucht", 3}, {"Begruenungsvariante", 3}});
    AnbauplanDetails& e = bearbeiten(r);
    EXPECT_TRUE(e.txtBegruenungsvariante.enabled());
    EXPECT_EQ(CLng(e.txtBegruenungsvariante.value()), 3);
    EXPECT_EQ(e.txtBegruenungsvariante.maxValue(), 7);
    driver.clearBoxes();
    // The highest variant is 7, so 8 is the first number to be refused.
    eingeben(e.txtBegruenungsvariante, "8", e.txtLaufendeNummer);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QString::fromUtf8("Diese Begrünungsvariante bietet das ÖPUL im Antragsjahr nicht an.\n\nGeben Sie die "
                                "Variante der Zwischenfrucht ein, die der Mehrfachantrag nennt (0: keine)."));
    EXPECT_EQ(driver.focused(), &e.txtBegruenungsvariante);
    // The refused field still has the focus, so the new number is typed straight into it.
    driver.editText(e.txtBegruenungsvariante, "4");
    driver.focus(e.txtLaufendeNummer);
    driver.clearBoxes();
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(anbauWert(r, "Begruenungsvariante").toLong(), 4);

    // Before the programme of 2023 there is no variant to choose.
    liste().Unload();
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    const std::int32_t alt = satz(2, 0, 2.0, weizen, {{"frucht", 3}});
    AnbauplanDetails& vorher = bearbeiten(alt);
    EXPECT_FALSE(vorher.txtBegruenungsvariante.enabled());
    EXPECT_TRUE(vorher.txtBegruenungsvariante.value().isNull());
}

} // namespace
} // namespace fq::test
