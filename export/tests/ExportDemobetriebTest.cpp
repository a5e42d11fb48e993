// The export of the shipped sample farm's year 2026 (netto), run from the window as a user runs it: the file
// against the reference kept beside this test, the figures checked by hand, the protocol, and the farm unchanged
// but for the two numbers the window stores.
//
// Whoever changes the sample farm or the export on purpose runs the test with FQ_REFERENZ_NEU=1, which writes the
// file of the run into the reference instead of comparing, and reviews the difference before committing it.

#include "export/akexport.h"
#include "export/tests/ExportTest.h"

#include "platform/forms/Application.h"
#include "platform/forms/TypedText.h"
#include "ui/Einstellungen.h"

#include <QDir>

namespace fq::test {
namespace {

class ExportDemobetrieb : public ExportTest {
protected:
    ExportDemobetrieb() : ExportTest(Vorlage::Demobetrieb) {}

    // Every row of every table as text; of Allgemein without the two numbers the export stores.
    QStringList tabelleninhalt()
    {
        QStringList inhalt;
        for (const QString& tabelle : db.tableNames()) {
            auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
            const QStringList felder = rs->fieldNames();
            for (; !rs->IsEOF(); rs->MoveNext()) {
                QString zeile = tabelle;
                for (int i = 0; i < felder.size(); ++i)
                    if (tabelle != QStringLiteral("Allgemein")
                        || (felder.at(i) != QStringLiteral("AKNummer") && felder.at(i) != QStringLiteral("TNNummer")))
                    {
                        const Variant v = rs->Fields(i).Value();
                        zeile += u'|' + (v.isNull() ? QStringLiteral("\\N") : v.toString());
                    }
                inhalt << zeile;
            }
        }
        return inhalt;
    }
};

TEST_F(ExportDemobetrieb, TheYear2026MatchesTheReferenceAndLeavesTheFarmAsItWas)
{
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2026"));
    const QStringList vorher = tabelleninhalt();
    akexport& f = driver.app().form<akexport>();
    f.Show();
    driver.focus(f.cbojahr);
    driver.editText(f.txtarbeitskreisnummer, QStringLiteral("12"));
    driver.editText(f.txtteilnehmernummer, QStringLiteral("345"));
    driver.chooseListEntry(f.cbosteuerstatus, 0);
    // The figures of 2026: the main crops of the actual plan and the livestock rows (62 × 0.6 + 21 × 0.15 + 11 × 0.6).
    EXPECT_EQ(f.txtnutzflaeche.text(), QStringLiteral("70,55"));
    EXPECT_EQ(f.txtackerflaeche.text(), QStringLiteral("68,65"));
    EXPECT_EQ(f.txtgruenlandflaeche.text(), QStringLiteral("1,90"));
    EXPECT_EQ(f.txtviehbestand.text(), QStringLiteral("46,95"));
    driver.clearBoxes();
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(driver.lastBox().title, InfoTitel);

    const QStringList dateien = QDir(folders.programDir()).entryList({QStringLiteral("export_12_345_*.txt")});
    ASSERT_EQ(dateien.size(), 1);
    QFile datei(QDir(folders.programDir()).filePath(dateien.first()));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    const QStringList zeilen = os::decodeWindows1252(inhalt).split(QStringLiteral("\r\n"));
    // The "Sandgrube" (1.95 ha) carries the field sheet's figures: KAS at 220 and 450 kg/ha, seed at 180 kg/ha, and
    // 72 dt/ha of grain in the harvest good's own unit.
    for (const char* z : {"\t8;'Sandgrube';1.95;;;32;", "\t\t\t4;0;'Kalkammonsalpeter 27 % N';'kg';429.00;231.66;",
                          "\t\t\t4;0;'Kalkammonsalpeter 27 % N';'kg';877.50;473.85;",
                          "\t\t\t5;0;'BEISPIEL Weizen';'kg';351.00;289.58;", "\t\t\t7;0;'Weizen Korn';'dt';140.40;3459.46;"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(z))) << z;
    ReferenzVergleichen(QStringLiteral("Demobetrieb_2026_netto.txt"), inhalt);

    // The master rows the sample farm's year uses carry no BALIS codes (its irrigation kind, which has one, it does
    // not use): the protocol names them and nothing else.
    for (int i = 0; i < f.lstprotokoll.listCount(); ++i) {
        const QString e = f.lstprotokoll.list(i);
        EXPECT_TRUE(e.startsWith(QStringLiteral("Keine Balis-Zuordnung, ")) || e.startsWith(QString(30, u'*'))
                    || e.startsWith(QStringLiteral("Datei: ")))
            << e.toStdString();
    }
    EXPECT_EQ(tabelleninhalt(), vorher);
    EXPECT_EQ(wert(QStringLiteral("Select AKNummer from Allgemein")).toString(), QStringLiteral("12"));
    EXPECT_EQ(wert(QStringLiteral("Select TNNummer from Allgemein")).toString(), QStringLiteral("345"));
}

// Texts stored with control characters (by an earlier build, or brought over by a takeover), at the start, in the
// middle and at the end of every text of the farm: the file keeps its lines, and none of them holds a control
// character but its indenting tabs and its line end, in quoted texts as in the unquoted dates of the diary.
TEST_F(ExportDemobetrieb, TextsStoredWithControlCharactersLeaveNoneInTheFile)
{
    Exporteinstellungen e = einstellungen(true);
    e.jahr = QStringLiteral("2026");
    const Exportlauf sauber = exportieren(e);
    ASSERT_TRUE(sauber.vollstaendig);
    ASSERT_EQ(SteuerzeichenIn(sauber.inhalt), std::string());
    QString sql = QStringLiteral("BEGIN;");
    for (const QString& tabelle : db.tableNames()) {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        for (const QString& feld : rs->fieldNames())
            sql += QStringLiteral("UPDATE [%1] SET [%2] = char(9) || substr([%2], 1, length([%2]) / 2) "
                                  "|| char(0, 1, 7, 27, 13, 10, 9) || substr([%2], length([%2]) / 2 + 1) || char(13, 10) "
                                  "WHERE typeof([%2]) = 'text';")
                       .arg(tabelle, feld);
    }
    roh((sql + QStringLiteral("COMMIT;")).toUtf8().constData());
    for (auto rs = db.openRecordset(QStringLiteral("Select datum from Maßnahmen")); !rs->IsEOF(); rs->MoveNext())
        ASSERT_TRUE(rs->Fields(0).Value().toString().contains(QChar(0)));
    const Exportlauf lauf = exportieren(e);
    EXPECT_TRUE(lauf.vollstaendig);
    EXPECT_TRUE(lauf.fehler.isEmpty());
    EXPECT_EQ(SteuerzeichenIn(lauf.inhalt), std::string());
    EXPECT_EQ(lauf.zeilen().size(), sauber.zeilen().size());
    // The protocol names the texts blanked as the file has them, so an entry stays one line.
    for (const QString& eintrag : lauf.protokoll)
        EXPECT_EQ(eintrag, blankControlCharacters(eintrag)) << eintrag.toStdString();
}

} // namespace
} // namespace fq::test
