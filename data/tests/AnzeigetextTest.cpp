/*
 * Checks how a key is turned into the text and tag of a control, by running AnzeigeTextSetzen and
 * AuswahlUebernehmen on a small table of three rows. The fixture opens the rows in a data source,
 * and each test passes a key and a kind and then reads the control, the returned 1 or 0 and
 * sometimes the row left current. Source and control are shared by all calls within a test, so a
 * later call meets the position and texts an earlier one left.
 */
#include "DatenTestSupport.h"

#include "data/Anzeigetext.h"
#include "platform/forms/LookupCombo.h"
#include "platform/runtime/ErrorTable.h"

namespace fq::test {
namespace {

class AnzeigetextTest : public DatenTest {
protected:
    struct Editor : Form {
        LookupCombo cboKultur{this, QStringLiteral("cboKultur")};
        TextBox txtJahr{this, QStringLiteral("txtJahr")};
        explicit Editor(Application& app) : Form(app, QStringLiteral("frmEditor")) {}
    };
    // Fetched from the application at each use; the tests rely on getting the same control back,
    // with the text and tag set before.
    LookupCombo& combo() { return app().form<Editor>().cboKultur; }

    AnzeigetextTest()
    {
        // The values are chosen to tell the kinds apart: lnummer 5 and nummer 5 are different
        // rows, nummer 5 occurs twice, 12345 has more than four digits, and " Weizen " and " WW "
        // carry spaces to be trimmed. The Nulls stand in the last row only.
        betrieb({{QStringLiteral("Zeilen"),
                  {lang("lnummer"), lang("nummer"), text("bezeichnung"), lang("feldstücknummer"),
                   text("feldstückbezeichnung"), kurz("Teil"), lang("kultur"), lang("Sorte"), lang("kulturnummer"),
                   text("kulturbezeichnung"), lang("Sortenummer"), text("SorteBezeichnung"), text("Name"),
                   kurz("Jahr"), text("Kurzbezeichnung")},
                  {{5, 7, " Weizen ", 12, "Acker", Variant::integer(2), 3, 4, 12, "Weizen", 3, "Capo", "Meier",
                    Variant::integer(2014), " WW "},
                   {6, 5, "Gerste", 12345, "Lange Breite", Variant::integer(0), 3, 8, 1, "Weizen", 12345, "Arnold",
                    "Huber", Variant::integer(2015), "WG"},
                   {7, 5, "Roggen", 1, Variant::null(), Variant::integer(1), 9, 9, 1, "R", 1, "S", Variant::null(),
                    Variant::integer(2016), "R"}}}});
        // The order decides which of several matching rows comes first.
        DatenOeffnen("Zeilen", quelle, "Select * from Zeilen order by lnummer", "load");
    }

    std::int16_t setzen(std::int32_t schluessel, std::int16_t art, std::int32_t zweiter = 0, std::int16_t leeren = 0)
    {
        return AnzeigeTextSetzen(schluessel, quelle, combo(), art, zweiter, leeren);
    }

    DataSource quelle{QStringLiteral("datKultur")};
};

TEST_F(AnzeigetextTest, EachKindShowsItsDisplayText)
{
    struct Fall {
        std::int32_t schluessel;
        std::int16_t art;
        std::int32_t zweiter;
        QString tag, text;
    };
    // Numbers are set right-aligned in four places and keep their last four digits: 7 gives "
    // 7", 12345 gives "2345". The keys also go back from row 6 to row 5, so each search has to
    // start again at the first row.
    const QList<Fall> faelle = {
        {5, 0, 0, "5", "   7 Weizen"},
        {5, 1, 0, "5", "   5 Gerste"},   // by nummer, not lnummer
        {6, 2, 0, "6", "2345 Lange Breite Teil 0"},
        {3, 3, 8, "3", "   1 Weizen / 2345 Arnold"},
        {5, 4, 0, "5", "   7 Meier"},
        {2015, 5, 0, "2015", "  2015"},
        {2, 6, 0, "2", "      2"},
        {5, 7, 0, "5", "WW"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        EXPECT_EQ(setzen(f.schluessel, f.art, f.zweiter), 1);
        EXPECT_EQ(combo().tag(), f.tag);
        EXPECT_EQ(combo().text(), f.text);
    }
}

TEST_F(AnzeigetextTest, APickedRowTakesItsBoundKeyAndShowsItsText)
{
    combo().setBoundText(QStringLiteral("6"));
    combo().setTag(QStringLiteral("alt"));
    AuswahlUebernehmen(quelle, combo(), 0);
    EXPECT_EQ(combo().tag(), QStringLiteral("6"));
    EXPECT_EQ(combo().text(), QStringLiteral("   5 Gerste"));
}

TEST_F(AnzeigetextTest, TheFirstMatchStaysCurrent)
{
    EXPECT_EQ(setzen(3, 3, 4), 1);
    EXPECT_TRUE(quelle.recordset().Fields("lnummer").Value().sameAs(Variant(5)));
    // Rows 6 and 7 both have nummer 5; the search must stop at 6.
    EXPECT_EQ(setzen(5, 1), 1);
    EXPECT_TRUE(quelle.recordset().Fields("lnummer").Value().sameAs(Variant(6)));
}

TEST_F(AnzeigetextTest, NoMatchLeavesTheControlAndEndsAfterTheLastRow)
{
    combo().setTag("alt");
    combo().setText("alt");
    // Kind 0 is a valid kind with an unknown key, while 8 and -1 lie outside the kinds 0 to 7.
    for (std::int16_t art : {std::int16_t(0), std::int16_t(8), std::int16_t(-1)}) {
        EXPECT_EQ(setzen(99, art), 0);
        EXPECT_EQ(combo().tag(), "alt");
        EXPECT_EQ(combo().text(), "alt");
        EXPECT_TRUE(quelle.recordset().IsEOF());
    }
}

TEST_F(AnzeigetextTest, TheClearFlagEmptiesTheTextExceptForYearsAndParts)
{
    EXPECT_EQ(setzen(5, 0, 0, -1), 1);
    EXPECT_EQ(combo().tag(), "5");
    EXPECT_EQ(combo().text(), "");
    // The year and the part keep their text with the flag set, whether it is -1 or 1.
    EXPECT_EQ(setzen(2014, 5, 0, -1), 1);
    EXPECT_EQ(combo().text(), "  2014");
    EXPECT_EQ(setzen(1, 6, 0, 1), 1);
    EXPECT_EQ(combo().text(), "      1");
}

TEST_F(AnzeigetextTest, ACropWithAnotherVarietyEmptiesTheTextOnlyWithTheClearFlag)
{
    combo().setText("alt");
    EXPECT_EQ(setzen(3, 3, 99, 0), 0);
    EXPECT_EQ(combo().text(), "alt");
    // Crop 3 exists but has no variety 99: the answer is still 0, yet the flag empties the text.
    EXPECT_EQ(setzen(3, 3, 99, -1), 0);
    EXPECT_EQ(combo().text(), "");
}

TEST_F(AnzeigetextTest, AnEmptySourceIsNotMoved)
{
    DatenOeffnen("Zeilen", quelle, "Select * from Zeilen where lnummer = 0", "load");
    combo().setText("alt");
    EXPECT_EQ(setzen(5, 0), 0);
    EXPECT_EQ(combo().text(), "alt");
}

TEST_F(AnzeigetextTest, ANullInTheShownTextRaisesAfterTheTagWasSet)
{
    try {
        setzen(7, 4);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidUseOfNull);
    }
    // The tag already holds the new key when the Null name raises the error, so the order of the
    // two steps is fixed here.
    EXPECT_EQ(combo().tag(), "7");
}

TEST_F(AnzeigetextTest, ATextFieldTakesTheTextToo)
{
    TextBox& jahr = app().form<Editor>().txtJahr;
    EXPECT_EQ(AnzeigeTextSetzen(2016, quelle, jahr, 5), 1);
    EXPECT_EQ(jahr.text(), "  2016");
    EXPECT_EQ(jahr.tag(), "2016");
}

} // namespace
} // namespace fq::test
