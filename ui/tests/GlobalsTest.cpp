/*
 * Checks that a reset returns the global state to its starting values and that the Esc guard lets
 * one close run at a time. The globals outlive a test, so the guard's test resets them before it
 * begins.
 */
#include "UiTestSupport.h"

#include "testsupport/Programmzustand.h"
#include "ui/EscWaechter.h"
#include "ui/frmaus0.h"

namespace fq::test {
namespace {

TEST(GlobalState, StartsZeroedWithFixedTextsOfTheirWidth)
{
    BetriebDatei = "Huber.0801";
    EnterAlsTab = 1;
    StandardKultur = 17;
    VorschaufensterNeu(1);
    BetriebsEinstellungen.Codierung1 = "AB ";
    BetriebsEinstellungen.PreisK = Currency::fromScaled(123456);
    GlobaleZuruecksetzen();

    EXPECT_TRUE(BetriebDatei.isEmpty());
    EXPECT_EQ(EnterAlsTab, 0);
    EXPECT_EQ(StandardKultur, 0);
    EXPECT_TRUE(Vorschaufenster.empty());
    EXPECT_EQ(VorschauIndex, 0);
    // A fixed-width text is reset to its full width in NUL characters; it is neither empty nor
    // filled with blanks.
    EXPECT_EQ(BetriebsEinstellungen.Codierung1, QString(3, QChar(0)));
    EXPECT_EQ(BetriebsEinstellungen.Emailadresse.size(), 200);
    EXPECT_EQ(BetriebsEinstellungen.SicherungsDatum.size(), 8);
    EXPECT_EQ(BetriebsEinstellungen.PreisK, Currency{});
    EXPECT_TRUE(BetriebsEinstellungen.AuswertungPfad.isEmpty());
}

TEST(EscGuard, SecondEscDuringTheCloseIsIgnoredAndTheNextOneWorks)
{
    GlobaleZuruecksetzen();
    int closes = 0;
    // Starts as true, so only the refused inner call can make it false.
    bool nested = true;
    EXPECT_TRUE(EscSchliessen([&] {
        ++closes;
        EXPECT_EQ(EscGedrueckt, 1);
        nested = EscSchliessen([&] { ++closes; });   // an Esc that arrives while the close runs
    }));
    EXPECT_FALSE(nested);
    EXPECT_EQ(EscGedrueckt, 0);
    EXPECT_TRUE(EscSchliessen([&] { ++closes; }));
    EXPECT_EQ(closes, 2);

    // The flag must drop even when the close throws, or every later Esc would be ignored.
    EXPECT_THROW(EscSchliessen([] { throw std::runtime_error("Fehler beim Schließen"); }), std::runtime_error);
    EXPECT_EQ(EscGedrueckt, 0);
}

} // namespace
} // namespace fq::test
