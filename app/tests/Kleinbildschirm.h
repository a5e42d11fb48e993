#pragma once

// The ground of the whole-program view tests on a small screen: the program started on the sample farm in the
// real Qt view, as a user's who works on it, on an offscreen screen of 1366 × 768. The tests' own offscreen screen
// is 800 × 600 and a screen's size is set only as the program starts, so a test first asks
// `aufKleinemBildschirm()`: when it is false, the test has run itself once more in a program of its own whose
// screen has that size, and ends.

#include "app/Programm.h"
#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/qt/QtView.h"
#include "reports/AusBaum.h"
#include "shell/tests/ShellTestSupport.h"
#include "testsupport/Modalansicht.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <memory>
#include <utility>
#include <vector>

namespace fq::test {

inline const QSize Bildschirm(1366, 768);
// The title bar a desktop's window manager puts over the main window (openbox's at 1366 × 768); the offscreen
// screen has none, so a user's work area is lower than the tests' by about this much.
inline constexpr int Titelleiste = 19;

class Kleinbildschirmtest : public ShellTest {
protected:
    Kleinbildschirmtest() { ProgrammEinrichten(); }
    ~Kleinbildschirmtest() override { AngemeldeteFenster().clear(); }

    // True on the small screen; otherwise the test has run there in a child program, whose lines beginning with
    // `durchreichen` are passed on to this program's output.
    bool aufKleinemBildschirm(const QString& durchreichen = QString())
    {
        return AufBildschirm(Bildschirm, durchreichen);
    }

    // The controls of `f` its view shows, each with the place its widget takes in the window's frame.
    std::vector<std::pair<const Control*, QRect>> gezeigteLagen(Form& f)
    {
        std::vector<std::pair<const Control*, QRect>> lagen;
        QWidget* rahmen = view.window(f)->frame();
        for (const Control* c : f.controls())
            if (QWidget* w = view.widget(*c); w && w->isVisible())
                lagen.emplace_back(c, QRect(w->mapTo(rahmen, QPoint(0, 0)), w->size()));
        return lagen;
    }

    // The program folder as a user's who works on the sample farm: the farm remembered, the language known (1
    // German … 5 Hungarian). At the first start no farm is remembered yet: the program opens the sample farm with
    // the farm window, whose new-farm dialog comes up over it.
    enum class Beginn { Gemerkt, Erster };
    bool starten(Beginn wie = Beginn::Gemerkt, int sprache = 1)
    {
        prepareFirstStart();
        os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QString::number(sprache));
        if (wie == Beginn::Gemerkt)
            os::writeLineFile(programFile(QStringLiteral("FQ.DAT")), QStringLiteral("Demobetrieb.0801"));
        try {
            Start(view.app());
        } catch (const ProgrammBeendet&) {
            return false;
        }
        warten();
        return true;
    }

    // Picks the report tree's node `knoten` as a user does; the report window it shows, nullptr when none came.
    template <class F>
    F* berichtWaehlen(AusBaum& baum, const QString& knoten)
    {
        view.app().input().chooseNode(baum.tvStammdaten, knoten);
        warten();
        F* f = view.app().loadedForm<F>();
        return f && f->visible() ? f : nullptr;
    }

    // The open farm's country as its choice keeps it ("AT", "DE-BY"), written into its file.
    static void rechtslandSetzen(const QString& land)
    {
        Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(QStringLiteral("Select * from Allgemein"));
        ASSERT_FALSE(rs->IsEOF());
        rs->Edit();
        rs->Fields(QStringLiteral("Rechtsland")).setValue(Variant(land));
        rs->Update();
    }

    // The view lays out what changed and draws it.
    static void warten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    QtView view{QStringLiteral("Velmo Flurantis")};
};

} // namespace fq::test
