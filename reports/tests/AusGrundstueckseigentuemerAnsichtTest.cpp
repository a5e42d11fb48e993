// The landowner list in the real Qt view: the window beside the main window, then its preview. The test keeps
// pictures of both in build/screenshots.

#include "reports/AusGrundstueckseigentuemer.h"
#include "reports/tests/support/Berichtsansicht.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Seeds two active owners into a temporary farm database, opens the owner list in the real Qt view
// and takes its picture, then starts the preview through the print button's handler. The preview
// is modal, so a timer started beforehand waits for it, takes its picture and closes it with
// Escape. Only then do the final checks run, on the title the timer callback left behind.
TEST(GrundstueckseigentuemerAnsicht, TheWindowAndItsPreview)
{
    TempFolders folders;
    Berichtsumgebung(folders);
    ASSERT_TRUE(QFile::copy(sourceDir() + u"/resources/reports/Grundstueckseigentuemer_Liste.lst"_s,
                            folders.programFile(u"Reporte/Grundstueckseigentuemer_Liste.lst"_s)));
    {
        // The block ends the recordset and the database handle before the window under test is
        // created.
        Database db = Database::open(folders.dataFile(BetriebDatei));
        auto rs = db.openRecordset(u"Select * from [Eigentümer]"_s);
        for (const auto& [nummer, name, ort] : {std::tuple{1, "Anton Wiese", "Lindenweg 4"},
                                               std::tuple{2, "Berta Feld", "Am Bach 12"}}) {
            rs->AddNew();
            rs->Fields(u"nummer"_s).setValue(Variant(std::int16_t(nummer)));
            rs->Fields(u"Name"_s).setValue(Variant(QString::fromUtf8(name)));
            rs->Fields(u"Adresse1"_s).setValue(Variant(QString::fromUtf8(ort)));
            rs->Fields(u"Katgemeinde"_s).setValue(Variant(u"Unterdorf"_s));
            rs->Fields(u"Aktiv"_s).setValue(Variant(std::int16_t(1)));
            rs->Update();
        }
    }

    Berichtsansicht ansicht;
    QtView& view = ansicht.view;

    AusGrundstueckseigentuemer& f = view.app().form<AusGrundstueckseigentuemer>();
    f.Show();
    EXPECT_TRUE(ansicht.bild(u"grundstueckseigentuemer.png"_s));
    const QString ordner = buildDir() + u"/screenshots"_s;
    EXPECT_EQ(f.cboFilter.text(), u"aktive"_s);

    QString titel;
    QTimer warten;
    warten.setInterval(20);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        QWindow* vorschau = QGuiApplication::modalWindow();
        // The progress box comes first; the preview is the large window after it.
        if (!vorschau || !vorschau->isExposed() || vorschau->width() < 500)
            return;
        // Stopped before anything else, so that a tick during the drawing or the key press below
        // cannot take the picture and send Escape a second time.
        warten.stop();
        titel = vorschau->title();
        FensterZeichnen();
        vorschau->screen()->grabWindow(vorschau->winId()).save(ordner + u"/grundstueckseigentuemer-vorschau.png"_s);
        QTest::keyClick(vorschau, Qt::Key_Escape);
    });
    warten.start();
    // The tag picks the action the handler runs, and "0" is the preview, so it has to be set
    // before the call.
    f.cmdLL.setTag(u"0"_s);
    view.run([&] { f.cmdLL_Click(); });
    EXPECT_FALSE(titel.isEmpty()) << "the preview was shown";
    // No modal window may be left, which shows that Escape really closed the preview.
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);

    f.Unload();
}

} // namespace
} // namespace fq::test
