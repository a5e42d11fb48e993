/*
 * Tests how a lookup combo is filled, searched while typing and checked, against a real database
 * file with five crops and four plan rows. The fixture writes the texts and tables, then points
 * the window's data source at the file and shows the window. The tests load a list with
 * AuswahllisteLaden first, since ComboSuchen and AuswahlPruefen work on the same data source, and
 * then read the outcome from the combo's tag, text and list field, the records and the message
 * boxes.
 */
#include "UiTestSupport.h"

#include "platform/db/DataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Auswahlcombo.h"

namespace fq::test {
namespace {

// Fills the columns of a text row that carry no value.
const std::optional<QString> Null;

// The combo's tag holds the key of the referenced record, with \"0\" for none. The form's name
// must match the one in the text rows, or the messages would not be found.
class RecordWindow : public Form {
public:
    DataSource datKultur{"datKultur"};
    LookupCombo cboKultur{this, "cboKultur"};
    explicit RecordWindow(Application& app) : Form(app, "AnbauplanDetails")
    {
        cboKultur.setDataSource(&datKultur);
        cboKultur.setBoundColumn("lnummer");
        cboKultur.setListField("Bezeichnung");
        cboKultur.setTag("0");
    }
};

class LookupCombos : public UiTest {
protected:
    LookupCombos()
    {
        writeTextDatabase(folders.programDir(),
                          {
                              {"AnbauplanDetails", "cboKultur", "", "fehler1", "Diese Kultur gibt es nicht.", Null,
                               Null, Null, Null},
                              {"AnbauplanDetails", "cboKultur", "", "fehler2", "Wählen Sie eine Kultur der Liste.",
                               Null, Null, Null, Null},
                              {"AnbauplanDetails", "cboKultur", "", "eigen", "Eigene Meldung.", Null, Null, Null,
                               Null},
                          });
        const QString file = os::joinPath(folders.dataDir(), "Test.0801");
        Database db = Database::create(file);
        db.createTable({"Kulturen",
                        {FieldDef::counter("lnummer"), FieldDef::of("aktiv", FieldType::Integer),
                         FieldDef::of("nummer", FieldType::Integer), FieldDef::text("bezeichnung", 20, true),
                         FieldDef::text("Kurzbezeichnung", 5, true)},
                        {}});
        db.createTable({"Anbau",
                        {FieldDef::counter("lnummer"), FieldDef::of("Jahr", FieldType::Integer),
                         FieldDef::of("Variante", FieldType::Integer), FieldDef::of("Teil", FieldType::Integer)},
                        {}});
        auto crops = db.openRecordset("Select * from Kulturen");
        // The counter numbers these rows 1 to 5, which are the keys expected in the tag. Both -1
        // and 1 count as active, only 0 does not. \"12 Roggen\" has number 7 but a name that
        // begins with the number of Sommergerste, so name and number matches can be told apart.
        const struct { int aktiv; int nummer; const char* name; const char* kurz; } rows[] = {
            {-1, 1, "Winterweizen", "WW"}, {-1, 12, "Sommergerste", "SG"}, {0, 13, "Wintergerste", "WG"},
            {1, 20, "Kartoffel", "KA"},    {-1, 7, "12 Roggen", "RO"},
        };
        for (const auto& r : rows) {
            crops->AddNew();
            crops->Fields("aktiv").setValue(Variant::integer(std::int16_t(r.aktiv)));
            crops->Fields("nummer").setValue(Variant::integer(std::int16_t(r.nummer)));
            crops->Fields("bezeichnung").setValue(QString::fromUtf8(r.name));
            crops->Fields("Kurzbezeichnung").setValue(QString::fromUtf8(r.kurz));
            crops->Update();
        }
        auto plan = db.openRecordset("Select * from Anbau");
        // 2014 stands twice, so a year list must merge it; 2015 exists only with Variante 1, and
        // the year lists below are expected without it.
        for (auto [jahr, variante, teil] : {std::tuple{2013, 0, 1}, {2014, 0, 2}, {2014, 0, 3}, {2015, 1, 1}}) {
            plan->AddNew();
            plan->Fields("Jahr").setValue(Variant::integer(std::int16_t(jahr)));
            plan->Fields("Variante").setValue(Variant::integer(std::int16_t(variante)));
            plan->Fields("Teil").setValue(Variant::integer(std::int16_t(teil)));
            plan->Update();
        }
        w.datKultur.setDatabaseName(file);
        HinweisTitel = "Flurantis - Hinweis";
        w.Show();
    }
    // Reads the records in their current order, so a comparison covers the sorting as well as the
    // selection.
    QStringList names(const char* column = "bezeichnung")
    {
        QStringList result;
        Recordset& rs = w.datKultur.recordset();
        for (int row = 0; row < rs.rowCount(); ++row)
            result << rs.valueAt(row, rs.fieldIndex(column)).toString();
        return result;
    }
    // Passes mode 1, the one that really compares; modes 0 and 2 have their own test. The text is
    // set first because the check reads it from the combo.
    std::int16_t check(std::int16_t kind, const QString& text, const QString& key1 = QString(), std::int16_t blank = 0)
    {
        w.cboKultur.setText(text);
        return AuswahlPruefen(w, w.datKultur, 1, w.cboKultur, kind, 0, blank, key1, QString());
    }

    // This initialiser runs before the constructor's body, so the window already exists when the
    // body gives its data source the file.
    RecordWindow& w = driver.form<RecordWindow>();
};

// Tag 3 points to the inactive Wintergerste, which therefore appears among the active crops, in
// number order 1, 7, 12, 13, 20. With tag 0 it drops out and four rows remain.
TEST_F(LookupCombos, ListShowsActiveRowsAndTheReferencedOne)
{
    w.cboKultur.setTag("3");
    AuswahllisteLaden(w.datKultur, 1, w.cboKultur, "");
    EXPECT_EQ(names(), (QStringList{"Winterweizen", "12 Roggen", "Sommergerste", "Wintergerste", "Kartoffel"}));
    w.cboKultur.setTag("0");
    AuswahllisteLaden(w.datKultur, 1, w.cboKultur, "");
    EXPECT_EQ(names().size(), 4);
    AuswahllisteLaden(w.datKultur, 8, w.cboKultur, "");
    EXPECT_EQ(names("Jahr"), (QStringList{"2013", "2014"}));
}

// An empty tag raises the error too, so a combo without a reference needs \"0\" before its list is
// loaded.
TEST_F(LookupCombos, KeysEnterTheStatementOnlyAsNumbers)
{
    for (const char* tag : {"", "1 or 1=1", "x"}) {
        w.cboKultur.setTag(tag);
        EXPECT_THROW(AuswahllisteLaden(w.datKultur, 1, w.cboKultur, ""), RuntimeError) << tag;
    }
}

TEST_F(LookupCombos, FirstCharacterChoosesNumberOrNameSearch)
{
    AuswahllisteLaden(w.datKultur, 1, w.cboKultur, "");
    w.cboKultur.setText("W");
    ComboSuchen(w.datKultur, 1, w.cboKultur, "", "");
    EXPECT_TRUE(w.cboKultur.droppedDown());
    EXPECT_EQ(w.cboKultur.listField(), "Bezeichnung");
    EXPECT_EQ(names(), (QStringList{"Winterweizen"}));          // active only, by number

    w.cboKultur.setText("Wi'");
    ComboSuchen(w.datKultur, 1, w.cboKultur, "", "");
    EXPECT_EQ(w.cboKultur.listField(), "Bezeichnung");
    EXPECT_TRUE(names().isEmpty());                              // the quote is part of the value

    w.cboKultur.setText("s");
    ComboSuchen(w.datKultur, 1, w.cboKultur, "", "");
    EXPECT_EQ(names(), (QStringList{"Sommergerste"}));          // the name search ignores case

    // The search for \"s\" left a single row; only a fresh list of four can show that a digit does
    // not narrow it.
    AuswahllisteLaden(w.datKultur, 1, w.cboKultur, "");
    w.cboKultur.setText("1");
    ComboSuchen(w.datKultur, 1, w.cboKultur, "", "");
    EXPECT_EQ(w.cboKultur.listField(), "Nummer");
    EXPECT_EQ(names().size(), 4);                                // not narrowed

    // Unlike kind 1, kind 7 keeps the name as list field when a digit is typed, and \"201\" brings
    // up year rows instead of crops.
    w.cboKultur.setText("2");
    ComboSuchen(w.datKultur, 7, w.cboKultur, "", "");
    EXPECT_EQ(w.cboKultur.listField(), "Bezeichnung");
    w.cboKultur.setText("201");
    ComboSuchen(w.datKultur, 7, w.cboKultur, "", "");
    EXPECT_EQ(names("Jahr"), (QStringList{"2013", "2014"}));
}

TEST_F(LookupCombos, CheckByNameThenByNumber)
{
    AuswahllisteLaden(w.datKultur, 1, w.cboKultur, "");
    // The trailing blank does not prevent the match. A hit puts the record's key into the tag and
    // rewrites the text as number and name.
    EXPECT_EQ(check(0, "Sommergerste "), 1);
    EXPECT_EQ(w.cboKultur.tag(), "2");
    EXPECT_EQ(w.cboKultur.text(), "  12 Sommergerste");
    EXPECT_EQ(w.datKultur.recordset()["nummer"].Value().toString(), "12");   // stays on the row

    // No crop has this name, so the leading 12 decides and finds Sommergerste again.
    EXPECT_EQ(check(0, "  12 Unbekannt"), 1);                  // the number at the start
    EXPECT_EQ(w.cboKultur.tag(), "2");

    EXPECT_EQ(check(0, "12 Roggen"), 1);                        // a whole name wins over its number
    EXPECT_EQ(w.cboKultur.text(), "   7 12 Roggen");

    // Kind 7 compares the short name and leaves the text as typed, without the number in front.
    EXPECT_EQ(check(7, "SG"), 1);
    EXPECT_EQ(w.cboKultur.text(), "SG");
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(LookupCombos, NoMatchShowsTheInputErrorAndKeepsTheCombo)
{
    AuswahllisteLaden(w.datKultur, 1, w.cboKultur, "");
    // A key other than the one a match would set, so that an overwritten tag would show.
    w.cboKultur.setTag("5");
    EXPECT_EQ(check(0, "sommergerste"), 0);                     // case counts; the number read is 0
    EXPECT_EQ(driver.lastBox().prompt, "Diese Kultur gibt es nicht.\n\nWählen Sie eine Kultur der Liste.");
    EXPECT_EQ(driver.lastBox().title, "Flurantis - Hinweis");
    EXPECT_EQ(w.cboKultur.tag(), "5");
    EXPECT_EQ(w.cboKultur.text(), "sommergerste");
    EXPECT_EQ(driver.focused(), &w.cboKultur);

    EXPECT_EQ(check(0, "   "), 0);
    EXPECT_EQ(check(6, "Sommergerste"), 0);                      // a kind without comparison
    // The given key replaces the first standard text, and as the second key is empty the box shows
    // this one text alone.
    EXPECT_EQ(check(0, "xyz", "eigen"), 0);
    EXPECT_EQ(driver.lastBox().prompt, "Eigene Meldung.");
}

// Mode 0 answers 0 and mode 2 answers 1 for the same unknown text, both without a message and
// without touching the combo.
TEST_F(LookupCombos, ModeDecidesWhetherToCheck)
{
    AuswahllisteLaden(w.datKultur, 1, w.cboKultur, "");
    w.cboKultur.setText("nichts");
    EXPECT_EQ(AuswahlPruefen(w, w.datKultur, 0, w.cboKultur, 0, 0, 0, "", ""), 0);
    EXPECT_EQ(AuswahlPruefen(w, w.datKultur, 2, w.cboKultur, 0, 0, 0, "", ""), 1);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(w.cboKultur.text(), "nichts");
}

TEST_F(LookupCombos, YearsPartsAndTheBlankNumberZero)
{
    AuswahllisteLaden(w.datKultur, 8, w.cboKultur, "");
    // For years the tag takes the year itself, not a record key.
    EXPECT_EQ(check(1, "2014"), 1);
    EXPECT_EQ(w.cboKultur.tag(), "2014");
    EXPECT_EQ(w.cboKultur.text(), "  2014");
    // A year that is not a number raises an error, whereas the part \"abc\" below is read as 0 and
    // merely finds nothing.
    EXPECT_THROW(check(1, "vierzehn"), RuntimeError);

    AuswahllisteLaden(w.datKultur, 9, w.cboKultur, "Select Teil from Anbau where Jahr = 2014 order by Teil");
    EXPECT_EQ(check(2, "3"), 1);
    EXPECT_EQ(w.cboKultur.text(), "      3");
    EXPECT_EQ(check(2, "abc"), 0);                               // part 0: none

    // A one-row source for number 0. With the blank flag at -1 the match still sets the tag to
    // \"0\" but shows an empty text.
    AuswahllisteLaden(w.datKultur, 9, w.cboKultur, "Select 0 as nummer, 'keine' as bezeichnung");
    EXPECT_EQ(check(4, "0", "", -1), 1);
    EXPECT_EQ(w.cboKultur.tag(), "0");
    EXPECT_EQ(w.cboKultur.text(), "");
}

TEST(NummerUndNameTest, NumberRightAlignedInFourCharacters)
{
    EXPECT_EQ(NummerUndName(Variant(7), Variant(" Weizen ")), "   7 Weizen");
    // Only the last four digits fit, so 12345 loses its leading 1; a null number raises an error
    // instead of giving blanks.
    EXPECT_EQ(NummerUndName(Variant(12345), Variant("Mais")), "2345 Mais");
    EXPECT_THROW(NummerUndName(Variant::null(), Variant("x")), RuntimeError);
}

} // namespace
} // namespace fq::test
