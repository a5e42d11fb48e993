/*
 * Checks the functions that turn list box entries and the rows of a data source into key lists and
 * SQL conditions. A test fills the list through fuellen, writes records through anbau or betrieb,
 * opens quelle where rows are read, and compares the returned text and bound values. List and data
 * source last for the whole test, so a selection or an open recordset carries over until fuellen
 * or another opening replaces it. The last tests cover choices kept in the settings.
 */
#include "DatenTestSupport.h"

#include "data/Auswahllisten.h"
#include "platform/runtime/ErrorTable.h"
#include "ui/Einstellungen.h"

namespace fq::test {
namespace {

class AuswahllistenTest : public DatenTest {
protected:
    struct Filterfenster : Form {
        ListBox lstListe{this, QStringLiteral("lstListe")};
        explicit Filterfenster(Application& app) : Form(app, QStringLiteral("frmFilter"))
        {
            lstListe.setMultiSelect(2);
        }
    };
    ListBox& liste() { return app().form<Filterfenster>().lstListe; }

    // Entries of text and key; the selected ones by index.
    void fuellen(const QList<std::pair<QString, int>>& eintraege, const QList<int>& gewaehlt = {})
    {
        liste().Clear();
        for (const auto& [text, schluessel] : eintraege) {
            liste().AddItem(text);
            // The key goes to the index the list reports for the new entry, so text and key stay
            // paired without assuming where AddItem put it.
            liste().setItemData(liste().newIndex(), schluessel);
        }
        for (int i : gewaehlt)
            liste().setSelected(i, true);
    }
    QStringList texte()
    {
        QStringList t;
        for (int i = 0; i < liste().listCount(); ++i)
            t << liste().list(i);
        return t;
    }

    // Cropping records with their first coding (Null allowed) and a crop each.
    void anbau(const QList<std::pair<int, Variant>>& zeilen)
    {
        Tabelle t{QStringLiteral("Anbau"), {lang("Lnummer"), lang("Kultur"), lang("feldstück"), kurz("Teil")}, {}};
        for (int k = 1; k <= 6; ++k)
            t.felder << FieldDef::text(QStringLiteral("Codierung%1").arg(k), 10, true);
        // Kultur and feldstück are fixed at 1 and Teil at 0, so {3, "A"} becomes 3, 1, 1, 0, "A",
        // and Codierung2 to Codierung6 get no value. A condition Kultur = 1 therefore meets every
        // row, Kultur = 2 none.
        for (const auto& [lnummer, codierung] : zeilen)
            t.zeilen << QList<Variant>{lnummer, 1, 1, Variant::integer(0), codierung};
        betrieb({{QStringLiteral("Kulturen"), {lang("Lnummer")}, {{1}}}, t});
    }

    DataSource quelle{QStringLiteral("datTemp1")};
};

TEST_F(AuswahllistenTest, SelectedKeysComeLastEntryFirst)
{
    fuellen({{"a", 3}, {"b", 5}, {"c", 8}});
    EXPECT_EQ(AuswahlListe(liste()), "");
    AlleAuswaehlen(liste());
    EXPECT_EQ(AuswahlListe(liste()), "8,5,3");
    liste().setSelected(1, false);
    EXPECT_EQ(AuswahlListe(liste()), "8,3");
}

// "Alle" leaves the first entry current, which the list shows, whatever was chosen before.
TEST_F(AuswahllistenTest, SelectingAllLeavesTheFirstEntryCurrent)
{
    for (const QList<int>& vorher : QList<QList<int>>{{}, {0}, {2}, {0, 2}}) {
        fuellen({{"a", 3}, {"b", 5}, {"c", 8}}, vorher);
        AlleAuswaehlen(liste());
        EXPECT_EQ(liste().selCount(), 3);
        EXPECT_EQ(liste().listIndex(), 0) << vorher.size();
    }
}

TEST_F(AuswahllistenTest, ListContainsComparesExactly)
{
    // The answer is -1 for found and 0 for not found, not a position: "Bio" sits at index 0 and
    // still gives -1. Case and trailing blanks count.
    fuellen({{"Bio", 0}, {" ", 0}});
    EXPECT_EQ(ListeEnthaelt(liste(), "Bio"), -1);
    EXPECT_EQ(ListeEnthaelt(liste(), " "), -1);
    EXPECT_EQ(ListeEnthaelt(liste(), "BIO"), 0);
    EXPECT_EQ(ListeEnthaelt(liste(), "Bio "), 0);
}

TEST_F(AuswahllistenTest, CollectingCodingsAddsTheBlankEntryOnceAndEachTextOnce)
{
    // Rows 1 and 2 share the entry " ", as Null and the empty text count alike; row 4 repeats "A"
    // and adds nothing; row 5 is a new text because of its leading blank.
    anbau({{1, Variant::null()}, {2, ""}, {3, "A"}, {4, "A"}, {5, " A"}});
    ASSERT_TRUE(DatenOeffnen("Anbau", quelle, "Select * from Anbau order by Lnummer", "load"));
    std::int16_t spalten = 1;
    std::int16_t leer = 0;
    Recordset& rs = quelle.recordset();
    while (!rs.IsEOF()) {
        EXPECT_EQ(CodierungenSammeln(quelle, spalten, liste(), leer), -1);
        rs.MoveNext();
    }
    EXPECT_EQ(texte(), QStringList({" ", "A", " A"}));

    // Columns beyond the sixth add nothing; the blank entry does not come twice.
    spalten = 8;
    // The loop left the recordset at its end, so it must go back to a row before one can be read.
    rs.MoveFirst();
    CodierungenSammeln(quelle, spalten, liste(), leer);
    EXPECT_EQ(texte().size(), 3);
}

TEST_F(AuswahllistenTest, AKeyListOfOneColumnKeepsRowOrderAndEmptyPlacesForNull)
{
    anbau({{4, "x"}, {9, "x"}, {2, "x"}});
    // The rows tie on Codierung1, so the keys must come out as they were written, 4, 9, 2, and not
    // sorted.
    ASSERT_TRUE(DatenOeffnen("Anbau", quelle, "Select * from Anbau order by Codierung1", "load"));
    std::int16_t art = 3;
    EXPECT_EQ(SchluesselListe(quelle, art), "4,9,2");

    ASSERT_TRUE(DatenOeffnen("Anbau", quelle,
                             "Select Lnummer, IIf(Lnummer = 9, Null, Kultur) As Kultur from Anbau", "load"));
    art = 2;
    EXPECT_EQ(SchluesselListe(quelle, art), "1,,1");
}

TEST_F(AuswahllistenTest, AKeyListWithoutRowsOrOfAnUnknownKindRaisesInvalidArgument)
{
    anbau({{4, "x"}});
    for (const auto& [sql, art] : QList<std::pair<QString, std::int16_t>>{
             {"Select * from Anbau where Lnummer = 0", 3}, {"Select * from Anbau", 14}}) {
        DatenOeffnen("Anbau", quelle, sql, "load");
        std::int16_t a = art;
        try {
            SchluesselListe(quelle, a);
            FAIL() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidProcedureCall);
        }
    }
}

TEST_F(AuswahllistenTest, FieldPartsCollectTheirRowsAndAWholeFieldRowOncePerSelectedPart)
{
    Database db = betrieb({{QStringLiteral("Anbau"),
                            {lang("lnummer"), lang("feldstück"), kurz("Teil")},
                            {{100, 7, Variant::integer(1)},
                             {101, 7, Variant::integer(2)},
                             {102, 7, Variant::integer(0)},
                             {103, 8, Variant::integer(1)},
                             {104, 7, Variant::null()}}}});
    // Both chosen entries carry key 7, so just the number at the end of the text tells the parts
    // apart. Record 100 meets the first, 101 the second; 102 with part 0 and 104 with Null meet
    // both and appear twice; 103 belongs to field 8, whose entry is not chosen.
    fuellen({{"  12 Acker   1", 7}, {"  12 Acker   2", 7}, {"  13 Wiese   1", 8}}, {0, 1});
    ASSERT_TRUE(DatenOeffnen("Anbau", quelle, "Select * from Anbau order by lnummer", "load"));
    std::int16_t modus = 3;
    EXPECT_EQ(SchlagTeilListe(quelle, modus, liste()), "100,101,102,102,104,104");
    modus = 1;
    EXPECT_EQ(SchlagTeilListe(quelle, modus, liste()), "");
}

// Mode 2 takes the chosen entries, mode 3 those not chosen, mode 1 both, and mode 7 gives nothing;
// the blank entry yields no condition. Each remaining entry gives one placeholder and one value
// per column. The star in "A*" is put in brackets to match as a plain character.
TEST_F(AuswahllistenTest, LikeConditionsFollowTheMode)
{
    fuellen({{" ", 0}, {"A*", 0}, {"B", 0}}, {0, 1});
    struct Fall {
        std::int16_t modus, spalten;
        QString erwartet;
        QList<Variant> werte;
    };
    const QList<Fall> faelle = {
        {2, 2, " (Anbau.Codierung1 like ? or Anbau.Codierung2 like ?)", {Variant("A[*]"), Variant("A[*]")}},
        {2, 0, "", {}},
        {3, 6, " (Anbau.Codierung1 like ? or Anbau.Codierung2 like ? or Anbau.Codierung3 like ? or "
               "Anbau.Codierung4 like ? or Anbau.Codierung5 like ? or Anbau.Codierung6 like ?)",
         QList<Variant>(6, Variant("B"))},
        {7, 6, "", {}},
    };
    for (Fall f : faelle) {
        const SqlTeil teil = CodierungLikeFilter(liste(), f.modus, f.spalten);
        EXPECT_EQ(teil.text, f.erwartet) << f.modus;
        ASSERT_EQ(teil.werte.size(), f.werte.size()) << f.modus;
        for (int i = 0; i < f.werte.size(); ++i)
            EXPECT_TRUE(teil.werte[i].sameAs(f.werte[i])) << f.modus << " " << i;
    }

    std::int16_t modus = 1;
    std::int16_t spalten = 6;
    // Two entries, "A*" and "B", times six columns give 12 comparisons.
    EXPECT_EQ(CodierungLikeFilter(liste(), modus, spalten).text.count(" like "), 12);
    fuellen({{" ", 0}}, {0});
    EXPECT_TRUE(CodierungLikeFilter(liste(), modus, spalten).isEmpty());
}

TEST_F(AuswahllistenTest, ACodingTextCannotChangeTheStatement)
{
    anbau({{1, "O'Brien"}, {2, "Bio"}, {3, "A*"}, {4, "AB"}, {5, "[x]"}, {6, "x"}});
    fuellen({{"O'Brien", 0}, {"x' or 'a'='a", 0}}, {0, 1});
    std::int16_t modus = 2;
    std::int16_t spalten = 1;
    const SqlTeil bedingung = CodierungLikeFilter(liste(), modus, spalten);
    EXPECT_FALSE(bedingung.text.contains(QStringLiteral("Brien"))) << "the texts are values, never statement text";
    ASSERT_TRUE(DatenOeffnen("Anbau", quelle, "Select * from Anbau where" + bedingung.text, "load", -1, 0, {}, {},
                             bedingung.werte));
    // Pasted into the statement, the quote in the second entry would end the literal and 'a'='a'
    // would hold for all six records. Bound as a value it is a text that no record has, which
    // leaves record 1.
    EXPECT_EQ(quelle.recordset().RecordCount(), 1);
    EXPECT_TRUE(quelle.recordset().Fields("Lnummer").Value().sameAs(Variant(1)));

    // A coding with pattern characters matches only itself.
    for (const auto& [code, lnummer] : {std::pair{"A*", 3}, std::pair{"[x]", 5}}) {
        // Read as patterns, "A*" would also find "AB" in record 4, and "[x]" would find "x" in
        // record 6 instead of itself.
        fuellen({{QString::fromLatin1(code), 0}, {"O'Brien", 0}}, {0});
        const SqlTeil teil = CodierungLikeFilter(liste(), modus, spalten);
        ASSERT_TRUE(DatenOeffnen("Anbau", quelle, "Select * from Anbau where" + teil.text, "load", -1, 0, {}, {},
                                 teil.werte));
        EXPECT_EQ(quelle.recordset().RecordCount(), 1) << code;
        EXPECT_TRUE(quelle.recordset().Fields("Lnummer").Value().sameAs(Variant(lnummer))) << code;
    }
}

TEST_F(AuswahllistenTest, TheCodingFilterCombinesRowsWithoutCodingAndChosenCodings)
{
    anbau({{1, " "}, {2, "A"}, {3, " "}, {4, Variant::null()}});
    std::int16_t spalten = 1;
    const QString where = QStringLiteral("Anbau.Kultur = 1");

    // With all entries chosen there is nothing to restrict, so the fragment is empty and quelle is
    // not even opened.
    fuellen({{" ", 0}, {"A", 0}}, {0, 1});
    EXPECT_TRUE(CodierungsFilter(liste(), quelle, where, spalten).isEmpty());
    EXPECT_FALSE(quelle.hasRecordset());

    fuellen({{" ", 0}, {"A", 0}}, {0});
    EXPECT_EQ(CodierungsFilter(liste(), quelle, where, spalten).text, "and Anbau.lnummer in (1,3,4)");

    // "B" stays unchosen so that this is not a full selection. Rows without coding come as record
    // numbers looked up under where, chosen codings as comparisons, and outer brackets join the
    // two.
    fuellen({{" ", 0}, {"A", 0}, {"B", 0}}, {0, 1});
    const SqlTeil beide = CodierungsFilter(liste(), quelle, where, spalten);
    EXPECT_EQ(beide.text, "and (Anbau.lnummer in (1,3,4) or (Anbau.Codierung1 like ?))");
    ASSERT_EQ(beide.werte.size(), 1);
    EXPECT_TRUE(beide.werte[0].sameAs(Variant("A")));

    fuellen({{" ", 0}, {"A", 0}}, {1});
    EXPECT_EQ(CodierungsFilter(liste(), quelle, where, spalten).text, "and (Anbau.Codierung1 like ?)");

    // Appended to a condition, the fragment narrows it: both kinds of records, of that condition only.
    ASSERT_TRUE(DatenOeffnen("Anbau", quelle, "Select Lnummer from Anbau where Anbau.Lnummer > 2 " + beide.text, "load",
                             -1, 0, {}, {}, beide.werte));
    // These are records 3 and 4. Without the outer brackets "and" would bind before "or", and
    // record 2, coded "A", would come too despite Lnummer > 2.
    EXPECT_EQ(quelle.recordset().RecordCount(), 2);
}

TEST_F(AuswahllistenTest, TheBlankCodingWithoutSuchRowsGivesNothing)
{
    anbau({{2, "A"}});
    std::int16_t spalten = 1;
    fuellen({{" ", 0}, {"A", 0}}, {0});
    // Kultur 1 has a record but none without coding; Kultur 2 has no record at all. Both give an
    // empty fragment rather than an empty "in" list.
    EXPECT_TRUE(CodierungsFilter(liste(), quelle, "Anbau.Kultur = 1", spalten).isEmpty());
    EXPECT_TRUE(CodierungsFilter(liste(), quelle, "Anbau.Kultur = 2", spalten).isEmpty());
}

TEST_F(AuswahllistenTest, TheLastUsedYearIsPreselectedElseTheLastEntry)
{
    fuellen({{"2013", 2013}, {"2014", 2014}, {"2015", 2015}});
    JahrVorauswaehlen(liste());
    EXPECT_EQ(AuswahlListe(liste()), "2015");

    fuellen({{"2013", 2013}, {"2014", 2014}, {"2015", 2015}});
    ASSERT_EQ(EinstellungSpeichern("FQ", "EinstellungJahr", "2014"), -1);
    JahrVorauswaehlen(liste());
    EXPECT_EQ(AuswahlListe(liste()), "2014");

    // An empty list has no last entry to choose; the call just has to return without an error.
    fuellen({});
    JahrVorauswaehlen(liste());
}

TEST_F(AuswahllistenTest, TheLastFieldChoiceIsStoredInTheSettings)
{
    Database db = betrieb({{QStringLiteral("Einstellungenspeziell"),
                            {kurz("Einstellungfeldstück"), kurz("EinstellungTeil")},
                            {{Variant::integer(0), Variant::integer(0)}}}});
    FeldstueckEinstellung = {12, 3};
    FeldstueckEinstellungSpeichern(app());
    auto rs = db.openRecordset("Select * from Einstellungenspeziell");
    EXPECT_EQ(CInt(rs->Fields(0).Value()), 12);
    EXPECT_EQ(CInt(rs->Fields(1).Value()), 3);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(AuswahllistenTest, AFailingFieldChoiceStepIsReportedAndTheNextStepStillRuns)
{
    betrieb();
    FeldstueckEinstellungSpeichern(app());
    // Three boxes or more show that the first failure did not end the call.
    ASSERT_GE(driver.boxCount(), 3);
    for (const QString& meldung : meldungen())
        EXPECT_TRUE(meldung.startsWith("Beim Speichern in die Tabelle 'Einstellungen' ist folgender Fehler"));
}

} // namespace
} // namespace fq::test
