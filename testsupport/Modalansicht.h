#pragma once

// View tests of the program's modal windows (dialogs, message boxes) in the real Qt view: the main window they
// open over, and the wait for a modal window that keeps its picture and answers it as the user would.

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

namespace fq {
class QtView;
}
class QTimer;

namespace fq::test {

// Draws every shown window at once, with the layouts and paints asked for so far: a picture taken next shows what
// the windows hold now, without a wait for the event loop to come round to it.
void FensterZeichnen();

// Shows the view's MDI main window (form "MDI0", caption "Velmo Flurantis - Pruefbetrieb") at the given size;
// true once it is on the screen.
bool HauptfensterZeigen(QtView& view, int breite, int hoehe);

// Runs `oeffnen` in the view. As soon as a modal window is on the screen, its picture goes to
// build/screenshots/<name>.png (with `mitBildschirm` the whole screen also to <name>-bildschirm.png) and `taste`
// is pressed in it; `pruefen`, when given, runs just before the key, while the window is up. A window that comes
// up a moment after `oeffnen` returns counts as well; one still open after the key is a test failure. Gives the
// window's title, empty when none came up.
QString ModalesFensterAufnehmen(QtView& view, const QString& name, Qt::Key taste, const std::function<void()>& oeffnen,
                                bool mitBildschirm = false, const std::function<void()>& pruefen = {});

// From now on every message box that comes up is answered with its default button (Enter) by `antworten`, or with
// Yes where it has one and `mitJa` takes its text, and its text is added to `meldungen`.
void MeldungenBeantworten(QTimer& antworten, QStringList& meldungen,
                          const std::function<bool(const QString&)>& mitJa = {});

} // namespace fq::test
