// The measure editor on the test farm: opening from the list, the display of the three blocks, the leave checks
// and their one message, the whole check before OK, the save, stepping, the line commands and the arithmetic.

#include "measures/tests/EditorTest.h"

#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenrechnung.h"
#include "measures/Massnahmenverwaltung.h"
#include "shell/Fensterverzeichnis.h"
#include "testsupport/FeindlicheWerte.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDate>

namespace fq::test {
namespace {

// The whole display is traced from one stored measure. Rows are addressed from 0 while captions
// and the line arrays count from 1, so schlag(1) is "Schlag 2/2". A row with no line behind it
// stays on the form but is disabled, which is why row 2 is checked in the plot block and in the
// machine block.
TEST_F(EditorTest, OeffnetDieMassnahmeDerListeMitIhrenDreiBloecken)
{
    // The braces hold the treated area of each plot in hectares. Two entries give measure 1 two
    // plot lines and 1.5 ha in all, and the whole-area figures below follow from that sum.
    speichern(1, {1.0, 0.5});
    MassnahmenDetails& e = bearbeiten();
    EXPECT_EQ(e.massnahme.SchlagAnzahl, 2);
    EXPECT_EQ(e.schlag(0).panSchlag.caption(), QStringLiteral(" Schlag 1/2"));
    EXPECT_EQ(e.schlag(1).panSchlag.caption(), QStringLiteral(" Schlag 2/2"));
    EXPECT_FALSE(e.schlag(2).cboFeldstueck.enabled());
    EXPECT_DOUBLE_EQ(CDbl(e.txthaSumme.value()), 1.5);
    // 2 h/ha at 30 on 1.5 ha: 2 and 3 hours, 60 and 90.
    EXPECT_EQ(e.maschine(0).panMaschinen.caption(), QStringLiteral(" Maschine:"));
    EXPECT_EQ(e.maschine(0).cboMaschine.text(), QStringLiteral("   1 Pflug"));
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txthha.value()), 2);
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txthSchlag.value()), 3);
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txtEuroHa.value()), 60);
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txtEuroSchlag.value()), 90);
    EXPECT_EQ(e.maschine(1).panMaschinen.caption(), QStringLiteral(" Arbeitskraft:"));
    EXPECT_TRUE(e.maschine(1).cboMaschine.text().isEmpty()) << "the default worker shows nothing";
    EXPECT_FALSE(e.maschine(2).cboMaschine.enabled());
    EXPECT_EQ(e.kosten(1).panKosten.caption(), QStringLiteral(" Dünger:"));
    EXPECT_EQ(e.kosten(1).cboKosten.text(), QStringLiteral("   1 Kalkammonsalpeter"));
    EXPECT_TRUE(e.kosten(0).cboKosten.text().isEmpty()) << "the default seed shows an empty row";
    EXPECT_DOUBLE_EQ(CDbl(e.kosten(1).txtEinheitHa.value()), 100);
    // 100 units per ha on 1.5 ha are 150 units, and 75 for them means a price of 0.5 per unit.
    EXPECT_DOUBLE_EQ(CDbl(e.kosten(1).txtKostenSchlag.value()), 75);
    // This sum is per hectare: 75 spread over 1.5 ha is 50. The machine's 60 per ha is not part of
    // it.
    EXPECT_DOUBLE_EQ(CDbl(e.txtKostenHaSumme.value()), 50);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(EditorTest, ZeilenbeschriftungenUndBildlauf)
{
    speichern(1, {1, 1, 1, 1, 1, 1, 1});
    speichern(2, {1, 1, 1, 1, 1});
    Massnahmen& l = liste();
    MassnahmenDetails& e = bearbeiten();
    // The plot block has five rows, so the highest first line is the number of plots minus 5 plus
    // 1: 7 plots give 3, 6 give 2 and 5 give 1.
    EXPECT_EQ(e.vsbSchlag.max(), 3) << "7 plots: 3 first lines";
    EXPECT_TRUE(e.vsbSchlag.tabStop());
    driver.scroll(e.vsbSchlag, 3);
    EXPECT_EQ(e.schlag(0).panSchlag.caption(), QStringLiteral(" Schlag 3/7"));
    EXPECT_EQ(e.schlag(4).panSchlag.caption(), QStringLiteral(" Schlag 7/7"));
    EXPECT_EQ(e.massnahme.SchlagErsteZeile, 3);
    e.Unload();

    // bearbeiten() is given no number. Which measure it opens follows from the record the list
    // stands on, so the list's recordset has to be moved first.
    l.datMassnahmen.recordset().FindFirst(QStringLiteral("Nummer = ?"), {2});
    MassnahmenDetails& f = bearbeiten();
    EXPECT_EQ(f.vsbSchlag.max(), 1);
    // With a single possible first line there is nothing to scroll, and the bar drops out of the
    // tab order.
    EXPECT_FALSE(f.vsbSchlag.tabStop());
    // Two machine lines more and a second fertiliser: numbered labels.
    driver.focus(f.maschine(0).cboMaschine);
    // The button adds a line to the block of the active row. A machine row is therefore focused
    // again before each click, otherwise the second line could end up in another block.
    driver.click(f.cmdMehrfach);
    driver.focus(f.maschine(0).cboMaschine);
    driver.click(f.cmdMehrfach);
    EXPECT_EQ(f.massnahme.MaschinenAnzahl, 3);
    EXPECT_EQ(f.maschine(1).panMaschinen.caption(), QStringLiteral(" Masch. 2/3:"));
    driver.focus(f.kosten(1).cboKosten);
    EXPECT_EQ(f.AktiveZeile, 321);
    driver.click(f.cmdMehrfach);
    EXPECT_EQ(f.massnahme.Kostenzeilen[3].Block, 2) << "the new line ends the fertiliser block";
    EXPECT_EQ(f.massnahme.Kostenzeilen[3].ZeileImBlock, 2);
    EXPECT_EQ(f.massnahme.Kostenzeilen[4].Block, 3);
    EXPECT_EQ(f.kosten(2).panKosten.caption(), QStringLiteral(" Dünger 2/2:"));
    // A sixth plot through "Mehrfach": two first lines, the new line in the last row.
    driver.focus(f.schlag(4).txtha);
    driver.click(f.cmdMehrfach);
    EXPECT_EQ(f.massnahme.SchlagAnzahl, 6);
    EXPECT_EQ(f.vsbSchlag.max(), 2);
    EXPECT_EQ(f.schlag(4).panSchlag.caption(), QStringLiteral(" Schlag 6/6"));
    // An added plot starts without a field and carries this placeholder text until one is chosen.
    EXPECT_EQ(f.massnahme.Schlagzeilen[6].Feldstueckbezeichnung, QStringLiteral("nicht zugeordnet"));

    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// Deleting has two outcomes. In a block with several lines the active line goes and the later ones
// close up; in a block with one line the line stays and is emptied, so that the block keeps a row
// to type into. Both are tried on the cost lines, the second also on the worker.
TEST_F(EditorTest, LoeschenSetztDieEinzigeZeileEinesBlocksZurueck)
{
    speichern(1, {2});
    MassnahmenDetails& e = bearbeiten();
    driver.focus(e.kosten(1).cboKosten);
    driver.click(e.cmdMehrfach);   // block counts 1, 2, 1, 1
    const std::int32_t artikel = stamm("Artikel", 4, QStringLiteral("Folie"), {{QStringLiteral("einheit"), kg}});
    // The line is filled in the editor's data instead of being typed. felderanzeige() must follow,
    // because the controls still show the empty line until the block is drawn again.
    e.massnahme.Kostenzeilen[5].Artikel = artikel;
    e.massnahme.Kostenzeilen[5].Menge = 3;
    e.felderanzeige(3);
    driver.focus(e.kosten(4).cboKosten);
    EXPECT_EQ(e.AktiveZeile, 344);
    driver.click(e.cmdLoeschen);
    EXPECT_EQ(e.massnahme.KostenzeilenAnzahl[0], 5);
    EXPECT_EQ(e.massnahme.Kostenzeilen[5].Artikel, StandardArtikel) << "line 5 is reset, no other";
    EXPECT_EQ(e.massnahme.Kostenzeilen[5].Menge, 0);
    // The emptied value is a string of fifteen blanks, not an empty string, so a comparison with
    // an empty string would not match a reset line.
    EXPECT_EQ(e.massnahme.Kostenzeilen[5].Renummer, QString(15, u' '));
    EXPECT_EQ(e.massnahme.Kostenzeilen[3].Artikel, StandardDuenger);
    // Removing the second fertiliser line moves the later lines up.
    driver.focus(e.kosten(2).cboKosten);
    driver.click(e.cmdLoeschen);
    // Here a line really goes: the total falls from 5 to 4 and the count of block 2, kept under
    // index 2, from 2 to 1.
    EXPECT_EQ(e.massnahme.KostenzeilenAnzahl[0], 4);
    EXPECT_EQ(e.massnahme.KostenzeilenAnzahl[2], 1);
    EXPECT_EQ(e.massnahme.Kostenzeilen[3].Block, 3);
    // The only worker line is reset, not removed.
    driver.focus(e.maschine(1).cboMaschine);
    EXPECT_EQ(e.AktiveZeile, 221);
    driver.click(e.cmdLoeschen);
    EXPECT_EQ(e.massnahme.ArbeitskraefteAnzahl, 1);
    EXPECT_EQ(e.massnahme.Maschinenzeilen[2].Posten, StandardArbeitskraft);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// One refused entry is taken through three ways out of the field: Tab, OK and Cancel. The first
// two must report it once each and not twice, although OK meets both the field's leave check and
// its own check of the rows. Cancel must not report it at all.
TEST_F(EditorTest, EinAbgelehnterEintragZeigtEineMeldungUndBehaeltDenFokus)
{
    speichern(1, {2});
    MassnahmenDetails& e = bearbeiten();
    driver.focus(e.maschine(0).cboMaschine);
    driver.editText(e.maschine(0).cboMaschine, QStringLiteral("Mähdrescher"));
    driver.tab();
    ASSERT_EQ(driver.boxCount(), 1) << meldungen();
    EXPECT_TRUE(e.maschine(0).cboMaschine.hasFocus());
    // Entering a field sets AktiveZeile. The unchanged value shows that the focus was held back,
    // not moved on to the next box and then returned.
    EXPECT_EQ(e.AktiveZeile, 210) << "the hours box never got the focus";

    // OK checks the shown rows and stops at the same field, with one message.
    driver.clearBoxes();
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 1) << meldungen();
    EXPECT_NE(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);

    // Cancel leaves the invalid field without a check.
    driver.clearBoxes();
    // The press is sent on its own before the click, so that the invalid entry still pending meets
    // both halves of a mouse action. Neither half may bring up the message.
    driver.mouseDown(e.cmdAbbrechen);
    driver.click(e.cmdAbbrechen);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);
}

TEST_F(EditorTest, OkNimmtNurEinLesbaresDatumUndBleibtSonstOffen)
{
    struct Fall {
        QString getippt;
        QString gespeichert;   // empty: refused with the field's message, the stored date stays
    };
    // The order counts. The refused dates leave 20140411 in the table, which the empty entry then
    // expects from the list. The last case overwrites the stored date, so a case placed behind it
    // would start from 20151231.
    const Fall faelle[] = {
        {QStringLiteral("1.1.99999"), {}}, {QStringLiteral("31.02.2026"), {}}, {QStringLiteral("abc"), {}},
        {QString(), QStringLiteral("20140411")},   // the date of the list's current measure
        {QStringLiteral("31.12.2015"), QStringLiteral("20151231")},
    };
    speichern(1, {2});
    const QString meldung = TextHolen(QStringLiteral("MaßnahmenDetails"), QStringLiteral("txtDatum"), QString(), QStringLiteral("fehler1"));
    // The wording is pinned before the loop uses it. The cases compare with startsWith(), which is
    // true for an empty string, so a text that could not be found would otherwise let them pass.
    ASSERT_EQ(meldung, QStringLiteral("Sie haben kein gültiges Datum eingegeben!"));
    for (const Fall& f : faelle) {
        MassnahmenDetails& e = bearbeiten();
        driver.editText(e.txtDatum, f.getippt);
        // Messages from typing are dropped here, so the counts below belong to OK alone.
        driver.clearBoxes();
        driver.click(e.cmdOK);
        // Read after OK in both outcomes. A refusal must leave the table as it was, not just keep
        // the editor open. Dates are stored as text in the form yyyymmdd.
        const QString datum = CStr(wert(QStringLiteral("Select datum from Maßnahmen where Nummer = 1")));
        if (f.gespeichert.isEmpty()) {
            ASSERT_EQ(driver.boxCount(), 1) << qPrintable(f.getippt) << meldungen();
            EXPECT_TRUE(driver.lastBox().prompt.startsWith(meldung)) << qPrintable(f.getippt) << meldungen();
            // Compared with the address of e: the same editor has to be still open, not another
            // one with the same name.
            EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), &e) << qPrintable(f.getippt);
            EXPECT_TRUE(e.txtDatum.hasFocus()) << qPrintable(f.getippt);
            EXPECT_EQ(datum, QStringLiteral("20140411")) << qPrintable(f.getippt);
            // A refused case leaves its editor open, so it is closed here; the next round opens
            // the measure afresh.
            driver.click(e.cmdAbbrechen);
        } else {
            EXPECT_EQ(driver.boxCount(), 0) << qPrintable(f.getippt) << meldungen();
            EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr) << qPrintable(f.getippt);
            EXPECT_EQ(datum, f.gespeichert) << qPrintable(f.getippt);
        }
    }
}

TEST_F(EditorTest, NachEinemAbgelehntenDatumWirdAuchDasGeleerteGeprueft)
{
    speichern(1, {2});
    MassnahmenDetails& e = bearbeiten();
    driver.editText(e.txtDatum, QStringLiteral("1.1.99999"));
    driver.click(e.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1) << meldungen();
    // An assertion, because the rest depends on it: the case is about a field that is changed a
    // second time without having been left in between.
    ASSERT_TRUE(e.txtDatum.hasFocus());
    // The field kept the focus: emptied now, OK must not write the measure without its date. The check runs
    // again and the date of the list's current measure fills the box before the save.
    driver.clearBoxes();
    driver.editText(e.txtDatum, QString());
    // The new text is the proof that a save took place. The date alone could not show it, since
    // 20140411 is also what the table held before.
    driver.editText(e.txtText, QStringLiteral("neu"));
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);
    EXPECT_EQ(CStr(wert(QStringLiteral("Select Text from Maßnahmen where Nummer = 1"))), QStringLiteral("neu"));
    EXPECT_EQ(CStr(wert(QStringLiteral("Select datum from Maßnahmen where Nummer = 1"))), QStringLiteral("20140411"));
}

TEST_F(EditorTest, DerTextNimmtSoVieleZeichenWieSeineSpalteHaeltUndWirdGespeichert)
{
    speichern(1, {2});
    MassnahmenDetails& e = bearbeiten();
    // The limit is read from the table's definition instead of being written as a number, so the
    // test follows when the column is widened.
    const int laenge = db.table(QStringLiteral("Maßnahmen")).field(QStringLiteral("Text"))->size;
    EXPECT_EQ(e.txtText.maxLength(), laenge);
    // A pair of surrogates at the end goes whole or not at all.
    const QString lang = QString(laenge - 1, u'x') + QString::fromUtf8("\xF0\x9F\x8C\xBE") + QStringLiteral("rest");
    driver.focus(e.txtText);
    driver.editText(e.txtText, lang);
    // The typed text is laenge - 1 letters, then one character of two UTF-16 units, then "rest". A
    // plain cut at laenge would keep half of the pair, so the box stops one short of its limit and
    // drops the pair with everything behind it.
    EXPECT_EQ(e.txtText.text(), QString(laenge - 1, u'x'));
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(CStr(wert(QStringLiteral("Select Text from Maßnahmen where Nummer = 1"))), QString(laenge - 1, u'x'));
}

// Hostile numbers typed into every number field of the editor's three blocks.
TEST_F(EditorTest, JedesZahlenfeldNimmtOderVerweigertFeindlicheWerte)
{
    speichern(1, {1.0, 0.5});
    MassnahmenDetails& e = bearbeiten();
    const FeindlicheEingabe eingabe = FeindlicheWerteEintippen(driver, e, e.txtText);
    // The lower bound keeps the test from passing for want of input: if the helper reached no
    // number field, its list of errors would be empty too. Removing fields from the rows may
    // require lowering it.
    EXPECT_GE(eingabe.felder, 30);
    EXPECT_TRUE(eingabe.fehler.isEmpty()) << eingabe.fehler.join(u'\n').toStdString();
    driver.click(e.cmdAbbrechen);
}

// An emptied date has two outcomes, depending on whether the list has a current measure to take
// one from. Both parts start with a new measure, whose box is first filled by the editor and then
// cleared by hand.
TEST_F(EditorTest, EinGeleertesDatumZeigtDasDerMassnahmeDerListeOderWirdOhneSieAbgelehnt)
{
    const QString meldung = TextHolen(QStringLiteral("MaßnahmenDetails"), QStringLiteral("txtDatum"), QString(), QStringLiteral("fehler1"));
    // No measure in the list, only a cropping record: nothing to take, the field's message and the focus back.
    // (The list of a farm without measures shows this year.)
    anbau(QDate::currentDate().year(), StandardKultur, {{QStringLiteral("feldstück"), felder[0]}});
    {
        // One cropping record of this year is enough for the list to offer a new measure, even
        // with no measure stored.
        ASSERT_TRUE(liste().cmdNew.enabled());
        driver.click(liste().cmdNew);
        ASSERT_NE(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);
        auto& e = static_cast<MassnahmenDetails&>(*app().findForm(QStringLiteral("MaßnahmenDetails")));
        ASSERT_TRUE(e.txtDatum.hasFocus());
        driver.editText(e.txtDatum, QString());
        driver.focus(e.txtText);
        ASSERT_EQ(driver.boxCount(), 1) << meldungen();
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(meldung)) << meldungen();
        EXPECT_TRUE(e.txtDatum.hasFocus());
        EXPECT_EQ(e.txtDatum.text(), QString());
        driver.clearBoxes();
        // The field is still empty and focused. OK has to refuse as well, because leaving the
        // field is not the only way to a save.
        driver.click(e.cmdOK);
        EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), &e) << "a measure without a date is not saved";
        EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 0);
        driver.click(e.cmdAbbrechen);
    }
    // A new measure proposes the last measure's date (12.04.); emptied, it takes the date of the measure the list
    // stands on (11.04.), shows it and saves it.
    speichern(1, {1});
    speichern(2, {1});
    // The list stood on this year, while the two measures are of April 2014. It is closed before
    // the year setting is changed and then opened anew; the assertion after FindFirst confirms
    // that measure 1 is really among its records.
    liste().Unload();
    EinstellungSpeichern("FQ", "EinstellungJahr", "2014");
    Massnahmen& l = liste();
    // The list is put on measure 1 on purpose. On measure 2 its date would equal the proposed
    // 12.04., and the test could not tell a date taken from the list from a proposal left
    // standing.
    l.datMassnahmen.recordset().FindFirst(QStringLiteral("Nummer = ?"), {1});
    ASSERT_FALSE(l.datMassnahmen.recordset().NoMatch());
    driver.clearBoxes();
    driver.click(l.cmdNew);
    auto& e = static_cast<MassnahmenDetails&>(*app().findForm(QStringLiteral("MaßnahmenDetails")));
    // storedText() is the value as the table holds it, yyyymmdd; text() further down is what the
    // user sees, dd.mm.yyyy. Both have to change when the date is taken over.
    ASSERT_EQ(e.txtDatum.storedText(), QStringLiteral("20140412"));
    driver.editText(e.txtDatum, QString());
    driver.focus(e.txtText);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(e.txtDatum.storedText(), QStringLiteral("20140411"));
    EXPECT_EQ(e.txtDatum.text(), QStringLiteral("11.04.2014")) << "the date taken is in the box";
    EXPECT_TRUE(e.txtText.hasFocus());
}

TEST_F(EditorTest, EinFehlerBeimBlaetternBehaeltDieSeite)
{
    speichern(1, {1, 1, 1, 1, 1, 1, 1});
    MassnahmenDetails& e = bearbeiten();
    // The text is set directly, without focus or typing, so no leave check has seen it. The scroll
    // is then the first step that meets it.
    e.schlag(1).cboFeldstueck.setText(QStringLiteral("kein Feld"));
    driver.scroll(e.vsbSchlag, 2);
    EXPECT_EQ(driver.boxCount(), 1) << meldungen();
    // The shown rows are written back before the block moves on. The unknown field stops that, so
    // the bar returns to 1 and the rows stay; moving on would lose the entry from view while the
    // message speaks of it.
    EXPECT_EQ(e.vsbSchlag.value(), 1);
    EXPECT_EQ(e.schlag(0).panSchlag.caption(), QStringLiteral(" Schlag 1/7"));
}

// The list holds one record per plot, so measure 1 takes up three records and the others one each.
// Stepping has to go by measure and not by record, and it saves the measure it leaves, which must
// not add records.
TEST_F(EditorTest, OkSpeichertUndSchliesstBlaetternUeberspringtDieZeilenEinerMassnahme)
{
    speichern(1, {1, 1, 1});
    speichern(2, {1});
    speichern(3, {1});
    Massnahmen& l = liste();
    // Sorting by number first gives the steps a known order: 1, then 2, then 3. Anzeige() applies
    // the new order, and the list is then put on its first record.
    l.Sortierung = QStringLiteral("Nummer,Datum,Maßnahmenart,Maßnahmenartbezeichnung");
    l.Anzeige();
    l.datMassnahmen.recordset().MoveFirst();
    MassnahmenDetails& e = bearbeiten();
    ASSERT_TRUE(e.cmdweiter.enabled());
    driver.click(e.cmdweiter);
    // One step from the first of the three records of measure 1 lands on measure 2, not on the
    // second plot of measure 1.
    EXPECT_EQ(e.massnahme.MassnahmeNummer, 2) << meldungen();
    driver.click(e.cmdweiter);
    EXPECT_EQ(e.massnahme.MassnahmeNummer, 3);
    // This click finds nothing behind measure 3. The editor stays on it and then disables the
    // button.
    driver.click(e.cmdweiter);
    EXPECT_EQ(e.massnahme.MassnahmeNummer, 3);
    EXPECT_FALSE(e.cmdweiter.enabled()) << "no measure after the last";
    driver.click(e.cmdzurueck);
    EXPECT_EQ(e.massnahme.MassnahmeNummer, 2);
    // 3 + 1 + 1 plot records are 5. A step that stored its measure as a new one, or twice, would
    // raise the count.
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 5) << "each step saved its measure once";

    driver.focus(e.txtText);
    driver.editText(e.txtText, QStringLiteral("Neu geschrieben"));
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);
    EXPECT_EQ(CStr(wert(QStringLiteral("Select Text from Maßnahmen where Nummer = 2"))), QStringLiteral("Neu geschrieben"));
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 5);
}

TEST_F(EditorTest, InEinerSerieBleibtDerEditorNachOkMitEinerNeuenMassnahmeOffen)
{
    speichern(1, {2});
    Massnahmen& l = liste();
    // Choosing a plot in the list gives the new measure a field from the start, so OK is not held
    // up by an empty first line.
    l.cboSchlag.setListIndex(1);
    // This global turns the series on. It outlives the editor, and Cancel has to set it back to 0,
    // as the last check shows; otherwise the next new measure would run as a series too.
    MassnahmeNeuStart = -1;
    driver.click(l.cmdNew);
    auto* e = static_cast<MassnahmenDetails*>(app().findForm(QStringLiteral("MaßnahmenDetails")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->massnahme.MassnahmeNummer, 2);
    EXPECT_FALSE(e->cmdweiter.enabled());
    driver.focus(e->txtDatum);
    driver.click(e->cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    // The pointer is compared because the editor stays open and is refilled; closing it and
    // opening a second one would not count.
    ASSERT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), e);
    EXPECT_EQ(e->massnahme.MassnahmeNummer, 3) << "a fresh measure";
    // Measure 2 has been written once. Measure 3 exists in the editor alone at this point, and
    // Cancel discards it.
    EXPECT_EQ(CLng(wert(QStringLiteral("Select Count(*) from Maßnahmen where Nummer = 2"))), 1);
    driver.click(e->cmdAbbrechen);
    EXPECT_EQ(MassnahmeNeuStart, 0);
}

TEST_F(EditorTest, TabFolgtDenZeilenUndEscBrichtAb)
{
    speichern(1, {2});
    MassnahmenDetails& e = bearbeiten();
    driver.focus(e.txtText);
    driver.tab();
    EXPECT_TRUE(e.txtUhrzeit.hasFocus()) << "the start time and the user follow the text";
    driver.tab();
    EXPECT_TRUE(e.cboAnwender.hasFocus());
    driver.tab();
    EXPECT_TRUE(e.chkBodenzustand.hasFocus()) << "the farm's law asks the ground state";
    driver.tab();
    EXPECT_TRUE(e.schlag(0).cboErntejahr.hasFocus());
    // The remaining fields of the row are skipped by setting the focus. What counts here is the
    // step from the last box of a plot row into the next block.
    driver.focus(e.schlag(0).txtha);
    driver.tab();
    EXPECT_TRUE(e.maschine(0).cboMaschine.hasFocus()) << "one plot: the machines come next";
    driver.focus(e.maschine(0).txtEuroH);
    driver.tab();
    EXPECT_TRUE(e.maschine(1).cboMaschine.hasFocus()) << "the computed costs are passed by";
    // An unknown name is left in the combo on purpose, so that Esc has something it could complain
    // about.
    driver.editText(e.maschine(1).cboMaschine, QStringLiteral("niemand"));
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << "Esc checks nothing: " << meldungen();
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 1);
}

TEST_F(EditorTest, DieErsteZeileEinerNeuenMassnahmeNimmtDenGetipptenSchlag)
{
    speichern(1, {1.5});
    // No plot is chosen in the list, so the first line holds the placeholder field. Choosing one
    // there first would prefill the line.
    driver.click(liste().cmdNew);
    auto& e = static_cast<MassnahmenDetails&>(*app().findForm(QStringLiteral("MaßnahmenDetails")));
    ASSERT_EQ(e.massnahme.Schlagzeilen[1].Feldstueck, StandardFeldstueck);
    ASSERT_TRUE(e.txtDatum.hasFocus());
    // Passing through the untouched row is no error.
    driver.focus(e.schlag(0).cboFeldstueck);
    // The placeholder row has to be left without a message, or a user could not reach the header
    // again before choosing a field. The check applies once something has been typed.
    driver.focus(e.cboMassnahme);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    driver.focus(e.schlag(0).cboFeldstueck);
    driver.editText(e.schlag(0).cboFeldstueck, QStringLiteral("Feld 1"));
    // Leaving the combo resolves the typed name to the field's key and fills the line from its
    // cropping record: 1.5 ha and the crop. The area sum in the footer follows at once.
    driver.tab();
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    const Schlagzeile& s = e.massnahme.Schlagzeilen[1];
    EXPECT_EQ(s.Feldstueck, felder[0]);
    EXPECT_EQ(s.BFlaeche, Currency::fromDouble(1.5)) << "the cropping record's area";
    EXPECT_EQ(s.Kultur, StandardKultur);
    EXPECT_DOUBLE_EQ(CDbl(e.txthaSumme.value()), 1.5);
}

// A quantity or an hour figure means nothing without the item it belongs to, so entering such a
// box in a line without one leads to the item's combo. The worker row explains this with a
// message, the empty cost row does it silently.
TEST_F(EditorTest, EinFeldEinerZeileOhnePostenFuehrtZumPosten)
{
    speichern(1, {2});
    MassnahmenDetails& e = bearbeiten();
    // The default worker: its hours wait for a worker.
    driver.focus(e.maschine(1).txthha);
    // Focusing the box is enough for the message; nothing has been typed.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, TextHolen(QStringLiteral("MaßnahmenDetails"), QStringLiteral("cboMaschine"),
                                                 QString(), QStringLiteral("21")) +
                                           QStringLiteral("\n\n") +
                                           TextHolen(QStringLiteral("MaßnahmenDetails"), QStringLiteral("cboMaschine"),
                                                     QString(), QStringLiteral("22")));
    EXPECT_EQ(e.AktiveZeile, 221) << "the combo's own focus step ran";
    // The empty article row, which every block shows: its quantity sends the focus to the article without a
    // word, each of its fields alike.
    driver.clearBoxes();
    for (Control* feld : std::initializer_list<Control*>{&e.kosten(3).txtEinheitHa, &e.kosten(3).txtEinheitSchlag,
                                                         &e.kosten(3).txtKostenEinheit}) {
        // The previous round ended in the article combo. The focus is moved out of the row first,
        // so that each of the three boxes is entered from outside.
        driver.focus(e.txtText);
        driver.focus(*feld);
        EXPECT_EQ(driver.boxCount(), 0) << feld->name().toStdString() << ": " << meldungen();
        EXPECT_TRUE(e.kosten(3).cboKosten.hasFocus()) << feld->name().toStdString();
    }
}

TEST_F(EditorTest, GetippteZiffernEngenDieJahreEin)
{
    speichern(1, {2});
    anbau(2009, StandardKultur, {{QStringLiteral("feldstück"), felder[0]}});
    anbau(2013, StandardKultur, {{QStringLiteral("feldstück"), felder[0]}, {QStringLiteral("Variante"), 1}});
    MassnahmenDetails& e = bearbeiten();
    LookupCombo& jahr = e.schlag(0).cboErntejahr;
    driver.focus(jahr);
    EXPECT_EQ(e.schlag(0).datErntejahr.recordset().rowCount(), 2) << "the actual plan's years";
    driver.editText(jahr, QStringLiteral("201"));
    // The list is narrowed while typing, before the field is left: "201" fits one of the two years
    // and rules out 2009.
    EXPECT_EQ(e.schlag(0).datErntejahr.recordset().rowCount(), 1);
    driver.editText(jahr, QStringLiteral("2009"));
    driver.tab();
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    // The line takes the year when the combo is left. The year typed in full has to be found
    // although "201" had just hidden it from the list.
    EXPECT_EQ(e.massnahme.Schlagzeilen[1].Jahr, 2009);
}

TEST_F(EditorTest, AufEinerLeerenListeOhneNeuSchliesstDerEditor)
{
    Massnahmen& l = liste();
    ASSERT_FALSE(l.cmdNew.enabled());
    // The editor is opened past the list's buttons, with its task handed over in these two
    // globals. The list has no measure to show and does not allow a new one, so Show() must leave
    // no form open instead of an editor without a measure.
    MassnahmeAufruf = 1;
    MassnahmeModus = 3;
    FensterLaden(app(), QStringLiteral("MaßnahmenDetails")).Show();
    EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);
}

// One typed implement becomes three lines. The implement names its tractor, the tractor names its
// driver, and the editor follows both references: Grubber, Traktor, then the worker stored as
// fahrer. It puts them in the order tractor, implement, driver.
TEST_F(EditorTest, ErsteMaschineEinerNeuenMassnahmeBringtZugmaschineUndFahrer)
{
    speichern(1, {1.0});
    const std::int32_t traktor = stamm("Maschinen", 2, QStringLiteral("Traktor"),
                                       {{QStringLiteral("Kosten"), 35}, {QStringLiteral("Fahrer"), fahrer}});
    const std::int32_t grubber = stamm("Maschinen", 3, QStringLiteral("Grubber"),
                                       {{QStringLiteral("Kosten"), 20}, {QStringLiteral("Hektarleistung"), 2},
                                        {QStringLiteral("Zugmaschine"), traktor}});
    Massnahmen& l = liste();
    l.cboSchlag.setListIndex(1);
    driver.click(l.cmdNew);
    auto& e = static_cast<MassnahmenDetails&>(*app().findForm(QStringLiteral("MaßnahmenDetails")));
    // The combo's tag holds the key of the chosen field. It is checked first because the hours
    // below rest on the hectare that comes with this field.
    ASSERT_EQ(CLng(Val(e.schlag(0).cboFeldstueck.tag())), felder[0]);
    driver.focus(e.maschine(0).cboMaschine);
    driver.editText(e.maschine(0).cboMaschine, QStringLiteral("Grubber"));
    driver.tab();
    const Massnahme& m2 = e.massnahme;
    ASSERT_EQ(m2.MaschinenzeilenAnzahl, 3) << meldungen();
    EXPECT_EQ(m2.MaschinenAnzahl, 2);
    EXPECT_EQ(m2.Maschinenzeilen[1].Posten, traktor);
    EXPECT_EQ(m2.Maschinenzeilen[2].Posten, grubber);
    EXPECT_EQ(m2.Maschinenzeilen[3].Posten, fahrer);
    EXPECT_EQ(m2.Maschinenzeilen[3].Art, 2);
    // 1 ha at 2 ha an hour is 0.5 h, entered per hectare.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m2.Maschinenzeilen[size_t(i)].Stunden, Currency::fromDouble(0.5)) << i;
    // Each line takes the rate of its own item: 35 from the tractor, 15 from the worker. Hours are
    // shared by the three lines, rates are not.
    EXPECT_EQ(m2.Maschinenzeilen[1].Kosten, Currency::fromDouble(35));
    EXPECT_EQ(m2.Maschinenzeilen[3].Kosten, Currency::fromDouble(15));
    // The implement was typed into this row, but the tractor has been placed before it, so row 0
    // now shows the tractor and the implement stands in row 1.
    EXPECT_EQ(e.maschine(0).cboMaschine.text(), QStringLiteral("   2 Traktor"));
    EXPECT_EQ(e.maschine(0).panMaschinen.caption(), QStringLiteral(" Masch. 1/2:"));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(EditorTest, LeereStundenNehmenDieEinerAnderenMaschine)
{
    // The third argument gives the first machine 3 hours per ha. The function passed last adds a
    // second machine line without hours while the measure is being put together, before it is
    // stored.
    speichern(1, {4.0}, 3, 1, [this] { maschine(maschineA, 0, 1); });
    MassnahmenDetails& e = bearbeiten();
    driver.focus(e.maschine(1).txthha);
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(1).txthha.value()), 3);
    // The proposal goes into the line as well as into the box, so it counts even when the user
    // types nothing.
    EXPECT_EQ(e.massnahme.Maschinenzeilen[2].Stunden, Currency::fromDouble(3));
    // The hours just taken are removed again. A line that already has hours would get no proposal
    // in the next box.
    e.massnahme.Maschinenzeilen[2].Stunden = Currency{};
    driver.focus(e.maschine(1).txthSchlag);
    // The same 3 hours per ha, now for the whole area: 3 times 4 ha is 12.
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(1).txthSchlag.value()), 12);
    // The worker row's hours box: 222, the per-ha box is the one typed into.
    e.massnahme.Maschinenzeilen[3].Posten = fahrer;
    e.felderanzeige(2);
    driver.focus(e.maschine(2).txthha);
    EXPECT_EQ(e.AktiveZeile, 222);
    // The box that was typed into, or entered last, has a background of its own, while its partner
    // stays white. The user sees by it which of the two figures is the entry and which is computed
    // from it.
    EXPECT_EQ(e.maschine(2).txthha.backColor(), 0xC0FFFFu);
    EXPECT_EQ(e.maschine(2).txthSchlag.backColor(), 0xFFFFFFu);
    EXPECT_TRUE(e.cmdLoeschen.enabled());
    EXPECT_FALSE(e.cmdDetails.enabled());
    // "M" reads hours and minutes.
    driver.editText(e.maschine(2).txthha, QStringLiteral("2,30"));
    driver.pressKey('M');
    // "2,30" is read as 2 hours and 30 minutes, which is 2.5 hours. Without the key the same text
    // would stand for 2.3 hours.
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(2).txthha.value()), 2.5);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// A worker chosen on a row without hours and entered in an hours box: whatever the other lines hold, the hours
// and the rate typed next reach the worker's line.
TEST_F(EditorTest, DieStundenUndDerSatzEinerArbeitskraftOhneStundenWerdenGenommen)
{
    struct Fall {
        double maschinenstunden;    // h/ha of the machine line, 4 ha treated
        bool ganzeFlaeche;          // the hours box entered: for the whole area, else per ha
        double vorschlag;           // what that box proposes
        bool satz;                  // typed into the cost per hour, else into the whole-area hours
        const char* getippt;
        double stunden;
        double kosten;
    };
    // In the second case the machine has 3 hours per ha, so entering the whole-area box proposes
    // 12, and the typed 6 must replace it. The others start without hours anywhere: in the third
    // the rate of 20 is taken and the hours stay 0. 15 is the worker's own rate.
    const Fall faelle[] = {
        {0, true, 0, false, "6", 6, 15},
        {3, true, 12, false, "6", 6, 15},
        {0, false, 0, true, "20", 0, 20},
    };
    int nummer = 0;
    for (const Fall& f : faelle)
        speichern(++nummer, {4.0}, f.maschinenstunden);
    // All measures are stored before the first editor opens, then the count starts again. Each
    // case works on a measure of its own, so no entry carries over into the next.
    nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "machine " << f.maschinenstunden << " h/ha, typed " << f.getippt);
        liste().datMassnahmen.recordset().FindFirst(QStringLiteral("Nummer = ?"), {++nummer});
        MassnahmenDetails& e = bearbeiten();
        Maschinenreihe& z = e.maschine(1);
        ASSERT_EQ(e.massnahme.Maschinenzeilen[2].Art, 2);
        driver.focus(z.cboMaschine);
        driver.editText(z.cboMaschine, QStringLiteral("Hans"));
        // box is the hours box entered first, ziel the one typed into. They differ in the third
        // case, where the per-ha box is merely passed on the way to the rate.
        NumberBox& box = f.ganzeFlaeche ? z.txthSchlag : z.txthha;
        driver.focus(box);
        ASSERT_EQ(e.massnahme.Maschinenzeilen[2].Posten, fahrer) << meldungen();
        // Nz() turns an empty box into -1, so an empty box cannot pass for a proposal of 0.
        EXPECT_DOUBLE_EQ(CDbl(Nz(box.value(), -1)), f.vorschlag) << "an empty box proposes nothing";
        NumberBox& ziel = f.satz ? z.txtEuroH : z.txthSchlag;
        driver.focus(ziel);
        driver.editText(ziel, QString::fromUtf8(f.getippt));
        driver.tab();
        const Maschinenzeile& l = e.massnahme.Maschinenzeilen[2];
        EXPECT_EQ(l.Stunden, Currency::fromDouble(f.stunden));
        EXPECT_EQ(l.Kosten, Currency::fromDouble(f.kosten));
        if (!f.satz) {
            // Kosteneingabe says what the line's hours refer to: 0 for the whole area, 1 per
            // hectare. 6 hours for 4 ha are therefore kept as 6, and the per-ha box shows 1.5.
            EXPECT_EQ(l.Kosteneingabe, 0);
            EXPECT_DOUBLE_EQ(CDbl(z.txthha.value()), f.stunden / 4);
        }
        EXPECT_EQ(driver.boxCount(), 0) << meldungen();
        e.Unload();
    }
}

// Hours or a rate typed into a worker row, however the row got its worker: chosen there, with its hours proposed
// from another worker line, or read with the stored measure. The figure stays in its box and in the line, the other
// hours box follows it, and OK stores it.
TEST_F(EditorTest, GetippteStundenUndSaetzeEinerArbeitskraftBleibenUndWerdenGespeichert)
{
    enum class Weg { Gewaehlt, Vorschlag, Geladen };
    enum class Feld { JeHa, Schlag, Satz };
    struct Fall {
        Weg weg;
        Feld feld;
        double stunden;          // the line's hours after leaving the box, 4 ha treated
        std::int16_t eingabe;    // 1 = per ha
        double kosten;           // cost per hour
    };
    // Typed: 2.5 h per ha, 6 h for the whole area, or 20 per hour. A rate keeps the hours the line has: none for a
    // worker just chosen, the 12 h proposed for the whole area, the 8 h stored.
    const Fall faelle[] = {
        {Weg::Gewaehlt, Feld::JeHa, 2.5, 1, 15},   {Weg::Gewaehlt, Feld::Schlag, 6, 0, 15},
        {Weg::Gewaehlt, Feld::Satz, 0, 1, 20},     {Weg::Vorschlag, Feld::JeHa, 2.5, 1, 15},
        {Weg::Vorschlag, Feld::Schlag, 6, 0, 15},  {Weg::Vorschlag, Feld::Satz, 12, 0, 20},
        {Weg::Geladen, Feld::JeHa, 2.5, 1, 15},    {Weg::Geladen, Feld::Schlag, 6, 0, 15},
        {Weg::Geladen, Feld::Satz, 8, 0, 20},
    };
    // A second worker with a rate of 18, different from the 15 of the first, so that a rate taken
    // from the wrong line would show.
    const std::int32_t grete = CLng(anfuegen(QString::fromUtf8("Arbeitskräfte"),
                                             {{QStringLiteral("nummer"), 2}, {QStringLiteral("Name"), QStringLiteral("Grete")},
                                              {QStringLiteral("aktiv"), 1}, {QStringLiteral("Kosten"), 18}}));
    int nummer = 0;
    for (const Fall& f : faelle)
        speichern(++nummer, {4.0}, 3, 1, [&] {
            if (f.weg != Weg::Geladen)
                return;
            // Runs while the measure is being put together. The loaded case gets 8 hours for the
            // whole area, not per hectare, so on 4 ha the per-ha box would show 2.
            Maschinenzeile& l = m.arbeitskraftzeileAnfuegen();
            l.Posten = fahrer;
            l.Stunden = Currency::fromDouble(8);
            l.Kosteneingabe = 0;
            l.Kosten = Currency::fromDouble(15);
        });
    const char* wege[] = {"chosen", "proposed from another worker", "loaded"};
    // This local name hides the fixture's array of field keys for the rest of the test; here it
    // holds words for the trace.
    const char* felder[] = {"h/ha", "h/Schlag", "rate"};
    nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << wege[int(f.weg)] << ", typed into " << felder[int(f.feld)]);
        liste().datMassnahmen.recordset().FindFirst(QStringLiteral("Nummer = ?"), {++nummer});
        MassnahmenDetails& e = bearbeiten();
        Maschinenreihe& z = e.maschine(1);
        // The second worker line must have its hours before the first worker is chosen, because
        // the proposal for the first line is taken from it.
        if (f.weg == Weg::Vorschlag) {
            // A second worker line after the first, with the machine's 3 h per ha taken over.
            driver.focus(z.cboMaschine);
            driver.click(e.cmdMehrfach);
            ASSERT_EQ(e.massnahme.ArbeitskraefteAnzahl, 2);
            driver.focus(e.maschine(2).cboMaschine);
            driver.editText(e.maschine(2).cboMaschine, QStringLiteral("Grete"));
            // Entering the hours box brings the machine's 3 hours per ha into this line; moving on
            // to the rate leaves the box, and the figure has to survive that.
            driver.focus(e.maschine(2).txthha);
            driver.focus(e.maschine(2).txtEuroH);
            ASSERT_EQ(e.massnahme.Maschinenzeilen[3].Posten, grete) << meldungen();
            ASSERT_EQ(e.massnahme.Maschinenzeilen[3].Stunden, Currency::fromDouble(3));
        }
        if (f.weg != Weg::Geladen) {
            driver.focus(z.cboMaschine);
            driver.editText(z.cboMaschine, QStringLiteral("Hans"));
        }
        if (f.weg == Weg::Vorschlag) {
            // The other worker's hours for the whole area, taken straight from its line.
            driver.focus(z.txthSchlag);
            // 3 hours per ha of the other worker's line on 4 ha make 12 for the whole area.
            ASSERT_DOUBLE_EQ(CDbl(Nz(z.txthSchlag.value(), -1)), 12) << meldungen();
        }
        NumberBox& box = f.feld == Feld::JeHa ? z.txthha : f.feld == Feld::Schlag ? z.txthSchlag : z.txtEuroH;
        const double getippt = f.feld == Feld::JeHa ? 2.5 : f.feld == Feld::Schlag ? 6 : 20;
        driver.focus(box);
        ASSERT_EQ(e.massnahme.Maschinenzeilen[2].Posten, fahrer) << meldungen();
        // QString::number() writes a decimal point, while the box expects a comma: 2.5 is typed as
        // "2,5".
        driver.editText(box, QString::number(getippt).replace(u'.', u','));
        driver.pressKey(key::Return);
        EXPECT_FALSE(box.hasFocus());
        EXPECT_DOUBLE_EQ(CDbl(Nz(box.value(), -1)), getippt);
        const Maschinenzeile& l = e.massnahme.Maschinenzeilen[2];
        EXPECT_EQ(l.Stunden, Currency::fromDouble(f.stunden));
        // Typing hours sets the mode to that of the box. Typing a rate leaves it alone: the worker
        // just chosen stays at 1, the proposal for the whole area and the stored line stay at 0.
        EXPECT_EQ(l.Kosteneingabe, f.eingabe);
        EXPECT_EQ(l.Kosten, Currency::fromDouble(f.kosten));
        // The partner box follows the entry: 2.5 per ha on 4 ha is 10 for the whole area, and 6
        // for the whole area is 1.5 per ha.
        if (f.feld == Feld::JeHa)
            EXPECT_DOUBLE_EQ(CDbl(Nz(z.txthSchlag.value(), -1)), 10);
        if (f.feld == Feld::Schlag)
            EXPECT_DOUBLE_EQ(CDbl(Nz(z.txthha.value(), -1)), 1.5);

        driver.click(e.cmdOK);
        EXPECT_EQ(driver.boxCount(), 0) << meldungen();
        ASSERT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr) << "OK stored the measure";
        // The query asks for the first worker of this measure alone, so the second worker's line
        // stays out of it. Comparing with a vector of one value also proves that the line was
        // stored once.
        const auto gespeichert = [&](const char* feld) {
            return spalte(QString::fromUtf8("Select %1 from Maßnahmenarbeitskräfte where arbeitskraft = ? and "
                                            "Maßnahme in (Select Lnummer from Maßnahmen where Nummer = ?)")
                              .arg(QString::fromUtf8(feld)),
                          {fahrer, nummer});
        };
        EXPECT_EQ(gespeichert("Stunden"), std::vector<double>{f.stunden});
        EXPECT_EQ(gespeichert("Kosteneingabe"), std::vector<double>{double(f.eingabe)});
        EXPECT_EQ(gespeichert("Kosten"), std::vector<double>{f.kosten});
        driver.clearBoxes();
    }
}

// A growth stage the list does not hold is refused. Typed into a plot row without a stage it is dropped with the
// message, so that the row is left without one; over a chosen stage it stays for the user to put right.
TEST_F(EditorTest, EinUnbekanntesStadiumFaelltOhneGewaehltesStadiumWeg)
{
    speichern(1, {2.0});
    const Variant gruppe = wert(QStringLiteral("Select ECGruppe from Kulturen where Lnummer = %1").arg(StandardKultur));
    // The group is given a single stage, 31, in the group of the records' crop. The word typed
    // later is therefore unknown to the list.
    anfuegen(QStringLiteral("Entwicklungsstadien"), {{QStringLiteral("Nummer"), 31},
                                                     {QStringLiteral("Bezeichnung"), QStringLiteral("Schossen")},
                                                     {QStringLiteral("Gruppe"), Nz(gruppe, 0)},
                                                     {QStringLiteral("Aktiv"), 1}});
    struct Fall {
        const char* vorher;         // the stage chosen before, none when empty
        const char* danach;         // the combo's text after the refusal
        int meldungenBeimZweiten;   // leaving the combo once more
        std::int32_t ec;
    };
    const Fall faelle[] = {
        {"", "", 0, 0},
        {"Schossen", "Blüte", 1, 31},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher);
        MassnahmenDetails& e = bearbeiten();
        Schlagreihe& z = e.schlag(0);
        if (*f.vorher) {
            driver.focus(z.cboEC);
            driver.editText(z.cboEC, QString::fromUtf8(f.vorher));
            driver.tab();
            ASSERT_EQ(e.massnahme.Schlagzeilen[1].EC, 31) << meldungen();
        }
        driver.clearBoxes();
        driver.focus(z.cboEC);
        driver.editText(z.cboEC, QStringLiteral("Blüte"));
        driver.tab();
        // In both cases the first refusal gives one message and holds the focus. They differ in
        // what is left in the combo.
        EXPECT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(z.cboEC.hasFocus());
        EXPECT_EQ(z.cboEC.text(), QString::fromUtf8(f.danach));
        driver.tab();
        // The dropped text leaves an empty combo, which may be left without a word, so the count
        // stays at 1. Over the chosen stage 31 the wrong word is still there and is refused again,
        // which makes 2. The line keeps 31 throughout.
        EXPECT_EQ(driver.boxCount(), 1 + f.meldungenBeimZweiten);
        EXPECT_EQ(e.massnahme.Schlagzeilen[1].EC, f.ec);
        e.Unload();
    }
}

// A crop whose group has no stage offers the general BBCH scale, its stages kept as their numbers; once the group
// holds a stage of its own, the group's own stages are offered and the general scale's are refused.
TEST_F(EditorTest, EineKulturOhneStadienBietetDieAllgemeineBbchSkala)
{
    speichern(1, {2.0});
    // The records' crop: one of the built-in group, which holds no stage (the built-in "no crop" itself offers none).
    const std::int32_t hirse = stamm("Kulturen", 931, QStringLiteral("Hirse"),
                                     {{QStringLiteral("ECGruppe"), Nz(wert(QStringLiteral("Select ECGruppe from Kulturen "
                                                                                         "where Lnummer = %1")
                                                                               .arg(StandardKultur)),
                                                                      0)}});
    // The crop is changed in the cropping records and in the measure's plot records alike, so that
    // both name the new crop when the editor reads them.
    for (const char* tabelle : {"Anbau", "Maßnahmen"})
        for (auto rs = db.openRecordset(QStringLiteral("Select * from ") + QString::fromUtf8(tabelle)); !rs->IsEOF();
             rs->MoveNext()) {
            rs->Edit();
            rs->Fields(QStringLiteral("kultur")).setValue(Variant(hirse));
            rs->Update();
        }
    // Types a stage into the first plot row and returns the number kept in the line with the
    // combo's text. Both are copied before returning, but the editor stays open, so the caller has
    // to unload it before the next call.
    const auto waehlen = [this](const char* getippt) {
        MassnahmenDetails& e = bearbeiten();
        Schlagreihe& z = e.schlag(0);
        driver.clearBoxes();
        driver.focus(z.cboEC);
        driver.editText(z.cboEC, QString::fromUtf8(getippt));
        driver.tab();
        return std::pair<std::int32_t, QString>{e.massnahme.Schlagzeilen[1].EC, z.cboEC.text()};
    };
    const auto [ec, text] = waehlen("65");
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(ec, 65);
    EXPECT_TRUE(text.contains(QStringLiteral("Vollblüte"))) << text.toStdString();
    app().findForm(QStringLiteral("MaßnahmenDetails"))->Unload();

    const Variant gruppe = wert(QStringLiteral("Select ECGruppe from Kulturen where Lnummer = %1").arg(StandardKultur));
    anfuegen(QStringLiteral("Entwicklungsstadien"), {{QStringLiteral("Nummer"), 31},
                                                     {QStringLiteral("Bezeichnung"), QStringLiteral("Schossen")},
                                                     {QStringLiteral("Gruppe"), Nz(gruppe, 0)},
                                                     {QStringLiteral("Aktiv"), 1}});
    // The group now has stage 31 of its own. The same 65 that was taken before is refused, and the
    // line stays at 0: the two lists are not mixed.
    const auto [eigene, eigenerText] = waehlen("65");
    EXPECT_EQ(driver.boxCount(), 1) << "a stage of the general scale is none of the group's own";
    EXPECT_EQ(eigene, 0);
    app().findForm(QStringLiteral("MaßnahmenDetails"))->Unload();
    driver.clearBoxes();
    EXPECT_EQ(waehlen("31").first, 31);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    app().findForm(QStringLiteral("MaßnahmenDetails"))->Unload();
}

// A quantity can be entered per hectare or for the whole area. Preiseingabe records which, 1 or 0,
// Menge holds the figure as typed, and the other box is computed from the treated area.
TEST_F(EditorTest, MengenJeHektarUndFuerDieGanzeFlaecheUndDerPreisDesGewaehltenPostens)
{
    speichern(1, {3.0});
    const std::int32_t harnstoff = stamm("Dünger", 2, QStringLiteral("Harnstoff"),
                                         {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.6}});
    MassnahmenDetails& e = bearbeiten();
    Kostenreihe& z = e.kosten(1);
    driver.focus(z.txtEinheitHa);
    driver.editText(z.txtEinheitHa, QStringLiteral("2"));
    // Moving the focus is what takes the typed 2 into the line. On 3 ha the whole-area box then
    // shows 6, while Menge stays 2.
    driver.focus(z.cboLagerstelle);
    EXPECT_DOUBLE_EQ(CDbl(z.txtEinheitSchlag.value()), 6);
    EXPECT_EQ(e.massnahme.Kostenzeilen[2].Preiseingabe, 1);
    EXPECT_DOUBLE_EQ(e.massnahme.Kostenzeilen[2].Menge, 2);

    driver.focus(z.txtKostenEinheit);
    driver.editText(z.txtKostenEinheit, QStringLiteral("12,5"));
    // Entering and leaving the combo unchanged must not fetch the price again, or the 12.5 typed
    // by hand would be lost.
    driver.focus(z.cboKosten);
    driver.tab();
    EXPECT_DOUBLE_EQ(e.massnahme.Kostenzeilen[2].Preis, 12.5) << "the same fertiliser keeps the typed price";
    driver.focus(z.cboKosten);
    driver.editText(z.cboKosten, QStringLiteral("Harnstoff"));
    driver.tab();
    EXPECT_EQ(e.massnahme.Kostenzeilen[2].Artikel, harnstoff);
    // Another item brings its own price and unit, and the typed 12.5 gives way to 0.6.
    EXPECT_DOUBLE_EQ(e.massnahme.Kostenzeilen[2].Preis, 0.6);
    EXPECT_EQ(e.massnahme.Kostenzeilen[2].EinheitKurz.trimmed(), QStringLiteral("kg"));

    // Without a treated area the per-ha quantity of a whole-area entry is 0.
    e.massnahme.Schlagzeilen[1].BFlaeche = Currency{};
    e.felderanzeige(0);
    driver.focus(z.txtEinheitSchlag);
    driver.editText(z.txtEinheitSchlag, QStringLiteral("9"));
    driver.tab();
    EXPECT_EQ(e.massnahme.Kostenzeilen[2].Preiseingabe, 0);
    // The typed 9 is kept although the area is 0. The figures that would divide by the area show 0
    // instead, so the per-ha sum is 0 as well.
    EXPECT_DOUBLE_EQ(e.massnahme.Kostenzeilen[2].Menge, 9);
    EXPECT_DOUBLE_EQ(CDbl(z.txtEinheitHa.value()), 0);
    EXPECT_DOUBLE_EQ(CDbl(e.txtKostenHaSumme.value()), 0);
}

// A fertiliser line recorded in tonnes while the fertiliser is now kept in kg: only choosing another item gives the
// line another unit; opening, typing a quantity, adding a line or choosing the same item again keep what the recorded
// quantity means.
TEST_F(EditorTest, EineZeileBehaeltIhreEinheitBisEinAndererPostenGewaehltWird)
{
    const std::int32_t harnstoff = stamm("Dünger", 2, QStringLiteral("Harnstoff"),
                                         {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.6}});
    struct Fall {
        const char* was;
        // The edits made between opening the measure and OK; the first case makes none.
        std::function<void(MassnahmenDetails&)> bearbeiten;
        Variant einheit;   // of the stored fertiliser row
        double menge;
    };
    const Fall faelle[] = {
        {"nur geoeffnet", [](MassnahmenDetails&) {}, tonne, 100},
        {"Menge getippt, Zeilen angefuegt und geblaettert",
         [this](MassnahmenDetails& e) {
             driver.focus(e.kosten(1).txtEinheitHa);
             driver.editText(e.kosten(1).txtEinheitHa, QStringLiteral("3"));
             // Five more fertiliser lines make nine: the block scrolls, and the rows are written back first.
             for (int i = 0; i < 5; ++i) {
                 driver.focus(e.kosten(1).cboKosten);
                 driver.click(e.cmdMehrfach);
             }
             ASSERT_EQ(e.massnahme.KostenzeilenAnzahl[0], 9);
             driver.scroll(e.vsbKosten, 2);
             ASSERT_EQ(e.massnahme.KostenErsteZeile, 2);
         },
         tonne, 3},
        {"derselbe Duenger wieder gewaehlt",
         [this](MassnahmenDetails& e) {
             driver.focus(e.kosten(1).cboKosten);
             driver.editText(e.kosten(1).cboKosten, QStringLiteral("Kalkammonsalpeter"));
             driver.tab();
         },
         tonne, 100},
        {"ein anderer Duenger gewaehlt",
         [this](MassnahmenDetails& e) {
             driver.focus(e.kosten(1).cboKosten);
             driver.editText(e.kosten(1).cboKosten, QStringLiteral("Harnstoff"));
             driver.tab();
         },
         kg, 100},
    };
    int nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ++nummer;
        speichern(nummer, {2});
        auto gespeichert = db.openRecordset(QString::fromUtf8("Select * from Maßnahmendünger where Maßnahme in "
                                                               "(Select Lnummer from Maßnahmen where Nummer = ?)"),
                                            {nummer});
        ASSERT_EQ(gespeichert->RecordCount(), 1);
        // The stored row is changed behind the editor's back to the unit it was recorded in, while
        // the item itself keeps kg. The two units now differ, as after a change of the item's
        // unit.
        gespeichert->Edit();
        gespeichert->Fields(QStringLiteral("einheit")).setValue(tonne);
        gespeichert->Update();
        Massnahmen& l = liste();
        // The list was filled before this measure was stored and has to be read again, or
        // FindFirst would not find it.
        l.Anzeige();
        l.datMassnahmen.recordset().FindFirst(QStringLiteral("Nummer = ?"), {nummer});
        MassnahmenDetails& e = bearbeiten();
        ASSERT_EQ(e.massnahme.MassnahmeNummer, nummer);
        EXPECT_EQ(e.kosten(1).txtEinheit.text().trimmed(),
                  Trim(CStr(wert(QStringLiteral("Select Kurzbezeichnung from Einheiten where nummer = 3")))))
            << "the recorded unit is shown";
        f.bearbeiten(e);
        driver.click(e.cmdOK);
        EXPECT_EQ(driver.boxCount(), 0) << meldungen();
        ASSERT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr);
        // %1 takes the column and %2 the number of the measure. The order matters in the case that
        // adds lines: the first record has to be the line saved first.
        const QString zeile = QString::fromUtf8("Select %1 from Maßnahmendünger where Maßnahme in "
                                                "(Select Lnummer from Maßnahmen where Nummer = %2) order by Lnummer");
        EXPECT_EQ(CLng(wert(zeile.arg(QString::fromUtf8("einheit")).arg(nummer))), CLng(f.einheit));
        // No case converts the quantity. 100 stays 100 even when the other item turns the unit
        // into kg; a typed 3 is 3 of the recorded unit.
        EXPECT_DOUBLE_EQ(CDbl(wert(zeile.arg(QStringLiteral("menge")).arg(nummer))), f.menge);
        if (CLng(f.einheit) == CLng(kg))
            EXPECT_EQ(CLng(wert(zeile.arg(QString::fromUtf8("dünger")).arg(nummer))), harnstoff);
    }
}

// Choosing a kind of measure with revenues swaps the four cost blocks for input lines of block 5
// and changes the headings with them. The rows of the form stay the same controls, so captions,
// data and computed amounts are checked together.
TEST_F(EditorTest, EineErloesartBautDieEingabezeilenNeuAuf)
{
    speichern(1, {4.0});
    // A global: with 0 the proposed quantity is entered for the whole area, which is why Menge
    // below is 24000 and not 6000.
    HaEingabe = 0;
    stamm("Maßnahmenarten", 99, QStringLiteral("Drusch"), {{QStringLiteral("Art"), 0}});
    stamm("Erntegüter", 7, QStringLiteral("Weizen"),
          {{QStringLiteral("einheit"), kg}, {QStringLiteral("Ertrag"), 6000}, {QStringLiteral("preis"), 0.2}});
    MassnahmenDetails& e = bearbeiten();
    driver.focus(e.cboMassnahme);
    driver.editText(e.cboMassnahme, QStringLiteral("Drusch"));
    driver.tab();
    EXPECT_EQ(e.massnahme.Kostenmassnahme, 0);
    EXPECT_EQ(e.massnahme.Kostenzeilen[1].Block, 5);
    EXPECT_EQ(e.massnahme.KostenzeilenAnzahl[0], 4);
    EXPECT_EQ(e.panKostenHeader.caption(), QStringLiteral("Erlöse"));
    EXPECT_EQ(e.panBottomBezeichnung.caption(), QStringLiteral("Summe Erlöse"));
    EXPECT_EQ(e.panAbgangLagerstelle.caption(), QStringLiteral("Zugang bei Lagerstelle"));
    EXPECT_EQ(e.kosten(0).panKosten.caption(), QStringLiteral(" Erntegut:"));
    EXPECT_TRUE(e.txtText.hasFocus()) << "Enter moves on to the text";
    driver.focus(e.kosten(0).cboKosten);
    driver.editText(e.kosten(0).cboKosten, QStringLiteral("Weizen"));
    driver.tab();
    // Asserted first, because an empty box here means that the item was not taken and the
    // conversion below would have nothing to work on.
    ASSERT_FALSE(e.kosten(0).txtEinheitSchlag.value().isNull()) << meldungen();
    // The item's yield of 6000 per ha on 4 ha is 24000.
    EXPECT_DOUBLE_EQ(CDbl(e.kosten(0).txtEinheitSchlag.value()), 24000);
    EXPECT_DOUBLE_EQ(e.massnahme.Kostenzeilen[1].Menge, 24000);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// The editor speaks the language chosen at the start: its header, the blocks' heads and the rows' labels.
struct Editorsprache {
    std::int16_t sprache;
    const char* datum;
    const char* jahrKopf;
    const char* schlag;
    const char* maschine;
    const char* arbeitskraft;
    const char* duenger;
    const char* kosten;
    const char* kommentar;
};

class EditorSprache : public EditorTest, public ::testing::WithParamInterface<Editorsprache> {
protected:
    // The language is a global that outlives the test. Putting it back in the destructor works
    // even when an assertion ends the test early; otherwise the tests that follow would compare
    // German captions with another language.
    ~EditorSprache() override { Sprache = 1; }
};

TEST_P(EditorSprache, HeaderHeadsAndRowLabels)
{
    const Editorsprache& f = GetParam();
    speichern(1, {1.0, 0.5});
    // Set before the editor opens, because the form and its rows take their captions in the
    // language that applies then.
    Sprache = f.sprache;
    MassnahmenDetails& e = bearbeiten();
    EXPECT_EQ(e.panDatum.caption(), QString::fromUtf8(f.datum));
    // This head is looked up by name among the form's controls. The assertion after the loop
    // catches a renamed panel before the pointer is used.
    const Control* kopf = nullptr;
    for (const Control* c : e.controls())
        if (c->name() == QStringLiteral("panKopfJahr"))
            kopf = c;
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(dynamic_cast<const Panel&>(*kopf).caption(), QString::fromUtf8(f.jahrKopf));
    EXPECT_EQ(e.schlag(1).panSchlag.caption(), QString::fromUtf8(f.schlag));
    EXPECT_EQ(e.maschine(0).panMaschinen.caption(), QString::fromUtf8(f.maschine));
    EXPECT_EQ(e.maschine(1).panMaschinen.caption(), QString::fromUtf8(f.arbeitskraft));
    EXPECT_EQ(e.kosten(1).panKosten.caption(), QString::fromUtf8(f.duenger));
    EXPECT_EQ(e.panKostenHeader.caption(), QString::fromUtf8(f.kosten));
    EXPECT_EQ(e.cmdKommentar.caption(), QString::fromUtf8(f.kommentar));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// The generator at the end names each test after its language number, such as Sprache2. The
// numbers must differ, since two tests of a suite may not share a name.
INSTANTIATE_TEST_SUITE_P(
    Sprachen, EditorSprache,
    ::testing::Values(Editorsprache{1, "Datum:", "Erntejahr", " Schlag 2/2", " Maschine:", " Arbeitskraft:", " Dünger:",
                                    "Kosten", "&Kommentar"},
                      Editorsprache{2, "Date:", "Harvest year", " Plot 2/2", " Machine:", " Worker:", " Fertiliser:",
                                    "Costs", "&Remark"},
                      Editorsprache{3, "Date :", "Année de récolte", " Parcelle 2/2", " Machine :", " Travailleur :",
                                    " Engrais :", "Coûts", "&Remarque"}),
    [](const ::testing::TestParamInfo<Editorsprache>& i) { return "Sprache" + std::to_string(i.param.sprache); });

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

// A product whose authorisation restricts the time and the stage: OK refuses the measure until it has its start
// time and every plot its stage, each time naming the product and what is missing; then every plot row of the
// measure gets the time and the user chosen.
TEST_F(EditorTest, EinMittelMitAuflagenVerlangtBeginnUndStadiumUndJederSchlagBekommtZeitUndAnwender)
{
    // Quotation marks and angle brackets are part of the name, so the message has to show it
    // literally and not take it for markup.
    const QString name = QStringLiteral("Insektizid „Biene\" <1>");
    // The fixture's product is replaced before speichern() builds the measure from it. In the
    // other order the measure would hold a product without restrictions.
    pflanzenschutz = stamm("Pflanzenschutzmittel", 1, name,
                           {{QStringLiteral("einheit"), kg}, {QStringLiteral("Zeitauflage"), -1},
                            {QStringLiteral("Stadienauflage"), -1}});
    anfuegen(QString::fromUtf8("Arbeitskräfte"), {{QStringLiteral("nummer"), 2}, {QStringLiteral("Name"), QStringLiteral("Eva")},
                                                 {QStringLiteral("aktiv"), 1}, {QStringLiteral("Sachkundenummer"), QStringLiteral("SK-77")}});
    speichern(1, {2, 3});
    const auto text = [](const char* art) {
        return TextHolen(QStringLiteral("MaßnahmenDetails"), QStringLiteral("Auflage"), QString(), QString::fromUtf8(art));
    };
    // Joins the start times of the plot records in the order they were stored. With two plots
    // without a time the result is "|".
    const auto uhrzeiten = [this] {
        QStringList z;
        for (auto rs = db.openRecordset(QStringLiteral("Select Uhrzeit from Maßnahmen where Nummer = 1 order by Lnummer"));
             !rs->IsEOF(); rs->MoveNext())
            z << CStr(Nz(rs->Fields(0).Value(), QString()));
        return z.join(u'|');
    };
    MassnahmenDetails& e = bearbeiten();
    ASSERT_EQ(e.cboAnwender.listCount(), 3);
    EXPECT_EQ(e.cboAnwender.list(2), QStringLiteral("Eva (SK-77)"));
    driver.focus(e.txtText);
    driver.editText(e.txtText, QStringLiteral("Spritzung"));
    driver.click(e.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, text("zeit").arg(name));
    // The restriction stops the whole save: the text typed before has not led to a write that
    // filled in a time either.
    EXPECT_EQ(uhrzeiten(), QStringLiteral("|"));

    driver.focus(e.txtUhrzeit);
    driver.editText(e.txtUhrzeit, QStringLiteral("1930"));
    driver.chooseListEntry(e.cboAnwender, 2);
    driver.click(e.cmdOK);
    // The boxes are not cleared in between, so the count runs on: one for the time, a second for
    // the stage. With the time given, the check goes on to the stages and names the first plot
    // without one.
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.lastBox().prompt, text("stadium").arg(name, QStringLiteral("Feld 1")));
    // "1930" is completed to "19:30" in the box, but it is not in the table, since the measure was
    // refused again.
    EXPECT_EQ(e.txtUhrzeit.text(), QStringLiteral("19:30"));
    EXPECT_EQ(uhrzeiten(), QStringLiteral("|"));

    // With the plots' stages stored, the time typed again and the worker chosen, the measure is written.
    driver.click(e.cmdAbbrechen);
    for (auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen where Nummer = 1")); !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields(QStringLiteral("EC")).setValue(55);
        rs->Update();
    }
    MassnahmenDetails& f = bearbeiten();
    EXPECT_EQ(f.txtUhrzeit.text(), QString());
    driver.focus(f.txtUhrzeit);
    driver.editText(f.txtUhrzeit, QStringLiteral("19:30"));
    driver.chooseListEntry(f.cboAnwender, 2);
    const int vorher = driver.boxCount();
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), vorher) << meldungen();
    // One time typed into the header reaches both plot records.
    EXPECT_EQ(uhrzeiten(), QStringLiteral("19:30|19:30"));
    EXPECT_EQ(CStr(wert(QStringLiteral("Select count(*) from Maßnahmen where Nummer = 1 and Anwender = "
                                       "(Select Lnummer from Arbeitskräfte where Name = 'Eva')"))),
              QStringLiteral("2"));
}

// A measure of a kind of BALIS category 10 shows the water and its nitrate, writes both to every plot row and
// reads them back; a value below 0 or above the field's bound is refused with the field's message. A measure of
// another kind does not show the fields.
TEST_F(EditorTest, EineBeregnungSpeichertWasserUndNitratUndVerweigertUnsinnigeWerte)
{
    speichern(1, {2, 3});
    {
        MassnahmenDetails& e = bearbeiten();
        EXPECT_FALSE(e.txtWassermenge.visible());
        EXPECT_FALSE(e.panNitratgehalt.visible());
        // The editor is closed before the kind is changed, so that the next one opens with the new
        // category.
        driver.click(e.cmdAbbrechen);
    }
    auto art = db.openRecordset(QStringLiteral("Select * from Maßnahmenarten where Lnummer = ?"), {kostenart});
    art->Edit();
    art->Fields(QStringLiteral("Balisnummer")).setValue(Variant(std::int16_t(10)));
    art->Update();
    // debugText() writes the type along with the value, so the comparison also tells an empty
    // field from a 0. The slash separates water and nitrate, the bar the plot records.
    const auto gespeichert = [this] {
        QStringList z;
        for (auto rs = db.openRecordset(QStringLiteral("Select Wassermenge, Nitratgehalt from Maßnahmen where Nummer = 1 "
                                                       "order by Lnummer"));
             !rs->IsEOF(); rs->MoveNext())
            z << debugText(rs->Fields(0).Value()) + u'/' + debugText(rs->Fields(1).Value());
        return z.join(u'|');
    };
    MassnahmenDetails& e = bearbeiten();
    ASSERT_TRUE(e.txtWassermenge.visible());
    ASSERT_TRUE(e.txtNitratgehalt.visible());
    struct Fall {
        NumberBox* feld;
        const char* getippt;
    };
    for (const Fall& f : {Fall{&e.txtWassermenge, "-5"}, Fall{&e.txtWassermenge, "30000"}, Fall{&e.txtNitratgehalt, "-1"},
                          Fall{&e.txtNitratgehalt, "2500"}}) {
        SCOPED_TRACE(f.getippt);
        driver.clearBoxes();
        driver.focus(*f.feld);
        driver.editText(*f.feld, QString::fromUtf8(f.getippt));
        driver.tab();
        ASSERT_EQ(driver.boxCount(), 1) << meldungen();
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen(QStringLiteral("MaßnahmenDetails"), f.feld->name(),
                                                                 QString(), QStringLiteral("fehler1"))))
            << meldungen();
        EXPECT_TRUE(f.feld->hasFocus());
        // The refused value is removed, otherwise the field would hold the focus and the next case
        // could not enter its own field.
        driver.editText(*f.feld, QString());
    }
    driver.clearBoxes();
    driver.focus(e.txtWassermenge);
    driver.editText(e.txtWassermenge, QStringLiteral("250"));
    driver.focus(e.txtNitratgehalt);
    driver.editText(e.txtNitratgehalt, QStringLiteral("31"));
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(gespeichert(), QStringLiteral("Double(250)/Double(31)|Double(250)/Double(31)"));

    // Opened anew, so the figures come from the table and not from the boxes just filled.
    MassnahmenDetails& f = bearbeiten();
    EXPECT_DOUBLE_EQ(CDbl(f.txtWassermenge.value()), 250);
    EXPECT_DOUBLE_EQ(CDbl(f.txtNitratgehalt.value()), 31);
    driver.click(f.cmdAbbrechen);
}

// The editor offers the confirmation that the ground was not flooded, water-saturated, frozen or snow-covered where
// the farm's law asks it: an Austrian farm's (NAPV § 4) as a German one's (DüV § 5 Abs. 1). It writes it to every
// plot row of the measure; a measure saved before keeps the field empty until the box is ticked.
TEST_F(EditorTest, DerBodenzustandWirdImBetriebJedesLandesBestaetigt)
{
    speichern(1, {2, 3});
    const auto gespeichert = [this] {
        QStringList z;
        for (auto rs = db.openRecordset(QStringLiteral("Select Bodenzustand from Maßnahmen where Nummer = 1 order by Lnummer"));
             !rs->IsEOF(); rs->MoveNext())
            z << debugText(rs->Fields(0).Value());
        return z.join(u'|');
    };
    // Null means that nobody has been asked yet, and it is kept apart from 0, which means that the
    // box was left unticked on saving.
    EXPECT_EQ(gespeichert(), QStringLiteral("Null|Null"));
    {
        MassnahmenDetails& e = bearbeiten();
        ASSERT_TRUE(e.chkBodenzustand.visible()) << "an Austrian farm";
        // The box shows Null as unticked. Opening and cancelling must not turn it into a stored 0,
        // as the check after this block confirms.
        EXPECT_EQ(e.chkBodenzustand.value(), 0);
        driver.click(e.cmdAbbrechen);
    }
    EXPECT_EQ(gespeichert(), QStringLiteral("Null|Null"));

    for (const char* bundesland : {"Niederösterreich", "Bayern"}) {
        SCOPED_TRACE(bundesland);
        // The state in this record decides which country's law applies, and it is read when the
        // editor opens. It is therefore changed while no editor is open.
        auto allgemein = db.openRecordset(QStringLiteral("Select * from Allgemein"));
        allgemein->Edit();
        allgemein->Fields(QStringLiteral("Bundesland")).setValue(QString::fromUtf8(bundesland));
        allgemein->Update();
        MassnahmenDetails& e = bearbeiten();
        ASSERT_TRUE(e.chkBodenzustand.visible());
        // The first round starts from Null, the second from the 0 stored at the end of the first.
        // Both show an unticked box, and the condition keeps the click from removing a tick.
        if (e.chkBodenzustand.value() == 0)
            driver.click(e.chkBodenzustand);
        driver.click(e.cmdOK);
        EXPECT_EQ(driver.boxCount(), 0) << meldungen();
        // A tick is 1 in the control but -1 in the table, and both plot records receive it.
        EXPECT_EQ(gespeichert(), QStringLiteral("Integer(-1)|Integer(-1)"));

        MassnahmenDetails& f = bearbeiten();
        EXPECT_EQ(f.chkBodenzustand.value(), 1);
        driver.click(f.chkBodenzustand);
        driver.click(f.cmdOK);
        // Unticking stores 0 and does not go back to Null: once saved, the question counts as
        // answered.
        EXPECT_EQ(gespeichert(), QStringLiteral("Integer(0)|Integer(0)"));
    }
}

} // namespace
} // namespace fq::test
