// The varieties window driven as a user drives it: the eleven lookups with their display and search rules, the
// seed-grade rates and prices, the first crop's name kept for the list, the two BALIS lists and the references
// that keep a variety.

#include "masterdata/frmSorten.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

class SortenTest : public StammdatenTest {
protected:
    SortenTest()
    {
        for (const char* t : {"Einheiten", "Kulturen", "Saatstufen", "Sorten"})
            eigeneZeilenLoeschen(QString::fromUtf8(t));
    }

    Variant zeile(const QString& tabelle, int nummer, const QString& name, int aktiv = 1)
    {
        return anfuegen(tabelle, {{QStringLiteral("Status"), 0},
                                  {QStringLiteral("Aktiv"), aktiv},
                                  {QStringLiteral("nummer"), nummer},
                                  {QStringLiteral("bezeichnung"), name},
                                  {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    Variant einheit(int n, const QString& name, int aktiv = 1) { return zeile(QStringLiteral("Einheiten"), n, name, aktiv); }
    Variant kultur(int n, const QString& name, int aktiv = 1) { return zeile(QStringLiteral("Kulturen"), n, name, aktiv); }
    Variant stufe(int n, const QString& name) { return zeile(QStringLiteral("Saatstufen"), n, name); }
    // A variety as the window saves one: every crop and seed grade slot filled.
    Variant sorte(int nummer, const QString& name, const Variant& einheit, const std::vector<Variant>& kulturen,
                  const std::vector<Variant>& stufen, const Werte& weitere = {})
    {
        Werte w{{QStringLiteral("Status"), 0},
                {QStringLiteral("Aktiv"), 1},
                {QStringLiteral("nummer"), nummer},
                {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("einheit"), einheit},
                {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        for (int i = 0; i < 5; ++i) {
            w.emplace_back(QStringLiteral("Kultur%1").arg(i + 1), kulturen[size_t(std::min<int>(i, int(kulturen.size()) - 1))]);
            w.emplace_back(QStringLiteral("saatstufe%1").arg(i + 1), stufen[size_t(std::min<int>(i, int(stufen.size()) - 1))]);
        }
        for (const auto& [feld, wert] : weitere)
            w.emplace_back(feld, wert);
        return anfuegen(QStringLiteral("Sorten"), w);
    }
    frmSorten& fenster() { return oeffnen<frmSorten>(QStringLiteral("Sorten/Saatgut")); }
    Variant gespeichert(int nummer, const QString& feld)
    {
        return wert(QStringLiteral("Select * from Sorten where nummer = ?"), feld, {nummer});
    }
    QString meldung(const QString& element) { return feldmeldung(QStringLiteral("frmsorten"), element); }
    // Leaves a lookup with the typed text, as the next field's entry does.
    void tippen(LookupCombo& combo, const QString& text)
    {
        StammdatenTest::tippen(combo, text);
        driver.focus(*combo.form().control(QStringLiteral("txtSortenAufwandmengeMin")));
    }
};

TEST_F(SortenTest, ShowsFiveCropsAndSeedGradesAndKeepsTheFirstCropsName)
{
    const Variant kg = einheit(5, QStringLiteral("kg"));
    const Variant gross = einheit(1234, QStringLiteral("Sack"));
    const Variant weizen = kultur(12, QStringLiteral("Weizen"));
    const Variant gerste = kultur(1234, QStringLiteral("Gerste"));
    const Variant z = stufe(1, QStringLiteral("Z-Saatgut"));
    const Variant nb = stufe(2, QStringLiteral("Nachbau"));
    sorte(1, QStringLiteral("Capo"), kg, {weizen, gerste, weizen, gerste, weizen}, {z, nb, z, nb, z},
          {{QStringLiteral("Aufwandmenge2"), 180.5}, {QStringLiteral("Preis2"), 0.55},
           {QStringLiteral("Kulturbezeichnung1"), QStringLiteral("Weizen")}});
    sorte(2, QStringLiteral("Sack-Sorte"), gross, {gerste}, {nb});
    auto& f = fenster();
    EXPECT_EQ(f.cboSortenEinheit().text(), QStringLiteral("  5 kg"));
    EXPECT_EQ(f.cboSortenKulturzuordnung(1).text(), QStringLiteral("  12 Weizen"));
    EXPECT_EQ(f.cboSortenKulturzuordnung(2).text(), QStringLiteral("1234 Gerste"));
    EXPECT_EQ(f.cboSortenSaatstufe(2).text(), QStringLiteral("  2 Nachbau"));
    EXPECT_EQ(f.zahl(QStringLiteral("txtSortenAufwandmenge2")).text(), QStringLiteral("180,50"));
    EXPECT_EQ(f.zahl(QStringLiteral("txtSortenSaatgutpreis2")).text(), QStringLiteral("0,55"));
    EXPECT_EQ(f.grdListe.cellText(0, 3), QStringLiteral("Weizen"));

    // Crop 1 changed by its number: the saved variety keeps the new crop's name for the list.
    tippen(f.cboSortenKulturzuordnung(1), QStringLiteral("1234"));
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(f.cboSortenKulturzuordnung(1).text(), QStringLiteral("1234 Gerste"));
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Kultur1")).toLong(), gerste.toLong());
    EXPECT_EQ(gespeichert(1, QStringLiteral("Kulturbezeichnung1")).toString(), QStringLiteral("Gerste"));
    // A unit number of four digits keeps its last three.
    EXPECT_EQ(f.cboSortenEinheit().text(), QStringLiteral("234 Sack"));
}

TEST_F(SortenTest, LookupsTakeATypedNumberOrNameAndKeepAHeldInactiveRow)
{
    einheit(12, QStringLiteral("Dezitonne"));
    einheit(123, QStringLiteral("Tonne"));
    const Variant alt = einheit(7, QStringLiteral("Zentner"), 0);
    einheit(8, QStringLiteral("O'Neil-Sack"));
    const Variant k = kultur(1234, QStringLiteral("Mais"));
    const Variant s = stufe(1, QStringLiteral("Z-Saatgut"));
    sorte(1, QStringLiteral("Capo"), alt, {k}, {s});
    auto& f = fenster();
    LookupCombo& einheitCombo = f.cboSortenEinheit();
    // The held inactive unit is shown and offered on entry ...
    EXPECT_EQ(einheitCombo.text(), QStringLiteral("  7 Zentner"));
    driver.focus(einheitCombo);
    EXPECT_EQ(einheitCombo.rowCount(), 5);   // with the built-in unit
    // ... until a name is typed, which narrows the offer to the active names.
    driver.editText(einheitCombo, QStringLiteral("Z"));
    EXPECT_EQ(einheitCombo.rowCount(), 0);
    for (const char* t : {"O", "O'", "O'N"})
        driver.editText(einheitCombo, QString::fromUtf8(t));
    EXPECT_EQ(einheitCombo.rowCount(), 1);
    tippen(einheitCombo, QStringLiteral("O'Neil-Sack"));
    EXPECT_EQ(einheitCombo.text(), QStringLiteral("  8 O'Neil-Sack"));

    // A typed number takes the row of the number in the kind's width: a unit reads three digits, a crop four.
    tippen(einheitCombo, QStringLiteral("12"));
    EXPECT_EQ(einheitCombo.text(), QStringLiteral(" 12 Dezitonne"));
    tippen(einheitCombo, QStringLiteral("1234"));
    EXPECT_EQ(einheitCombo.text(), QStringLiteral("123 Tonne"));
    tippen(f.cboSortenKulturzuordnung(3), QStringLiteral("1234"));
    EXPECT_EQ(f.cboSortenKulturzuordnung(3).text(), QStringLiteral("1234 Mais"));
    EXPECT_EQ(driver.boxCount(), 0);
    // A number that names no crop: the crops' one message, the focus back in the slot.
    tippen(f.cboSortenKulturzuordnung(3), QStringLiteral("9"));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung(QStringLiteral("cboSortenKulturzuordnung")));
    EXPECT_EQ(driver.focused(), &f.cboSortenKulturzuordnung(3));
}

TEST_F(SortenTest, RatesRangeNumbersAndTheCheckOrder)
{
    const Variant kg = einheit(1, QStringLiteral("kg"));
    const Variant k = kultur(1, QStringLiteral("Mais"));
    const Variant s = stufe(1, QStringLiteral("Z-Saatgut"));
    sorte(9998, QStringLiteral("Capo"), kg, {k}, {s});
    auto& f = fenster();
    eingeben(f.zahl(QStringLiteral("txtSortenSaatgutpreis4")), QStringLiteral("999999,99"));
    eingeben(f.zahl(QStringLiteral("txtSortenAufwandmenge3")), QStringLiteral("-1"));
    driver.focus(f.zahl(QStringLiteral("txtSortenAufwandmengeMin")));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung(QStringLiteral("txtSortenAufwandmenge")));
    EXPECT_EQ(driver.focused(), &f.zahl(QStringLiteral("txtSortenAufwandmenge3")));
    driver.editText(f.zahl(QStringLiteral("txtSortenAufwandmenge3")), QStringLiteral("0"));

    // New: every crop and seed-grade slot on the first offered row (the built-in one, number 0), the next number
    // after the highest.
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("9999"));
    // No BALIS code yet: both code fields empty, no entry chosen.
    EXPECT_EQ(f.txtSortenBalisCodeHF.text(), QString());
    EXPECT_EQ(f.txtSortenBalisCodeZF.text(), QString());
    EXPECT_EQ(f.cboSortenBalisZuordnungHF.listIndex(), -1);
    EXPECT_EQ(f.cboSortenBalisZuordnungZF.listIndex(), -1);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(f.cboSortenKulturzuordnung(i).text(), QStringLiteral("   0 keine Kultur")) << i;
        EXPECT_EQ(f.cboSortenSaatstufe(i).tag(),
                  CStr(wert(QStringLiteral("Select * from Saatstufen where nummer = 0"), QStringLiteral("Lnummer"))))
            << i;
    }
    tippen(f.cboSortenKulturzuordnung(1), QStringLiteral("1"));
    // A number above the limit is reported before an empty name.
    driver.clearBoxes();
    driver.editText(f.txtNummer, QStringLiteral("10000"));
    driver.click(f.cmdOK);
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_EQ(driver.boxes().front().prompt, meldung(QStringLiteral("txtsortennummer")));
    driver.editText(f.txtNummer, QStringLiteral("9999"));
    eingeben(f.txtBezeichnung, QStringLiteral("Ronja"));
    driver.clearBoxes();
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(gespeichert(9999, QStringLiteral("Kulturbezeichnung1")).toString(), QStringLiteral("Mais"));
    // At the limit the proposal is the lowest free number.
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
}

TEST_F(SortenTest, BalisListsOfMainAndCatchCropKeepTheTextsAsRead)
{
    katalog({balis("7", "Winterweizen", "303"), balis("8", "Senf", "003"), balis("9", "Pflanzenschutz", "083")});
    const Variant kg = einheit(1, QStringLiteral("kg"));
    const Variant k = kultur(1, QStringLiteral("Mais"));
    const Variant s = stufe(1, QStringLiteral("Z-Saatgut"));
    sorte(1, QStringLiteral("Capo"), kg, {k}, {s}, {{QStringLiteral("Balisnummer"), 7}, {QStringLiteral("Balisnummerzw"), 8}});
    sorte(2, QStringLiteral("Ronja"), kg, {k}, {s});
    auto& f = fenster();
    ASSERT_EQ(f.cboSortenBalisZuordnungHF.listCount(), 1);
    ASSERT_EQ(f.cboSortenBalisZuordnungZF.listCount(), 1);
    EXPECT_EQ(f.txtSortenBalisCodeHF.text(), QStringLiteral("0007"));
    EXPECT_EQ(f.cboSortenBalisZuordnungHF.listIndex(), 0);
    EXPECT_EQ(f.cboSortenBalisZuordnungZF.list(0), QStringLiteral("Senf").leftJustified(50));
    driver.chooseTab(f.tabSeiten, 1);
    eingeben(f.txtSortenBalisCodeZF, QStringLiteral("9"));
    driver.focus(f.txtAnmerkung);
    // A typed code without an entry chooses none, and the save stores no other entry's text with it.
    EXPECT_EQ(f.cboSortenBalisZuordnungZF.listIndex(), -1);
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Balisnummerzw")).toLong(), 9);
    EXPECT_EQ(Stammdatenfenster::textOderLeer(gespeichert(1, QStringLiteral("Balistextzw"))), QString());
    EXPECT_EQ(gespeichert(1, QStringLiteral("balistext")).toString(), QStringLiteral("Winterweizen").leftJustified(50));
}

// One reading of the catalogue fills both lists: a code that is no number in a line of either category ends it for
// both (its own entry stays, with code 0); lines of other categories are passed over unread.
TEST_F(SortenTest, ACodeThatIsNoNumberEndsTheReadingOfBothBalisLists)
{
    const Variant kg = einheit(1, QStringLiteral("kg"));
    const Variant k = kultur(1, QStringLiteral("Mais"));
    const Variant s = stufe(1, QStringLiteral("Z-Saatgut"));
    sorte(1, QStringLiteral("Capo"), kg, {k}, {s});
    const QString hf = QStringLiteral("303"), zf = QStringLiteral("003");
    const struct Fall {
        const char* name;
        QStringList zeilen;
        std::vector<int> hauptfrucht, zwischenfrucht;   // the codes of the entries, in list order
    } faelle[] = {
        {"faulty catch-crop code",
         {balis("11", "A-Weizen", hf), balis("21", "A-Senf", zf), balis("x2", "B-Senf", zf), balis("12", "B-Weizen", hf),
          balis("23", "C-Senf", zf)},
         {11}, {21, 0}},
        {"faulty main-crop code",
         {balis("21", "A-Senf", zf), balis("1y", "A-Weizen", hf), balis("22", "B-Senf", zf)}, {0}, {21}},
        {"faulty code of another category",
         {balis("11", "A-Weizen", hf), balis("zz", "Mittel", QStringLiteral("083")), balis("21", "A-Senf", zf),
          balis("12", "B-Weizen", hf)},
         {11, 12}, {21}},
        {"category followed by a blank",
         {balis("11", "A-Weizen", hf) + QStringLiteral(" "), balis("21", "A-Senf", zf)}, {}, {21}},
        {"no catalogue", {}, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.zeilen.isEmpty())
            QFile::remove(folders.dataFile(QStringLiteral("balis.txt")));
        else
            katalog(f.zeilen);
        auto& w = fenster();
        auto codes = [](const ComboBox& liste) {
            std::vector<int> c;
            for (int i = 0; i < liste.listCount(); ++i)
                c.push_back(CLng(liste.itemData(i)));
            return c;
        };
        EXPECT_EQ(codes(w.cboSortenBalisZuordnungHF), f.hauptfrucht);
        EXPECT_EQ(codes(w.cboSortenBalisZuordnungZF), f.zwischenfrucht);
        EXPECT_EQ(driver.boxCount(), 0);
        hub().Unload();
    }
}

TEST_F(SortenTest, AVarietyInUseIsNotDeleted)
{
    const Variant kg = einheit(1, QStringLiteral("kg"));
    const Variant k = kultur(1, QStringLiteral("Mais"));
    const Variant s = stufe(1, QStringLiteral("Z-Saatgut"));
    const struct {
        const char* tabelle;
        const char* feld;
        int art;   // the booking's kind; -1: no kind
        bool verwendet;
    } faelle[] = {
        {"Anbau", "Sorte", -1, true},          {"Maßnahmen", "Sorte", -1, true},
        {"Maßnahmensaatgut", "Saatgut", -1, true}, {"Saatplandetails", "Saatgut", -1, true},
        {"Lagerbuchungen", "Artikel", 0, true}, {"Lagerbuchungen", "Artikel", 2, false},
    };
    int nummer = 1;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.tabelle) + " " + std::to_string(fall.art));
        const Variant v = sorte(nummer, QStringLiteral("Sorte %1").arg(nummer), kg, {k}, {s});
        Werte w{{QString::fromUtf8(fall.feld), v}};
        if (fall.art >= 0)
            w.emplace_back(QStringLiteral("Art"), fall.art);
        anfuegen(QString::fromUtf8(fall.tabelle), w);
        auto& f = fenster();
        driver.chooseGridCell(f.grdListe, f.grdListe.rowCount() - 1, 1);
        driver.clearBoxes();
        driver.answer(msg::Yes);
        driver.click(f.cmdLoeschen);
        EXPECT_EQ(anzahl(QStringLiteral("Select * from Sorten where Lnummer = ?"), {v}), fall.verwendet ? 1 : 0);
        if (fall.verwendet)
            EXPECT_TRUE(driver.lastBox().prompt.startsWith(
                texte("frmsorten", "Allgemein", QString::fromUtf8("löschensorten"), "verwendet")));
        hub().Unload();
        ++nummer;
    }
}

} // namespace
} // namespace fq::test
