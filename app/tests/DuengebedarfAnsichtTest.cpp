// The German need determination's window on the sample farm set to Bavaria in the real Qt view at 1366 × 768, picked
// from the report tree as a user does, in German and in Hungarian: a plot in a red area determined, so that the farm
// total says all four of its lines (the farm's need, its phosphate, the red plots' cut and their dressings so far);
// every control stands inside the window and the total's lines stand whole, none cut at its top or bottom.

#include "app/tests/Kleinbildschirm.h"
#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/FormWindow.h"
#include "reports/AusBaum.h"
#include "reports/records/AusDuengebedarf.h"


namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Duengebedarfansicht : public Kleinbildschirmtest {
protected:
    // The sample farm as a Bavarian one, its first winter wheat of 2026 in a red area with a Nmin sample.
    static void bayerisch()
    {
        Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(u"SELECT * FROM Allgemein"_s);
        rs->Edit();
        rs->Fields(u"Bundesland"_s).setValue(u"Bayern"_s);
        rs->Fields(u"Rechtsland"_s).setValue(u"DE-BY"_s);
        rs->Update();
        rs.reset();
        auto weizen = db.openRecordset(u"Select a.feldstück from Anbau a inner join Kulturen k on a.kultur = k.Lnummer "
                                       "where a.Variante = 0 and a.Jahr = 2026 and k.bezeichnung = 'Winterweizen' order by "
                                       "a.feldstücknummer, a.Teil"_s);
        ASSERT_FALSE(weizen->IsEOF());
        const long feldstueck = weizen->Fields(0).Value().toLong();
        weizen.reset();
        db.beginTrans();
        FeldstueckgebietSchreiben(db, feldstueck, 2026, u"rot"_s);
        db.commitTrans();
        auto proben = db.openRecordset(u"Select * from Nminproben where Lnummer = 0"_s);
        proben->AddNew();
        proben->Fields(u"feldstück"_s).setValue(Variant(qint32(feldstueck)));
        proben->Fields(u"Datum"_s).setValue(Variant(u"20260220"_s));
        proben->Fields(u"Tiefevon"_s).setValue(Variant(0));
        proben->Fields(u"Tiefebis"_s).setValue(Variant(90));
        proben->Fields(u"Nmin"_s).setValue(Variant(30.0));
        proben->Update();
    }

    // What of the window does not stand whole: a control outside the window, a label of the total cut.
    QStringList pruefen(AusDuengebedarf& f)
    {
        QStringList funde;
        QWidget* rahmen = view.window(f)->frame();
        if (!rahmen->parentWidget()->rect().contains(rahmen->geometry()))
            funde << u"window outside the work area"_s;
        for (const auto& [c, lage] : gezeigteLagen(f))
            if (!rahmen->rect().contains(lage))
                funde << c->name() + u" outside the window"_s;
        if (!shownInView(view, f.lblSumme))
            funde << u"the farm total is not shown"_s;
        for (const CutCaption& k : cutCaptions(view, f.lblSumme))
            funde << u"the farm total is cut: %1 px for %2"_s.arg(k.room).arg(k.needed);
        return funde;
    }

    void zeigen(int sprache, const QString& bild)
    {
        ASSERT_TRUE(starten(Beginn::Gemerkt, sprache));
        bayerisch();
        AusBaum& baum = view.app().form<AusBaum>();
        baum.Show();
        warten();
        view.app().input().chooseNode(baum.tvStammdaten, u"Duengebedarf"_s);
        warten();
        AusDuengebedarf* f = view.app().loadedForm<AusDuengebedarf>();
        ASSERT_TRUE(f && f->visible());
        // The plot of the wheat the sample was taken on: the first the list names so, as the query above orders them.
        for (int i = 0; i < f->cboSchlag.listCount(); ++i)
            if (f->cboSchlag.list(i).endsWith(u"Winterweizen"_s)) {
                view.app().input().chooseListEntry(f->cboSchlag, i);
                break;
            }
        warten();
        ASSERT_EQ(f->Ermittlung().fehler.join(u' ').toStdString(), "");
        f->txtTag.setStoredText(u"20260301"_s);
        view.app().input().click(f->cmdErmitteln);
        warten();
        const QStringList summe = f->lblSumme.caption().split(u'\n');
        EXPECT_EQ(summe.size(), 4) << f->lblSumme.caption().toStdString();
        BildschirmAufnehmen(bild);
        EXPECT_EQ(pruefen(*f).join(u'\n').toStdString(), "");
    }
};

TEST_F(Duengebedarfansicht, TheFarmTotalStandsWholeInGerman)
{
    if (!aufKleinemBildschirm())
        return;
    zeigen(1, u"duengebedarf-de"_s);
}

TEST_F(Duengebedarfansicht, TheFarmTotalStandsWholeInHungarian)
{
    if (!aufKleinemBildschirm())
        return;
    zeigen(5, u"duengebedarf-hu"_s);
}

} // namespace
} // namespace fq::test
