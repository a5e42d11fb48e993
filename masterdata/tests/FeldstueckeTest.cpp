// The field-pieces window: site values, classes, restrictions, the rotation lookup and the delete guard.

#include "masterdata/frmFeldstuecke.h"
#include "masterdata/tests/StammdatenTest.h"
#include "data/Betriebslage.h"
#include "data/Neuanlagen.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

// Drives the field-pieces window through the test driver and compares its controls with the rows
// in Feldstücke and the tables around it. Rotations and field pieces are inserted by the fixture's
// helpers, the window is opened, and the tests then type, click and change rows as a user would. A
// change is stored by OK or by leaving the grid row, after which gespeichert reads it from the
// database. Farm-wide settings are written before the step that takes them over, which is the
// click on new for the restrictions and the opening of the window for the federal state.
class FeldstueckeTest : public StammdatenTest {
protected:
    // The returned key goes into a field piece's Fruchtfolge column; `nummer` is what the window
    // shows in front of the name. With `aktiv` 0 the rotation is an inactive one.
    Variant fruchtfolge(int nummer, const QString& name, int aktiv = 1)
    {
        return anfuegen(QStringLiteral("Fruchtfolgen"), {{QStringLiteral("Aktiv"), aktiv},
                                                         {QStringLiteral("nummer"), nummer},
                                                         {QStringLiteral("bezeichnung"), name}});
    }
    // Inserts a field piece that can be saved as it stands, with the key of the rotation numbered
    // 0. The caller's columns follow the defaults, and where one repeats a default, as Fruchtfolge
    // does in the loading test, the later entry has to win.
    Variant feldstueck(int nummer, const QString& name, const Werte& weitere = {}, int aktiv = 1)
    {
        Werte w{{QStringLiteral("Status"), 0},           {QStringLiteral("Aktiv"), aktiv},
                {QStringLiteral("nummer"), nummer},      {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("faktor"), 100},         {QStringLiteral("Anmerkung"), QStringLiteral(" ")},
                {QStringLiteral("Fruchtfolge"),
                 wert(QStringLiteral("Select * from Fruchtfolgen where nummer = 0"), QStringLiteral("lnummer"))}};
        w.insert(w.end(), weitere.begin(), weitere.end());
        return anfuegen(QStringLiteral("Feldstücke"), w);
    }
    frmFeldstuecke& fenster() { return oeffnen<frmFeldstuecke>(QStringLiteral("Feldstücke")); }
    // Reads one column from the table by the field piece's number, so it shows what was saved and
    // not what the window holds.
    Variant gespeichert(int nummer, const QString& feld)
    {
        return wert(QStringLiteral("Select * from Feldstücke where nummer = ?"), feld, {nummer});
    }
    QString meldung(const char* element) { return feldmeldung(QStringLiteral("frmFeldstuecke"), QString::fromUtf8(element)); }
};

TEST_F(FeldstueckeTest, ANewFieldPieceStartsWithTheSiteDefaultsAndTheFarmsRestrictions)
{
    {
        // These restrictions are stored before the click on new, which copies them into the new
        // field piece. The values are mixed on purpose: set and unset ticks, three different
        // nitrogen amounts, one code and one Null.
        auto rs = db.openRecordset(QStringLiteral("Select * from Allgemein"));
        rs->MoveFirst();
        rs->Edit();
        for (const auto& [feld, w] : Werte{{QStringLiteral("Pflschmgruppe1"), -1}, {QStringLiteral("Pflschmgruppe2"), 0},
                                           {QStringLiteral("Düngerart3"), 1}, {QStringLiteral("Düngerart4"), 0},
                                           {QStringLiteral("Stickstoffmenge"), 170}, {QStringLiteral("Stickstoffmenge2"), 120},
                                           {QStringLiteral("Stickstoffmenge3"), 250},
                                           {QStringLiteral("Codierung1"), QStringLiteral("AB")},
                                           {QStringLiteral("Codierung2"), Variant::null()}})
            rs->Fields(feld).setValue(w);
        rs->Update();
    }
    fruchtfolge(3, QStringLiteral("Getreide"));
    auto& f = fenster();
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.caption(), texte("frmFeldstuecke", "neu", "", ""));
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    EXPECT_EQ(f.zahl(QStringLiteral("txtArbeitsfaktor")).text(), QStringLiteral("100"));
    for (const char* n : {"txtFeldHofEntfernung", "txtHoehenlage", "txtNiederschlaege", "txtNVerluste"})
        EXPECT_EQ(f.zahl(QString::fromUtf8(n)).text(), QStringLiteral("0")) << n;
    EXPECT_EQ(f.schalter(QStringLiteral("chkMineraldünger")).value(), 0);
    // The first option is preselected in each of these groups, so a new field piece can be saved
    // without a class being chosen.
    for (const char* n : {"opt11", "opt21", "opt31", "opt41", "opt51", "opt61", "opt71", "opt81", "opt91", "opt101",
                          "opt111"})
        EXPECT_TRUE(f.option(QString::fromUtf8(n)).value()) << n;
    EXPECT_FALSE(f.option(QStringLiteral("opt13b")).value());
    // The built-in rotation (number 0) is the lowest.
    EXPECT_EQ(f.cboPacht.text(), QStringLiteral("  0 keine Fruchtfolge"));
    // -1 ticks as any value but 0 does.
    EXPECT_EQ(f.schalter(QStringLiteral("chk11")).value(), 1);
    EXPECT_EQ(f.schalter(QStringLiteral("chk12")).value(), 0);
    // chk1 with a digit belongs to a Pflschmgruppe and chk2 with a digit to a Düngerart, so chk23
    // shows Düngerart3.
    EXPECT_EQ(f.schalter(QStringLiteral("chk23")).value(), 1);
    EXPECT_EQ(f.schalter(QStringLiteral("chk24")).value(), 0);
    // The three amounts belong to different limits: Stickstoffmenge to txtWirtschaftsdünger,
    // Stickstoffmenge2 to txtMineraldünger and Stickstoffmenge3 to txtGesamt. Different numbers
    // would reveal a mix-up.
    EXPECT_EQ(f.zahl(QStringLiteral("txtWirtschaftsdünger")).text(), QStringLiteral("170"));
    EXPECT_EQ(f.zahl(QStringLiteral("txtGesamt")).text(), QStringLiteral("250"));
    EXPECT_EQ(f.textfeld(QStringLiteral("txtCode1")).text(), QStringLiteral("AB"));
    EXPECT_EQ(f.textfeld(QStringLiteral("txtCode2")).text(), QString());

    eingeben(f.txtBezeichnung, QStringLiteral("Hausacker"));
    // The yield group counts on past its third option: opt13a is stored as 4 and opt13b as 5.
    driver.click(f.option(QStringLiteral("opt13a")));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(gespeichert(1, QStringLiteral("bezeichnung")).toString(), QStringLiteral("Hausacker"));
    EXPECT_EQ(gespeichert(1, QStringLiteral("Ertragserwartung")).toLong(), 4);
    // Nobody clicked in this group; the 1 is its preselected first option.
    EXPECT_EQ(gespeichert(1, QStringLiteral("Gründigkeit")).toLong(), 1);
    // The farm's -1 comes out as 1, because the tick is saved and not the number it was read from.
    EXPECT_EQ(gespeichert(1, QStringLiteral("Pflschmgruppe1")).toLong(), 1);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Stickstoffmenge2")).toLong(), 120);
    // An empty code is stored as one blank.
    EXPECT_EQ(gespeichert(1, QStringLiteral("Codierung2")).toString(), QStringLiteral(" "));
    // The column holds the rotation's key, not its number 0.
    EXPECT_EQ(gespeichert(1, QStringLiteral("Fruchtfolge")),
              wert(QStringLiteral("Select * from Fruchtfolgen where nummer = 0"), QStringLiteral("lnummer")));

    // Its parcel is the one the import's writer gives a new field piece, column by column.
    const int neu = NeuanlagenSchreiben(db, {2026, 0, {{0, QStringLiteral("Vergleich"), 0}}, {}}).feldstuecke.front();
    // From here on `fenster` names this recordset and hides the fixture's method of that name
    // until the test ends.
    auto fenster = db.openRecordset(QStringLiteral("Select * from Grundstücke where Feldstück = ?"),
                                    {wert(QStringLiteral("Select * from Feldstücke where bezeichnung = 'Hausacker'"), QStringLiteral("Lnummer"))});
    auto writer = db.openRecordset(QStringLiteral("Select * from Grundstücke where Feldstück = ?"), {Variant(neu)});
    // Exactly one parcel on either side is needed, since the loop compares one row with one row.
    ASSERT_EQ(fenster->RecordCount(), 1);
    ASSERT_EQ(writer->RecordCount(), 1);
    for (int i = 0; i < fenster->FieldCount(); ++i) {
        const QString spalte = fenster->Fields(i).Name();
        // The row's own key and the key of its field piece must differ between the two parcels, so
        // they are left out.
        if (spalte == QStringLiteral("Lnummer") || spalte == QStringLiteral("Feldstück"))
            continue;
        EXPECT_EQ(fenster->Fields(i).Value().toString(), writer->Fields(spalte).Value().toString()) << spalte.toStdString();
    }
}

TEST_F(FeldstueckeTest, OnADeliveredFarmANewFieldPieceStartsWithTheLegalNitrogenCapsNotWithZero)
{
    // A limit of 0 allows no nitrogen at all: with the restriction check on, every dressing on the new field
    // piece's plots would be reported as over its limit.
    auto& f = fenster();
    driver.click(f.cmdNeu);
    // Pairs each field with its column, so that one list serves both the check of the window and
    // the check of the table.
    const std::pair<const char*, const char*> felder[] = {
        {"txtWirtschaftsdünger", "Stickstoffmenge"}, {"txtMineraldünger", "Stickstoffmenge2"}, {"txtGesamt", "Stickstoffmenge3"}};
    // This test writes nothing into the farm's settings, so 170, 175 and 210 are what the
    // delivered farm brings along. They are compared as text in the window and as numbers in the
    // table.
    const QString erwartet[] = {QStringLiteral("170"), QStringLiteral("175"), QStringLiteral("210")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.zahl(QString::fromUtf8(felder[i].first)).text(), erwartet[i]) << felder[i].first;
    eingeben(f.txtBezeichnung, QStringLiteral("Hausacker"));
    driver.click(f.option(QStringLiteral("opt13a")));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gespeichert(1, QString::fromUtf8(felder[i].second)).toLong(), erwartet[i].toLong()) << felder[i].second;
}

TEST_F(FeldstueckeTest, SiteAndNitrogenRangesShowTheirPage)
{
    feldstueck(1, QStringLiteral("Hausacker"));
    auto& f = fenster();
    // `gut` is the highest value accepted and `schlecht` the next whole number, which is refused,
    // for example 9999 and 10000. `seite` is the page a refusal has to bring up.
    struct Fall {
        const char* feld;
        int seite;
        QString gut;
        QString schlecht;
    };
    const std::vector<Fall> faelle{
        {"txtNiederschlaege", 1, QStringLiteral("9999"), QStringLiteral("10000")},
        {"txtFeldHofEntfernung", 0, QStringLiteral("999999"), QStringLiteral("1000000")},
        {"txtHoehenlage", 0, QStringLiteral("999999"), QStringLiteral("1000000")},
        {"txtNVerluste", 1, QStringLiteral("999"), QStringLiteral("1000")},
        {"txtWirtschaftsdünger", 2, QStringLiteral("999"), QStringLiteral("1000")},
        {"txtMineraldünger", 2, QStringLiteral("999"), QStringLiteral("1000")},
        {"txtGesamt", 2, QStringLiteral("999"), QStringLiteral("1000")},
        {"txtArbeitsfaktor", 0, QStringLiteral("999"), QStringLiteral("1000")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        NumberBox& feld = f.zahl(QString::fromUtf8(fall.feld));
        // An empty field is accepted as well as the highest value, so none of these fields is
        // compulsory.
        for (const QString& eingabe : {fall.gut, QString()}) {
            driver.clearBoxes();
            driver.chooseTab(f.tabSeiten, fall.seite);
            eingeben(feld, eingabe);
            // The cast gives both branches the common type Control&; a text box and a combo box
            // would otherwise not fit into one conditional expression.
            driver.focus(fall.seite == 0 ? static_cast<Control&>(f.txtBezeichnung) : f.cboPacht);
            EXPECT_EQ(driver.boxCount(), 0) << eingabe.toStdString();
        }
        driver.clearBoxes();
        driver.chooseTab(f.tabSeiten, fall.seite);
        eingeben(feld, fall.schlecht);
        // The focus goes to the remark on page 3, away from the field's own page, so the page
        // checked below must have been brought back by the refusal.
        driver.chooseTab(f.tabSeiten, 3);
        driver.focus(f.txtAnmerkung);
        ASSERT_GE(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, meldung(fall.feld));
        EXPECT_EQ(f.tabSeiten.currentTab(), fall.seite);
        EXPECT_EQ(driver.focused(), &feld);
        // The refused value is replaced by a valid one, so that the next case can leave this
        // field.
        driver.editText(feld, fall.gut);
    }
}

TEST_F(FeldstueckeTest, LoadShowsClassesRestrictionsAndRotationAndClearsWhatARowLacks)
{
    // The rotation is inactive, which would keep it out of an offer of active rotations; the field
    // piece that holds it must show it nevertheless.
    const Variant getreide = fruchtfolge(7, QStringLiteral("Getreide"), 0);
    feldstueck(1, QStringLiteral("Hausacker"),
               {{QStringLiteral("Fruchtfolge"), getreide},
                {QStringLiteral("Ertragserwartung"), 5},
                {QStringLiteral("Kalkgehalt"), 3},
                {QStringLiteral("Pflschmgruppe3"), 2},
                {QStringLiteral("Austragungsgefährdet"), 1},
                {QStringLiteral("Codierung1"), QStringLiteral(" X ")}});
    // Yield class 9 has no option and 99999 is no rotation's key, so this row gives the window
    // nothing to select for either.
    feldstueck(2, QStringLiteral("Wiese"), {{QStringLiteral("Ertragserwartung"), 9}, {QStringLiteral("Fruchtfolge"), 99999}});
    auto& f = fenster();
    // An inactive rotation the field piece holds is still shown.
    EXPECT_EQ(f.cboPacht.text(), QStringLiteral("  7 Getreide"));
    EXPECT_TRUE(f.option(QStringLiteral("opt13b")).value());
    EXPECT_TRUE(f.option(QStringLiteral("opt93")).value());
    // The stored value is 2, and it ticks the box just as a 1 would.
    EXPECT_EQ(f.schalter(QStringLiteral("chk13")).value(), 1);
    // The tick of chkMineraldünger is kept in the column Austragungsgefährdet, which the control's
    // name does not reveal.
    EXPECT_EQ(f.schalter(QStringLiteral("chkMineraldünger")).value(), 1);
    // The code was stored with blanks around it and is shown without them. In the same way the
    // single blank that stands for an empty code shows as nothing.
    EXPECT_EQ(f.textfeld(QStringLiteral("txtCode1")).text(), QStringLiteral("X"));

    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(f.cboPacht.text(), QString());
    // The tag holds the chosen rotation's key, so it has to be emptied together with the text, or
    // the first row's rotation could be saved with this one.
    EXPECT_EQ(f.cboPacht.tag(), QString());
    // The list has options that the first row had selected and the first option of its groups, so
    // it rules out both leftovers and a silent default.
    for (const char* n : {"opt11", "opt12", "opt13", "opt13a", "opt13b", "opt91", "opt93"})
        EXPECT_FALSE(f.option(QString::fromUtf8(n)).value()) << n;
    EXPECT_EQ(f.schalter(QStringLiteral("chk13")).value(), 0);
    EXPECT_EQ(f.textfeld(QStringLiteral("txtCode1")).text(), QString());

    // Without a rotation the field piece cannot be saved once it is touched.
    driver.focus(f.txtBezeichnung);
    driver.chooseGridCell(f.grdListe, 0, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung("cboPacht"));
    EXPECT_EQ(driver.focused(), &f.cboPacht);
    // The window is still on the second field piece, so the move to the first row was refused.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
}

// A German farm's field piece keeps its area under § 13a DüV per crop year: the working year's shows first, another
// year's once it is typed, and the save writes every year chosen, a year set back to none losing its row. An
// Austrian farm's window shows no area and writes none.
TEST_F(FeldstueckeTest, AGermanFarmsFieldPieceKeepsItsAreaPerCropYear)
{
    // Sets one field in the first row of a table and needs that row to exist. It serves the
    // settings that hold for the whole farm.
    const auto setzen = [this](const char* tabelle, const QString& feld, const Variant& w) {
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + QString::fromUtf8(tabelle));
        rs->MoveFirst();
        rs->Edit();
        rs->Fields(feld).setValue(w);
        rs->Update();
    };
    setzen("Einstellungenspeziell", QStringLiteral("EinstellungJahr"), Variant::integer(2026));
    // The functions that read and write areas take the key as a number, hence the conversion.
    const long hausacker = CLng(feldstueck(1, QStringLiteral("Hausacker")));
    feldstueck(2, QStringLiteral("Wiese"));
    {
        // The area for 2025 is committed before the window opens, so the window finds it as
        // something saved earlier.
        Transaction t(db);
        FeldstueckgebietSchreiben(db, hausacker, 2025, QStringLiteral("gelb"));
        t.commit();
    }
    using Gebiete = std::vector<std::pair<int, QString>>;
    {
        // Austria: nothing shown, nothing written.
        auto& f = fenster();
        ComboBox& gebiet = f.liste(QStringLiteral("cboGebiet"));
        EXPECT_FALSE(gebiet.visible());
        EXPECT_FALSE(f.zahl(QStringLiteral("txtGebietJahr")).visible());
        driver.focus(f.txtBezeichnung);
        eingeben(f.txtBezeichnung, QStringLiteral("Hausacker Süd"));
        // Leaving the row saves it.
        driver.chooseGridCell(f.grdListe, 1, 1);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(gespeichert(1, QStringLiteral("bezeichnung")).toString(), QStringLiteral("Hausacker Süd"));
        // The Austrian window saved the new name and left the area from 2025 as it was; a save
        // there must not remove what it does not show.
        EXPECT_EQ(FeldstueckgebieteLesen(db, hausacker), (Gebiete{{2025, QStringLiteral("gelb")}}));
        // The window is unloaded so that fenster opens a new one, which then reads the changed
        // federal state.
        f.Unload();
    }
    setzen("Allgemein", QStringLiteral("Bundesland"), QStringLiteral("Niedersachsen"));
    auto& f = fenster();
    NumberBox& jahr = f.zahl(QStringLiteral("txtGebietJahr"));
    ComboBox& gebiet = f.liste(QStringLiteral("cboGebiet"));
    EXPECT_TRUE(gebiet.visible());
    EXPECT_TRUE(jahr.visible());
    // The three entries are none, rot and gelb at the positions 0, 1 and 2, which the choices
    // below rely on.
    EXPECT_EQ(gebiet.listCount(), 3);
    driver.chooseTab(f.tabSeiten, 1);
    EXPECT_EQ(jahr.text(), QStringLiteral("2026"));
    EXPECT_EQ(gebiet.listIndex(), 0);
    eingeben(jahr, QStringLiteral("2025"));
    // The area of the typed year appears when the year field is left, so the focus has to move
    // before the list is read. For 2025 it is gelb, entry 2.
    driver.focus(gebiet);
    EXPECT_EQ(gebiet.listIndex(), 2);
    driver.chooseListEntry(gebiet, 0);
    eingeben(jahr, QStringLiteral("2027"));
    driver.focus(gebiet);
    driver.chooseListEntry(gebiet, 1);
    // A year set back to none stays in the map with an empty text. Without that entry the save
    // could not tell a year to be deleted from one that was not touched.
    EXPECT_EQ(f.Gebiete, (std::map<int, QString>{{2025, QString()}, {2027, QStringLiteral("rot")}}));
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    // The save worked through both entries: the empty one for 2025 removed its row, and the one
    // for 2027 added a row.
    EXPECT_EQ(FeldstueckgebieteLesen(db, hausacker), (Gebiete{{2027, QStringLiteral("rot")}}));
    // The other field piece has none; back on the first, its year's area shows again.
    EXPECT_EQ(gebiet.listIndex(), 0);
    // The map belongs to the row on show and has to be emptied on a change, or the first field
    // piece's years would be saved with the second.
    EXPECT_TRUE(f.Gebiete.empty());
    driver.chooseGridCell(f.grdListe, 0, 1);
    eingeben(jahr, QStringLiteral("2027"));
    driver.focus(gebiet);
    EXPECT_EQ(gebiet.listIndex(), 1);
    // An area chosen without a crop year is refused with a word, not shown and dropped.
    driver.clearBoxes();
    eingeben(jahr, QString());
    driver.focus(gebiet);
    driver.chooseListEntry(gebiet, 2);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Geben Sie zuerst das Erntejahr ein, für das das Gebiet gilt."));
    EXPECT_EQ(gebiet.listIndex(), 0);
    // The refused choice left no entry behind. 2027 is there because the map also takes in the
    // stored years when a row is loaded; nothing was chosen since then.
    EXPECT_EQ(f.Gebiete, (std::map<int, QString>{{2027, QStringLiteral("rot")}}));
}

TEST_F(FeldstueckeTest, AFieldPieceOfTheCroppingPlanOrOfAMeasureIsNotDeleted)
{
    const Variant haus = feldstueck(1, QStringLiteral("Hausacker"));
    const Variant wiese = feldstueck(2, QStringLiteral("Wiese"));
    feldstueck(3, QStringLiteral("Leite"));
    // One field piece is held by the cropping plan and the other by a measure, so that each reason
    // is met alone and its own text can be checked.
    anfuegen(QStringLiteral("Anbau"), {{QStringLiteral("Feldstück"), haus}});
    anfuegen(QStringLiteral("Maßnahmen"), {{QStringLiteral("Feldstück"), wiese}});
    auto& f = fenster();
    for (int zeile : {0, 1}) {
        driver.chooseGridCell(f.grdListe, zeile, 1);
        // Clearing the boxes makes the count of one apply to this row alone. No answer is laid
        // down, as the refusal asks nothing.
        driver.clearBoxes();
        driver.click(f.cmdLoeschen);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt,
                  texte("frmFeldstuecke", "Allgemein", "löschen", "verwendet") + "\n\n" +
                      texte("stamm", "verwendet", zeile == 0 ? "Anbau" : "Maßnahmen", "text"));
    }
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Feldstücke where Aktiv = 1")), 3);
    // The third field piece is used nowhere, so it gets the question and, after Yes, the count of
    // active ones falls from 3 to 2.
    driver.chooseGridCell(f.grdListe, 2, 1);
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Feldstücke where Aktiv = 1")), 2);
}

} // namespace
} // namespace fq::test
