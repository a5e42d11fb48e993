/*
 * Checks the calls that draw a report page and the way the finished preview is shown. A run
 * creates a window with VorschaufensterNeu, sets the margins, calls StartDoc, draws, calls EndDoc
 * and hands the document over with Show. The drawing functions take no window: they draw on the
 * latest one and add the global margins DruckRandLinks and DruckRandOben to their millimetre
 * coordinates. Tests read the items back from the page document, or look at what RecordingHost was
 * given.
 */
#include "UiTestSupport.h"

#include "platform/pages/PageRender.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/RecordingOpener.h"
#include "ui/Seitendruck.h"
#include "ui/frmaus0.h"

#include <QFile>

namespace fq::test {
namespace {

constexpr std::uint32_t WindowText = 0x80000008u;

// Keeps each preview instead of displaying it. The callbacks are kept too, so a test can act as
// the user who closes a window.
class RecordingHost : public PagePreviewHost {
public:
    struct Shown {
        std::shared_ptr<const PageDocument> document;
        QString caption;
        PreviewPlace place;
        std::function<void()> onHelp;
        std::function<void()> onClosed;
    };
    std::vector<Shown> shown;
    void showPagePreview(std::shared_ptr<const PageDocument> document, const QString& caption,
                         const PreviewPlace& place, std::function<void()> onHelp,
                         std::function<void()> onClosed) override
    {
        shown.push_back({std::move(document), caption, place, std::move(onHelp), std::move(onClosed)});
    }
};

class PagePrinter : public UiTest {
protected:
    // The host is registered through a plain pointer. The destructor takes it back while the
    // member still exists, so no later preview can reach a destroyed host.
    PagePrinter() { VorschauHostSetzen(&host); }
    ~PagePrinter() override { VorschauHostSetzen(nullptr); }

    // The first steps of a record-sheet run.
    PageSurface& startSheet(std::int16_t left = 20, std::int16_t top = 20)
    {
        // One above the current index, so every call opens a further window and leaves the earlier
        // ones as they are.
        frmaus0& window = VorschaufensterNeu(std::int16_t(VorschauIndex + 1));
        // The margins are globals in millimetres and hold for all drawing until the next sheet
        // sets them.
        DruckRandLinks = left;
        DruckRandOben = top;
        window.vsp1.StartDoc();
        return window.vsp1;
    }
    // The last page of the latest window, looked up anew on each call, so it follows when another
    // sheet is started.
    const Page& page() { return AktuellesVorschaufenster().vsp1.document()->pages.back(); }

    RecordingHost host;
};

TEST_F(PagePrinter, ALineRunsAtTheMarginsInTwips)
{
    startSheet();
    // The margins of 20 are added first, then 56.7 twips count for each millimetre: x 20 gives
    // 1134, y 20 + 14 = 34 gives 1927.8, and x 20 + 175 = 195 gives 11056.5.
    LinieZeichnen(0, 14, 175, 14, 0.2, WindowText);
    ASSERT_EQ(page().lines().size(), 1u);
    const LineItem& line = *page().lines()[0];
    EXPECT_NEAR(mmToTwips(line.from.x()), 1134, 1e-6);
    EXPECT_NEAR(mmToTwips(line.from.y()), 1927.8, 1e-6);
    EXPECT_NEAR(mmToTwips(line.to.x()), 11056.5, 1e-6);
    EXPECT_NEAR(mmToTwips(line.to.y()), 1927.8, 1e-6);
    EXPECT_DOUBLE_EQ(line.widthMm, 0.2);
}

TEST_F(PagePrinter, NegativeSizeRightAlignsAtX)
{
    startSheet(10, 10);
    // The minus sign asks for right alignment, the size itself is 10. The text ends at the left
    // margin plus x, 10 + 174 = 184. The blanks around the font name are dropped.
    TextDrucken(174, 30, "1.234,56", "  Arial ", -10, 0, WindowText);
    // With a tab at its end the amount stops at 186, which is 2 mm further right than the same
    // call without one.
    TextDrucken(174, 40, "1.234,56\t", "Arial", -10, 0, WindowText);
    TextDrucken(20, 50, "links", "Arial", 10, 1, WindowText);
    const auto texts = page().texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[0]->box.right(), 184, 0.01);
    // Measured in the amount's own font: the surface has moved on to the bold one of the third call.
    EXPECT_NEAR(texts[1]->box.left() + textWidthMm(texts[1]->font, "1.234,56"), 186, 0.01);
    EXPECT_NEAR(texts[0]->y(), 40, 1e-9);
    EXPECT_EQ(texts[0]->font.family, "Arial");
    EXPECT_NEAR(texts[2]->x(), 30, 1e-9);
    EXPECT_TRUE(texts[2]->font.bold);
}

TEST_F(PagePrinter, StyleBitsAndStylesOutsideTheRangeKeepTheFont)
{
    startSheet();
    TextDrucken(0, 0, "a", "Arial", 10, 1, WindowText);
    // The first text left the surface bold. Style 8 is out of range and changes nothing, so this
    // text must come out bold as well.
    TextDrucken(0, 5, "b", "Arial", 10, 8, WindowText);
    // 6 is 2 + 4, italic and underlined. A valid style replaces the old one entirely, so bold goes
    // off. In the colour value the lowest byte is red.
    TextDrucken(0, 10, "c", "Arial", 10, 6, 0x0000FF);
    const auto texts = page().texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[0]->font.bold);
    EXPECT_FALSE(texts[0]->font.italic);
    EXPECT_FALSE(texts[0]->font.underline);
    EXPECT_TRUE(texts[1]->font.bold);                 // style 8: as before
    EXPECT_FALSE(texts[2]->font.bold);
    EXPECT_TRUE(texts[2]->font.italic);
    EXPECT_TRUE(texts[2]->font.underline);
    EXPECT_EQ(texts[2]->color, QColor(255, 0, 0));
}

TEST_F(PagePrinter, RectangleIsFilledWithTheBrushColour)
{
    startSheet(0, 0);
    // The corners are given from bottom right to top left. The stored rectangle must be in order
    // all the same: from 10, 5 with width 20 and height 15.
    RechteckZeichnen(30, 20, 10, 5, 0.1, 0x000000, 0xC0C0C0);
    ASSERT_EQ(page().rects().size(), 1u);
    const RectItem& rect = *page().rects()[0];
    EXPECT_EQ(rect.rect, QRectF(10, 5, 20, 15));
    EXPECT_EQ(rect.brushColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(rect.penColor, QColor(0, 0, 0));
}

TEST_F(PagePrinter, EveryRunOpensItsOwnWindowAndDrawsOnTheLatest)
{
    driver.form<CascadeMainWindow>();
    startSheet();
    TextDrucken(0, 0, "erstes", "Arial", 10, 0, WindowText);
    AktuellesVorschaufenster().vsp1.EndDoc();
    AktuellesVorschaufenster().Show(app());
    startSheet();
    TextDrucken(0, 0, "zweites", "Arial", 10, 0, WindowText);
    AktuellesVorschaufenster().vsp1.EndDoc();
    AktuellesVorschaufenster().Show(app());

    EXPECT_EQ(VorschauIndex, 2);
    // Previews are numbered from 1, so two of them need three entries; index 0 holds none.
    ASSERT_EQ(Vorschaufenster.size(), 3u);
    EXPECT_EQ(pageTextLines(Vorschaufenster[1]->vsp1.document()->pages[0]), QStringList{"erstes"});
    EXPECT_EQ(pageTextLines(Vorschaufenster[2]->vsp1.document()->pages[0]), QStringList{"zweites"});
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].caption, "Auswertung");
    EXPECT_EQ(host.shown[1].caption, "Auswertung");
    EXPECT_TRUE(host.shown[1].onHelp);
    // The user closing the first one leaves the second open.
    ASSERT_TRUE(host.shown[0].onClosed);
    // The entry stays in the list after the close and merely counts as no longer loaded, so the
    // second preview keeps its index.
    host.shown[0].onClosed();
    EXPECT_FALSE(Vorschaufenster[1]->geladen());
    EXPECT_TRUE(Vorschaufenster[2]->geladen());
}

// The title the user reads speaks his language as every other preview's does; German stays "Auswertung". A sheet
// that titles its document (its record and year) is named after it, so that two open previews differ.
TEST_F(PagePrinter, ThePreviewsTitleSpeaksTheChosenLanguageAndNamesTheSheet)
{
    driver.form<CascadeMainWindow>();
    const QString blatt = QStringLiteral("Stickstoffdüngung im ÖPUL 2007 2026");
    struct Fall {
        int sprache;
        const char* ohneTitel;
        const char* mitTitel;
    };
    // German uses the bare word "Auswertung", the other two languages put their word for preview
    // in front. Each language runs once without and once with a document title.
    for (const Fall& f : {Fall{1, "Auswertung", "Auswertung - "}, Fall{2, "Preview - Report", "Preview - "},
                          Fall{5, "Előnézet - Kimutatás", "Előnézet - "}}) {
        SCOPED_TRACE(f.sprache);
        Sprache = std::int16_t(f.sprache);
        for (const bool benannt : {false, true}) {
            PageSurface& seite = startSheet();
            if (benannt)
                seite.setDocumentTitle(blatt);
            // The title, when there is one, is set before the document ends and the window is
            // shown, since Show builds the caption from it.
            seite.EndDoc();
            AktuellesVorschaufenster().Show(app());
            EXPECT_EQ(host.shown.back().caption,
                      benannt ? QString::fromUtf8(f.mitTitel) + blatt : QString::fromUtf8(f.ohneTitel));
        }
    }
    // The language is a global, and the loop leaves it at 5.
    Sprache = 1;
}

// A preview is a child window of 11500 by 7500 twips in the cascade: past the other open windows, while the
// previews, all captioned "Auswertung", do not push each other on.
TEST_F(PagePrinter, PreviewsOpenInTheCascadeOfTheOpenWindows)
{
    auto& main = driver.form<CascadeMainWindow>();
    main.Move(-60, -60, 28800, 16000);
    class Plan : public Form {
    public:
        explicit Plan(Application& app) : Form(app, "Anbauplan") { setCaption("Anbauplan"); }
    };
    // Occupies the first cascade step at 360, 360, which sends the previews to 720.
    driver.form<Plan>().Move(360, 360, 5000, 4000);
    // Two previews in a row must land on the same spot; if the first counted for the second, that
    // one would open at 1080.
    for (int i = 0; i < 2; ++i) {
        startSheet();
        AktuellesVorschaufenster().vsp1.EndDoc();
        AktuellesVorschaufenster().Show(app());
    }
    ASSERT_EQ(host.shown.size(), 2u);
    for (const RecordingHost::Shown& s : host.shown) {
        EXPECT_EQ(s.place.left, 720);
        EXPECT_EQ(s.place.top, 720);
        EXPECT_EQ(s.place.width, 11500);
        EXPECT_EQ(s.place.height, 7500);
    }
    // Too low a main window for the cascade's place: back to the top.
    main.setHeight(8000);
    startSheet();
    AktuellesVorschaufenster().vsp1.EndDoc();
    AktuellesVorschaufenster().Show(app());
    EXPECT_EQ(host.shown.back().place.top, 0);
    EXPECT_EQ(host.shown.back().place.left, 720);
}

TEST_F(PagePrinter, DrawingWithoutAWindowIsSubscriptOutOfRange)
{
    try {
        // No sheet has been started, so there is no window to draw on. The call must raise error 9
        // and not draw into nothing.
        LinieZeichnen(0, 0, 1, 1, 0, WindowText);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    try {
        // Index 0 is refused with the same error, because previews begin at 1.
        VorschaufensterNeu(0);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST_F(PagePrinter, HelpPageOpensWithTheDesktopsProgram)
{
    QFile page(folders.programDir() + "/formular auswertung.htm");   // the page's spelling may differ in case
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    // Must exist before the help is opened, since it records the target. That target has to carry
    // the spelling of the file on disk, here all in lower case.
    const RecordingOpener opener(folders.programDir());
    frmaus0::HilfeOeffnen(app());
    EXPECT_EQ(opener.lastTarget(), page.fileName());
}

// A page laid out like a record sheet: heading, ruled table, right-aligned numbers, a shaded cell.
void drawRecordSheet()
{
    frmaus0& window = VorschaufensterNeu(1);
    DruckRandLinks = 20;
    DruckRandOben = 15;
    window.vsp1.setHeader("Flurantis||Seite %d");
    window.vsp1.StartDoc();
    TextDrucken(0, 0, "Aufzeichnungen Stickstoff", "Arial", 14, 1, WindowText);
    TextDrucken(0, 8, "Betrieb: Demobetrieb   Erntejahr 2024", "Arial", 10, 0, WindowText);
    const char* rows[][3] = {{"Feldstück", "Fläche ha", "N kg/ha"},
                             {"1 Hausacker", "3,50", "120,00"},
                             {"2 Bachwiese", "12,25", "85,50"},
                             {"3 Leiten", "0,80", "0,00"}};
    for (int r = 0; r < 4; ++r) {
        // Rows are 7 mm high and start at 20, 27, 34 and 41. The closing line at 48 and the lower
        // ends of the column lines follow from that, so a further row would have to move them.
        const double y = 20 + r * 7;
        if (r == 3)
            RechteckZeichnen(0, y, 170, y + 7, 0.1, WindowText, 0xC0C0C0);
        LinieZeichnen(0, y, 170, y, 0.2, WindowText);
        TextDrucken(2, y + 1.5, rows[r][0], "Arial", 10, r == 0 ? 1 : 0, WindowText);
        TextDrucken(118, y + 1.5, rows[r][1], "Arial", r == 0 ? 10 : -10, r == 0 ? 1 : 0, WindowText);
        TextDrucken(168, y + 1.5, rows[r][2], "Arial", -10, r == 0 ? 1 : 0, WindowText);
    }
    LinieZeichnen(0, 48, 170, 48, 0.2, WindowText);
    for (double x : {0.0, 90.0, 120.0, 170.0})
        LinieZeichnen(x, 20, x, 48, 0.2, WindowText);
    window.vsp1.EndDoc();
}

TEST_F(PagePrinter, RecordSheetReadsBackAndWritesPdf)
{
    drawRecordSheet();
    const PageDocument& document = *AktuellesVorschaufenster().vsp1.document();
    // Texts at the same height come back as one line from left to right, joined by blanks. The row
    // "2 Bachwiese 12,25 85,50" was drawn with three separate calls.
    const QStringList lines = pageTextLines(document.pages[0]);
    EXPECT_TRUE(lines.contains("Aufzeichnungen Stickstoff"));
    EXPECT_TRUE(lines.contains("2 Bachwiese 12,25 85,50"));
    const QString pdf = folders.programDir() + "/blatt.pdf";
    QString error;
    ASSERT_TRUE(writePdf(document, pdf, &error)) << error.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF begins with these five bytes. The check shows that a PDF was written, not what its
    // pages look like.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

} // namespace
} // namespace fq::test
