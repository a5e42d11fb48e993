// A farm accepted once is not checked again while its pages stay as they were: any change another tool makes
// afterwards (to its schema, its version record, or the whole file put in its place) is judged anew.

#include "DatenTestSupport.h"

#include "data/Betriebsdatei.h"
#include "testsupport/FremdeBetriebsdateien.h"

#include <cstdio>

namespace fq::test {
namespace {

using BetriebsschemaTest = DatenTest;

TEST_F(BetriebsschemaTest, AFarmAcceptedBeforeIsJudgedAnewOnceAnotherToolChangedIt)
{
    const QString hof = os::joinPath(DatenPfad, BetriebDatei);
    const QString fremd = os::joinPath(DatenPfad, QStringLiteral("Fremd.0801"));
    const struct {
        const char* name;
        std::function<void()> aendern;
        QString grund;
    } faelle[] = {
        {"a trigger added",
         [&] { FremdAendern(hof, QStringLiteral("CREATE TRIGGER fremd AFTER UPDATE ON Allgemein BEGIN SELECT 1; END")); },
         QStringLiteral("sie enthält den Trigger 'fremd'")},
        {"the version record deleted", [&] { FremdAendern(hof, QStringLiteral("DELETE FROM System")); },
         QStringLiteral("Die Tabelle 'System' enthält keinen Datensatz.")},
        {"the version record made unreadable",
         [&] { FremdAendern(hof, QStringLiteral("UPDATE System SET datenbankversion3 = 'neu'")); },
         QStringLiteral("Die Versionsangabe der Datenbank kann nicht gelesen werden.")},
        {"a key field taken from its table",
         [&] {
             FremdAendern(hof, QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '\"Lnummer\" INTEGER PRIMARY KEY "
                                              "AUTOINCREMENT', '\"Lnr\" INTEGER') WHERE name = 'Lagerstellen'"),
                          true);
         },
         QStringLiteral("der Tabelle 'Lagerstellen' fehlt ihr Schlüsselfeld 'Lnummer'")},
        {"another file put in its place",
         [&] {
             os::copyFile(EingebauteVorlage(), fremd);
             FremdAendern(fremd, QStringLiteral("CREATE VIEW Kulturen2 AS SELECT 1; DROP TABLE Kulturen; "
                                                "CREATE VIEW Kulturen AS SELECT 1"));
             ASSERT_EQ(::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(hof).constData()), 0);
         },
         QStringLiteral("an der Stelle der Tabelle 'Kulturen' steht eine Sicht")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(hof);
        os::copyFile(EingebauteVorlage(), hof);
        QFile(hof).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_EQ(BetriebsdateiMangel(hof), QString());
        ASSERT_EQ(BetriebsdateiMangel(hof), QString());
        fall.aendern();
        const QString mangel = BetriebsdateiMangel(hof);
        EXPECT_TRUE(mangel.contains(fall.grund)) << mangel.toStdString();
    }
}

} // namespace
} // namespace fq::test
