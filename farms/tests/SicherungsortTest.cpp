#include "BetriebeTestSupport.h"

#include "farms/sichern.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/VolleFestplatte.h"

#include <QTemporaryDir>

namespace fq::test {
namespace {

const QString Datenordner = QStringLiteral("Sie können nicht Ihren Datenordner auch als Sicherungsordner verwenden.");
const QString Programmordner =
    QStringLiteral("Sie können nicht Ihren Programmordner auch als Sicherungsordner verwenden.");
const QString Gesichert = QStringLiteral("Der Betrieb Hof wurde ordnungsgemäß gesichert.");
const QString NichtGesichert = QStringLiteral("ACHTUNG: Der Betrieb Hof wurde NICHT gesichert.");

// Where a backup may go and where it may not: the place is judged by what the folder is, however it is typed,
// remembered or chosen, and the message of a failure names the place and says what lies there.
class Sicherungsort : public FarmsTest {
protected:
    Sicherungsort()
    {
        BetriebDatei = QStringLiteral("Hof.0801");
        hof = betrieb(BetriebDatei);
        vorher = os::readWholeFile(hof);
    }

    // The backup window from the farm window: `ordner` typed into "Sichern nach:" (unless empty, so that the
    // remembered folder stays), then OK; the window closed if it stays open.
    void sichernNach(const QString& ordner)
    {
        Betriebe& f = betriebeOeffnen();
        driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
            auto& s = static_cast<sichern&>(fenster);
            if (!ordner.isEmpty())
                driver.editText(s.txtpfad, ordner);
            driver.click(s.cmdOK);
            offenGeblieben = s.loaded();
            if (s.loaded())
                driver.click(s.cmdAbbrechen);
        });
        driver.click(f.cmdsichern);
    }

    QString gesichertAm() const
    {
        const Variant datum = wertAus(hof, QStringLiteral("System"), QStringLiteral("SicherungsDatum"));
        return datum.isNull() ? QString() : datum.toString();
    }
    // The farm as it was: the same bytes (a refusal comes before the reorganisation), never backed up.
    void unveraendert(const std::string& fall) const
    {
        EXPECT_EQ(os::readWholeFile(hof), vorher) << fall;
        EXPECT_EQ(gesichertAm(), QString()) << fall;
    }

    QString hof;
    QByteArray vorher;
    bool offenGeblieben = false;
};

QString anderesKleinGross(const QString& pfad)
{
    const qsizetype name = pfad.lastIndexOf(u'/') + 1;
    QString anders = pfad.left(name);
    for (const QChar c : pfad.mid(name))
        anders += c.isUpper() ? c.toLower() : c.toUpper();
    return anders;
}

TEST_F(Sicherungsort, TheDataAndTheProgramFolderAreRefusedHoweverTheyAreSpelt)
{
    QTemporaryDir links;
    const QString zumDatenordner = os::joinPath(links.path(), QStringLiteral("daten"));
    const QString zumProgrammordner = os::joinPath(links.path(), QStringLiteral("programm"));
    ASSERT_TRUE(QFile::link(DatenPfad, zumDatenordner));
    ASSERT_TRUE(QFile::link(ProgrammPfad, zumProgrammordner));
    const auto ueber = [](const QString& ordner) {
        return ordner + QStringLiteral("/../") + QFileInfo(ordner).fileName();
    };
    const std::pair<QString, QString> faelle[] = {
        {DatenPfad, Datenordner},
        {DatenPfad + u'/', Datenordner},
        {anderesKleinGross(DatenPfad), Datenordner},
        {DatenPfad + QStringLiteral("/."), Datenordner},
        {ueber(DatenPfad), Datenordner},
        {zumDatenordner, Datenordner},
        {QStringLiteral("  ") + DatenPfad + QStringLiteral("/  "), Datenordner},
        {ProgrammPfad + u'/', Programmordner},
        {anderesKleinGross(ProgrammPfad) + u'/', Programmordner},
        {ProgrammPfad + QStringLiteral("/./"), Programmordner},
        {ueber(ProgrammPfad), Programmordner},
        {zumProgrammordner + u'/', Programmordner},
    };
    for (const auto& [ordner, meldung] : faelle) {
        const std::string fall = ordner.toStdString();
        driver.clearBoxes();
        sichernNach(ordner);
        EXPECT_EQ(boxtexte(), QStringList{meldung}) << fall;
        EXPECT_EQ(driver.lastBox().title, HinweisTitel) << fall;
        EXPECT_TRUE(offenGeblieben) << fall;
        unveraendert(fall);
    }
    EXPECT_EQ(datendateien(), QStringList{"Hof.0801"}) << "nothing was written beside the farm";

    // The chooser refuses them by the same rule.
    Betriebe& f = betriebeOeffnen();
    driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
        auto& s = static_cast<sichern&>(fenster);
        for (const QString& ordner : {zumDatenordner, ueber(ProgrammPfad)}) {
            driver.clearBoxes();
            driver.answerFolder(ordner);
            driver.click(s.cmdpfad);
            EXPECT_EQ(s.txtpfad.text(), QString()) << ordner.toStdString();
            EXPECT_EQ(boxtexte().size(), 1) << ordner.toStdString();
        }
        driver.click(s.cmdAbbrechen);
    });
    driver.click(f.cmdsichern);
}

// The farm's remembered backup folder is refused as a typed one, also in the backup the program's end starts.
TEST_F(Sicherungsort, ARememberedDataFolderIsRefusedAlsoWhenTheEndStartsTheBackup)
{
    wertSetzen(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad"), Variant(DatenPfad + u'/'));
    vorher = os::readWholeFile(hof);
    sichernNach(QString());
    EXPECT_EQ(boxtexte(), QStringList{Datenordner});
    unveraendert("from the farm window");

    driver.clearBoxes();
    app().loadedForm<Betriebe>()->Unload();
    SicherungStarten = 1;
    driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
        auto& s = static_cast<sichern&>(fenster);
        driver.click(s.cmdOK);
        EXPECT_TRUE(s.loaded());
        driver.click(s.cmdAbbrechen);
    });
    betriebeOeffnen();
    EXPECT_EQ(boxtexte(), QStringList{Datenordner});
    unveraendert("started by the end");
}

// A folder of its own takes the backup, also one inside the data folder and one whose name differs from the data
// folder's only in letter case: on this file system that is another folder.
TEST_F(Sicherungsort, AFolderOfItsOwnTakesTheBackup)
{
    const QString darin = os::joinPath(DatenPfad, QStringLiteral("Sicherung"));
    const QString daneben = anderesKleinGross(DatenPfad);
    ASSERT_TRUE(QDir().mkdir(darin));
    ASSERT_TRUE(QDir().mkdir(daneben));
    for (const QString& ordner : {darin, daneben}) {
        driver.clearBoxes();
        sichernNach(ordner);
        EXPECT_EQ(boxtexte().last(), Gesichert) << ordner.toStdString();
        EXPECT_EQ(wertAus(os::joinPath(ordner, BetriebDatei), QStringLiteral("Allgemein"), QStringLiteral("Telefon"))
                      .toString(),
                  QStringLiteral("0123"));
    }
    EXPECT_FALSE(gesichertAm().isEmpty());
}

// A backup that cannot be written says where and what lies there, keeping its words and number; nothing else
// changes: an older backup in that folder stays byte for byte, and the farm is not recorded as backed up.
TEST_F(Sicherungsort, AFailedBackupNamesThePlaceAndWhatLiesThere)
{
    const QByteArray aeltere = QByteArrayLiteral("die ältere Sicherung");
    QTemporaryDir ablage;
    const QString entfernt = os::joinPath(ablage.path(), QStringLiteral("entfernt"));
    const QString datei = os::joinPath(ablage.path(), QStringLiteral("eine Datei"));
    os::writeFileAtomically(datei, aeltere);

    struct Fall {
        const char* name;
        QString ordner;
        QStringList texte;
    };
    std::vector<Fall> faelle{
        {"a removed folder", entfernt,
         {"Fehler 76 beim Sichern der Daten.\n\nPfad nicht gefunden.\n\nDer Ordner " + entfernt
          + " ist nicht vorhanden."}},
        {"a file", datei,
         {"Fehler 76 beim Sichern der Daten.\n\nPfad nicht gefunden.\n\nDer Ordner " + datei + " ist eine Datei."}},
    };
    ReadOnlyFolder schreibgeschuetzt;
    const bool geschuetzt = schreibgeschuetzt.ready() && [&] {
        os::writeFileAtomically(schreibgeschuetzt.filePath(BetriebDatei), aeltere);
        return schreibgeschuetzt.protect();
    }();
    const QString nurLesen = QFileInfo(schreibgeschuetzt.filePath(BetriebDatei)).path();
    if (geschuetzt)
        faelle.push_back({"a read-only folder", nurLesen,
                          {"Fehler 70 beim Sichern der Daten.\n\nZugriff verweigert.\n\nDer Ordner " + nurLesen
                           + " ist ein schreibgeschützter Ordner."}});
    // Full before anything is written, and full only for the copy: room for the probe's small file, not for
    // the farm. Each holds an older backup.
    VollerOrdner voll(4096);
    VollerOrdner fastVoll(3 * 4096);
    for (VollerOrdner* o : {&voll, &fastVoll})
        if (o->bereit())
            os::writeFileAtomically(os::joinPath(o->pfad(), BetriebDatei), aeltere);
    if (voll.bereit() && fastVoll.bereit()) {
        faelle.push_back({"a full file system", voll.pfad(),
                          {"Fehler 61 beim Sichern der Daten.\n\nDatenträger voll.\n\nDer Ordner " + voll.pfad()
                           + " ist ein Ordner auf einem vollen Datenträger."}});
        faelle.push_back({"a file system full for the copy", fastVoll.pfad(),
                          {"Ihre Festplatte ist voll.\n\nDer Datenträger des Ordners " + fastVoll.pfad()
                               + " hat keinen Platz mehr für die Sicherung.",
                           NichtGesichert}});
    }
    for (const Fall& f : faelle) {
        driver.clearBoxes();
        sichernNach(f.ordner);
        QStringList texte = boxtexte();
        // The run that got as far as the copy reorganised the farm first.
        if (texte.size() > 1)
            texte.removeFirst();
        EXPECT_EQ(texte, f.texte) << f.name;
        EXPECT_EQ(gesichertAm(), QString()) << f.name;
        EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon")).toString(), QStringLiteral("0123"));
    }
    EXPECT_EQ(os::readWholeFile(datei), aeltere);
    EXPECT_FALSE(QFileInfo::exists(entfernt));
    if (geschuetzt)
        EXPECT_EQ(os::readWholeFile(schreibgeschuetzt.filePath(BetriebDatei)), aeltere);
    for (VollerOrdner* o : {&voll, &fastVoll}) {
        if (!o->bereit())
            continue;
        EXPECT_EQ(QDir(o->pfad()).entryList(QDir::Files), QStringList{BetriebDatei});
        EXPECT_EQ(os::readWholeFile(os::joinPath(o->pfad(), BetriebDatei)), aeltere);
    }
    if (!geschuetzt || !voll.bereit() || !fastVoll.bereit())
        GTEST_SKIP() << "the read-only folder and the full file system are file systems of their own here, and "
                        "mounting one needs root";
}

} // namespace
} // namespace fq::test
