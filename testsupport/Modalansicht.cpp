/*
 * Puts the program's windows in front of a test and acts as their user. A modal window keeps its
 * opener waiting in a nested event loop, so the functions that answer one run from a QTimer that
 * fires inside that loop. The helpers for pictures and measurements work on the real widgets that
 * the QtView gives for a form's controls. Tests that need another environment or screen size start
 * their own executable again as a child process, filtered to the running test, and judge it by its
 * output and exit code.
 */
#include "testsupport/Modalansicht.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Grid.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "testsupport/TempFolders.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <signal.h>
#include <iostream>
#include <vector>
#include <gtest/gtest.h>

namespace fq::test {

namespace {

using namespace Qt::StringLiterals;

// HauptfensterZeigen asks the application for the form by this type, so the type needs no more
// than a constructor taking the Application.
class Hauptfenster : public Form {
public:
    explicit Hauptfenster(Application& app) : Form(app, u"MDI0"_s)
    {
        setMdiForm(true);
        setCaption(u"Velmo Flurantis - Pruefbetrieb"_s);
    }
};

} // namespace

void FensterZeichnen()
{
    // Pending layout requests are delivered first, so that the repaint draws the new geometry.
    // repaint() paints before it returns, where update() would only queue another event.
    QCoreApplication::sendPostedEvents();
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->isVisible())
            fenster->repaint();
}

bool HauptfensterZeigen(QtView& view, int breite, int hoehe)
{
    Hauptfenster& haupt = view.app().form<Hauptfenster>();
    view.app().setMainForm(haupt);
    haupt.Show();
    view.mainWindow().resize(breite, hoehe);
    // windowHandle() is null until the native window has been created, so the wait has to follow
    // Show. It gives up after Qt's default of five seconds and then returns false.
    return QTest::qWaitForWindowExposed(view.mainWindow().windowHandle());
}

std::unique_ptr<QProcess> DieserTestAllein(const QList<std::pair<QString, QString>>& zusatz)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // insert replaces a variable of the same name, so an entry of `zusatz` wins over the inherited
    // environment.
    for (const auto& [name, wert] : zusatz)
        umgebung.insert(name, wert);
    auto lauf = std::make_unique<QProcess>();
    lauf->setProcessEnvironment(umgebung);
    // GoogleTest gives a null pointer here outside a running test, so this may only be called
    // while one runs.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    lauf->setProgram(QCoreApplication::applicationFilePath());
    // The filter is the test's full name: suite Fenster with test Oeffnet gives
    // --gtest_filter=Fenster.Oeffnet. The child goes through the same test body, which has to tell
    // from its environment or its screen which part it plays.
    lauf->setArguments({u"--gtest_filter=%1.%2"_s.arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()))});
    return lauf;
}

Kindlauf::Kindlauf(const QList<std::pair<QString, QString>>& zusatz, const QString& bereit)
    : m_prozess(DieserTestAllein(zusatz))
{
    m_prozess->start();
    QDeadlineTimer frist(120000);
    while (!frist.hasExpired() && m_prozess->state() != QProcess::NotRunning) {
        // Short waits of 100 ms let the loop notice the deadline and the child's end even when no
        // output comes.
        m_prozess->waitForReadyRead(100);
        m_gelesen += m_prozess->readAllStandardOutput();
        // Output arrives in arbitrary pieces. Parsing waits for a line end, because a half-read
        // line would give a folder path cut short.
        if (!m_gelesen.endsWith('\n'))
            continue;
        for (const QString& zeile : QString::fromLocal8Bit(m_gelesen).split(u'\n'))
            if (zeile.startsWith(bereit)) {
                // With `bereit` "BEREIT " the line "BEREIT /tmp/a\t/tmp/b" gives the two entries
                // /tmp/a and /tmp/b. Trimming comes before the split, so a line end of any kind
                // does not stick to the last entry.
                m_ordner = zeile.mid(bereit.size()).trimmed().split(u'\t');
                return;
            }
    }
}

Kindlauf::~Kindlauf()
{
    // The child has to be gone before its folders are removed, or it could go on writing into
    // them.
    if (m_prozess->state() != QProcess::NotRunning) {
        m_prozess->kill();
        m_prozess->waitForFinished();
    }
    for (const QString& eintrag : m_ordner)
        if (QFileInfo(eintrag).isDir())
            QDir(eintrag).removeRecursively();
}

std::string Kindlauf::ausgabe() const
{
    // Reading standard error drains it, so a later call returns only what has come since, after
    // the same `m_gelesen`.
    return (m_gelesen + m_prozess->readAllStandardError()).toStdString();
}

bool Kindlauf::signalSenden(int signal) const
{
    return ::kill(pid_t(m_prozess->processId()), signal) == 0;
}

void GeordnetesEndeErwarten(QProcess& kind, const QByteArray& gelesen, const QString& programmordner)
{
    // QProcess also answers false when it has already noted the process's end, so the caller must
    // not have waited for that end itself.
    const bool beendet = kind.waitForFinished(120000);
    if (!beendet)
        kind.kill();
    // After a kill this collects the process, so that the output read next is complete; after an
    // orderly end it returns at once.
    kind.waitForFinished();
    const std::string ausgabe = (gelesen + kind.readAllStandardOutput() + kind.readAllStandardError()).toStdString();
    // ASSERT_TRUE leaves the function on failure, since the exit status of a killed child would
    // say nothing more.
    ASSERT_TRUE(beendet) << ausgabe;
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe;
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe;
    // A missing marker file shows up as "<fehlt>" in the failure message instead of passing for an
    // empty one.
    EXPECT_EQ(os::readLineFile(os::joinPath(programmordner, u"Status.dat"_s)).value_or(u"<fehlt>"_s), u"0"_s);
}

namespace {

// ASSERT_TRUE needs a function returning void, which is why this part stands apart from
// AufBildschirm with its bool result.
void AufEigenemBildschirm(const QSize& groesse, const QString& durchreichen)
{
    // The folder goes with this object, so it has to live until the child has ended.
    QTemporaryDir ordner;
    const QString konfiguration = ordner.filePath(u"bildschirm.json"_s);
    QFile datei(konfiguration);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(uR"({"screens": [{"name": "Bildschirm", "x": 0, "y": 0, "width": %1, "height": %2,
                                    "logicalDpi": 96}]})"_s.arg(groesse.width())
                    .arg(groesse.height())
                    .toUtf8());
    // Closing flushes the text to disk before the child reads it at its start.
    datei.close();
    const std::unique_ptr<QProcess> kind = DieserTestAllein({{u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + konfiguration}});
    QProcess& lauf = *kind;
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start();
    ASSERT_TRUE(lauf.waitForFinished(600000));
    const QString ausgabe = QString::fromLocal8Bit(lauf.readAll());
    for (const QString& zeile : ausgabe.split(QLatin1Char('\n')))
        if (!durchreichen.isEmpty() && zeile.startsWith(durchreichen))
            std::cout << zeile.toStdString() << '\n';
    EXPECT_EQ(lauf.exitCode(), 0) << ausgabe.toStdString();
    // By default GoogleTest also exits with 0 when the filter matches no test; this line proves
    // that one test ran and passed.
    EXPECT_TRUE(ausgabe.contains(u"[  PASSED  ] 1 test"_s)) << ausgabe.toStdString();
}

} // namespace

bool AufBildschirm(const QSize& groesse, const QString& durchreichen)
{
    // This also ends the recursion: in the child the screen already has `groesse`, so the test's
    // body runs there and starts no further child.
    if (QGuiApplication::primaryScreen()->size() == groesse)
        return true;
    AufEigenemBildschirm(groesse, durchreichen);
    return false;
}

void KreuzKlicken(QWidget& fenster)
{
    // The style computes the button's place from the same kind of option it draws a title bar
    // with: window flags and state, and a strip of the title bar's height across the frame's full
    // width.
    QStyleOptionTitleBar option;
    option.initFrom(&fenster);
    option.titleBarFlags = fenster.windowFlags();
    option.titleBarState = fenster.windowState();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, fenster.width(), fenster.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &fenster));
    const QRect kreuz =
        fenster.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &fenster);
    // The frame takes a click on its button only where the pointer hovered before the press, as a user's does.
    const QPoint punkt = kreuz.center();
    QMouseEvent bewegung(QEvent::MouseMove, punkt, fenster.mapToGlobal(punkt), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&fenster, &bewegung);
    QTest::mouseClick(&fenster, Qt::LeftButton, {}, punkt);
}

void AlleFormenEntladen(QtView& view)
{
    // Forms that refused to unload. Their pointers are only compared, never followed. Each pass
    // unloads a form or adds one here: with A, B and C loaded and B refusing, C goes, B is noted,
    // A goes, and the next pass finds nothing left to try.
    std::vector<Form*> geblieben;
    for (;;) {
        Form* letzte = nullptr;
        for (Form* f : view.app().forms())
            if (std::find(geblieben.begin(), geblieben.end(), f) == geblieben.end())
                letzte = f;
        if (!letzte)
            return;
        if (!letzte->Unload())
            geblieben.push_back(letzte);
    }
}

std::vector<int> Spaltenbreiten(QtView& view, Grid& grid)
{
    std::vector<int> breiten;
    // The view may hold a vertical header too, hence the check of the orientation. Sections are
    // read by logical index, which is the order on the screen as long as none has been moved; a
    // hidden section counts with width 0.
    for (QHeaderView* kopf : view.widget(grid)->findChildren<QHeaderView*>())
        if (kopf->orientation() == Qt::Horizontal)
            for (int i = 0; i < kopf->count(); ++i)
                breiten.push_back(kopf->sectionSize(i));
    return breiten;
}

QString ModalesFensterAufnehmen(QtView& view, const QString& name, Qt::Key taste, const std::function<void()>& oeffnen,
                                bool mitBildschirm, const std::function<void()>& pruefen)
{
    QString titel;
    const QString ordner = buildDir() + u"/screenshots"_s;
    QDir().mkpath(ordner);
    QTimer warten;
    warten.setInterval(20);
    // view.run may not return while the window is open, so this handler does the work from inside
    // the window's own event loop. It captures locals by reference, which holds because the timer
    // ends with this function.
    QObject::connect(&warten, &QTimer::timeout, [&] {
        QWindow* fenster = QGuiApplication::modalWindow();
        // Until it is exposed the window has nothing drawn to grab; the next tick looks again
        // after 20 ms.
        if (!fenster || !fenster->isExposed())
            return;
        // Stopped before anything else, because `pruefen` may let events run and a second tick
        // would then take the picture and press the key again. One call therefore answers one
        // window.
        warten.stop();
        titel = fenster->title();
        FensterZeichnen();
        QScreen* bildschirm = fenster->screen();
        bildschirm->grabWindow(fenster->winId()).save(ordner + u"/"_s + name + u".png"_s);
        if (mitBildschirm)
            bildschirm->grabWindow(0).save(ordner + u"/"_s + name + u"-bildschirm.png"_s);
        if (pruefen)
            pruefen();
        // The key comes last, since it may close the window that the picture and `pruefen` need.
        QTest::keyClick(fenster, taste);
    });
    warten.start();
    view.run(oeffnen);
    // A window the event loop opens right after `oeffnen` (a queued call) comes up and is answered here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    warten.stop();
    // A second modal window opened by the key fails this as well, if it stays open for five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::modalWindow(); }, 5000))
        << name.toStdString() << ": still open after the key";
    return titel;
}

Meldungsansicht MeldungImVordergrund()
{
    Meldungsansicht ansicht;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ansicht.text = box->text();
        // A button labelled "&Ja" is reported as "Ja".
        for (QAbstractButton* knopf : box->buttons())
            ansicht.knoepfe << knopf->text().remove(u'&');
    }
    return ansicht;
}

void MeldungenBeantworten(QTimer& antworten, QStringList& meldungen, const std::function<bool(const QString&)>& mitJa,
                          const std::function<bool(const QString&)>& mitNein,
                          const std::function<void(const QString&)>& vorDerAntwort)
{
    antworten.setInterval(5);
    // `meldungen` is held by reference and has to outlive the timer's connection. The callbacks
    // are copied, since the caller's temporaries are gone once this function returns.
    QObject::connect(&antworten, &QTimer::timeout, [&meldungen, mitJa, mitNein, vorDerAntwort] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (vorDerAntwort) {
                // While a visible window has no native handle or is not exposed yet, the box is
                // left standing and the next tick, 5 ms later, tries again.
                const QWidgetList fenster = QApplication::topLevelWidgets();
                if (std::any_of(fenster.begin(), fenster.end(), [](const QWidget* w) {
                        return w->isVisible() && (!w->windowHandle() || !w->windowHandle()->isExposed());
                    }))
                    return;
                vorDerAntwort(box->text());
            }
            // Noted before the click, which closes the box.
            meldungen << box->text();
            QAbstractButton* ja = box->button(QMessageBox::Yes);
            QAbstractButton* nein = box->button(QMessageBox::No);
            // Yes is asked first, so it wins when both callbacks take the text. A box lacking the
            // button in question falls through to Enter.
            if (ja && mitJa && mitJa(box->text()))
                ja->click();
            else if (nein && mitNein && mitNein(box->text()))
                nein->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        }
    });
    antworten.start();
}

void BildschirmAufnehmen(const QString& name)
{
    const QString ordner = buildDir() + u"/screenshots"_s;
    QDir().mkpath(ordner);
    FensterZeichnen();
    QGuiApplication::primaryScreen()->grabWindow(0).save(ordner + u"/"_s + name + u".png"_s);
}

int BreitesterEintrag(QtView& view, ListControl& liste)
{
    const QWidget* w = view.widget(liste);
    if (!w)
        return 0;
    // Only a strictly wider entry replaces the current one, so the first of equals stays: widths
    // 40, 90, 90 give index 1.
    int breitester = 0;
    for (int i = 1; i < liste.listCount(); ++i)
        if (w->fontMetrics().horizontalAdvance(liste.list(i)) > w->fontMetrics().horizontalAdvance(liste.list(breitester)))
            breitester = i;
    return breitester;
}

GeoeffneteListe ListeGeoeffnet(QtView& view, ListControl& liste, const std::function<void()>& offen)
{
    auto* combo = qobject_cast<QComboBox*>(view.widget(liste));
    if (!combo)
        return {};
    // Handling one layout request can post another, so the rounds are repeated, a fixed three
    // times so that the function cannot hang.
    const auto auslegen = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    };
    combo->showPopup();
    auslegen();
    // Measured before `offen` runs, so nothing done there changes the numbers. The viewport is
    // narrower than the window by the frame and any scroll bar.
    const GeoeffneteListe gemessen{combo->view()->window()->width(), combo->view()->viewport()->width()};
    if (offen)
        offen();
    combo->hidePopup();
    auslegen();
    return gemessen;
}

GezeigteBeschriftung BeschriftungImFenster(QtView& view, const Control& control)
{
    QWidget* w = view.widget(control);
    auto* label = qobject_cast<QLabel*>(w);
    // A control shown by a compound widget carries its caption in a label below it; the first one
    // found counts.
    if (!label && w)
        label = w->findChild<QLabel*>();
    return label ? GezeigteBeschriftung{label->text(), label->toolTip()} : GezeigteBeschriftung{};
}

void DateidialogeAbbrechen(QTimer& antworten, QStringList& titel)
{
    antworten.setInterval(5);
    QObject::connect(&antworten, &QTimer::timeout, [&titel] {
        // Dialogs of other kinds are left alone, so this timer can run beside the one of
        // MeldungenBeantworten.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            titel << dialog->windowTitle();
            dialog->reject();
        }
    });
    antworten.start();
}

} // namespace fq::test
