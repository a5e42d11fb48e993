#include "stock/tests/LagerTest.h"

#include "data/Buchungsnummer.h"
#include "ui/Einstellungen.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

class LagerverwaltungTest : public LagerTest {};

TEST_F(LagerverwaltungTest, LagerstelleZeitraumUndRichtung)
{
    // Entered out of order: the range still runs from the earliest to the latest date of the store.
    buchung(1, QStringLiteral("20240510"));
    buchung(2, QStringLiteral("20240105"), {{QStringLiteral("ZuAb"), 1}, {QStringLiteral("Text"), QStringLiteral("Verbrauch")}});
    buchung(3, QStringLiteral("20241231"));
    buchung(4, QStringLiteral("20230301"), {{QStringLiteral("Lager"), scheune}});
    Lagerverwaltung& l = oeffnen();
    EXPECT_THAT(eintraege(l.cboLagerstelle), ElementsAre("Alle", "    1 Halle", "    2 Scheune"));
    EXPECT_EQ(l.cboLagerstelle.text(), QStringLiteral("Alle"));
    EXPECT_EQ(l.txtDatumVon.storedText(), QStringLiteral("20230301"));
    EXPECT_EQ(l.txtDatumBis.storedText(), QStringLiteral("20241231"));
    EXPECT_THAT(nummern(l), ElementsAre("1", "2", "3", "4"));
    EXPECT_EQ(l.grdLagerverwaltung.cellText(1, 1), QStringLiteral("05.01.2024"));
    EXPECT_EQ(l.grdLagerverwaltung.cellText(1, 2), QStringLiteral("Abgang"));
    EXPECT_EQ(l.grdLagerverwaltung.cellText(0, 5), QStringLiteral("Harnstoff"));
    EXPECT_EQ(l.grdLagerverwaltung.cellText(0, 6), QStringLiteral(" Dünger"));
    EXPECT_EQ(l.grdLagerverwaltung.cellText(0, 8), QStringLiteral("kg"));
    EXPECT_EQ(l.grdLagerverwaltung.cellText(0, 11), QStringLiteral("manuell"));

    l.cboLagerstelle.setListIndex(1);
    EXPECT_EQ(l.txtDatumVon.storedText(), QStringLiteral("20240105"));
    EXPECT_THAT(nummern(l), ElementsAre("1", "2", "3"));

    // The last ticked box cannot be unticked: the other one is ticked instead.
    l.chkAbgang.setValue(0);
    EXPECT_THAT(nummern(l), ElementsAre("1", "3"));
    l.chkZugang.setValue(0);
    EXPECT_EQ(l.chkAbgang.value(), 1);
    EXPECT_THAT(nummern(l), ElementsAre("2"));
    l.chkZugang.setValue(1);

    // A store entered in the master data meanwhile joins the list; the chosen one stays chosen.
    anfuegen(QStringLiteral("Lagerstellen"), {{QStringLiteral("nummer"), 3}, {QStringLiteral("aktiv"), 1},
                                              {QStringLiteral("bezeichnung"), QStringLiteral("Silo")}});
    TabelleGeaendert(QStringLiteral("Lagerstellen"));
    EXPECT_THAT(eintraege(l.cboLagerstelle), ElementsAre("Alle", "    1 Halle", "    2 Scheune", "    3 Silo"));
    EXPECT_EQ(l.cboLagerstelle.text(), QStringLiteral("    1 Halle"));

    // The chosen store is remembered for the next opening.
    l.Unload();
    Lagerverwaltung& wieder = oeffnen();
    EXPECT_EQ(wieder.cboLagerstelle.text(), QStringLiteral("    1 Halle"));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(LagerverwaltungTest, FilterzellenUndSortierung)
{
    buchung(1, QStringLiteral("20240510"), {{QStringLiteral("Text"), QStringLiteral("O'Brien")}});
    buchung(2, QStringLiteral("20240511"), {{QStringLiteral("Text"), QStringLiteral("100% Kauf")}});
    buchung(3, QStringLiteral("20240512"), {{QStringLiteral("Text"), QStringLiteral("1000 Kauf")},
                                             {QStringLiteral("ArtikelBezeichnung"), QStringLiteral("Alter Name")}});
    Lagerverwaltung& l = oeffnen();
    Grid& g = l.grdLagerverwaltung;
    struct Fall {
        int spalte;
        const char* text;
        std::vector<QString> zeilen;
    };
    const Fall faelle[] = {
        {3, "O'B", {"1"}},          // a quote is a character like any other
        {3, "100%", {"2"}},         // so is the percent sign
        {3, "1*Kauf", {"2", "3"}},  // the star stands for any text
        {4, "5", {"1", "2", "3"}},
        {4, "abc", {}},             // no number matches no article number
        {2, "abc", {}},
        {2, "1", {}},
        {5, "Alt", {"3"}},          // the stored name, not the one the list shows
    };
    for (const Fall& f : faelle) {
        g.userEditFilter(f.spalte, QString::fromUtf8(f.text));
        EXPECT_EQ(nummern(l), f.zeilen) << f.text;
        g.userEditFilter(f.spalte, QString());
    }
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();

    g.userHeadClick(3);
    EXPECT_EQ(l.Sortierung, QStringLiteral("Text,Nummer,Datum"));
    EXPECT_THAT(nummern(l), ElementsAre("2", "3", "1"));
    // The unit's head keeps the order.
    g.userHeadClick(8);
    EXPECT_EQ(l.Sortierung, QStringLiteral("Text,Nummer,Datum"));
    EXPECT_EQ(SortierungLaden(QStringLiteral("grdLagerverwaltung"), QString()), QStringLiteral("Text,Nummer,Datum"));
}

// The article and unit columns show the master row of the booking's group as it is today; the same key in another
// group is another article.
TEST_F(LagerverwaltungTest, ArtikelUndEinheitAusDemStammDerGruppe)
{
    const Variant tonne = wert(QStringLiteral("Select Lnummer from Einheiten where nummer = 2"));
    ASSERT_FALSE(tonne.isNull());
    const QString t = wert(QStringLiteral("Select Kurzbezeichnung from Einheiten where nummer = 2")).toString();
    // A plant protection product under the fertiliser's key, and a harvest good without a unit.
    const std::int32_t fungizid = stamm("Pflanzenschutzmittel", 9, QStringLiteral("Fungizid"), {{QStringLiteral("einheit"), tonne}});
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
    const QByteArray umschluesseln = QStringLiteral("UPDATE Pflanzenschutzmittel SET Lnummer = %1 WHERE Lnummer = %2")
                                         .arg(harnstoff)
                                         .arg(fungizid)
                                         .toUtf8();
    EXPECT_EQ(sqlite3_exec(roh, umschluesseln.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(roh);
    const std::int32_t weizen = stamm("Erntegüter", 4, QStringLiteral("Weizen"), {{QStringLiteral("einheit"), 0}});
    struct Fall {
        int art;
        std::int32_t artikel;
        QString name;
        QString einheit;
    };
    const Fall faelle[] = {
        {1, harnstoff, QStringLiteral("Harnstoff neu"), QStringLiteral("kg")},
        {0, sorte, QStringLiteral("Capo"), QStringLiteral("kg")},
        {2, harnstoff, QStringLiteral("Fungizid"), t},
        {3, weizen, QStringLiteral("Weizen"), QString()},
        {1, 999999, QString(), QString()},   // no master row
        {9, harnstoff, QString(), QString()},  // no group
    };
    int nummer = 1;
    for (const Fall& f : faelle)
        buchung(nummer++, QStringLiteral("20240510"), {{QStringLiteral("Art"), f.art}, {QStringLiteral("Artikel"), f.artikel},
                                                       {QStringLiteral("ArtikelBezeichnung"), QStringLiteral("Alt")}});
    aendern(QStringLiteral("Select * from Dünger where Lnummer = %1").arg(harnstoff),
            {{QStringLiteral("bezeichnung"), QStringLiteral("Harnstoff neu")}});
    Lagerverwaltung& l = oeffnen();
    ASSERT_EQ(zeilen(l), int(std::size(faelle)));
    for (int i = 0; i < zeilen(l); ++i) {
        EXPECT_EQ(l.grdLagerverwaltung.cellText(i, 5), faelle[i].name) << i;
        EXPECT_EQ(l.grdLagerverwaltung.cellText(i, 8), faelle[i].einheit) << i;
    }
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(LagerverwaltungTest, LoeschenNimmtNurDieAktuelleBuchung)
{
    buchung(7, QStringLiteral("20240510"));
    const std::int32_t zweite = buchung(7, QStringLiteral("20240511"), {{QStringLiteral("Menge"), 3}});
    const std::int32_t automatisch = buchung(8, QStringLiteral("20240512"), {{QString::fromUtf8("Maßnahme"), 99}});
    Lagerverwaltung& l = oeffnen();
    ASSERT_TRUE(l.BuchungZeigen(zweite));
    driver.answer(msg::Yes);
    driver.click(l.cmdDelete);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Wollen Sie diese Lagerbuchung wirklich löschen?"));
    EXPECT_EQ(driver.lastBox().defaultButton, 1) << "No is the default";
    EXPECT_THAT(spalte(QStringLiteral("Select Menge from Lagerbuchungen where Nummer = 7")), ElementsAre(10));
    EXPECT_EQ(zeilen(l), 2);

    // An automatic booking: the warning, and No keeps it.
    ASSERT_TRUE(l.BuchungZeigen(automatisch));
    driver.answer(msg::No);
    driver.click(l.cmdDelete);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("ACHTUNG! Diese Buchung ist mit einer Maßnahme verknüpft.")));
    EXPECT_EQ(anzahl(QStringLiteral("Lagerbuchungen")), 2);
    // Nor can it be edited.
    driver.click(l.cmdEdit);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Diese Buchung ist mit einer Maßnahme verknüpft und kann nicht editiert werden!"));
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(LagerverwaltungTest, Buchungsnummern)
{
    EXPECT_EQ(NaechsteBuchungsnummer(), 1);
    buchung(41, QStringLiteral("20240101"));
    buchung(41, QStringLiteral("20240102"));
    buchung(12, QStringLiteral("20240103"));
    EXPECT_EQ(NaechsteBuchungsnummer(), 42);
}

// The measure save writes its bookings; the open stock book shows them without being asked.
TEST_F(LagerverwaltungTest, GespeicherteMassnahmeErscheintImLagerbuch)
{
    buchung(90, QStringLiteral("20140101"));
    Lagerverwaltung& l = oeffnen();
    ASSERT_EQ(zeilen(l), 1);
    l.txtDatumBis.setStoredText(QStringLiteral("20141231"));
    schlag(2.0);
    zeile(2, harnstoff, 50, 0, CLng(lager));
    auffuellen();
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    EXPECT_THAT(nummern(l), ElementsAre("90", "91"));
    EXPECT_EQ(l.grdLagerverwaltung.cellText(1, 11), QStringLiteral("automatisch"));
}

// The program writes its booking texts in its language; a booking is an addition or a withdrawal by its direction,
// so a farm booked in Hungarian counts the same once the program speaks German.
TEST_F(LagerverwaltungTest, EineUngarischGeschriebeneBuchungZaehltNachDemSprachwechselRichtig)
{
    Sprache = 5;
    buchung(90, QStringLiteral("20140101"));
    Lagerverwaltung& l = oeffnen();
    l.txtDatumBis.setStoredText(QStringLiteral("20141231"));
    driver.click(l.cmdNew);
    LagerverwaltungDetails* e = editor();
    ASSERT_NE(e, nullptr) << meldungen();
    driver.focus(e->cboText);
    EXPECT_THAT(eintraege(e->cboText), ElementsAre("Készlet", "Betakarítás", "Vásárlás"));
    e->Unload();
    schlag(2.0);
    zeile(2, harnstoff, 50, 0, CLng(lager));
    auffuellen();
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    auto rs = db.openRecordset(QStringLiteral("Select Text, ZuAb From Lagerbuchungen Where Nummer = 91"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(0).Value(), Variant(QStringLiteral("Felhasználás")));
    l.Unload();

    Sprache = 1;
    Lagerverwaltung& deutsch = oeffnen();
    deutsch.txtDatumBis.setStoredText(QStringLiteral("20141231"));
    EXPECT_THAT(nummern(deutsch), ElementsAre("90", "91"));
    EXPECT_EQ(deutsch.grdLagerverwaltung.cellText(1, 2), QStringLiteral("Abgang"));
    deutsch.chkZugang.setValue(0);
    EXPECT_THAT(nummern(deutsch), ElementsAre("91"));
    deutsch.chkZugang.setValue(1);
    deutsch.chkAbgang.setValue(0);
    EXPECT_THAT(nummern(deutsch), ElementsAre("90"));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

} // namespace
} // namespace fq::test
