// The first start of a fresh user account with every window the program announces: after the language window the
// main window opens on the shipped sample farm, and the farm window over it starts the new-farm dialog at once.

#include "app/Programm.h"
#include "farms/Betriebe.h"
#include "farms/Betriebeneu.h"
#include "shell/tests/ShellTestSupport.h"

#include <QDir>

namespace fq::test {
namespace {

class ErsterStart : public ShellTest {
protected:
    ErsterStart() { ProgrammEinrichten(); }
};

TEST_F(ErsterStart, OpensTheSampleFarmAndTheNewFarmDialog)
{
    // A fresh account: an empty program folder and no settings.
    ASSERT_TRUE(QDir(folders.programDir()).isEmpty());
    ASSERT_TRUE(QDir(folders.configDir()).isEmpty());
    driver.onModal(QStringLiteral("spracheneu"), [&](Form& f) { driver.click(static_cast<spracheneu&>(f).cmdOK); });
    QString titel;
    QString datei;
    bool betriebsfenster = false;
    driver.onModal(QStringLiteral("Betriebeneu"), [&](Form& dialog) {
        titel = app().mainForm()->caption();
        datei = BetriebDatei;
        betriebsfenster = app().loadedForm<Betriebe>() != nullptr;
        driver.click(static_cast<Betriebeneu&>(dialog).cmdAbbrechen);
    });
    ASSERT_TRUE(start());

    EXPECT_EQ(titel, QStringLiteral("Velmo Flurantis, Betrieb: Demobetrieb"));
    EXPECT_EQ(datei, QStringLiteral("Demobetrieb.0801"));
    EXPECT_TRUE(betriebsfenster) << "the farm window's load opens the new-farm dialog";
    Betriebe* f = app().loadedForm<Betriebe>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->visible());
    EXPECT_EQ(f->txtbetriebname.text(), QStringLiteral("Demobetrieb"));
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

} // namespace
} // namespace fq::test
