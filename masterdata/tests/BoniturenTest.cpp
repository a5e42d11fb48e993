// The assessment kinds window: the proposed values, the field-sheet flags and the measures that keep a kind.

#include "masterdata/frmBonituren.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

class BoniturenTest : public StammdatenTest {
protected:
    BoniturenTest() { eigeneZeilenLoeschen(QStringLiteral("Bonituren")); }
    Variant bonitur(int nummer, const QString& name, const Werte& weitere = {})
    {
        Werte w{{QStringLiteral("Status"), 0},
                {QStringLiteral("Aktiv"), 1},
                {QStringLiteral("nummer"), nummer},
                {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        w.insert(w.end(), weitere.begin(), weitere.end());
        return anfuegen(QStringLiteral("Bonituren"), w);
    }
    frmBonituren& fenster() { return oeffnen<frmBonituren>(QStringLiteral("Bonituren")); }
    TextBox& text(frmBonituren& f, const QString& name) { return static_cast<TextBox&>(*f.control(name)); }
    CheckBox& schalter(frmBonituren& f, const QString& name) { return static_cast<CheckBox&>(*f.control(name)); }
    void eingeben(Control& feld, const QString& t)
    {
        driver.focus(feld);
        driver.editText(feld, t);
    }
};

TEST_F(BoniturenTest, ProposedValuesAndFlagsAreSavedAsEnteredAndNullsLoadEmpty)
{
    // A full row first, then one with Nulls: nothing of the first stays in the fields.
    Werte voll{{QStringLiteral("einheit"), QStringLiteral("%")}, {QStringLiteral("IP"), 1}, {QStringLiteral("UBAG"), 1}};
    for (int i = 1; i <= 10; ++i)
        voll.push_back({QStringLiteral("Text%1").arg(i), QStringLiteral("Wert %1").arg(i)});
    bonitur(1, QStringLiteral("Befall"), voll);
    bonitur(2, QStringLiteral("Lager"), {{QStringLiteral("Text5"), Variant()}});
    auto& f = fenster();
    EXPECT_EQ(text(f, QStringLiteral("txtText10")).text(), QStringLiteral("Wert 10"));
    EXPECT_EQ(schalter(f, QStringLiteral("chkip")).value(), 1);
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(text(f, QStringLiteral("txtText%1").arg(i)).text(), QString()) << i;
    EXPECT_EQ(text(f, QStringLiteral("txtEinheit")).text(), QString());
    EXPECT_EQ(schalter(f, QStringLiteral("chkubag")).value(), 0);

    driver.click(f.cmdNeu);
    eingeben(f.txtBezeichnung, QStringLiteral("Unkraut"));
    eingeben(text(f, QStringLiteral("txtText1")), QStringLiteral(" gering "));
    eingeben(text(f, QStringLiteral("txtText4")), QStringLiteral("stark"));
    driver.focus(schalter(f, QStringLiteral("chkubag")));
    driver.click(schalter(f, QStringLiteral("chkubag")));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    const QString zeile = QStringLiteral("Select * from Bonituren where nummer = 3");
    EXPECT_EQ(wert(zeile, QStringLiteral("Text1")).toString(), QStringLiteral("gering"));
    EXPECT_EQ(wert(zeile, QStringLiteral("Text4")).toString(), QStringLiteral("stark"));
    // The gaps are stored empty, not Null: readers skip them either way.
    for (const char* leer : {"Text2", "Text3", "Text5", "Text10", "einheit"}) {
        const Variant v = wert(zeile, QString::fromUtf8(leer));
        EXPECT_FALSE(v.isNull()) << leer;
        EXPECT_EQ(v.toString(), QString()) << leer;
    }
    EXPECT_EQ(wert(zeile, QStringLiteral("IP")).toLong(), 0);
    EXPECT_EQ(wert(zeile, QStringLiteral("UBAG")).toLong(), 1);
}

TEST_F(BoniturenTest, AKindThatAMeasureTypeOrAMeasureNamesIsNotDeleted)
{
    const Variant befall = bonitur(1, QStringLiteral("Befall"));
    bonitur(2, QStringLiteral("Lager"));
    anfuegen(QStringLiteral("Maßnahmenarten"), {{QStringLiteral("Aktiv"), 1},
                                                {QStringLiteral("nummer"), 900},
                                                {QStringLiteral("bezeichnung"), QStringLiteral("Kontrolle")},
                                                {QStringLiteral("Bonitur3"), befall}});
    auto& f = fenster();
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmBonituren", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Maßnahmenarten", "text"));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Bonituren where nummer = 1")), 1);

    driver.chooseGridCell(f.grdListe, 1, 1);
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Bonituren where nummer = 2")), 0);
}

} // namespace
} // namespace fq::test
