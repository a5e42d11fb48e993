// The record tabs on the sample farm: every livestock, transfer and purchase row is listed in its year, shows with no
// message and, saved unchanged, stays as shipped; a new livestock row on the shipped row's animal type, manure
// system and feeding takes the figures the shipped row holds.

#include "planning/tests/SatzseitenTest.h"
#include "testsupport/FeindlicheWerte.h"

namespace fq::test {
namespace {

class SatzseitenDemobetriebTest : public SatzseitenTest {
protected:
    SatzseitenDemobetriebTest() : SatzseitenTest(Vorlage::Demobetrieb) {}

    // Every stored row of the table but its key, by key.
    std::map<std::int32_t, QString> zeilen(const QString& tabelle)
    {
        std::map<std::int32_t, QString> r;
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList f;
            for (int c = 0; c < rs->FieldCount(); ++c)
                if (rs->Fields(c).Name().compare(QStringLiteral("Lnummer"), Qt::CaseInsensitive) != 0)
                    f << rs->Fields(c).Name() + u'=' + CStr(Nz(rs->Fields(c).Value(), QStringLiteral("NULL")));
            r[CLng(rs->Fields(QStringLiteral("Lnummer")).Value())] = f.join(u'|');
        }
        return r;
    }
};

TEST_F(SatzseitenDemobetriebTest, JedeZeileUnveraendertGespeichertBleibtWieGeliefert)
{
    const auto vieh = zeilen(QStringLiteral("Vieh"));
    const auto dtrans = zeilen(QStringLiteral("Dtrans"));
    ASSERT_EQ(vieh.size(), 8u);
    ASSERT_EQ(dtrans.size(), 2u);
    int gespeichert = 0;
    for (int jahr : {2024, 2025, 2026}) {
        SCOPED_TRACE(jahr);
        Seitenwirt w = fenster(jahr);
        for (Satzseite* s : w.seiten()) {
            SCOPED_TRACE(s->art().listenname.toStdString());
            for (int i = 0; s->zeilen() && i < s->daten.recordset().RecordCount(); ++i) {
                s->daten.recordset().setAbsolutePosition(i);
                // The row counts as edited once a field was entered; leaving it saves it.
                driver.focus(s->ersterFokus());
                driver.focus(*s->fenster().control(s == &w.vieh ? QStringLiteral("txtBezeichnung")
                                                   : s == &w.transfer ? QStringLiteral("txtwbezeichnung")
                                                                      : QStringLiteral("txtdbezeichnung")));
                ASSERT_TRUE(s->pruefung.touched());
                EXPECT_TRUE(s->zeileVerlassen()) << meldungen();
                EXPECT_FALSE(s->pruefung.touched());
                ++gespeichert;
            }
        }
        w.f.Unload();
    }
    EXPECT_EQ(gespeichert, 10);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(zeilen(QStringLiteral("Vieh")), vieh);
    EXPECT_EQ(zeilen(QStringLiteral("Dtrans")), dtrans);
}

TEST_F(SatzseitenDemobetriebTest, EinNeuerMastrinderbestandNimmtDieGeliefertenWerte)
{
    Seitenwirt w = fenster(2026);
    Viehbestand& v = w.vieh;
    ASSERT_EQ(v.grid.rowCount(), 3);
    w.neu(v);
    driver.focus(v.cbotierart);
    v.cbotierart.setText(QStringLiteral("Mastrind 6-24 Monate"));
    driver.focus(v.txtNummer);
    EXPECT_EQ(v.txtNummer.text(), QStringLiteral("4"));
    EXPECT_EQ(v.txtKurzbezeichnung.text(), QStringLiteral("Mastrind"));
    // Slurry and N-reduced feeding, each confirmed: the figures the shipped row of 2026 holds.
    driver.answer({msg::Yes, msg::Yes});
    driver.click(v.optguelle);
    driver.click(v.chknred1);
    EXPECT_EQ(driver.pendingAnswers(), 0);
    EXPECT_EQ(v.txtmenge1.text(), QStringLiteral("9,2000"));
    EXPECT_EQ(v.txtn1.text(), QStringLiteral("37,8000"));
    EXPECT_EQ(v.txtp1.text(), QStringLiteral("19,0000"));
    EXPECT_EQ(v.txtk1.text(), QStringLiteral("55,0000"));
    EXPECT_EQ(v.txtna1.text(), QStringLiteral("32,8860"));
    EXPECT_EQ(v.txtgve1.text(), QStringLiteral("0,6000"));
    EXPECT_EQ(v.cboduenger1.text(), QString::fromUtf8(" 11 Rindergülle"));
    driver.focus(v.txtstueck1);
    driver.editText(v.txtstueck1, QStringLiteral("30"));
    driver.focus(v.txtstueck2);
    ASSERT_TRUE(w.ok(v)) << meldungen();
    const QString felder = QString::fromUtf8("menge, AnfallN, AnfallP, AnfallK, AnfallfeldN, AnfallfeldP, AnfallfeldK, "
                                             "GVE1, GVE2, Nred1, entmistungssystem, TierartL, dünger, stück2");
    auto neu = db.openRecordset(QStringLiteral("Select %1 from Vieh where nummer = 13804").arg(felder));
    auto geliefert = db.openRecordset(QStringLiteral("Select %1 from Vieh where nummer = 13801").arg(felder));
    ASSERT_EQ(neu->RecordCount(), 1);
    for (int i = 0; i < neu->FieldCount() - 1; ++i)
        EXPECT_EQ(CStr(neu->Fields(i).Value()), CStr(geliefert->Fields(i).Value())) << neu->Fields(i).Name().toStdString();
    EXPECT_EQ(CDbl(neu->Fields(QString::fromUtf8("stück2")).Value()), 30);
}

TEST_F(SatzseitenDemobetriebTest, UeberschriftenJeSeiteUndModusUndEineKopie)
{
    Seitenwirt w = fenster(2026);
    struct Fall {
        Satzseite* seite;
        const char* blaettern;
        const char* neu;
        const char* kopie;
    };
    const Fall faelle[] = {
        {&w.vieh, "Vieh bearbeiten", "Viehbestand neu anlegen", "Viehbestand neu anlegen/kopieren"},
        {&w.transfer, "Wirtschaftsdüngertransfer bearbeiten", "Wirtschaftsdüngertransfer neu anlegen",
         "Wirtschaftsdüngertransfer neu anlegen/kopieren"},
        {&w.zukauf, "Handelsdüngerzukauf bearbeiten", "Handelsdüngerzukauf neu anlegen",
         "Düngerzukauf neu anlegen/kopieren"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.blaettern);
        w.zeigen(*f.seite);
        EXPECT_EQ(w.f.caption(), QString::fromUtf8(f.blaettern));
        driver.click(w.f.cmdNeu);
        EXPECT_EQ(w.f.caption(), QString::fromUtf8(f.neu));
        driver.click(w.f.cmdschliessen);
        EXPECT_EQ(w.f.caption(), QString::fromUtf8(f.blaettern));
        driver.click(w.f.cmdKopieren);
        EXPECT_EQ(w.f.caption(), QString::fromUtf8(f.kopie));
        driver.click(w.f.cmdschliessen);
    }
    // A copy keeps every value of the shown record and takes the next number.
    w.zeigen(w.zukauf);
    driver.click(w.f.cmdKopieren);
    EXPECT_EQ(w.zukauf.txtnummer.text(), QStringLiteral("2"));
    ASSERT_TRUE(w.ok(w.zukauf)) << meldungen();
    EXPECT_EQ(w.f.caption(), QString::fromUtf8("Handelsdüngerzukauf bearbeiten"));
    EXPECT_EQ(anzahl(QString::fromUtf8("from Dtrans where Art = 2 and Jahr = 2026 and nummer = 2 and menge = 3600 and "
                                       "Anfall3N = 27 and bezeichnung = 'Kalkammonsalpeter 27 % N'")),
              1);
    EXPECT_EQ(w.zukauf.grid.rowCount(), 2);
    EXPECT_EQ(w.zukauf.daten.recordset().AbsolutePosition(), 1);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(SatzseitenDemobetriebTest, FeindlicheWerteInJederSeite)
{
    Seitenwirt w = fenster(2026);
    for (Satzseite* s : w.seiten()) {
        SCOPED_TRACE(s->art().listenname.toStdString());
        w.neu(*s);
        Control& weg = *w.f.control(s == &w.vieh        ? QStringLiteral("txtcode")
                                    : s == &w.transfer ? QStringLiteral("txtwcodierung")
                                                       : QStringLiteral("txtdcodierung"));
        const FeindlicheEingabe e = FeindlicheWerteEintippen(driver, w.f, weg);
        EXPECT_GT(e.felder, 3);
        EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.join(u'\n').toStdString();
        driver.click(w.f.cmdschliessen);
    }
}

} // namespace
} // namespace fq::test
