#include "BetriebeTestSupport.h"

#include "data/Betriebslage.h"
#include "data/Duengekontrolle.h"

#include "farms/Betriebeneu.h"
#include "farms/Kennwortfenster.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/KilledWriter.h"

namespace fq::test {
namespace {

class BetriebeneuTest : public FarmsTest {
protected:
    BetriebeneuTest()
    {
        betriebAnlegen(folders.programFile(QStringLiteral("Stammdaten allgemein.0800")), QStringLiteral("Vorlage"));
        wertSetzen(folders.programFile(QStringLiteral("Stammdaten allgemein.0800")), QStringLiteral("Allgemein"),
                   QStringLiteral("Emailadresse"), Variant(QStringLiteral("vorlage@example.org")));
        betriebAnlegen(folders.programFile(QStringLiteral("Beispielbetrieb.0800")), QStringLiteral("Beispiel"));
        betrieb(QStringLiteral("Hof A.0801"));
        BetriebDatei = QStringLiteral("Hof A.0801");
    }

    // Opens the farm window, presses "Neuer Betrieb" and lets `benutzer` work in the dialog.
    void neuerBetrieb(const std::function<void(Betriebeneu&)>& benutzer)
    {
        Betriebe& f = betriebeOeffnen();
        driver.onModal(QStringLiteral("Betriebeneu"), [&](Form& dialog) {
            benutzer(static_cast<Betriebeneu&>(dialog));
            if (dialog.loaded() && dialog.visible())
                dialog.Unload();
        });
        driver.click(f.cmdbetriebneu);
    }
    void anlegen(Betriebeneu& d, const QString& name)
    {
        driver.focus(d.txtName);
        driver.editText(d.txtName, name);
        driver.click(d.cmdOK);
    }
};

TEST_F(BetriebeneuTest, ANewFarmIsACopyOfTheMasterDataSetWithItsIdentityCleared)
{
    QStringList quellen;
    neuerBetrieb([&](Betriebeneu& d) {
        for (int i = 0; i < d.lstbetriebe.listCount(); ++i)
            quellen << d.lstbetriebe.list(i);
        anlegen(d, QStringLiteral(" Meier"));
        EXPECT_FALSE(d.loaded());
    });
    EXPECT_EQ(quellen, QStringList{QString(11, QLatin1Char(' ')) + QStringLiteral("Stammdaten allgemein")});
    const QString neu = daten(QStringLiteral("Meier.0801"));
    ASSERT_TRUE(QFileInfo::exists(neu));
    EXPECT_EQ(BetriebDatei, QStringLiteral("Meier.0801"));
    EXPECT_EQ(os::readLineFile(folders.programFile(QStringLiteral("FQ.DAT"))), QStringLiteral("Meier.0801"));
    EXPECT_EQ(wertAus(neu, QStringLiteral("Allgemein"), QStringLiteral("Betriebname")).toString(),
              QStringLiteral("Meier").leftJustified(30));
    for (const char* feld : {"Betriebanschrift1", "Telefon", "Emailadresse"})
        EXPECT_EQ(wertAus(neu, QStringLiteral("Allgemein"), QString::fromUtf8(feld)).toString(), QString()) << feld;
    EXPECT_EQ(wertAus(neu, QStringLiteral("Allgemein"), QStringLiteral("Anmerkung")).toString(),
              QStringLiteral("Bemerkung Vorlage"));
    EXPECT_EQ(wertAus(neu, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse")).toString(),
              KeinKennwort);
    // The farm window switched to the new farm.
    Betriebe& f = *app().loadedForm<Betriebe>();
    EXPECT_EQ(f.lstbetriebe.list(f.lstbetriebe.listIndex()), QStringLiteral("Meier"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Meier"));
    EXPECT_EQ(f.feld(QStringLiteral("Betriebanschrift1")).text(), QString());
    EXPECT_EQ(BetriebVorhanden, 1);
}

// A new farm has the country chosen in the dialog and the check of that country's law on from its creation, unless
// the box was unticked; a farm made without a choice keeps it open for its opening to ask.
TEST_F(BetriebeneuTest, ANewFarmHasItsCountryAndTheCheckOfItsLaw)
{
    // The set of the current version, with the field of the choice.
    const QString set = folders.programFile(QStringLiteral("Stammdaten allgemein.0800"));
    ASSERT_TRUE(QFile::remove(set));
    ASSERT_TRUE(QFile::copy(EingebauteVorlage(), set));
    QFile(set).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const struct {
        const char* name;
        const char* land;       // "" none chosen
        bool abwaehlen;         // the check's box unticked
        const char* kontrolle;  // the box's caption, "" hidden
        int schalter;           // Allgemein.Kontrolle3 of the new farm
        const char* lage;       // the country the law reads it in
    } faelle[] = {
        {"Huber", "DE-BY", false, "Düngungen prüfen nach: Düngeverordnung", -1, "DE-BY"},
        {"Gruber", "AT-6", false, "Düngungen prüfen nach: Richtlinien der sachgerechten Düngung / CC", -1, "AT-6"},
        {"Maier", "DE-NI", true, "Düngungen prüfen nach: Düngeverordnung", 0, "DE-NI"},
        {"Moser", "?", false, "", 0, "AT"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QString beschriftung;
        neuerBetrieb([&](Betriebeneu& d) {
            EXPECT_EQ(d.cboRechtsland.listCount(), 27);
            EXPECT_FALSE(d.chkDuengekontrolle.visible());
            if (Rechtslaender().contains(QString::fromUtf8(fall.land)))
                driver.chooseListEntry(d.cboRechtsland, int(Rechtslaender().indexOf(QString::fromUtf8(fall.land))));
            beschriftung = d.chkDuengekontrolle.visible() ? d.chkDuengekontrolle.caption() : QString();
            if (fall.abwaehlen)
                driver.click(d.chkDuengekontrolle);
            anlegen(d, QString::fromUtf8(fall.name));
        });
        EXPECT_EQ(beschriftung, QString::fromUtf8(fall.kontrolle));
        const QString neu = daten(QString::fromUtf8(fall.name) + QStringLiteral(".0801"));
        ASSERT_TRUE(QFileInfo::exists(neu));
        EXPECT_EQ(wertAus(neu, QStringLiteral("Allgemein"), QStringLiteral("Rechtsland")).toString().trimmed(), QString::fromUtf8(fall.land));
        EXPECT_EQ(CLng(Nz(wertAus(neu, QStringLiteral("Allgemein"), QStringLiteral("Kontrolle3")), 0)), fall.schalter);
        EXPECT_EQ(BetriebslageLesen().land, QString::fromUtf8(fall.lage));
        EXPECT_EQ(DuengekontrolleAn(), fall.schalter != 0);
        EXPECT_EQ(RechtslandOffen().has_value(), !Rechtslaender().contains(QString::fromUtf8(fall.land)));
    }
}

// A new farm speaks the program's language from its first row on: the set's built-in names in it, the aid
// application's name German in every language; the dialog names the shipped set in it too.
TEST_F(BetriebeneuTest, ANewFarmTakesTheNamesOfTheProgramsLanguage)
{
    // The set with the schema and the built-in rows every farm is made with.
    const QString set = folders.programFile(QStringLiteral("Stammdaten allgemein.0800"));
    ASSERT_TRUE(QFile::remove(set));
    ASSERT_TRUE(QFile::copy(EingebauteVorlage(), set));
    QFile(set).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const char* const erwartet[] = {"keine Kultur", "no crop", "aucune culture", "nessuna coltura", "nincs kultúra"};
    // The shipped set is offered by its name in the language, and the farm is made from its file all the same.
    const char* const satz[] = {"Stammdaten allgemein", "General master data", "Données de base générales",
                                "Dati di base generali", "Általános törzsadatok"};
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        const QString name = QStringLiteral("Hof %1").arg(sprache);
        QString angeboten;
        neuerBetrieb([&](Betriebeneu& d) {
            angeboten = d.lstbetriebe.list(0);
            anlegen(d, name);
        });
        EXPECT_EQ(angeboten.trimmed(), QString::fromUtf8(satz[sprache - 1]));
        const QString neu = daten(name + QStringLiteral(".0801"));
        ASSERT_TRUE(QFileInfo::exists(neu)) << sprache;
        EXPECT_EQ(wertAus(neu, QStringLiteral("Kulturen"), QStringLiteral("bezeichnung")).toString(),
                  QString::fromUtf8(erwartet[sprache - 1]));
        EXPECT_EQ(wertAus(neu, QStringLiteral("Kulturen"), QStringLiteral("bezeichnungmfa")).toString(),
                  QStringLiteral("keine Kultur"));
    }
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

// A new farm from a protected set carries the set's password: the farm window asks for it before it shows the
// new farm.
TEST_F(BetriebeneuTest, ANewFarmFromAProtectedSetIsAskedForBeforeItIsShown)
{
    wertSetzen(folders.programFile(QStringLiteral("Stammdaten allgemein.0800")), QStringLiteral("Einstellungenspeziell"),
               QStringLiteral("Emailadresse"), Variant(KennwortSpeicher(QStringLiteral("richtig"))));
    QStringList gesehen;
    driver.onModal(QStringLiteral("keingabe"), [&](Form& f) {
        gesehen << app().loadedForm<Betriebe>()->txtAnmerkung.text();
        auto& k = static_cast<keingabe&>(f);
        driver.focus(k.txt1);
        driver.editText(k.txt1, QStringLiteral("richtig"));
        driver.click(k.cmd1);
    });
    neuerBetrieb([&](Betriebeneu& d) { anlegen(d, QStringLiteral("Meier")); });
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("Bemerkung Hof A")}) << "the farm open before, not the new one";
    EXPECT_EQ(BetriebDatei, QStringLiteral("Meier.0801"));
    EXPECT_EQ(app().loadedForm<Betriebe>()->txtAnmerkung.text(), QStringLiteral("Bemerkung Vorlage"));
    EXPECT_EQ(beendet, 0);
}

// A master-data set given a trigger (a set from elsewhere) makes no farm: it is refused by name before anything is
// copied, and the set stays as it was.
TEST_F(BetriebeneuTest, ASetWithATriggerIsRefusedByNameAndMakesNothing)
{
    const QString satz = folders.programFile(QStringLiteral("Stammdaten allgemein.0800"));
    FremdAendern(satz, QStringLiteral("CREATE TRIGGER leeren AFTER UPDATE ON Allgemein BEGIN DELETE FROM Eigentümer; END"));
    const QByteArray vorher = os::readWholeFile(satz);
    neuerBetrieb([&](Betriebeneu& d) { anlegen(d, QStringLiteral("Meier")); });
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("sie enthält den Trigger 'leeren'")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(os::readWholeFile(satz), vorher);
    EXPECT_EQ(Ordnerinhalt(folders.dataDir()).filter(QStringLiteral("Meier")), QStringList());
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof A.0801"));
}

TEST_F(BetriebeneuTest, RefusedNamesCreateNothing)
{
    const QString zeichen = QStringLiteral("Der Betriebname darf keine Sonderzeichen wie z.B.: '%1' enthalten.");
    const QString reserviert =
        QStringLiteral("Der Name des Betriebes darf nicht den Wortlaut 'Stammdaten' oder 'Leerdaten' beinhalten.");
    const QString vorhanden =
        QStringLiteral("Ein Betrieb mit diesem Namen ist bereits vorhanden!\n\nBitte wählen Sie einen anderen Namen.");
    // A name the program cannot take is an error; an empty or a taken one is a notice, with the notice's icon.
    const struct {
        const char* name;
        QString meldung;
        bool hinweis = false;
    } faelle[] = {
        {"Hof-Meier", zeichen.arg(QLatin1Char('-'))},
        {"Gut_1", zeichen.arg(QLatin1Char('_'))},
        {"a/b", zeichen.arg(QLatin1Char('/'))},
        {"a\\b", zeichen.arg(QLatin1Char('\\'))},
        {"..", zeichen.arg(QLatin1Char('.'))},
        {".", zeichen.arg(QLatin1Char('.'))},
        {"Hof \xE2\x80\xAE" "A", zeichen.arg(QChar(0x202E))},   // a right-to-left override
        {"Hof\xE2\x80\xA8" "A", zeichen.arg(QChar(0x2028))},    // a line separator
        {"Hof\xC2\xA0" "A", zeichen.arg(QChar(0xA0))},           // a blank that is not one
        {"Mu\xCC\x88ller", zeichen.arg(QChar(0x308))},          // a mark the name's letter does not hold
        {"\xCE\x91\xCE\xB3\xCF\x81\xCF\x8C\xCF\x82", zeichen.arg(QChar(0x391))},   // a script no language of the program writes
        // A tab (a control character, a line break) is a blank in every text field: "Hof A" is there already.
        {"Hof\tA", vorhanden, true},
        {"Hof \xF0\x9F\x8C\xBE", zeichen.arg(QString::fromUtf8("\xF0\x9F\x8C\xBE"))},   // the whole emoji
        {"Stammdaten Meier", reserviert},
        {"leerdaten", reserviert},
        {"   ", QStringLiteral("Sie haben keinen Namen für den neuen Betrieb eingegeben!\n\nBitte geben Sie den Namen des Betriebes ein."), true},
        {"hof a", vorhanden, true},
    };
    const QStringList vorher = datendateien();
    neuerBetrieb([&](Betriebeneu& d) {
        for (const auto& fall : faelle) {
            driver.clearBoxes();
            anlegen(d, QString::fromUtf8(fall.name));
            ASSERT_EQ(driver.boxCount(), 1) << fall.name;
            EXPECT_EQ(driver.lastBox().prompt, fall.meldung) << fall.name;
            EXPECT_EQ(driver.lastBox().icon, fall.hinweis ? MsgIcon::Information : MsgIcon::Critical) << fall.name;
            EXPECT_EQ(driver.lastBox().title, fall.hinweis ? HinweisTitel : FehlerTitel) << fall.name;
            EXPECT_TRUE(d.visible()) << fall.name;
        }
        anlegen(d, QStringLiteral("Hof Meier 2"));
    });
    EXPECT_EQ(datendateien(), QStringList(vorher) << QStringLiteral("Hof Meier 2.0801"));
}

// A farm's name takes the letters of every language of the program, accents and all: the farm file bears it.
TEST_F(BetriebeneuTest, ANameTakesTheLettersOfEveryLanguageOfTheProgram)
{
    const QStringList namen = {QStringLiteral("Müller Groß"), QStringLiteral("Ferme Hélène Œuvre"),
                               QStringLiteral("Cascina Città"), QStringLiteral("Próbagazdaság Őrség")};
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        driver.clearBoxes();
        neuerBetrieb([&](Betriebeneu& d) { anlegen(d, name); });
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        EXPECT_TRUE(datendateien().contains(name + QStringLiteral(".0801")));
        EXPECT_EQ(BetriebDatei, name + QStringLiteral(".0801"));
    }
}

// A farm deleted by an earlier version in the middle of a killed write left its journal alone under its name. A
// new farm of that name never meets it: it is the master-data set as made, whole, and no journal lies beside it.
TEST_F(BetriebeneuTest, ANewFarmUnderTheNameOfAFarmDeletedInTheMiddleOfAWriteIsTheSetAsMade)
{
    const QString neu = daten(QStringLiteral("Hof B.0801"));
    betrieb(QStringLiteral("Hof B.0801"));
    ASSERT_TRUE(killedInsideWrite(neu));
    ASSERT_TRUE(QFile::remove(neu));
    const auto ohneAllgemein = [](QStringList zeilen) {
        zeilen.removeIf([](const QString& z) { return z.startsWith(QStringLiteral("Allgemein|")); });
        return zeilen;
    };
    const QStringList satz = ohneAllgemein(rowsOfEveryTable(folders.programFile(QStringLiteral("Stammdaten allgemein.0800"))));
    neuerBetrieb([&](Betriebeneu& d) { anlegen(d, QStringLiteral("Hof B")); });
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0801"));
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(neu)));
    // The opening adds the catalogue's later fields, empty, after the set's own.
    const QStringList zeilen = ohneAllgemein(rowsOfEveryTable(neu));
    ASSERT_EQ(zeilen.size(), satz.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        EXPECT_TRUE(zeilen[i].startsWith(satz[i])) << zeilen[i].toStdString() << " | " << satz[i].toStdString();
    EXPECT_EQ(wertAus(neu, QStringLiteral("Allgemein"), QStringLiteral("Anmerkung")).toString(),
              QStringLiteral("Bemerkung Vorlage"));
    EXPECT_TRUE(Database::isIntact(neu));
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(neu)));
}

// A data folder whose path, with the new farm's name, is longer than the database engine or the file system takes
// (folders of 200 characters each, so that each name is one the file system takes): the creation says so, names
// the path, and leaves nothing behind; the open farm stays current.
TEST_F(BetriebeneuTest, ANewFarmWhosePathIsTooLongIsRefusedAndLeavesNoFile)
{
    for (const qsizetype laenge : {642, 4056}) {
        QString ordner = DatenPfad;
        while (laenge - ordner.size() > 220)
            ordner = os::joinPath(ordner, QString(200, QLatin1Char('o')));
        ordner = os::joinPath(ordner, QString(laenge - ordner.size() - 12, QLatin1Char('l')));
        ASSERT_TRUE(QDir().mkpath(ordner));
        const QString neu = os::joinPath(ordner, QStringLiteral("Meier.0801"));
        ASSERT_EQ(neu.size(), laenge);
        driver.clearBoxes();
        const QString vorher = DatenPfad;
        neuerBetrieb([&](Betriebeneu& d) {
            DatenPfad = ordner;
            anlegen(d, QStringLiteral("Meier"));
            EXPECT_TRUE(d.visible()) << laenge;
            DatenPfad = vorher;
        });
        ASSERT_EQ(driver.boxCount(), 1) << laenge;
        EXPECT_TRUE(driver.lastBox().prompt.endsWith(
            QStringLiteral("\n\n3024: Datei nicht gefunden. (%1 ist ein zu langer Name)").arg(neu)))
            << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList())
            << laenge;
        EXPECT_EQ(BetriebDatei, QStringLiteral("Hof A.0801"));
    }
}

TEST_F(BetriebeneuTest, EscCancelsOnlyOnceAFarmIsKnown)
{
    for (std::int16_t bekannt : {0, 1}) {
        BetriebVorhanden = bekannt;
        auto& d = app().form<Betriebeneu>();
        d.Show();
        driver.focus(d.txtName);
        driver.type(QString(QChar(27)));
        EXPECT_EQ(app().loadedForm<Betriebeneu>() != nullptr, bekannt == 0);
    }
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof A.0801"));
}

} // namespace
} // namespace fq::test
