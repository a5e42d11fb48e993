#include "BetriebeTestSupport.h"

#include "farms/Kennwortfenster.h"

namespace fq::test {
namespace {

class KennwortTest : public FarmsTest {
protected:
    KennwortTest()
    {
        BetriebDatei = QStringLiteral("Hof.0801");
        hof = betrieb(BetriebDatei);
    }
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
        driver.onModal(QStringLiteral("kneu"), [&](Form& f) {
            auto& k = static_cast<kneu&>(f);
            if (k.txtAlt.visible())
                eingeben(k.txtAlt, bisher);
            eingeben(k.txt1, neu);
            eingeben(k.txt2, wiederholung);
            driver.click(k.cmd1);
            if (k.loaded())
                driver.click(k.cmd2);
        });
        KennwortVergeben(app());
    }
    // Asks for the farm's password, typing the entries one after the other.
    bool abfragen(const QStringList& eingaben)
    {
        driver.onModal(QStringLiteral("keingabe"), [&](Form& f) {
            auto& k = static_cast<keingabe&>(f);
            for (const QString& e : eingaben) {
                eingeben(k.txt1, e);
                driver.click(k.cmd1);
            }
        });
        KennwortAbfragen(app(), BetriebDatei, speicher());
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
        ASSERT_GE(driver.boxCount(), 1) << fall.neu;
        EXPECT_EQ(driver.boxes().front().prompt, fall.meldung) << fall.neu;
        EXPECT_EQ(speicher(), KeinKennwort) << fall.neu;
    }
}

TEST_F(KennwortTest, ChangingAndRemovingAskForTheCurrentPassword)
{
    vergeben(QStringLiteral("alt1"), QStringLiteral("alt1"));
    vergeben(QStringLiteral("neu2"), QStringLiteral("neu2"), QStringLiteral("falsch"));
    EXPECT_EQ(boxtexte(), QStringList{"Das bisherige Kennwort ist ungültig."});
    EXPECT_TRUE(KennwortPasst(speicher(), QStringLiteral("alt1")));
    vergeben(QStringLiteral("neu2"), QStringLiteral("neu2"), QStringLiteral("alt1"));
    EXPECT_TRUE(KennwortPasst(speicher(), QStringLiteral("neu2")));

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
    EXPECT_FALSE(QFileInfo::exists(folders.programFile(QStringLiteral("RE.DAT"))));
}

} // namespace
} // namespace fq::test
