// The windows of the Austrian records on the sample farm in French, in the real Qt view: the report tree, whose
// Cross Compliance group is named by both programmes it holds, the nitrogen balance per plot, whose reasons stand
// whole in their lines, and the NAPV record, the area set before its rule with the blank French sets before a
// colon. The test keeps pictures of the three in build/screenshots.

#include "platform/qt/CaptionRoom.h"
#include "reports/AusBaum.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "reports/records/AusStickstoffbilanz.h"
#include "reports/tests/support/Berichtsansicht.h"

#include <QFile>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

TEST(FranzoesischeAufzeichnungenAnsicht, TheTreeTheBalanceAndTheNapvRecordInFrench)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    TempFolders folders;
    Berichtsumgebung(folders, Vorlage::Demobetrieb);
    AufzeichnungenEinrichten();
    for (const QString& projekt : {u"Stickstoffbilanz_Aufzeichnung.lst"_s, u"NAPV_Aufzeichnung.lst"_s})
        ASSERT_TRUE(QFile::copy(sourceDir() + u"/resources/reports/"_s + projekt, folders.programFile(u"Reporte/"_s + projekt)));
    Berichtsansicht ansicht(1366, 768);
    QtView& view = ansicht.view;
    Sprache = 3;
    QStringList abgeschnitten;
    const auto messen = [&](const Form& f) {
        for (const Control* c : f.controls())
            for (const CutCaption& k : cutCaptions(view, *c))
                abgeschnitten << u"%1: %2: \"%3\" needs %4 px, has %5"_s.arg(f.name(), c->name(), k.text,
                                                                            QString::number(k.needed),
                                                                            QString::number(k.room));
    };

    AusBaum& baum = view.app().form<AusBaum>();
    baum.Show();
    ASSERT_NE(baum.tvStammdaten.find(u"CC"_s), nullptr);
    EXPECT_EQ(baum.tvStammdaten.find(u"CC"_s)->text.toStdString(), "Cross Compliance et NAPV");
    EXPECT_TRUE(ansicht.bild(u"fr-berichtsbaum.png"_s));

    // Each record's window as the tree opens it, beside the tree.
    baum.knotensetzen(u"Stickstoffbilanz"_s);
    AusStickstoffbilanz* bilanz = view.app().loadedForm<AusStickstoffbilanz>();
    ASSERT_NE(bilanz, nullptr);
    EXPECT_TRUE(ansicht.bild(u"fr-stickstoffbilanz.png"_s));
    messen(*bilanz);
    // The reasons with their sources take four lines in French: the label laid out for five shows them whole.
    const QWidget* begruendung = view.widget(bilanz->lblGruende);
    ASSERT_TRUE(begruendung != nullptr && begruendung->inherits("QLabel"));
    EXPECT_EQ(begruendung->property("text").toString(), bilanz->lblGruende.caption());
    EXPECT_TRUE(begruendung->toolTip().isEmpty());

    baum.knotensetzen(u"NAPVAufzeichnung"_s);
    AusNapvAufzeichnung* gefunden = view.app().loadedForm<AusNapvAufzeichnung>();
    ASSERT_NE(gefunden, nullptr);
    AusNapvAufzeichnung& napv = *gefunden;
    napv.cbojahr.setText(u"2026"_s);
    napv.Anzeigen();
    EXPECT_TRUE(ansicht.bild(u"fr-napv.png"_s));
    QStringList gruende;
    for (int i = 0; i < napv.lstGruende.listCount(); ++i)
        gruende << napv.lstGruende.list(i);
    EXPECT_TRUE(gruende.join(u'|').contains(u"zone blanche : "_s)) << gruende.join(u'|').toStdString();
    messen(napv);
    AlleFormenEntladen(view);
    Sprache = 1;
    EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(u'\n').toStdString();
}

} // namespace
} // namespace fq::test
