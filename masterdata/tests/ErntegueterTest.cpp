// The harvest goods window: the quality slots and their limits, the record check's order, the list's filters,
// its nine BALIS categories and the rows that keep a harvest good.

#include "masterdata/frmErntegueter.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

// Drives the harvest goods window through the test driver and compares what it shows, what it
// reports in boxes and what it stores. The constructor clears the two tables of own rows,
// remembers the keys of the rows numbered 0 and adds one criterion with the limits 5 and 10. A
// test first inserts its goods with the fixture's helpers, then opens the window, then acts as a
// user by clicks, typing and changes of focus. Leaving a field or a grid row is what sets off the
// checks and the saving, so the focus moves are part of what is tested. Stored results are read
// back by SQL and not from the window.
class ErntegueterTest : public StammdatenTest {
protected:
    ErntegueterTest()
    {
        // Both deletions have to leave the rows numbered 0 in place, because the keys of the
        // neutral criterion and the neutral unit are read right after them.
        eigeneZeilenLoeschen(tabelle);
        eigeneZeilenLoeschen(QString::fromUtf8("Qualitätskriterien"));
        // Goods refer to a criterion by its Lnummer and not by the number a user types, so the key
        // is looked up through number 0 instead of being written down as a constant.
        keineQualitaet = wert(QString::fromUtf8("Select Lnummer from Qualitätskriterien where nummer = 0"),
                              QStringLiteral("Lnummer"));
        keineEinheit = wert(QStringLiteral("Select Lnummer from Einheiten where nummer = 0"), QStringLiteral("Lnummer"));
        // The limits 5 and 10 differ from 0 and from the limits the tests store themselves, so a
        // limit taken from the criterion can be told apart. The criterion's number is 5 as well,
        // which is what a test types into a slot to choose it.
        fallzahl = kriterium(5, QStringLiteral("Fallzahl"), 5, 10);
    }
    // Returns the new row's key as anfuegen gives it, ready to be stored in a good's
    // Qualitätskriterium column or compared with one.
    Variant kriterium(int nummer, const QString& name, double min, double max)
    {
        return anfuegen(QString::fromUtf8("Qualitätskriterien"), {{QStringLiteral("Status"), 0},
                                                                 {QStringLiteral("Aktiv"), 1},
                                                                 {QStringLiteral("nummer"), nummer},
                                                                 {QStringLiteral("bezeichnung"), name},
                                                                 {QStringLiteral("einheit"), QStringLiteral("s")},
                                                                 {QStringLiteral("Minimalwert"), min},
                                                                 {QStringLiteral("Maximalwert"), max}});
    }
    // Builds a good that the window can load and save without complaint, then adds the caller's
    // columns. A column named in `mehr` may already be among the defaults; the tests count on the
    // later entry, as when a good is given another criterion in slot 3.
    Variant erntegut(int nummer, const QString& name, const Werte& mehr = {}, int aktiv = 1)
    {
        Werte w{{QStringLiteral("Status"), 0},           {QStringLiteral("Aktiv"), aktiv},
                {QStringLiteral("nummer"), nummer},      {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("einheit"), keineEinheit}, {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        // Each slot points at the neutral criterion. A good inserted without these columns loads
        // with empty combo boxes, which one test brings about on purpose by not using this helper.
        for (int i = 1; i <= frmErntegueter::SLOTS; ++i)
            w.push_back({QString::fromUtf8("Qualitätskriterium%1").arg(i), keineQualitaet});
        w.insert(w.end(), mehr.begin(), mehr.end());
        return anfuegen(tabelle, w);
    }
    frmErntegueter& fenster() { return oeffnen<frmErntegueter>(tabelle); }
    // Gives the query's text, not the row, so that one helper serves both wert, which reads a
    // column, and anzahl, which counts.
    QString zeile(int nummer) { return QString::fromUtf8("Select * from Erntegüter where nummer = %1").arg(nummer); }
    // Leaves the slot's criterion for its minimum, as a user tabs on.
    void kriteriumWaehlen(frmErntegueter& f, int slot, const QString& eingabe)
    {
        eingeben(f.cboErntegueterBezeichnung(slot), eingabe);
        driver.focus(f.txtErntegueterMin(slot));
    }

    // The default initialiser runs before the constructor's body, which already passes the name on
    // to the deletion.
    const QString tabelle = QString::fromUtf8("Erntegüter");
    Variant keineQualitaet, keineEinheit, fallzahl;
};

TEST_F(ErntegueterTest, ANewHarvestGoodStartsOnNoQualityAndANumberFromTheHighest)
{
    // 9998 is one below the highest number, so the first proposal is 9998 + 1 = 9999 and the
    // second finds nothing left above it.
    erntegut(9998, QStringLiteral("Weizen"));
    auto& f = fenster();
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("9999"));
    for (int i = 1; i <= frmErntegueter::SLOTS; ++i) {
        // The combo box keeps the key of its choice as text in its tag, so the key is converted
        // before the comparison.
        EXPECT_EQ(f.cboErntegueterBezeichnung(i).tag(), CStr(keineQualitaet)) << i;
        EXPECT_EQ(f.txtErntegueterMin(i).value().toDouble(), 0.0) << i;
    }
    eingeben(f.txtBezeichnung, QStringLiteral("Gerste"));
    driver.chooseTab(f.tabSeiten, 3);
    driver.focus(f.balis.cboBalisZuordnung);
    // Entry 3 of the list stands for the code 0101; the text saved with it is checked further
    // down, after OK.
    driver.chooseListEntry(f.balis.cboBalisZuordnung, 3);
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0101"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(wert(zeile(9999), QStringLiteral("balistext")).toString(), QStringLiteral("Mahlgetreide"));
    // The slots were not touched, so the last one shows that the neutral criterion is stored for
    // them and not Null.
    EXPECT_EQ(wert(zeile(9999), QString::fromUtf8("Qualitätskriterium10")), keineQualitaet);

    // At the highest number the lowest free one is proposed; a cancelled entry writes nothing.
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    driver.click(f.cmdschliessen);
    // The two goods counted are 9998 and 9999. The proposed number 1 was shown but not written.
    EXPECT_EQ(anzahl(QString::fromUtf8("Select * from Erntegüter where Aktiv <> -1")), 2);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Gerste"));
}

TEST_F(ErntegueterTest, AChangedCriterionBringsItsLimitsIntoTheLimitsThatAreZero)
{
    // One starting pair of limits and the pair expected after slot 2 changes to the criterion with
    // 5 and 10. When `minNull` is set, `nachMin` is not looked at.
    struct Fall {
        Variant min, max;      // the slot's limits before the criterion changes
        double nachMin, nachMax;
        bool minNull;
    };
    // A 0 counts as not yet set and is replaced, any other limit stays: 0/0 becomes 5/10, 3/0
    // becomes 3/10 and 3/8 is kept. Null is not the same as 0: the minimum stays empty while the
    // maximum beside it still turns into 10.
    const Fall faelle[] = {{0.0, 0.0, 5, 10, false}, {3.0, 0.0, 3, 10, false}, {3.0, 8.0, 3, 8, false},
                           {Variant::null(), 0.0, 0, 10, true}};
    // The goods are numbered 1 to 4 in the order of the cases, so that grid row i shows case i.
    int nummer = 1;
    for (const Fall& fall : faelle)
        erntegut(nummer++, QStringLiteral("Gut"), {{QStringLiteral("Minwert2"), fall.min}, {QStringLiteral("Maxwert2"), fall.max}});
    auto& f = fenster();
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        SCOPED_TRACE(i);
        // Going to the next row also leaves the one before, so its new limits have to pass the
        // record check, or the choice fails here.
        ASSERT_TRUE(driver.chooseGridCell(f.grdListe, i, 2));
        driver.chooseTab(f.tabSeiten, 1);
        kriteriumWaehlen(f, 2, QStringLiteral("5"));
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(f.txtErntegueterMin(2).value().isNull(), faelle[i].minNull);
        // A Null minimum has no number to compare; the line above has already settled that case.
        if (!faelle[i].minNull)
            EXPECT_DOUBLE_EQ(f.txtErntegueterMin(2).value().toDouble(), faelle[i].nachMin);
        EXPECT_DOUBLE_EQ(f.txtErntegueterMax(2).value().toDouble(), faelle[i].nachMax);
    }

    // A 0 the user sets under the same criterion survives the record check and the save.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 0, 2));
    driver.chooseTab(f.tabSeiten, 1);
    eingeben(f.txtErntegueterMin(2), QStringLiteral("0"));
    driver.focus(f.txtErntegueterMax(2));
    // Leaving the row saves it. The loop had stored 5 and 10 for this good, so a 0 read back can
    // only be the one typed here, and the 10 shows that the other limit was left alone.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_DOUBLE_EQ(wert(zeile(1), QStringLiteral("Minwert2")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(wert(zeile(1), QStringLiteral("Maxwert2")).toDouble(), 10.0);
    EXPECT_EQ(wert(zeile(1), QString::fromUtf8("Qualitätskriterium2")), fallzahl);
}

TEST_F(ErntegueterTest, AMinimumAboveTheMaximumIsRefusedWithTheMaximumsTexts)
{
    erntegut(1, QStringLiteral("Weizen"), {{QStringLiteral("Minwert4"), 0.0}, {QStringLiteral("Maxwert4"), 3.0}});
    auto& f = fenster();
    driver.chooseTab(f.tabSeiten, 1);
    // 12,5 lies above the stored maximum of 3.
    eingeben(f.txtErntegueterMin(4), QStringLiteral("12,5"));
    driver.focus(f.txtErntegueterMax(4));
    driver.focus(f.txtErntegueterMin(5));
    // There were two moves of the focus but there is one box: the pair is reported once, under the
    // maximum's name, and the focus ends on the maximum instead of the next slot's minimum.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QString::fromUtf8("frmErntegüter"), QString::fromUtf8("txtErntegüterMax4")));
    EXPECT_EQ(driver.focused(), &f.txtErntegueterMax(4));
    EXPECT_EQ(f.tabSeiten.currentTab(), 1);
}

TEST_F(ErntegueterTest, TheRecordCheckStopsAtTheFirstWrongFieldInItsOrder)
{
    // Rows taken over from elsewhere can hold what no field lets the user type. Withdrawal is checked before
    // fixation, the general fields before both.
    erntegut(1, QStringLiteral("Weizen"), {{QStringLiteral("FixierungN"), -1.0}, {QStringLiteral("GesamtentzugZn"), 1000.0}});
    // Both values are out of range, and the price is the one reported, so it comes before TM in
    // the order of checks. In the first good the withdrawal of Zn is reported, not the fixation of
    // N.
    erntegut(2, QStringLiteral("Gerste"), {{QStringLiteral("TM"), 1e7}, {QStringLiteral("preis"), -1e7}});
    erntegut(3, QStringLiteral("Hafer"));
    auto& f = fenster();
    const QString formular = QString::fromUtf8("frmErntegüter");
    struct Fall {
        int zeile;
        const char* meldung;
        int seite;
    };
    for (const Fall& fall : {Fall{0, "txtErntegüterZn", 2}, Fall{1, "txtErntegüterPreis", 0}}) {
        SCOPED_TRACE(fall.meldung);
        ASSERT_TRUE(driver.chooseGridCell(f.grdListe, fall.zeile, 2));
        driver.clearBoxes();
        // The start is on page 3, which is neither of the expected pages, so the page seen
        // afterwards must have been brought up by the check.
        driver.chooseTab(f.tabSeiten, 3);
        driver.focus(f.txtAnmerkung);
        // Row 2 holds a valid good. The choice fails because the row being left is refused, and
        // the window stays on it.
        EXPECT_FALSE(driver.chooseGridCell(f.grdListe, 2, 2));
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, feldmeldung(formular, QString::fromUtf8(fall.meldung)));
        EXPECT_EQ(f.tabSeiten.currentTab(), fall.seite);
        // Put right, so that the row may be left.
        f.zahl(QString::fromUtf8(fall.meldung)).setValue(1);
        // The second wrong field is put right too, which is fixation N in the first good and TM in
        // the second. Otherwise the next case could not leave this row.
        f.zahl(QString::fromUtf8(fall.zeile == 0 ? "txtErntegüter1N" : "txtErntegüterTM")).setValue(1);
    }
}

TEST_F(ErntegueterTest, ACopyTakesEveryValueUnderANewNumberAndATakenNumberIsRefused)
{
    // The criterion's limits are 12 and 16 while the good holds 13 and 15, so the copy's 15 must
    // come from the good and not from the criterion.
    const Variant feuchte = kriterium(6, QStringLiteral("Feuchte"), 12, 16);
    erntegut(1, QStringLiteral("Weizen"), {{QString::fromUtf8("Qualitätskriterium3"), feuchte},
                                           {QStringLiteral("Minwert3"), 13.0},
                                           {QStringLiteral("Maxwert3"), 15.0},
                                           {QStringLiteral("FixierungFe"), 0.4},
                                           {QStringLiteral("NEL"), 8.1},
                                           {QStringLiteral("Balisnummer"), 102}});
    erntegut(2, QStringLiteral("Gerste"));
    auto& f = fenster();
    driver.click(f.cmdKopieren);
    EXPECT_EQ(f.caption(), texte("frmErntegüter", "kopieren", "", ""));
    eingeben(f.txtNummer, QStringLiteral("2"));
    driver.click(f.cmdOK);
    // Number 2 belongs to the other good. The refusal leaves the copy open with the focus on the
    // number, so correcting that one field and pressing OK again is enough.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmErntegüter", "Allgemein", "speichernErntegüter", "vorhanden1") + "\n\n" +
                                           texte("frmErntegüter", "Allgemein", "speichernErntegüter", "vorhanden2"));
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    EXPECT_EQ(anzahl(QString::fromUtf8("Select * from Erntegüter where Aktiv <> -1")), 2);

    driver.editText(f.txtNummer, QStringLiteral("3"));
    driver.click(f.cmdOK);
    // The one box is still the refusal from before; the second OK raised none.
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(wert(zeile(3), QStringLiteral("bezeichnung")).toString(), QStringLiteral("Weizen"));
    EXPECT_EQ(wert(zeile(3), QString::fromUtf8("Qualitätskriterium3")), feuchte);
    EXPECT_DOUBLE_EQ(wert(zeile(3), QStringLiteral("Maxwert3")).toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(wert(zeile(3), QStringLiteral("FixierungFe")).toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(wert(zeile(3), QStringLiteral("NEL")).toDouble(), 8.1);
    // The source row was given the number 102 and no text, so the text stored with the copy was
    // filled in by the window.
    EXPECT_EQ(wert(zeile(3), QStringLiteral("balistext")).toString(), QStringLiteral("Konsumgetreide/Futtergetreide"));
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("3"));
}

TEST_F(ErntegueterTest, TheListFiltersByLiteralPrefixesAndNeverShowsTheBuiltInRow)
{
    // Numbers starting with 1 and with 2 are mixed at one to four digits. The filter 1 must find
    // 10 and 1500 as prefixes and pass over 2, 20 and 2000; the blanks typed around it do not
    // count.
    for (int n : {1, 2, 10, 15, 20, 100, 150, 200, 1000, 1500, 2000})
        erntegut(n, QStringLiteral("Gut %1").arg(n));
    erntegut(3, QStringLiteral("O'Brien Hafer"), {}, 0);
    erntegut(4, QStringLiteral("Obst"), {}, 0);
    auto& f = fenster();
    driver.editGridFilter(f.grdListe, 1, QStringLiteral(" 1 "));
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 10, 15, 100, 150, 1000, 1500}));
    driver.editGridFilter(f.grdListe, 1, QString());
    driver.chooseListEntry(f.cboAktivitaet, 2);
    // Entry 2 of the activity list shows active and inactive goods together: 11 active and 2
    // inactive make 13. The row numbered 0 would make it 14.
    EXPECT_EQ(f.grdListe.rowCount(), 13);
    // An apostrophe ends a string in SQL, so the name filter has to treat it as plain text. The
    // match is an inactive good, which is listed because the activity choice above still holds.
    driver.editGridFilter(f.grdListe, 2, QStringLiteral("O'"));
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{3}));
}

TEST_F(ErntegueterTest, DeactivatingAllTakesOnlyTheRowsOfTheNameFilter)
{
    erntegut(1, QStringLiteral("Weizen"));
    erntegut(2, QStringLiteral("Wintergerste"));
    erntegut(3, QStringLiteral("Hafer"));
    auto& f = fenster();
    driver.editGridFilter(f.grdListe, 2, QStringLiteral("W"));
    // The answer is laid down before the click, because the question opens and closes while the
    // click is running.
    driver.answer(msg::Yes);
    driver.click(*f.control(QString::fromUtf8("cmdErntegüterDeaktivieren")));
    EXPECT_EQ(driver.lastBox().prompt, texte("frmErntegüter", "cmdErntegüterDeaktivieren", "", "frage"));
    // The filter W covers Weizen and Wintergerste. Hafer lies outside it and keeps its 1, which
    // the next line checks.
    EXPECT_EQ(anzahl(QString::fromUtf8("Select * from Erntegüter where Aktiv = 0")), 2);
    EXPECT_EQ(wert(zeile(3), QStringLiteral("Aktiv")).toLong(), 1);
    EXPECT_EQ(f.cboAktivitaet.listIndex(), 1);
}

TEST_F(ErntegueterTest, ARowWithNullsAfterAFullOneLoadsEmptyAndAGoodInTheStockIsKept)
{
    const Variant weizen = erntegut(1, QStringLiteral("Weizen"), {{QStringLiteral("Ertrag"), 70.0},
                                                                  {QStringLiteral("GesamtentzugN"), 2.1},
                                                                  {QStringLiteral("Balisnummer"), 101}});
    // This row is inserted directly and not through erntegut, whose defaults would fill the
    // columns that have to be Null here.
    anfuegen(tabelle, {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 2}});
    anfuegen(QStringLiteral("Lagerbuchungen"), {{QStringLiteral("Art"), 3}, {QStringLiteral("Artikel"), weizen}});
    auto& f = fenster();
    EXPECT_EQ(f.zahl(QString::fromUtf8("txtErntegüterN")).text(), QStringLiteral("2,10"));
    // The full row was loaded first, so any field the second load failed to clear would still show
    // the first good's value.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(f.txtBezeichnung.text(), QString());
    EXPECT_EQ(f.zahl(QString::fromUtf8("txtErntegüterErtrag")).text(), QString());
    EXPECT_EQ(f.zahl(QString::fromUtf8("txtErntegüterN")).text(), QString());
    EXPECT_EQ(f.cboErntegueterEinheit.text(), QString());
    EXPECT_EQ(f.cboErntegueterBezeichnung(1).text(), QString());
    EXPECT_EQ(f.balis.txtBalisCode.text(), QString());
    EXPECT_EQ(f.balis.cboBalisZuordnung.listIndex(), -1);

    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 0, 2));
    driver.click(f.cmdLoeschen);
    // No answer was laid down: a good in use is refused outright, and the single box is the
    // refusal, not a question.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmErntegüter", "Allgemein", "löschenErntegüter", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Lagerbuchungen", "text"));
    EXPECT_EQ(anzahl(zeile(1)), 1);
}

} // namespace
} // namespace fq::test
