// The mode-1 box of the nitrogen check in the real Qt view, over the main window, as the measure save shows it.
// The test keeps pictures of the box and of the whole screen in build/screenshots.

#include "KontrolleTest.h"

#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Hauptfenster : public Form {
public:
    explicit Hauptfenster(Application& app) : Form(app, u"MDI0"_s)
    {
        setMdiForm(true);
        setCaption(u"Velmo Flurantis - Pruefbetrieb"_s);
    }
};

class Pruefbox : public KontrolleTest {
protected:
    Application& app() override { return view.app(); }
    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(Pruefbox, ARecordWithFindingsShowsOneInformationBox)
{
    Hauptfenster& haupt = view.app().form<Hauptfenster>();
    view.app().setMainForm(haupt);
    haupt.Show();
    view.mainWindow().resize(1100, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));

    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant mais = kultur(u"Körnermais"_s);
    anbau(2014, mais, {{u"VorfruchtwirkungN"_s, 20}});
    const Variant weizen = kultur(u"Winterweizen"_s, {{u"NCC3"_s, 170}});
    const Variant satz = anbau(2015, weizen, {{u"Stickstoffmenge3"_s, 150}});
    const Variant m = massnahme(satz, u"20141210"_s);
    zeile(m, anfuegen(u"Dünger"_s, {{u"bezeichnung"_s, u"Rindergülle"_s}, {u"Art"_s, 1}, {u"wdart"_s, 5},
                                     {u"einheit"_s, kg}}),
          812.5, 20);

    // The user reads the box, then presses Enter.
    QString titel;
    const QString ordner = buildDir() + u"/screenshots"_s;
    QDir().mkpath(ordner);
    QTimer warten;
    warten.setInterval(20);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        QWindow* box = QGuiApplication::modalWindow();
        if (!box || !box->isExposed())
            return;
        warten.stop();
        titel = box->title();
        QTest::qWait(300);
        QScreen* bildschirm = box->screen();
        bildschirm->grabWindow(box->winId()).save(ordner + u"/stickstoff-pruefbox.png"_s);
        bildschirm->grabWindow(0).save(ordner + u"/stickstoff-pruefbox-bildschirm.png"_s);
        QTest::keyClick(box, Qt::Key_Return);
    });
    warten.start();

    Stickstoffbefund befund;
    view.run([&] { befund = StickstoffKontrolle2015(view.app(), CLng(satz), 2015, 1, 0, 1); });
    EXPECT_EQ(titel, InfoTitel) << "the box was shown and answered";
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    EXPECT_TRUE(befund.befund.contains(u"Unerlaubtes Ausbringungsdatum 10.12.2014 für Rindergülle"_s));

    // Mode 2 shows nothing.
    titel.clear();
    warten.start();
    view.run([&] { StickstoffKontrolle2015(view.app(), CLng(satz), 2015, 1, 0, 2); });
    QTest::qWait(100);
    warten.stop();
    EXPECT_EQ(titel, QString());
}

} // namespace
} // namespace fq::test
