// The transfer and purchase tabs on the test farm: one content set stored in every share, three shares kept apart,
// the proposals from the fertiliser, the number per year and kind with its bound, the lists' amount formats and
// filters, and the fertiliser combos.

#include "planning/tests/SatzseitenTest.h"

#include <span>

namespace fq::test {
namespace {

// Drives the transfer and purchase pages the way a user would and then compares fields, lists and
// the Dtrans table with known figures. Both pages are the same type, Duengerzufuhr, so the helpers
// work on either, and a test picks one through the Seitenwirt that fenster returns for a year. The
// constructor stores six fertilisers, whose keys later tell what the combo and the saved rows
// should hold. Typed text is taken over when its field loses the focus, so the helpers finish by
// moving it. Boxes are counted since the last clearBoxes, and an answer has to be queued before
// the step that asks.
class DuengerzufuhrTest : public SatzseitenTest {
protected:
    DuengerzufuhrTest()
    {
        // The arguments are number, name, kind and the contents N, P, K. Kind 0 is mineral, which
        // purchases offer, and kind 1 is farm manure. Kompost has kind 3 and number 3, ahead of
        // Rindergülle with 5, so a new transfer that went by number alone would start on the wrong
        // row.
        kas = duenger(1, QStringLiteral("KAS"), 0, 27);
        npk = duenger(2, QStringLiteral("NPK 15/15/15"), 0, 15, 15, 15);
        kompost = duenger(3, QStringLiteral("Kompost"), 3, 0.7, 0.4, 0.6);
        guelle = duenger(5, QString::fromUtf8("Rindergülle"), 1, 0.5, 0.2, 0.7);
        mist = duenger(7, QStringLiteral("Rindermist"), 1, 0.55, 0.3, 0.7);
        kali = duenger(12, QStringLiteral("Kali"), 0, 0, 0, 60);
    }
    // Puts the focus on the combo so that the next move away counts as leaving it. The page itself
    // comes back, not a copy: a second call on the same page returns the same object with a new
    // record in it.
    Duengerzufuhr& neuerSatz(Seitenwirt w, Duengerzufuhr& s)
    {
        w.neu(s);
        driver.focus(s.cboduenger);
        return s;
    }
    // Chooses a fertiliser by its text in the combo and leaves it.
    void waehlen(Duengerzufuhr& s, const QString& text)
    {
        // The combo needs the focus before its text is set, because the move to txtnummer is what
        // has the text looked up. A refused text keeps the focus on the combo, and callers check
        // for that.
        driver.focus(s.cboduenger);
        s.cboduenger.setText(text);
        driver.focus(s.txtnummer);
    }
    // danach has to be a control other than feld, since without leaving the field its text would
    // be neither checked nor taken over.
    void eingeben(NumberBox& feld, const QString& text, Control& danach)
    {
        driver.focus(feld);
        driver.editText(feld, text);
        driver.focus(danach);
    }
    // These are the keys (Lnummer), not the numbers passed to duenger. The combo's text is matched
    // by number or name, while its tag and the dünger column hold the key.
    Variant kas, npk, kompost, guelle, mist, kali;
};

TEST_F(DuengerzufuhrTest, EinZukaufSpeichertSeineGehalteInJedemAnteil)
{
    Seitenwirt w = fenster(2015);
    Duengerzufuhr& z = neuerSatz(w, w.zukauf);
    // A new purchase starts on the first mineral fertiliser.
    EXPECT_EQ(CLng(Val(z.cboduenger.tag())), CLng(kas));
    // KAS is replaced by Kali, so K goes from 0 to 60. No box may appear, because the name and
    // contents were still the ones KAS had proposed.
    waehlen(z, QStringLiteral("Kali"));
    EXPECT_EQ(z.txtbezeichnung.text(), QStringLiteral("Kali"));
    EXPECT_EQ(z.gehalt(2).value().toDouble(), 60);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    eingeben(z.txtmenge, QStringLiteral("1234"), z.txtbezeichnung);
    eingeben(z.gehalt(0), QStringLiteral("4"), z.gehalt(1));
    eingeben(z.gehalt(1), QStringLiteral("2"), z.gehalt(2));
    eingeben(z.gehalt(2), QStringLiteral("3"), z.txtbezeichnung);
    ASSERT_TRUE(w.ok(z)) << meldungen();
    // One set of contents is typed, but the row has three shares with two N columns each. N = 4
    // must therefore turn up six times, P = 2 and K = 3 three times each. The expected string
    // below follows the order of this column list, so change both together.
    const QString spalten = QStringLiteral("Art, Jahr, nummer, bezeichnung, menge, Anfall1N, Anfallfeld1N, Anfall2N, "
                                           "Anfallfeld2N, Anfall3N, Anfallfeld3N, Anfall1P, Anfall2P, Anfall3P, Anfall1K, "
                                           "Anfall2K, Anfall3K, Status, Aktiv");
    auto rs = db.openRecordset(QStringLiteral("Select %1 from Dtrans").arg(spalten));
    ASSERT_EQ(rs->RecordCount(), 1);
    QStringList werte;
    for (int i = 0; i < rs->FieldCount(); ++i)
        werte << CStr(rs->Fields(i).Value());
    EXPECT_EQ(werte.join(u'|'), QStringLiteral("2|2015|1|Kali|1234|4|4|4|4|4|4|2|2|2|3|3|3|0|1"));
    // The purchase list shows whole amounts with a thousands point, unlike the transfer list,
    // where 1234,5 becomes 1.234,50. Contents are redrawn with four decimals whatever was typed.
    EXPECT_EQ(z.grid.cellText(0, 2), QStringLiteral("1.234"));
    EXPECT_EQ(z.gehalt(0).text(), QStringLiteral("4,0000"));
    EXPECT_EQ(z.gehalt(1).text(), QStringLiteral("2,0000"));
    EXPECT_EQ(z.gehalt(2).text(), QStringLiteral("3,0000"));
}

// A new record shows its first fertiliser with its name and contents; a fertiliser chosen from the list brings its
// own at once, over the proposal without a question, and OK straight after the choice stores them. A name the user
// typed is asked about.
TEST_F(DuengerzufuhrTest, NeuUndJedeWahlAusDerListeFuellenNameUndGehalteSofort)
{
    Seitenwirt w = fenster(2015);
    Duengerzufuhr& t = neuerSatz(w, w.transfer);
    EXPECT_EQ(t.txtbezeichnung.text(), QString::fromUtf8("Rindergülle"));
    EXPECT_DOUBLE_EQ(t.gehalt(0).value().toDouble(), 5);
    EXPECT_DOUBLE_EQ(t.gehalt(1).value().toDouble(), 2);
    EXPECT_DOUBLE_EQ(t.gehalt(2).value().toDouble(), 7);
    ASSERT_TRUE(w.ok(t)) << meldungen();
    Duengerzufuhr& z = neuerSatz(w, w.zukauf);
    EXPECT_EQ(z.txtbezeichnung.text(), QStringLiteral("KAS"));
    EXPECT_DOUBLE_EQ(z.gehalt(0).value().toDouble(), 27);
    EXPECT_DOUBLE_EQ(z.gehalt(1).value().toDouble(), 0);
    // Looks a fertiliser up by key in the rows the combo offers and gives -1 if it is not among
    // them. It also serves the record called eigen below, since z and eigen both refer to
    // w.zukauf.
    const auto zeileVon = [&z](const Variant& duenger) {
        for (int i = 0; i < z.datduenger.recordset().rowCount(); ++i)
            if (CLng(z.duenger.zelle(i, QStringLiteral("Lnummer"))) == CLng(duenger))
                return i;
        return -1;
    };
    driver.clearBoxes();
    driver.chooseLookupRow(z.cboduenger, zeileVon(npk));
    // With the focus still on the combo, the filled fields can only come from the choice itself
    // and not from leaving the combo.
    EXPECT_TRUE(z.cboduenger.hasFocus());
    EXPECT_EQ(z.txtbezeichnung.text(), QStringLiteral("NPK 15/15/15"));
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(z.gehalt(i).value().toDouble(), 15) << i;
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    ASSERT_TRUE(w.ok(z)) << meldungen();
    // The transfer saved above has Art 1 and is kept out by the condition, so exactly one row is
    // expected. It must carry the key and contents of NPK, not those of KAS, which the record
    // started with.
    EXPECT_EQ(zeilenTexte(QStringLiteral("Select dünger, bezeichnung, Anfall1N, Anfall1P, Anfall1K from Dtrans where Art = 2")),
              (std::vector<QString>{QStringLiteral("%1|NPK 15/15/15|15|15|15").arg(CLng(npk))}));
    // A name of the user's own is replaced only on Yes.
    Duengerzufuhr& eigen = neuerSatz(w, w.zukauf);
    driver.focus(eigen.txtbezeichnung);
    driver.editText(eigen.txtbezeichnung, QStringLiteral("Eigener Name"));
    driver.focus(eigen.cboduenger);
    driver.clearBoxes();
    driver.answer(msg::No);
    driver.chooseLookupRow(eigen.cboduenger, zeileVon(kali));
    // Only the typed name is asked about. The contents are still the proposal of KAS and are
    // replaced silently, so K becomes 60 although the answer was No.
    EXPECT_EQ(driver.boxCount(), 1) << meldungen();
    EXPECT_EQ(eigen.txtbezeichnung.text(), QStringLiteral("Eigener Name"));
    EXPECT_DOUBLE_EQ(eigen.gehalt(2).value().toDouble(), 60);
}

TEST_F(DuengerzufuhrTest, EinTransferHaeltSeineDreiAnteileAuseinander)
{
    Seitenwirt w = fenster(2015);
    Duengerzufuhr& t = neuerSatz(w, w.transfer);
    // A new transfer starts on the first farm manure proper, neither the built-in row nor compost.
    EXPECT_EQ(CLng(Val(t.cboduenger.tag())), CLng(guelle));
    ASSERT_EQ(t.gehaltAnzahl(), 12);
    driver.focus(t.txtbezeichnung);
    driver.editText(t.txtbezeichnung, QStringLiteral("Biogas Nachbar"));
    // Each share has four fields in the order N, P, K and field-effective N, so indexes 3, 7 and
    // 11 belong to the Anfallfeld columns. Twelve different values make any mix-up between shares
    // visible. The cast gives both branches the common type Control, as the last field has no
    // successor to move to.
    for (int i = 0; i < 12; ++i)
        eingeben(t.gehalt(i), QString::number(i + 1), i < 11 ? static_cast<Control&>(t.gehalt(i + 1)) : t.txtbezeichnung);
    eingeben(t.txtmenge, QStringLiteral("1234,5"), t.txtbezeichnung);
    ASSERT_TRUE(w.ok(t)) << meldungen();
    // The columns are listed in the order of the fields, so column i must hold i + 1. Art follows
    // at index 12.
    auto rs = db.openRecordset(QStringLiteral("Select Anfall1N, Anfall1P, Anfall1K, Anfallfeld1N, Anfall2N, Anfall2P, "
                                              "Anfall2K, Anfallfeld2N, Anfall3N, Anfall3P, Anfall3K, Anfallfeld3N, Art "
                                              "from Dtrans"));
    ASSERT_EQ(rs->RecordCount(), 1);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rs->Fields(i).Value().toDouble(), i + 1) << i;
    EXPECT_EQ(CLng(rs->Fields(12).Value()), 1);
    EXPECT_EQ(t.grid.cellText(0, 2), QStringLiteral("1.234,50"));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(t.gehalt(i).value().toDouble(), i + 1) << i;
}

TEST_F(DuengerzufuhrTest, DerTransferVorschlagFragtBeiJedemGehaltDesErstenAnteils)
{
    Seitenwirt w = fenster(2015);
    Duengerzufuhr& t = neuerSatz(w, w.transfer);
    struct Fall {
        double n, p, k;
        bool leer;         // the N field emptied
        bool fragt;
    };
    // Three zeros are replaced silently, while a single value other than zero in N, P or K brings
    // the question. An emptied N asks too, so null must not be treated like 0.
    const Fall faelle[] = {{0, 0, 0, false, false}, {1, 0, 0, false, true}, {0, 3, 0, false, true},
                           {0, 0, 2, false, true},  {0, 0, 0, true, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.n) + " " + std::to_string(f.p) + " " + std::to_string(f.k));
        driver.clearBoxes();
        t.gehalt(0).setValue(f.leer ? Variant::null() : Variant(f.n));
        t.gehalt(1).setValue(Variant(f.p));
        t.gehalt(2).setValue(Variant(f.k));
        // The 9 is there in the silent round as well, which shows that this field does not count
        // towards the question.
        t.gehalt(3).setValue(Variant(9.0));
        // With an empty name there is nothing to ask about it, so a box in this round can only
        // concern the contents.
        t.txtbezeichnung.setText(QString());
        if (f.fragt)
            driver.answer(msg::Yes);
        waehlen(t, QStringLiteral("Rindermist"));
        EXPECT_EQ(driver.boxCount(), f.fragt ? 1 : 0) << meldungen();
        EXPECT_EQ(driver.pendingAnswers(), 0);
        EXPECT_DOUBLE_EQ(t.gehalt(0).value().toDouble(), 5.5);
        EXPECT_DOUBLE_EQ(t.gehalt(1).value().toDouble(), 3);
        EXPECT_DOUBLE_EQ(t.gehalt(2).value().toDouble(), 7);
        // The field-effective N and the other shares stay.
        EXPECT_DOUBLE_EQ(t.gehalt(3).value().toDouble(), 9);
        EXPECT_EQ(t.txtbezeichnung.text(), QStringLiteral("Rindermist"));
        // Back to the slurry: what the proposal wrote is replaced without a question; 0,5/0,2/0,7 per cent are 5, 2
        // and 7 kg per m3.
        waehlen(t, QString::fromUtf8("Rindergülle"));
        // The boxes have not been cleared since the first choice, so the count must simply not
        // have grown. Ending each round on Rindergülle makes the next choice of Rindermist a real
        // change again.
        EXPECT_EQ(driver.boxCount(), f.fragt ? 1 : 0) << meldungen();
        EXPECT_EQ(t.txtbezeichnung.text(), QString::fromUtf8("Rindergülle"));
        EXPECT_DOUBLE_EQ(t.gehalt(0).value().toDouble(), 5);
        EXPECT_DOUBLE_EQ(t.gehalt(1).value().toDouble(), 2);
        EXPECT_DOUBLE_EQ(t.gehalt(2).value().toDouble(), 7);
    }
    // What the user entered is asked about, name first; No keeps it.
    driver.focus(t.txtbezeichnung);
    driver.editText(t.txtbezeichnung, QStringLiteral("Nachbars Gülle"));
    eingeben(t.gehalt(0), QStringLiteral("4"), t.gehalt(1));
    driver.clearBoxes();
    // Two answers for two questions: the first is for the name, the second for the contents as a
    // whole. Only N was typed over, and that is enough to ask.
    driver.answer({msg::No, msg::No});
    waehlen(t, QStringLiteral("Rindermist"));
    EXPECT_EQ(driver.boxCount(), 2) << meldungen();
    EXPECT_EQ(t.txtbezeichnung.text(), QStringLiteral("Nachbars Gülle"));
    EXPECT_DOUBLE_EQ(t.gehalt(0).value().toDouble(), 4);
}

TEST_F(DuengerzufuhrTest, NummernJeJahrUndArtBisNeunhundertneunundneunzig)
{
    struct Fall {
        std::vector<int> nummern;
        const char* erwartet;
    };
    // The proposal is the highest number plus one and does not fill gaps: 1, 2 and 7 give 8, not
    // 3. After 999 it goes on to 1000 and leaves the refusal to the record check.
    const Fall faelle[] = {{{}, "1"}, {{1, 2, 7}, "8"}, {{999}, "1000"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        loeschen(QStringLiteral("Select * from Dtrans"));
        // Number 40 is taken once by the other kind in the same year and once by the same kind in
        // another year. If either were counted, the first case would propose 41 instead of 1.
        dtrans(1, 2015, 40, guelle);
        dtrans(2, 2016, 40, kas);
        for (int n : f.nummern)
            dtrans(2, 2015, n, kas, QStringLiteral("Zukauf"), QStringLiteral("X"));
        Seitenwirt w = fenster(2015);
        w.codierung(QStringLiteral("X"));
        w.neu(w.zukauf);
        EXPECT_EQ(w.zukauf.txtnummer.text(), QString::fromUtf8(f.erwartet));
        driver.click(w.f.cmdschliessen);
        w.f.Unload();
    }
    // 1000 is refused by the record check with the number's texts.
    Seitenwirt w = fenster(2015);
    // The table still holds the rows of the last case, so this record gets 1000 as its number
    // without any typing.
    Duengerzufuhr& z = neuerSatz(w, w.zukauf);
    driver.focus(z.txtbezeichnung);
    driver.editText(z.txtbezeichnung, QStringLiteral("Zukauf"));
    driver.focus(z.txtcodierung);
    driver.clearBoxes();
    EXPECT_FALSE(z.kontrollieren());
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QStringLiteral("txtdNummer")));
    EXPECT_EQ(anzahl(QStringLiteral("from Dtrans where nummer = 1000")), 0);
    // The same number in the year and kind is refused at saving; another kind or year may hold it.
    driver.focus(z.txtnummer);
    driver.editText(z.txtnummer, QStringLiteral("999"));
    driver.focus(z.txtcodierung);
    // 999 lies within the bound and passes kontrollieren. The clash with the stored 999 is found
    // only by speichern, which puts the focus on the number, so the next edit needs no focus call.
    EXPECT_TRUE(z.kontrollieren());
    EXPECT_FALSE(z.speichern());
    EXPECT_EQ(driver.focused(), &z.txtnummer);
    driver.editText(z.txtnummer, QStringLiteral("40"));
    driver.focus(z.txtcodierung);
    EXPECT_TRUE(w.ok(z)) << meldungen();
    // The two rows seeded with 40 and the purchase just saved make three.
    EXPECT_EQ(anzahl(QStringLiteral("from Dtrans where nummer = 40")), 3);
}

TEST_F(DuengerzufuhrTest, FelderPruefenIhreGrenzen)
{
    Seitenwirt w = fenster(2015);
    struct Fall {
        int feld;            // -2 number, -1 amount, else the contents field
        const char* text;
        bool gut;
        const char* element;
    };
    // Each bound is tried on both sides: 999 passes as a number, 1000 and 0 do not. Amounts may be
    // negative, contents may not, and an empty contents field is accepted. The two tabs differ in
    // the size of the amount: 1000000 is already too much for a transfer, while a purchase takes
    // seven digits.
    const Fall zukauf[] = {
        {-2, "999", true, ""},           {-2, "1000", false, "txtdNummer"}, {-2, "0", false, "txtdNummer"},
        {-1, "-9999999", true, ""},      {-1, "10000000", false, "txtdmenge"}, {0, "999,9999", true, ""},
        {0, "-1", false, "txtdn"},       {2, "", true, ""},
    };
    const Fall transfer[] = {
        {-2, "1000", false, "txtwNummer"}, {-1, "-999999,99", true, ""}, {-1, "1000000", false, "txtwmenge"},
        {11, "1000", false, "txtwn3a"},    {11, "999,9999", true, ""},
    };
    for (Duengerzufuhr* s : {&w.zukauf, &w.transfer}) {
        SCOPED_TRACE(s->art().listenname.toStdString());
        neuerSatz(w, *s);
        // The two arrays have different lengths and therefore different types; the spans give the
        // conditional one type to loop over.
        for (const Fall& f : s == &w.zukauf ? std::span<const Fall>(zukauf) : std::span<const Fall>(transfer)) {
            NumberBox& feld = f.feld == -2 ? s->txtnummer : f.feld == -1 ? s->txtmenge : s->gehalt(f.feld);
            SCOPED_TRACE(feld.name().toStdString() + " " + f.text);
            driver.clearBoxes();
            driver.focus(feld);
            driver.editText(feld, QString::fromUtf8(f.text));
            driver.focus(s->txtcodierung);
            EXPECT_EQ(driver.boxCount(), f.gut ? 0 : 1) << meldungen();
            if (!f.gut) {
                EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QString::fromUtf8(f.element)));
                EXPECT_EQ(driver.focused(), &feld);
                // A refused field keeps the focus, so it needs a valid value before the next case
                // can move on.
                driver.editText(feld, QStringLiteral("1"));
            }
        }
        // An empty name, or one that begins with a number, is refused under the tab's element.
        for (const char* name : {"", "12 t"}) {
            driver.clearBoxes();
            driver.focus(s->txtbezeichnung);
            driver.editText(s->txtbezeichnung, QString::fromUtf8(name));
            driver.focus(s->txtcodierung);
            EXPECT_EQ(driver.lastBox().prompt,
                      feldmeldung(s == &w.zukauf ? QStringLiteral("txtdBezeichnung") : QStringLiteral("txtwBezeichnung")));
            // A digit later in the name is allowed, so this text lets the focus leave the field.
            driver.editText(s->txtbezeichnung, QStringLiteral("Gülle 2"));
        }
        driver.focus(s->txtcodierung);
        driver.click(w.f.cmdschliessen);
    }
}

TEST_F(DuengerzufuhrTest, DieKombinationenBietenNurIhreDuengerart)
{
    Seitenwirt w = fenster(2015);
    Duengerzufuhr& z = neuerSatz(w, w.zukauf);
    struct Fall {
        const char* text;
        Variant* gewaehlt;
    };
    // A name or a leading number finds the row. Zeros and blanks before the number do not matter,
    // and in "  1 Dünger" the 1 decides, whatever word follows. Rindermist and its number 7 do
    // exist, but as farm manure, so a purchase refuses them just like xyz.
    const Fall faelle[] = {{"NPK 15/15/15", &npk}, {"2", &npk},          {"002", &npk},          {" 12", &kali},
                           {"  1 Dünger", &kas},   {"xyz", nullptr},     {"Rindermist", nullptr}, {"7", nullptr}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        driver.clearBoxes();
        // Empty fields take the proposals without a question.
        z.txtbezeichnung.setText(QString());
        for (int i = 0; i < z.gehaltAnzahl(); ++i)
            z.gehalt(i).setValue(Variant(0.0));
        // Every case starts from KAS, so a refused text has a known key to leave in the tag.
        z.duenger.anzeigen(kas);
        const QString vorher = z.cboduenger.tag();
        waehlen(z, QString::fromUtf8(f.text));
        if (f.gewaehlt) {
            EXPECT_EQ(CLng(Val(z.cboduenger.tag())), CLng(*f.gewaehlt));
            EXPECT_EQ(driver.boxCount(), 0) << meldungen();
        } else {
            EXPECT_EQ(z.cboduenger.tag(), vorher);
            EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QString::fromUtf8("cboddünger")));
            EXPECT_EQ(driver.focused(), &z.cboduenger);
        }
    }
}

TEST_F(DuengerzufuhrTest, EinFehlenderDuengerBleibtBeimSpeichernStehen)
{
    // No fertiliser has the key 99999, so the combo has nothing to show for this row.
    dtrans(2, 2015, 1, Variant(99999), QStringLiteral("Alt"));
    dtrans(2, 2015, 2, kas, QStringLiteral("Neu"));
    Seitenwirt w = fenster(2015);
    w.zeigen(w.zukauf);
    EXPECT_EQ(w.zukauf.cboduenger.text(), QString());
    driver.focus(w.zukauf.txtbezeichnung);
    // Going to the second row leaves the first record. The empty combo must not be written back,
    // or the row would lose the key it still holds.
    EXPECT_TRUE(driver.chooseGridCell(w.zukauf.grid, 1, 1)) << meldungen();
    EXPECT_EQ(anzahl(QString::fromUtf8("from Dtrans where dünger = 99999 and bezeichnung = 'Alt'")), 1);
    EXPECT_EQ(w.zukauf.cboduenger.text(), QStringLiteral("  1 KAS"));
}

TEST_F(DuengerzufuhrTest, ListenFiltern)
{
    dtrans(2, 2015, 1, kas, QStringLiteral("Frühjahr"), QStringLiteral("BB"));
    dtrans(2, 2015, 2, npk, QStringLiteral("Herbst"), QStringLiteral("OD"));
    dtrans(2, 2015, 3, kas, QStringLiteral("F'rühjahr"), QStringLiteral("OD"));
    dtrans(1, 2015, 1, guelle, QStringLiteral("Frühjahr"), QStringLiteral("OD"));
    dtrans(2, 2014, 4, kas, QStringLiteral("Frühjahr"), QStringLiteral("OD"));
    Seitenwirt w = fenster(2015);
    // The purchase of 2014 is in neither list, and the transfer of 2015 appears only in its own.
    EXPECT_EQ(w.zukauf.grid.rowCount(), 3);
    EXPECT_EQ(w.transfer.grid.rowCount(), 1);
    w.zeigen(w.zukauf);
    w.codierung(QStringLiteral("OD"));
    EXPECT_EQ(w.zukauf.grid.rowCount(), 2);
    // Coding OD has left Herbst and F'rühjahr. The apostrophe must be matched as an ordinary
    // character and not end a quoted text in the query, so one row remains.
    driver.editGridFilter(w.zukauf.grid, 1, QStringLiteral("F'r"));
    ASSERT_EQ(w.zukauf.grid.rowCount(), 1);
    EXPECT_EQ(w.zukauf.txtbezeichnung.text(), QStringLiteral("F'rühjahr"));
    w.codierung(QString());
    driver.editGridFilter(w.zukauf.grid, 1, QString());
    // With both filters lifted, the three purchases are back. Sorted by name, F'rühjahr comes
    // before Frühjahr because the apostrophe sorts ahead of the letter r.
    driver.gridHeadClick(w.zukauf.grid, 1);
    EXPECT_EQ(w.zukauf.grid.cellText(0, 1), QStringLiteral("F'rühjahr"));
    EXPECT_EQ(w.zukauf.grid.cellText(2, 1), QStringLiteral("Herbst"));
}

} // namespace
} // namespace fq::test
