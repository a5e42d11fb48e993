#pragma once

// View tests of the program's modal windows (dialogs, message boxes) in the real Qt view: the main window they
// open over, and the wait for a modal window that keeps its picture and answers it as the user would.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fq {
class Control;
class Grid;
class ListControl;
class QtView;
}
class QSize;
class QTimer;
class QWidget;

namespace fq::test {

// Draws every shown window at once, with the layouts and paints asked for so far: a picture taken next shows what
// the windows hold now, without a wait for the event loop to come round to it.
void FensterZeichnen();

// Shows the view's MDI main window (form "MDI0", caption "Velmo Flurantis - Pruefbetrieb") at the given size;
// true once it is on the screen.
bool HauptfensterZeigen(QtView& view, int breite, int hoehe);

// Unloads every form of the view, the one loaded last first, each looked up afresh: the main window takes its
// children with it, and an unloaded form's instance goes away once no handler of it runs any more, so a list of
// the forms taken before would point at forms that are gone. A form that refuses stays loaded.
void AlleFormenEntladen(QtView& view);

// The widths in pixels of the grid's columns as the view shows them, left to right.
std::vector<int> Spaltenbreiten(QtView& view, Grid& grid);

// Runs `oeffnen` in the view. As soon as a modal window is on the screen, its picture goes to
// build/screenshots/<name>.png (with `mitBildschirm` the whole screen also to <name>-bildschirm.png) and `taste`
// is pressed in it; `pruefen`, when given, runs just before the key, while the window is up. A window that comes
// up a moment after `oeffnen` returns counts as well; one still open after the key is a test failure. Gives the
// window's title, empty when none came up.
QString ModalesFensterAufnehmen(QtView& view, const QString& name, Qt::Key taste, const std::function<void()>& oeffnen,
                                bool mitBildschirm = false, const std::function<void()>& pruefen = {});

// The message box in front: its text and the texts of its buttons as the view shows them (in the box's order, the
// accelerator's mark taken out); both empty when no message box is in front.
struct Meldungsansicht {
    QString text;
    QStringList knoepfe;
};
Meldungsansicht MeldungImVordergrund();

// From now on every message box that comes up is answered with its default button (Enter) by `antworten`, or with
// Yes where it has one and `mitJa` takes its text, or with No where it has one and `mitNein` takes its text, and its
// text is added to `meldungen`. With `vorDerAntwort` the box is answered only once it and every other shown window
// are on the screen, and `vorDerAntwort` runs with its text just before (to look at the windows behind it).
void MeldungenBeantworten(QTimer& antworten, QStringList& meldungen,
                          const std::function<bool(const QString&)>& mitJa = {},
                          const std::function<bool(const QString&)>& mitNein = {},
                          const std::function<void(const QString&)>& vorDerAntwort = {});

// The running test as a program of its own, with `zusatz` added to this program's environment; not started yet.
std::unique_ptr<QProcess> DieserTestAllein(const QList<std::pair<QString, QString>>& zusatz);
// The running test started as a program of its own (`DieserTestAllein`, `zusatz` added to its environment) and read
// until a whole line beginning with `bereit` has come: what follows on it, split at tabs, is `ordner` (empty when the
// child ended or two minutes passed first). The entries of `ordner` that are folders are removed with the run.
class Kindlauf {
public:
    Kindlauf(const QList<std::pair<QString, QString>>& zusatz, const QString& bereit);
    ~Kindlauf();
    Kindlauf(const Kindlauf&) = delete;
    Kindlauf& operator=(const Kindlauf&) = delete;

    QProcess& prozess() const { return *m_prozess; }
    const QByteArray& gelesen() const { return m_gelesen; }
    const QStringList& ordner() const { return m_ordner; }
    // What the child has written so far, for a failure's message.
    std::string ausgabe() const;
    // Sends `signal` to the child; false when that failed.
    bool signalSenden(int signal) const;

private:
    std::unique_ptr<QProcess> m_prozess;
    QByteArray m_gelesen;
    QStringList m_ordner;
};
// Waits up to two minutes for the child program's end (killed after that) and expects the program's orderly end:
// by itself, exit status 0, and the run marker "Status.dat" of `programmordner` "0". Its output, with `gelesen`
// before it, goes with any failure.
void GeordnetesEndeErwarten(QProcess& kind, const QByteArray& gelesen, const QString& programmordner);

// The tests' own offscreen screen is 800 × 600 and a screen's size is set only as a program starts. True when this
// program's screen has `groesse`; otherwise the running test has run once more in a child program whose offscreen
// screen has that size (the child's failure failing this test, its lines beginning with `durchreichen` passed on to
// this program's output), and the caller ends its test.
bool AufBildschirm(const QSize& groesse, const QString& durchreichen = QString());

// The user's click on the close button of a child window's title bar (a QMdiSubWindow frame), where its style
// draws it.
void KreuzKlicken(QWidget& fenster);

// The picture of the whole screen, every shown window drawn first, to build/screenshots/<name>.png.
void BildschirmAufnehmen(const QString& name);

// The entry of a list control that takes the most room in its widget's font (0 for an empty list).
int BreitesterEintrag(QtView& view, ListControl& liste);

// The list a combo box opens, measured while it stands open: the width of its window and of the room its entries
// have. `offen` runs while it is open (a screenshot of it). Zero for a control the view shows as no combo box.
struct GeoeffneteListe {
    int fenster = 0;
    int eintraege = 0;
};
GeoeffneteListe ListeGeoeffnet(QtView& view, ListControl& liste, const std::function<void()>& offen = {});

// What a caption control (a label, a panel) shows of its caption in the view, and the tool tip it shows with it.
struct GezeigteBeschriftung {
    QString text;
    QString tipp;
};
GezeigteBeschriftung BeschriftungImFenster(QtView& view, const Control& control);

// From now on every file or folder dialog that comes up is cancelled by `antworten`, as the user's Cancel, and its
// title is added to `titel`.
void DateidialogeAbbrechen(QTimer& antworten, QStringList& titel);

} // namespace fq::test
