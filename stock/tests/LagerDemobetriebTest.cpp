// The stock book on the shipped sample farm: it lists every booking, each manual booking saved unchanged from the
// editor stays as the farm ships it, and each automatic one is refused for editing.

#include "checks/tests/KontrolleTest.h"
#include "data/Standardwerte.h"
#include "shell/Fensterverzeichnis.h"
#include "stock/Lagerstatus.h"
#include "stock/Lagerverwaltung.h"
#include "stock/LagerverwaltungDetails.h"
#include "ui/Texte.h"

namespace fq::test {
namespace {

// The test walks the Lagerbuchungen table in key order, puts the stock book on each row and clicks
// its edit button. The row's Maßnahme value decides what must follow: nonzero gives one message
// and no editor, zero gives an editor that OK closes again. For a manual booking, a text image of
// the row taken before the click is compared with one taken after the save. The fixture sets the
// shared globals and the window register before the first form opens and clears the register after
// the last one is unloaded.
class LagerDemobetrieb : public KontrolleTest {
protected:
    LagerDemobetrieb() : KontrolleTest(Vorlage::Demobetrieb)
    {
        AngemeldeteFenster().clear();
        LagerverwaltungEinrichten();
        StandardwerteLaden();
        FehlerTitel = QStringLiteral("Fehler");
        FrageTitel = QStringLiteral("Frage");
        // Both are globals that outlive a single test, so a request left by an earlier one in the
        // same process would otherwise carry over.
        LagerbuchungAufruf = 0;
        LagerbuchungModus = 0;
    }
    ~LagerDemobetrieb() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }
    // A booking's fields but its key, as text.
    QString stand(std::int32_t lnummer)
    {
        // Going through all columns by index means that a column added to the table later is
        // compared too.
        auto rs = db.openRecordset(QStringLiteral("Select * from Lagerbuchungen where Lnummer = ?"), {lnummer});
        QStringList felder;
        for (int i = 0; i < rs->FieldCount(); ++i)
            if (rs->Fields(i).Name().compare(QStringLiteral("Lnummer"), Qt::CaseInsensitive) != 0)
                felder << rs->Fields(i).Name() + u'=' + rs->Fields(i).Value().toString();
        return felder.join(QStringLiteral(" | "));
    }
};

TEST_F(LagerDemobetrieb, JedeBuchungBleibtWieAusgeliefert)
{
    Form& f = FensterLaden(app(), QStringLiteral("Lagerverwaltung"));
    f.Show();
    auto& l = static_cast<Lagerverwaltung&>(f);
    ASSERT_EQ(l.grdLagerverwaltung.rowCount(), 99);
    EXPECT_EQ(l.cboLagerstelle.listCount(), 7) << "Alle and six stores";

    auto buchungen = db.openRecordset(QString::fromUtf8("Select Lnummer, Maßnahme from Lagerbuchungen order by Lnummer"));
    int manuell = 0;
    for (int i = 0; i < buchungen->RecordCount(); ++i) {
        buchungen->setAbsolutePosition(i);
        const std::int32_t lnummer = CLng(buchungen->Fields(0).Value());
        const bool automatisch = CLng(buchungen->Fields(1).Value()) != 0;
        // The edit button works on the list's current row, so going on after a failed positioning
        // would test a different booking.
        ASSERT_TRUE(l.BuchungZeigen(lnummer));
        const QString vorher = stand(lnummer);
        // Clearing per booking lets the counts below, 1 when refused and 0 when saved, stand for
        // this booking alone.
        driver.clearBoxes();
        driver.click(l.cmdEdit);
        LagerverwaltungDetails* e = app().loadedForm<LagerverwaltungDetails>();
        if (automatisch) {
            EXPECT_EQ(e, nullptr) << vorher.toStdString();
            EXPECT_EQ(driver.boxCount(), 1);
            continue;
        }
        ++manuell;
        ASSERT_NE(e, nullptr) << vorher.toStdString();
        // Entering a field arms the leave checks; without it the booking counts as untouched and
        // the save would run none of them.
        driver.focus(e->txtMenge);
        driver.focus(e->txtAnmerkung);
        driver.click(e->cmdOK);
        EXPECT_EQ(app().loadedForm<LagerverwaltungDetails>(), nullptr) << vorher.toStdString();
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(stand(lnummer), vorher);
    }
    // Without a fixed count the loop would also pass if each booking were taken for automatic and
    // no save were tried.
    EXPECT_EQ(manuell, 38);
    EXPECT_EQ(l.grdLagerverwaltung.rowCount(), 99);
}

} // namespace
} // namespace fq::test
