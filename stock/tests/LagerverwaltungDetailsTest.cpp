/*
 * Drives the booking editor through simulated clicks, focus changes and typing, then compares its
 * fields, the messages shown and the stored rows with the expected values. A test stores its
 * bookings first, then opens the stock book and from there the editor, because the editor takes
 * its booking from the list's current row. A successful OK unloads the editor, so editor() giving
 * nullptr stands for a finished save, and the reference to it must not be used after that. The
 * language suite at the end runs the same path once per language.
 */
#include "stock/tests/LagerTest.h"

#include "ui/Globals.h"

#include <gmock/gmock.h>

#include <QDate>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

class LagerverwaltungDetailsTest : public LagerTest {
protected:
    // Opens the editor from the stock book's button, as the user does.
    LagerverwaltungDetails& bearbeiten(Lagerverwaltung& l, CommandButton& knopf)
    {
        driver.click(knopf);
        LagerverwaltungDetails* e = editor();
        // The ASSERT macros of GoogleTest need a function that returns void, so a missing editor
        // is reported with EXPECT, together with the messages that may explain it.
        EXPECT_NE(e, nullptr) << meldungen();
        return *e;
    }
    // Types into a number field and leaves it, as the user does.
    void eingeben(NumberBox& feld, const QString& text, Control& weiter)
    {
        // The last step matters as much as the typing: checks and calculations belong to leaving
        // the field, so weiter has to be a control other than feld.
        driver.focus(feld);
        driver.editText(feld, text);
        driver.focus(weiter);
    }
    // An empty field reads as 0, so a comparison with 0 through this helper does not tell an empty
    // field from an entered zero.
    double zahl(const NumberBox& f) { return Nz(f.value(), 0).toDouble(); }
};

TEST_F(LagerverwaltungDetailsTest, MengePreisUndWert)
{
    buchung(1, QStringLiteral("20240510"));
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
    struct Fall {
        const char* menge;
        // The member pointer lets each case choose whether the price or the value is entered; the
        // other one is then expected to follow from the quantity.
        NumberBox LagerverwaltungDetails::*feld;
        const char* eingabe;
        double wert;
        double preis;
    };
    // Entering a price gives the value, 3 * 2.5 = 7.5; entering a value gives the price, 100 / 4 =
    // 25. With quantity 0 there is nothing to divide by: the value 100 stays and the price is
    // expected to be 0. The cases share one editor, so each starts from the figures the one before
    // left behind.
    const Fall faelle[] = {
        {"3", &LagerverwaltungDetails::txtpreis, "2,5", 7.5, 2.5},
        {"4", &LagerverwaltungDetails::txtWert, "100", 100, 25},
        {"0", &LagerverwaltungDetails::txtWert, "100", 100, 0},
    };
    for (const Fall& f : faelle) {
        eingeben(e.txtMenge, QString::fromUtf8(f.menge), e.txtpreis);
        eingeben(e.*f.feld, QString::fromUtf8(f.eingabe), e.txtAnmerkung);
        EXPECT_DOUBLE_EQ(zahl(e.txtWert), f.wert) << f.menge;
        EXPECT_DOUBLE_EQ(zahl(e.txtpreis), f.preis) << f.menge;
    }
    // The quantity 0 also has to pass without a message.
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(LagerverwaltungDetailsTest, NeueBuchungGespeichert)
{
    // Two bookings with the same number tell the highest number plus one, 42, from the count of
    // bookings plus one, 3.
    buchung(41, QStringLiteral("20240510"));
    buchung(41, QStringLiteral("20240511"));
    Lagerverwaltung& l = oeffnen();
    l.cboLagerstelle.setListIndex(2);   // "Scheune": the store a new booking takes
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdNew);
    EXPECT_EQ(e.txtNummer.value(), Variant(42.0));
    EXPECT_EQ(e.txtDatum.storedText(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(Trim(e.cboLagerstelle.tag()), QString::number(scheune));
    EXPECT_EQ(e.cboArtikelgruppe.text(), QStringLiteral("Saatgut"));
    EXPECT_EQ(e.cboZugang.text(), QStringLiteral("Zugang"));
    EXPECT_EQ(zahl(e.txtpreis), 0.0);

    // The built-in store takes no bookings: it is not offered.
    driver.focus(e.cboLagerstelle);
    for (int i = 0; i < e.datLagerstelle.recordset().RecordCount(); ++i)
        EXPECT_NE(CLng(e.datLagerstelle.recordset().valueAt(i, e.datLagerstelle.recordset().fieldIndex(QStringLiteral("nummer")))), 0);

    // The group has to be chosen before the article, because the article list holds only the
    // articles of the current group and Harnstoff is a fertiliser.
    driver.focus(e.cboArtikelgruppe);
    e.cboArtikelgruppe.setListIndex(1);
    driver.focus(e.cboArtikel);
    driver.editText(e.cboArtikel, QStringLiteral("Harnstoff"));
    // Leaving the article field makes the editor look up the typed name and fetch its unit and
    // price.
    driver.focus(e.cboZugang);
    EXPECT_EQ(zahl(e.txtpreis), 2.0) << "an empty price takes the master's";
    EXPECT_EQ(e.paneinheit.caption(), QStringLiteral("kg"));
    driver.focus(e.cboText);
    e.cboText.setText(QStringLiteral("Lieferung vom Lagerhaus Nord"));
    eingeben(e.txtMenge, QStringLiteral("3"), e.txtpreis);
    eingeben(e.txtpreis, QStringLiteral("2"), e.txtAnmerkung);
    e.txtAnmerkung.setText(QStringLiteral("   "));
    driver.click(e.cmdOK);
    EXPECT_EQ(editor(), nullptr) << meldungen();

    auto rs = db.openRecordset(QStringLiteral("Select * from Lagerbuchungen where Nummer = 42"));
    ASSERT_EQ(rs->RecordCount(), 1);
    // Of the 28 characters entered, the first 20 are stored.
    EXPECT_EQ(rs->Fields(QStringLiteral("Text")).Value(), Variant(QStringLiteral("Lieferung vom Lagerh")));
    // A remark of three blanks is stored as a single blank, the same content the fixture gives its
    // own bookings.
    EXPECT_EQ(rs->Fields(QStringLiteral("Anmerkung")).Value(), Variant(QStringLiteral(" ")));
    EXPECT_EQ(rs->Fields(QStringLiteral("ArtikelBezeichnung")).Value(), Variant(QStringLiteral("Harnstoff")));
    EXPECT_EQ(CLng(rs->Fields(QStringLiteral("Lager")).Value()), scheune);
    // The amount was never typed: it comes from quantity 3 times price 2.
    EXPECT_DOUBLE_EQ(CDbl(rs->Fields(QStringLiteral("Betrag")).Value()), 6.0);
    EXPECT_EQ(CLng(rs->Fields(QString::fromUtf8("Maßnahme")).Value()), 0);
    // The list stands on the saved booking, not on the first of its number.
    EXPECT_EQ(CLng(aktuell(l, "Lnummer")), CLng(rs->Fields(QStringLiteral("Lnummer")).Value()));
}

// The remark takes as many characters as its table field holds, so that a long one never fails the save.
TEST_F(LagerverwaltungDetailsTest, DieAnmerkungNimmtSovielWieIhreSpalteHaelt)
{
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdNew);
    driver.focus(e.txtAnmerkung);
    driver.editText(e.txtAnmerkung, QString(300, QLatin1Char('x')));
    // The field itself cuts the 300 characters to 255 on entry, so the limit holds before any save
    // is tried.
    EXPECT_EQ(e.txtAnmerkung.text().size(), 255);
}

// A NUL pasted into the text or the remark is stored as a blank, with all that follows it; the remark keeps its
// line break.
TEST_F(LagerverwaltungDetailsTest, EinSteuerzeichenInTextOderAnmerkungWirdZumLeerzeichenStattDenRestAbzuschneiden)
{
    buchung(1, QStringLiteral("20240510"));
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
    // Built from a QChar, the string has length 1; built from a plain C string it would end at the
    // NUL and be empty.
    const QString nul(QChar(u'\0'));
    driver.focus(e.cboText);
    driver.editText(e.cboText, u"vor"_qs + nul + u"nach"_qs);
    driver.focus(e.txtAnmerkung);
    driver.editText(e.txtAnmerkung, u"Zeile 1\nvor"_qs + nul + u"nach"_qs);
    driver.click(e.cmdOK);
    EXPECT_EQ(editor(), nullptr) << meldungen();
    auto rs = db.openRecordset(QStringLiteral("Select Text, Anmerkung from Lagerbuchungen"));
    ASSERT_EQ(rs->RecordCount(), 1);
    // The conversion keeps the whole length, so a text that still holds the NUL would differ from
    // the expected one just as a text cut off after "vor" would.
    EXPECT_EQ(CStr(rs->Fields(0).Value()).toStdString(), "vor nach");
    EXPECT_EQ(CStr(rs->Fields(1).Value()).toStdString(), "Zeile 1\nvor nach");
}

TEST_F(LagerverwaltungDetailsTest, KopieEinerAutomatischenBuchungIstManuell)
{
    // A nonzero Maßnahme makes the booking automatic. Editing it would be refused, but copying it
    // is allowed: the copy takes number 5 + 1 = 6 and keeps the date.
    buchung(5, QStringLiteral("20240510"), {{QString::fromUtf8("Maßnahme"), 77}, {QStringLiteral("Text"), QStringLiteral("Verbrauch")}});
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdKopieren);
    EXPECT_EQ(e.txtNummer.value(), Variant(6.0));
    EXPECT_EQ(e.txtDatum.storedText(), QStringLiteral("20240510"));
    EXPECT_FALSE(e.cmdweiter.enabled());
    driver.click(e.cmdOK);
    EXPECT_EQ(editor(), nullptr) << meldungen();
    // In number order the original comes first and keeps its 77; the copy, number 6, is stored
    // with 0 and so counts as manual.
    EXPECT_THAT(spalte(QString::fromUtf8("Select Maßnahme from Lagerbuchungen order by Nummer")), ElementsAre(77, 0));
    EXPECT_THAT(spalte(QStringLiteral("Select Menge from Lagerbuchungen order by Nummer")), ElementsAre(10, 10));
}

TEST_F(LagerverwaltungDetailsTest, BlaetternUeberspringtAutomatischeBuchungen)
{
    buchung(1, QStringLiteral("20240510"));
    buchung(2, QStringLiteral("20240511"), {{QString::fromUtf8("Maßnahme"), 77}});
    // The quantity 4 differs from the fixture's usual 10, so the check after the step shows that
    // the fields were loaded anew and not just the number.
    buchung(3, QStringLiteral("20240512"), {{QStringLiteral("Menge"), 4}});
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
    EXPECT_EQ(e.txtNummer.value(), Variant(1.0));
    driver.click(e.cmdweiter);
    EXPECT_EQ(e.txtNummer.value(), Variant(3.0)) << meldungen();
    EXPECT_EQ(zahl(e.txtMenge), 4.0);
    // At the end the editor stays on its booking.
    driver.click(e.cmdweiter);
    EXPECT_EQ(e.txtNummer.value(), Variant(3.0));
    EXPECT_FALSE(e.cmdweiter.enabled());
    driver.click(e.cmdzurueck);
    EXPECT_EQ(e.txtNummer.value(), Variant(1.0));
    // Each step saves the booking it leaves; the 77 in the middle shows that the booking stepped
    // over was not rewritten as a manual one.
    EXPECT_THAT(spalte(QString::fromUtf8("Select Maßnahme from Lagerbuchungen order by Nummer")), ElementsAre(0, 77, 0));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(LagerverwaltungDetailsTest, PreisInDieStammdaten)
{
    // No has to come before Yes: the Yes pass raises the master price from 2 to 3, after which the
    // No pass could no longer find the 2 it expects.
    for (const int antwort : {msg::No, msg::Yes}) {
        buchung(1, QStringLiteral("20240510"));
        Lagerverwaltung& l = oeffnen();
        LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
        eingeben(e.txtpreis, QStringLiteral("3"), e.txtWert);
        // The answer is set before the click because the question comes up while the click is
        // still being handled.
        driver.answer(antwort);
        driver.click(e.cmdOK);
        EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Wollen Sie den Preis in die Stammdaten speichern?"));
        EXPECT_EQ(editor(), nullptr);
        EXPECT_THAT(spalte(QStringLiteral("Select Preis from Lagerbuchungen")), ElementsAre(3));
        EXPECT_THAT(spalte(QString::fromUtf8("Select preis from Dünger where nummer = 5")),
                    ElementsAre(antwort == msg::Yes ? 3 : 2));
        // The column queries above have no condition on the booking, so a row left over from this
        // pass would show up as a second element in the next.
        loeschen(QStringLiteral("Select * from Lagerbuchungen"));
        l.Unload();
    }
    // The unchanged price asks nothing.
    buchung(1, QStringLiteral("20240510"), {{QStringLiteral("Preis"), 3}});
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
    driver.clearBoxes();
    EXPECT_EQ(zahl(e.txtpreis), 3.0);
    // The save compares the price field with this reference; both are 3, so there is no question,
    // although the quantity changes.
    EXPECT_EQ(e.Referenzpreis, 3.0);
    eingeben(e.txtMenge, QStringLiteral("5"), e.txtAnmerkung);
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    // The new quantity also renews the amount: 5 * 3 = 15 in place of the stored 20.
    EXPECT_THAT(spalte(QStringLiteral("Select Betrag from Lagerbuchungen")), ElementsAre(15));
}

TEST_F(LagerverwaltungDetailsTest, MisslungenesSchreibenBehaeltDenEditor)
{
    buchung(1, QStringLiteral("20240510"));
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
    eingeben(e.txtMenge, QStringLiteral("7"), e.txtWert);
    eingeben(e.txtpreis, QStringLiteral("9"), e.txtWert);
    {
        // Only writes to Lagerbuchungen are blocked, not those to the fertiliser table. With the
        // question answered Yes, the master price still being 2 afterwards shows that both writes
        // stand or fall together. The inner block ends the guard, and with it the triggers, before
        // the second OK.
        Schreibsperre sperre(folders.dataFile(BetriebDatei), "Lagerbuchungen");
        driver.answer(msg::Yes);
        driver.click(e.cmdOK);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Beim Speichern in die Tabelle 'Lagerbuchungen'")))
            << meldungen();
    }
    // Comparing addresses proves that the same editor is still open, which also keeps the
    // reference e valid for the lines below.
    ASSERT_EQ(editor(), &e);
    EXPECT_EQ(zahl(e.txtMenge), 7.0);
    EXPECT_THAT(spalte(QStringLiteral("Select Menge from Lagerbuchungen")), ElementsAre(10));
    EXPECT_THAT(spalte(QString::fromUtf8("Select preis from Dünger where nummer = 5")), ElementsAre(2));
    // Once the farm file takes writes again, OK saves what stands in the fields.
    driver.answer(msg::No);
    // The failed save left the price 9 and its reference 2 as they were, so the question comes
    // again and needs its own answer.
    driver.click(e.cmdOK);
    EXPECT_EQ(editor(), nullptr) << meldungen();
    EXPECT_THAT(spalte(QStringLiteral("Select Menge from Lagerbuchungen")), ElementsAre(7));
}

TEST_F(LagerverwaltungDetailsTest, GruppenwechselVerlangtEinenArtikel)
{
    buchung(1, QStringLiteral("20240510"));
    Lagerverwaltung& l = oeffnen();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
    driver.focus(e.cboArtikelgruppe);
    // The booking belongs to group 1, the fertilisers. Moving to group 0 and leaving the field
    // empties the article, since Harnstoff is not in that group's list; OK is then refused and the
    // stored Art stays 1.
    e.cboArtikelgruppe.setListIndex(0);
    driver.focus(e.cboZugang);
    EXPECT_EQ(e.cboArtikel.text(), QString());
    driver.click(e.cmdOK);
    EXPECT_EQ(editor(), &e);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Diesen Artikel gibt es in der Artikelgruppe nicht!\n\n"
                                                      "Wählen Sie einen Artikel aus der Liste."));
    EXPECT_THAT(spalte(QStringLiteral("Select Art from Lagerbuchungen")), ElementsAre(1));
}

// The stock book and its editor speak the language chosen at the start: the caption, the column heads (the article
// and the unit column apart though both show the article), the shown direction, group and kind, the editor's tab,
// labels and fixed entries, and the refusal to edit a measure's booking; German keeps today's texts.
struct Lagersprache {
    std::int16_t sprache;
    const char* titel;
    const char* artikelSpalte;
    const char* einheitSpalte;
    const char* abgang;
    // The list shows the group with a leading blank and the editor without one, hence a separate
    // field for the editor's text.
    const char* gruppe;
    const char* manuell;
    const char* alle;
    const char* gesperrt;
    const char* seite;
    const char* nummer;
    const char* duenger;
};

// The base class already derives from the GoogleTest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second test base.
class LagerSprache : public LagerverwaltungDetailsTest, public ::testing::WithParamInterface<Lagersprache> {
protected:
    // Sprache is global; without going back to 1, German, later tests in the same process would
    // meet texts in the last language used.
    ~LagerSprache() override { Sprache = 1; }
};

TEST_P(LagerSprache, ListEditorAndMessage)
{
    const Lagersprache& f = GetParam();
    // ZuAb 1 turns the fixture's usual receipt into an issue, so the direction column and the
    // editor both have to show the word for Abgang.
    buchung(1, QStringLiteral("20240510"), {{QStringLiteral("ZuAb"), 1}});
    const std::int32_t automatisch = buchung(2, QStringLiteral("20240512"), {{QString::fromUtf8("Maßnahme"), 99}});
    // The language is set before the stock book opens, because the captions are expected to be
    // right from the first display.
    Sprache = f.sprache;
    Lagerverwaltung& l = oeffnen();
    const Grid& g = l.grdLagerverwaltung;
    EXPECT_EQ(l.caption(), QString::fromUtf8(f.titel));
    EXPECT_EQ(g.column(5).caption, QString::fromUtf8(f.artikelSpalte));
    EXPECT_EQ(g.column(8).caption, QString::fromUtf8(f.einheitSpalte));
    EXPECT_EQ(g.cellText(0, 2), QString::fromUtf8(f.abgang));
    EXPECT_EQ(g.cellText(0, 6), QString::fromUtf8(f.gruppe));
    EXPECT_EQ(g.cellText(0, 11), QString::fromUtf8(f.manuell));
    EXPECT_EQ(l.cboLagerstelle.list(0), QString::fromUtf8(f.alle));

    ASSERT_TRUE(l.BuchungZeigen(automatisch));
    driver.click(l.cmdEdit);
    EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(f.gesperrt));
    EXPECT_EQ(editor(), nullptr);

    // The list still stands on the automatic booking after the refusal; the editor opens only once
    // the manual one is the current row again.
    l.datLagerverwaltung.recordset().MoveFirst();
    LagerverwaltungDetails& e = bearbeiten(l, l.cmdEdit);
    EXPECT_EQ(e.tabAllgemein.tabCaption(0), QString::fromUtf8(f.seite));
    EXPECT_EQ(e.panNummer.caption(), QString::fromUtf8(f.nummer));
    EXPECT_EQ(e.cboArtikelgruppe.text(), QString::fromUtf8(f.duenger));
    EXPECT_EQ(e.cboZugang.text(), QString::fromUtf8(f.abgang));
}

// The Hungarian texts hold letters outside Latin-1, such as the long u in "művelethez", so they
// also test the UTF-8 path. Test names may hold only letters, digits and underscores, so the name
// is built from the language number, for example Sprache5.
INSTANTIATE_TEST_SUITE_P(
    Sprachen, LagerSprache,
    ::testing::Values(
        Lagersprache{1, "Lagerbuchungen", "Artikel", "Einheit", "Abgang", " Dünger", "manuell", "Alle",
                     "Diese Buchung ist mit einer Maßnahme verknüpft und kann nicht editiert werden!", "Allgemeine Daten",
                     " Nummer:", "Dünger"},
        Lagersprache{2, "Stock bookings", "Article", "Unit", "Issue", " Fertiliser", "manual", "All",
                     "This booking is linked to a measure and cannot be edited!", "General data", " Number:",
                     "Fertiliser"},
        Lagersprache{5, "Készletmozgások", "Cikk", "Me.", "Kiadás", " Trágya", "kézi", "Mind",
                     "Ez a mozgás egy művelethez kapcsolódik, és nem szerkeszthető!", "Általános adatok", " Szám:",
                     "Trágya"}),
    [](const ::testing::TestParamInfo<Lagersprache>& i) { return "Sprache" + std::to_string(i.param.sprache); });

} // namespace
} // namespace fq::test
