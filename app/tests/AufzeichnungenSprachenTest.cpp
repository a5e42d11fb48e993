// The windows of the Austrian records and what they print, on the sample farm in the real Qt view at 1366 × 768, in
// each language other than German: the report tree, the nitrogen balance per plot and the NAPV record as the tree
// opens them, their previews printed, and every text the windows show and every line the prints hold is of the
// language chosen or the farm's data (app/tests/Fenstersprache.h), and no caption of the windows is cut. French sets
// its blank before a colon.

#include "app/tests/Fenstersprache.h"
#include "app/tests/Kleinbildschirm.h"
#include "data/Datenpfad.h"
#include "platform/pages/PageModel.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/report/ReportUserInterface.h"
#include "reports/AusBaum.h"
#include "reports/frmAus9.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "reports/records/AusStickstoffbilanz.h"

#include <ostream>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The reports' user interface of the test: a preview is kept, never shown.
class Vorschaufang : public report::ReportUserInterface {
public:
    PageDocument letzte;
    int vorschauen = 0;
    void openProgress(const QString&, const QString&) override {}
    bool updateProgress(const QString&, int) override { return false; }
    void closeProgress() override {}
    bool choosePrintOptions(const QString&, report::PrintOptions&) override { return true; }
    void showPreview(const PageDocument& document, const QStringList&) override
    {
        ++vorschauen;
        letzte = document;
    }
    bool printDocument(const PageDocument&, const report::PrintOptions&) override { return true; }
    void openFile(const QString&) override {}
    int openDesigner(const QString&, const QString&, const report::DesignerContext&) override { return 0; }
};

struct Sprachfall {
    int sprache;
    const char* name;
};

void PrintTo(const Sprachfall& fall, std::ostream* os) { *os << fall.name; }

class AufzeichnungenSprachen : public Kleinbildschirmtest, public ::testing::WithParamInterface<Sprachfall> {
protected:
    AufzeichnungenSprachen() { BerichtsoberflaecheSetzen(&m_fang); }
    ~AufzeichnungenSprachen() override { BerichtsoberflaecheSetzen(nullptr); }

    // The window's texts and cut captions, and its preview's lines, judged.
    void lesen(Berichtsfenster& f)
    {
        for (const Bildschirmtext& t : Bildschirmtexte(view, f))
            if (const QString fremd = m_pruefer->fremdeWorte(t.text); !fremd.isEmpty())
                m_fremd << u"%1: %2: \"%3\" (%4)"_s.arg(f.name(), t.element, t.text, fremd);
        for (const Control* c : f.controls())
            for (const CutCaption& k : cutCaptions(view, *c))
                m_abgeschnitten << u"%1: %2: \"%3\" needs %4 px, has %5"_s.arg(f.name(), c->name(), k.text)
                                       .arg(k.needed)
                                       .arg(k.room);
        const int vorher = m_fang.vorschauen;
        if (f.cboLL.listIndex() != 0) {
            view.app().input().click(f.cmdLLDown);
            view.app().input().chooseListEntry(f.cboLL, 0);
        } else {
            view.app().input().click(f.cmdLL);
        }
        warten();
        ASSERT_GT(m_fang.vorschauen, vorher) << f.name().toStdString() << " printed no preview";
        for (const Page& seite : m_fang.letzte.pages)
            for (const QString& zeile : pageTextLines(seite)) {
                m_gedruckt << zeile;
                if (const QString fremd = m_pruefer->fremdeWorte(zeile); !fremd.isEmpty())
                    m_fremd << u"%1 (print): \"%2\" (%3)"_s.arg(f.name(), zeile, fremd);
            }
    }

    Vorschaufang m_fang;
    std::unique_ptr<Sprachpruefer> m_pruefer;
    QStringList m_fremd;
    QStringList m_abgeschnitten;
    QStringList m_gedruckt;
};

TEST_P(AufzeichnungenSprachen, TheRecordsWindowsAndTheirPrintsSpeakTheLanguage)
{
    if (!aufKleinemBildschirm())
        return;
    const Sprachfall& fall = GetParam();
    ASSERT_TRUE(starten(Beginn::Gemerkt, fall.sprache));
    m_pruefer = std::make_unique<Sprachpruefer>(fall.sprache, Betriebspfad());
    ASSERT_EQ(m_pruefer->fehler(), QString());
    AusBaum& baum = view.app().form<AusBaum>();
    baum.Show();
    warten();
    for (const Bildschirmtext& t : Bildschirmtexte(view, baum))
        if (const QString fremd = m_pruefer->fremdeWorte(t.text); !fremd.isEmpty())
            m_fremd << u"%1: %2: \"%3\" (%4)"_s.arg(baum.name(), t.element, t.text, fremd);

    AusStickstoffbilanz* bilanz = berichtWaehlen<AusStickstoffbilanz>(baum, u"Stickstoffbilanz"_s);
    ASSERT_NE(bilanz, nullptr);
    BildschirmAufnehmen(u"aufzeichnungen-bilanz-"_s + QString::fromUtf8(fall.name));
    lesen(*bilanz);
    AusNapvAufzeichnung* napv = berichtWaehlen<AusNapvAufzeichnung>(baum, u"NAPVAufzeichnung"_s);
    ASSERT_NE(napv, nullptr);
    BildschirmAufnehmen(u"aufzeichnungen-napv-"_s + QString::fromUtf8(fall.name));
    lesen(*napv);

    // Both prints hold their tables: the balance's plots and the record's sums.
    EXPECT_GT(m_gedruckt.size(), 40);
    EXPECT_TRUE(m_fremd.isEmpty()) << m_fremd.size() << " texts not in " << fall.name << ":\n"
                                   << m_fremd.join(u'\n').toStdString();
    EXPECT_TRUE(m_abgeschnitten.isEmpty()) << m_abgeschnitten.join(u'\n').toStdString();
    if (fall.sprache == 3)
        for (const QString& zeile : m_gedruckt)
            for (qsizetype i = 1; i < zeile.size(); ++i)
                if (zeile[i] == u':' && !zeile[i - 1].isSpace() && (i + 1 == zeile.size() || zeile[i + 1].isSpace()))
                    ADD_FAILURE() << "colon without its blank: " << zeile.toStdString();
}

INSTANTIATE_TEST_SUITE_P(VierSprachen, AufzeichnungenSprachen,
                         ::testing::Values(Sprachfall{2, "English"}, Sprachfall{3, "Francais"}, Sprachfall{4, "Italiano"},
                                           Sprachfall{5, "Magyar"}),
                         [](const ::testing::TestParamInfo<Sprachfall>& fall) { return std::string(fall.param.name); });

} // namespace
} // namespace fq::test
