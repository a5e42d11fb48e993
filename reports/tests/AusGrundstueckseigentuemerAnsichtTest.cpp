// The landowner list in the real Qt view: the window beside the main window, then its preview. The test keeps
// pictures of both in build/screenshots.

#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "platform/qt/ReportPreviewWindow.h"
#include "reports/AusGrundstueckseigentuemer.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The MDI main window of the real view (the headless tests' Testhauptfenster is no MDI form).
class Hauptfenster : public Form {
public:
    explicit Hauptfenster(Application& app) : Form(app, u"MDI0"_s)
    {
        setMdiForm(true);
        setCaption(u"Velmo Flurantis"_s);
    }
};

TEST(GrundstueckseigentuemerAnsicht, TheWindowAndItsPreview)
{
    TempFolders folders;
    Berichtsumgebung(folders);
    ASSERT_TRUE(QFile::copy(sourceDir() + u"/resources/reports/Grundstueckseigentuemer_Liste.lst"_s,
                            folders.programFile(u"Reporte/Grundstueckseigentuemer_Liste.lst"_s)));
    {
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

    QtView view{u"Velmo Flurantis"_s};
    ReportViewHost host(&view.mainWindow());
    host.setApplication(&view.app());
    BerichtsoberflaecheSetzen(&host);
    Hauptfenster& haupt = view.app().form<Hauptfenster>();
    view.app().setMainForm(haupt);
    haupt.Show();
    view.mainWindow().resize(1100, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));

    AusGrundstueckseigentuemer& f = view.app().form<AusGrundstueckseigentuemer>();
    f.Show();
    QTest::qWait(300);
    const QString ordner = buildDir() + u"/screenshots"_s;
    QDir().mkpath(ordner);
    QScreen* bildschirm = view.mainWindow().windowHandle()->screen();
    EXPECT_TRUE(bildschirm->grabWindow(view.mainWindow().winId()).save(ordner + u"/grundstueckseigentuemer.png"_s));
    EXPECT_EQ(f.cboFilter.text(), u"aktive"_s);

    QString titel;
    QTimer warten;
    warten.setInterval(20);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        QWindow* vorschau = QGuiApplication::modalWindow();
        // The progress box comes first; the preview is the large window after it.
        if (!vorschau || !vorschau->isExposed() || vorschau->width() < 500)
            return;
        warten.stop();
        titel = vorschau->title();
        QTest::qWait(400);
        vorschau->screen()->grabWindow(vorschau->winId()).save(ordner + u"/grundstueckseigentuemer-vorschau.png"_s);
        QTest::keyClick(vorschau, Qt::Key_Escape);
    });
    warten.start();
    f.cmdLL.setTag(u"0"_s);
    view.run([&] { f.cmdLL_Click(); });
    EXPECT_FALSE(titel.isEmpty()) << "the preview was shown";
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);

    f.Unload();
    haupt.Unload();
    BerichtsoberflaecheSetzen(nullptr);
    TextquelleFreigeben();
    GlobaleZuruecksetzen();
}

} // namespace
} // namespace fq::test
