// A signal to the process while one of the start's own dialogs stands (the first start's new-farm dialog over
// the sample farm, the question after a run that did not end in order) ends the program in order, as after the
// start: the run marked as ended, exit status 0, and the signal does not kill it. The program runs in a process of
// its own, as a user starts it, and nobody answers the dialog.

#include "app/tests/Kleinbildschirm.h"
#include "farms/Betriebeneu.h"
#include "testsupport/Modalansicht.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/types.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

struct Startdialog {
    const char* name;
    bool ersterStart;        // no farm remembered: the farm window's new-farm dialog comes up
    bool unordentlich;       // the marker of the last run says it did not end in order: the question comes up
    int signal;
};

void PrintTo(const Startdialog& fall, std::ostream* os) { *os << fall.name; }

class Startdialogende : public Kleinbildschirmtest, public ::testing::WithParamInterface<Startdialog> {};

TEST_P(Startdialogende, ASignalWhileTheDialogStandsEndsInOrder)
{
    const Startdialog& fall = GetParam();
    const QString bereit = u"STARTDIALOG-BEREIT\t"_s;
    if (qEnvironmentVariableIsSet("FQ_STARTDIALOG_IM_KIND")) {
        // As the program's main() ends the process.
        Dienste().prozessBeenden = [] { std::exit(Endstatus); };
        if (fall.unordentlich)
            os::writeLineFile(programFile(u"Status.dat"_s), u"1"_s);
        // Once the dialog stands, and only then, the test may send its signal.
        QTimer warte;
        warte.setInterval(10);
        QObject::connect(&warte, &QTimer::timeout, [&] {
            const bool steht = fall.ersterStart ? view.app().loadedForm<Betriebeneu>() != nullptr
                                                      && view.app().loadedForm<Betriebeneu>()->visible()
                                                : QGuiApplication::modalWindow() != nullptr;
            if (!steht)
                return;
            warte.stop();
            std::cout << (bereit + QStringList{ProgrammPfad, folders.dataDir(), folders.configDir()}.join(u'\t'))
                             .toStdString()
                      << std::endl;
        });
        warte.start();
        starten(fall.ersterStart ? Beginn::Erster : Beginn::Gemerkt);
        FAIL() << "the start went past its dialog";
        return;
    }

    const Kindlauf kind({{u"FQ_STARTDIALOG_IM_KIND"_s, u"1"_s}}, bereit);
    ASSERT_EQ(kind.ordner().size(), 3) << kind.ausgabe();
    ASSERT_TRUE(kind.signalSenden(fall.signal));
    GeordnetesEndeErwarten(kind.prozess(), kind.gelesen(), kind.ordner()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Dialoge, Startdialogende,
    ::testing::Values(Startdialog{"NeuerBetriebSigterm", true, false, SIGTERM},
                      Startdialog{"NeuerBetriebSighup", true, false, SIGHUP},
                      Startdialog{"FrageNachUnordentlichemLaufSigterm", false, true, SIGTERM},
                      Startdialog{"FrageNachUnordentlichemLaufSigint", false, true, SIGINT}),
    [](const ::testing::TestParamInfo<Startdialog>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fq::test
