/*
 * Checks the lookup of program texts by form, element, part and property, with Sprache choosing
 * the language column, and the messages and the language file that go with it. The fixture writes
 * a small database into the program folder. TextHolen opens it when needed, and
 * TextquelleFreigeben lets the file go again. Tests about the file itself therefore have to mind
 * the order of lookup, release and removal.
 */
#include "UiTestSupport.h"

#include "platform/os/TextFiles.h"
#include "platform/runtime/RuntimeError.h"

#include <QDir>

namespace fq::test {
namespace {

// Stands for a database Null, which is not the same as an empty text: a Null falls back to German,
// an empty text is returned as it is.
const std::optional<QString> Null;

class Texts : public UiTest {
protected:
    Texts()
    {
        // The first four values are the keys, the other five the texts for languages 1 to 5.
        // Several rows differ only in part or property, in an accent or in "ß", so that too loose
        // a comparison would find the wrong one.
        writeTextDatabase(folders.programDir(),
                          {
                              {"Allgemein", "gruss", "", "", "Hallo", "Hello", Null, Null, "Szia"},
                              {"Allgemein", "gruss", "kopf", "fehler", "Kopf", "Head", Null, Null, Null},
                              {"Allgemein", "nurdeutsch", "", "", "Nur Deutsch", Null, Null, Null, Null},
                              {"Allgemein", "leer", "", "", "Deutsch", "", Null, Null, Null},
                              {"Allgemein", "nichts", "", "", Null, Null, Null, Null, Null},
                              {"Allgemein", "teil", "a", "", "Teil ohne Eigenschaft", "part", Null, Null, Null},
                              {"Allgemein", "teil", "b", Null, "Eigenschaft Null", "null", Null, Null, Null},
                              {"frmX", "O'Brien", "", "caption", "Apostroph", "apostrophe", Null, Null, Null},
                              {"frmX", "cmdLöschen", "Größe", "caption", "Löschen", "delete", Null, Null, Null},
                              {"frmX", "Maß", "µm", "", "Mikrometer", "micrometre", Null, Null, Null},
                              {"frmX", "Maße", "", "€", "Euro", "euro", Null, Null, Null},
                              {"Allgemein", "infostamm", "", "", "Stammdaten sind offen.", Null, Null, Null, Null},
                              {"Allgemein", "leiderstamm", "", "", "Leider nicht im Stammdatenbetrieb.", Null, Null,
                               Null, Null},
                              {"sprache", "sprachespeichern", "", "fehler", "Die Sprache wurde nicht gespeichert.",
                               Null, Null, Null, Null},
                          });
    }
};

TEST_F(Texts, LookupFollowsKeysLanguageAndFallback)
{
    struct Case {
        std::int16_t sprache;
        QString formular, element, teil, eigenschaft;
        QString expected;
    };
    // Each line gives the language, the four keys and the expected text. An empty expectation
    // covers two outcomes alike, no matching row and a row without any text, because the lookup
    // reports neither as an error.
    const Case cases[] = {
        {1, "Allgemein", "gruss", "", "", "Hallo"},
        {2, "Allgemein", "gruss", "", "", "Hello"},
        {5, "Allgemein", "gruss", "", "", "Szia"},
        {2, "  allgemein ", " GRUSS", "", "", "Hello"},                 // trimmed, case ignored
        {3, "Allgemein", "gruss", "", "", "Hallo"},                      // Null: German
        {2, "Allgemein", "nurdeutsch", "", "", "Nur Deutsch"},
        {2, "Allgemein", "leer", "", "", ""},                            // empty: no fallback
        {2, "Allgemein", "nichts", "", "", ""},                          // all Null
        {2, "Allgemein", "fehlt", "", "", ""},                           // no row
        {2, "Allgemein", "gruss", "", "fehler", "Head"},                 // any part matches
        {2, "Allgemein", "gruss", "kopf", "fehler", "Head"},
        {2, "Allgemein", "gruss", "KOPF", "FEHLER", "Head"},
        {2, "Allgemein", "teil", "a", "", "part"},                       // part given, empty property
        {2, "Allgemein", "teil", "b", "", ""},                           // a Null property does not match
        {2, "frmX", "O'Brien", "", "caption", "apostrophe"},             // a quote is only a value
        {2, "FRMX", "CMDLÖSCHEN", "GRÖßE", "Caption", "delete"},         // case ignored beyond ASCII too
        {2, "frmX", "cmdloschen", "Größe", "caption", ""},               // but never the accents
        {2, "frmX", "cmdLöschen", "Grösse", "caption", ""},              // nor "ß" as "ss"
        {2, "frmX", "MASS", "µm", "", ""},
        {2, "frmX", "MAß", "ΜM", "", "micrometre"},                     // "µ" folds as the Greek letter does
        {2, "frmX", "maße", "", "€", "euro"},
    };
    for (const Case& c : cases) {
        // Sprache is read at the time of the lookup, so one database serves all cases without
        // being opened anew for each language.
        Sprache = c.sprache;
        EXPECT_EQ(TextHolen(c.formular, c.element, c.teil, c.eigenschaft), c.expected)
            << c.element.toStdString() << " / " << c.teil.toStdString() << " language " << c.sprache;
    }
}

TEST_F(Texts, ErrorNumberAndTextAreAppendedAlsoWithoutRow)
{
    // Number and trimmed error text follow the message after a blank line.
    EXPECT_EQ(TextHolen("Allgemein", "gruss", "", "", 75, "  Pfad-/Dateizugriffsfehler "),
              "Hallo\n\n75: Pfad-/Dateizugriffsfehler");
    // Without a row the message part is empty but the error is still shown, so a missing text
    // never hides what went wrong. Negative numbers are printed with their sign.
    EXPECT_EQ(TextHolen("Allgemein", "fehlt", "", "", 3022, "doppelt"), "\n\n3022: doppelt");
    EXPECT_EQ(TextHolen("Allgemein", "fehlt", "", "", -5, "x"), "\n\n-5: x");
}

TEST_F(Texts, MissingDatabaseRaisesToTheCaller)
{
    // Released before the file is removed, so that no open source holds it and the next lookup has
    // to open it from disk.
    TextquelleFreigeben();
    QFile::remove(os::joinPath(folders.programDir(), "texte.mdb"));
    try {
        TextHolen("Allgemein", "gruss");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        // Any number but 0 will do; the point is that the error reaches the caller and does not
        // turn into an empty text.
        EXPECT_NE(e.number(), 0);
    }
}

TEST_F(Texts, ReleasedSourceOpensAgainAndLetsTheFileGo)
{
    // Opens the source, so that the release below has something to let go of.
    EXPECT_EQ(TextHolen("Allgemein", "gruss"), "Hallo");
    TextquelleFreigeben();
    EXPECT_FALSE(Database::isHeld(os::joinPath(folders.programDir(), "texte.mdb")));
    // The lookup after a release opens the database by itself; callers need no step of their own
    // for it.
    EXPECT_EQ(TextHolen("Allgemein", "gruss"), "Hallo");
}

TEST_F(Texts, LanguageFileHoldsTheDigitAndCrLf)
{
    // The old content is longer than the new one. The file must be replaced as a whole, or the
    // rest of "5,alt" would remain behind the digit.
    os::writeLineFile(os::joinPath(folders.programDir(), "SPRACHE.DAT"), "5,alt");
    Sprache = 2;
    EXPECT_TRUE(SpracheSpeichern(app()));
    // Read as raw bytes, so that the line end is checked as well.
    EXPECT_EQ(os::readWholeFile(os::joinPath(folders.programDir(), "SPRACHE.DAT")), QByteArray("2\r\n"));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Texts, LanguageFileThatCannotBeWrittenShowsTheErrorAndAsksToEnd)
{
    // A folder in the file's place refuses the write whoever runs the test.
    QDir(folders.programDir()).mkdir("SPRACHE.DAT");
    FehlerTitel = "Flurantis - Fehler";

    EXPECT_FALSE(SpracheSpeichern(app()));

    ASSERT_EQ(driver.boxCount(), 1);
    // Only the start is compared, the stored text and the blank line after it. What follows
    // describes the system's error and may differ between platforms.
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Die Sprache wurde nicht gespeichert.\n\n"))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(driver.lastBox().title, "Flurantis - Fehler");
}

TEST_F(Texts, MasterDataNoticeAndLock)
{
    // The two titles differ so that the test can tell which one a box took: the notice uses this
    // one, an error the other.
    InfoTitel = "Flurantis - Info";
    FehlerTitel = "Flurantis - Fehler";
    StammdatenInfo(app());
    EXPECT_EQ(driver.lastBox().prompt, "Stammdaten sind offen.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
    EXPECT_EQ(driver.lastBox().title, "Flurantis - Info");

    // Emptied so that a count of 0 proves the ordinary farm raises no box.
    driver.clearBoxes();
    BetriebDatei = "Huber.0801";
    EXPECT_EQ(StammdatenbetriebSperre(app()), 0);
    EXPECT_EQ(driver.boxCount(), 0);
    // With the master data open the answer changes from 0 to -1 and a critical box gives the
    // reason.
    BetriebDatei = "Stammdaten allgemein.0800";
    EXPECT_EQ(StammdatenbetriebSperre(app()), -1);
    EXPECT_EQ(driver.lastBox().prompt, "Leider nicht im Stammdatenbetrieb.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
}

} // namespace
} // namespace fq::test
