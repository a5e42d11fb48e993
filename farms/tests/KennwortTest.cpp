/*
 * Drives the password windows kneu and keingabe with a scripted user and checks what reaches the
 * farm file, which boxes appear and whether the program ends. The helpers register the user's
 * actions with driver.onModal and then call the function that opens the window. The password store
 * is the field Emailadresse of Einstellungenspeziell, so a test can set it through the window or
 * plant it with wertSetzen. An ended program shows as the exception ProgrammBeendet and in the
 * counter beendet.
 */
#include "BetriebeTestSupport.h"

#include "farms/Kennwortfenster.h"
#include "farms/rsichern.h"

#include <QTemporaryDir>

namespace fq::test {
namespace {

class KennwortTest : public FarmsTest {
protected:
    KennwortTest()
    {
        BetriebDatei = QStringLiteral("Hof.0801");
        hof = betrieb(BetriebDatei);
    }
    // Reads the store from the farm file, not from BetriebsEinstellungen, so the checks see what
    // was really written.
    QString speicher() const
    {
        return wertAus(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse")).toString();
    }
    void eingeben(TextBox& feld, const QString& text)
    {
        driver.focus(feld);
        driver.editText(feld, text);
    }
    // Sets (or changes) the password through the window; `bisher` is typed into the current-password field.
    void vergeben(const QString& neu, const QString& wiederholung, const QString& bisher = QString())
    {
        // The handler has to be registered before KennwortVergeben opens the window. Its captures
        // by reference hold because it runs during that call.
        driver.onModal(QStringLiteral("kneu"), [&](Form& f) {
            auto& k = static_cast<kneu&>(f);
            // The window shows this field when a current password is needed, so one helper serves
            // both the first setting and a change.
            if (k.txtAlt.visible())
                eingeben(k.txtAlt, bisher);
            eingeben(k.txt1, neu);
            eingeben(k.txt2, wiederholung);
            driver.click(k.cmd1);
            // A refused entry leaves the window loaded, and cmd2 then closes it so that the modal
            // call can return. After an accepted entry the window is gone and must not be clicked.
            if (k.loaded())
                driver.click(k.cmd2);
        });
        KennwortVergeben(app());
    }
    // Asks for the farm's password, typing the entries one after the other.
    bool abfragen(const QStringList& eingaben)
    {
        // The loop does not look whether the window is still loaded, so a right password belongs
        // at the end of the list.
        driver.onModal(QStringLiteral("keingabe"), [&](Form& f) {
            auto& k = static_cast<keingabe&>(f);
            for (const QString& e : eingaben) {
                eingeben(k.txt1, e);
                driver.click(k.cmd1);
            }
        });
        KennwortAbfragen(app(), BetriebDatei, speicher());
        // True means that the program was not ended, which also holds when no prompt came up. A
        // third wrong entry throws, and this line is not reached.
        return beendet == 0;
    }

    QString hof;
};

TEST_F(KennwortTest, ASetPasswordIsStoredAsAHashAndAskedFor)
{
    vergeben(QStringLiteral("Geheim 7"), QStringLiteral("Geheim 7"));
    EXPECT_EQ(driver.boxCount(), 0);
    const QString s = speicher();
    EXPECT_FALSE(s.contains(QStringLiteral("Geheim")));
    EXPECT_TRUE(KennwortPasst(s, QStringLiteral("Geheim 7")));
    EXPECT_EQ(BetriebsEinstellungen.Emailadresse.trimmed(), s);
    EXPECT_FALSE(Database::isHeld(hof)) << "the window leaves the farm file free";

    // The first entry fails on the small g alone; the second passes because blanks around the
    // password do not count. That makes exactly one message.
    EXPECT_TRUE(abfragen({QStringLiteral("geheim 7"), QStringLiteral(" Geheim 7 ")}));
    EXPECT_EQ(boxtexte(), QStringList{"Das Kennwort ist ungültig."});
}

TEST_F(KennwortTest, RefusedNewPasswords)
{
    const QString leer = QStringLiteral("Sie haben ein ungültiges Kennwort eingegeben!\n\n"
                                        "Das Kennwort muss mindestens aus einem Buchstaben bestehen.");
    const QString zeichen = QStringLiteral("Das Kennwort enthält ein ungültiges Zeichen!\n\n"
                                           "Geben Sie ein Kennwort aus den Zeichen A-Z, a-z und 0-9 ein.");
    const QString wiederholung = QStringLiteral("Ungültige Wiederholung!\n\nGeben Sie das Kennwort noch einmal ein.");
    // Blanks alone count as empty, the ä and the hyphen are refused as characters, and abc against
    // abC shows that the repetition is compared with case. A blank inside is allowed, as "Geheim
    // 7" in the test before shows.
    const struct {
        const char* neu;
        const char* wiederholt;
        QString meldung;
    } faelle[] = {
        {"", "", leer},          {"   ", "   ", leer},   {"Käse", "Käse", zeichen},
        {"a-b", "a-b", zeichen}, {"abc", "abC", wiederholung},
    };
    for (const auto& fall : faelle) {
        driver.clearBoxes();
        vergeben(QString::fromUtf8(fall.neu), QString::fromUtf8(fall.wiederholt));
        // Stops the test here if no box came, since front() on an empty list is undefined.
        ASSERT_GE(driver.boxCount(), 1) << fall.neu;
        EXPECT_EQ(driver.boxes().front().prompt, fall.meldung) << fall.neu;
        EXPECT_EQ(speicher(), KeinKennwort) << fall.neu;
    }
}

TEST_F(KennwortTest, ChangingAndRemovingAskForTheCurrentPassword)
{
    vergeben(QStringLiteral("alt1"), QStringLiteral("alt1"));
    vergeben(QStringLiteral("neu2"), QStringLiteral("neu2"), QStringLiteral("falsch"));
    // The whole list is compared, so this also shows that setting alt1 on the farm without a
    // password raised no box.
    EXPECT_EQ(boxtexte(), QStringList{"Das bisherige Kennwort ist ungültig."});
    EXPECT_TRUE(KennwortPasst(speicher(), QStringLiteral("alt1")));
    vergeben(QStringLiteral("neu2"), QStringLiteral("neu2"), QStringLiteral("alt1"));
    EXPECT_TRUE(KennwortPasst(speicher(), QStringLiteral("neu2")));

    // Removing uses the same window kneu, but with the fields for a new password hidden, so
    // vergeben cannot script it.
    driver.onModal(QStringLiteral("kneu"), [&](Form& f) {
        auto& k = static_cast<kneu&>(f);
        EXPECT_FALSE(k.txt1.visible());
        eingeben(k.txtAlt, QStringLiteral("neu2"));
        driver.click(k.cmd1);
    });
    KennwortEntfernen(app());
    EXPECT_EQ(speicher(), KeinKennwort);
    driver.clearBoxes();
    EXPECT_TRUE(abfragen({}));   // no prompt at all: its scripted user would have typed nothing
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(KennwortTest, ThreeWrongEntriesEndTheProgram)
{
    wertSetzen(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"),
               Variant(KennwortSpeicher(QStringLiteral("richtig"))));
    // Answers are used in order: OK for the three refusals, then Yes to loading the first
    // Stammdatenbetrieb at the next start, which is what writes RE.DAT.
    driver.answer({msg::OK, msg::OK, msg::OK, msg::Yes});
    EXPECT_THROW(abfragen({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), ProgrammBeendet);
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(boxtexte(), (QStringList{"Das Kennwort ist ungültig.", "Das Kennwort ist ungültig.",
                                       "Das Kennwort ist ungültig.\n\nLeider muss das Programm beendet werden.",
                                       "Soll beim nächsten Programmstart der erste Stammdatenbetrieb geladen werden?"}));
    EXPECT_EQ(os::readLineFile(folders.programFile(QStringLiteral("RE.DAT"))), QStringLiteral("Stammdaten allgemein.0000"));
}

TEST_F(KennwortTest, AnEmptyEntryCountsNoTryAndCancelEndsTheProgram)
{
    wertSetzen(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"),
               Variant(KennwortSpeicher(QStringLiteral("richtig"))));
    // Three empty entries would end the program if they counted as tries. Here the window is still
    // there for cmd2, giving three refusals and one box for the cancel, four in all.
    driver.onModal(QStringLiteral("keingabe"), [&](Form& f) {
        auto& k = static_cast<keingabe&>(f);
        for (int i = 0; i < 3; ++i) {
            eingeben(k.txt1, QString());
            driver.click(k.cmd1);
        }
        driver.click(k.cmd2);
    });
    EXPECT_THROW(KennwortAbfragen(app(), BetriebDatei, speicher()), ProgrammBeendet);
    ASSERT_EQ(driver.boxCount(), 4);
    EXPECT_TRUE(driver.boxes()[0].prompt.startsWith(QStringLiteral("Sie haben ein ungültiges Kennwort eingegeben!")));
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Sie haben die Kennworteingabe unterbrochen.\n\nLeider muss das Programm beendet werden."));
    // Cancelling does not ask about the next start, so no RE.DAT is written.
    EXPECT_FALSE(QFileInfo::exists(folders.programFile(QStringLiteral("RE.DAT"))));
}

// Whatever makes a protected farm current (the first start opens the farm window before the settings load
// asked for anything, a restore puts a protected backup under the open farm's name), the farm window asks
// first and shows nothing of the farm until the password is right.
TEST_F(KennwortTest, TheFarmWindowShowsNothingOfAProtectedFarmBeforeItsPassword)
{
    wertSetzen(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"),
               Variant(KennwortSpeicher(QStringLiteral("richtig"))));
    QStringList gesehen;   // the name field while the prompt is up
    driver.onModal(QStringLiteral("keingabe"), [&](Form& f) {
        // Without a loaded farm window nothing is recorded, and the check of gesehen below fails
        // instead of passing unnoticed. An entry is name|telephone, so "|" alone means that both
        // fields were empty.
        if (Betriebe* b = app().loadedForm<Betriebe>())
            gesehen << b->txtbetriebname.text() + QLatin1Char('|') + b->feld(QStringLiteral("Telefon")).text();
        auto& k = static_cast<keingabe&>(f);
        eingeben(k.txt1, QStringLiteral("richtig"));
        driver.click(k.cmd1);
    });
    KennwortVergessen();
    Betriebe& fenster = betriebeOeffnen();
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("|")});
    EXPECT_EQ(fenster.txtbetriebname.text(), QStringLiteral("Hof"));
    EXPECT_EQ(beendet, 0);

    // A protected backup of another telephone restored over the open farm.
    QTemporaryDir ablage;
    // The copy bears the open farm's file name, so the restore replaces that farm. Its telephone
    // 444 tells the backup's data from the old farm's.
    const QString kopie = os::joinPath(ablage.path(), QStringLiteral("Hof.0801"));
    betriebAnlegen(kopie, QStringLiteral("Hof"), KennwortSpeicher(QStringLiteral("richtig")));
    wertSetzen(kopie, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("444")));
    gesehen.clear();
    driver.answer({msg::Yes, msg::Yes});
    // The keingabe handler registered above stays in force and answers the prompt that follows the
    // restore, adding to gesehen again.
    driver.onModal(QStringLiteral("rsichern"), [&](Form& f) {
        auto& r = static_cast<rsichern&>(f);
        driver.editText(r.txtpfad, kopie);
        driver.click(r.cmdOK);
    });
    driver.click(fenster.cmdruecksichern);
    // Has to stop the test on failure, because the next line reads gesehen[0].
    ASSERT_EQ(gesehen.size(), 1) << "asked once, after the restore";
    EXPECT_FALSE(gesehen[0].endsWith(QStringLiteral("|444"))) << gesehen[0].toStdString();
    EXPECT_EQ(fenster.feld(QStringLiteral("Telefon")).text(), QStringLiteral("444"));
}

// A settings row without its password store is no farm without a password: it is reported as a damaged store.
TEST_F(KennwortTest, AFarmWithoutItsSettingsRowIsReportedAsADamagedStore)
{
    {
        // The inner block closes the database before the farm window opens the same file.
        Database db = Database::open(hof);
        db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"))->Delete();
    }
    KennwortVergessen();
    betriebeOeffnen();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        QStringLiteral("Der Kennwortspeicher des Betriebes 'Hof' ist beschädigt und kann nicht gelesen werden.")))
        << driver.lastBox().prompt.toStdString();
    // A damaged store is reported, but unlike three wrong entries it does not end the program.
    EXPECT_EQ(beendet, 0);
}

} // namespace
} // namespace fq::test
