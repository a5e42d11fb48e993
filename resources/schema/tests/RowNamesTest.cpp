// The table of the master rows' names in the program's languages: the shipped table holds every name of the
// built-in and reference rows, and the check refuses each kind of fault with its line.

#include "resources/schema/RowNames.h"
#include "resources/schema/tests/SchemaTestSupport.h"

#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace fq;
using namespace fq::schema;

namespace {

BuiltinRows shippedRows()
{
    BuiltinRows rows = BuiltinRows::load(SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), catalogue());
    rows.append(BuiltinRows::load(SchemaCatalogue::builtInFolder() + QStringLiteral("/reference-rows.tsv"), catalogue()));
    return rows;
}

QString write(const test::TempFolders& folders, const QString& name, const QString& text)
{
    const QString path = folders.dataFile(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}

const QString Sprachen = QStringLiteral("deutsch\tenglisch\tfranzoesisch\titalienisch\tungarisch\n");

// Two units and a store, the rows every case of the check below starts from.
const QString Zeilen = QStringLiteral(
    "@rows\tEinheiten\n"
    "Aktiv\tnummer\tbezeichnung\n"
    "1\t1\tKilogramm\n"
    "1\t2\tDezitonne\n"
    "@rows\tLagerstellen\n"
    "Aktiv\tnummer\tbezeichnung\n"
    "1\t1\tHofsilo\n");

const QString Kopf = QStringLiteral("@names\tEinheiten\tbezeichnung\n@names\tLagerstellen\tbezeichnung\n") + Sprachen;
const QString Kilogramm = QStringLiteral("Kilogramm\tKilogram\tKilogramme\tChilogrammo\tKilogramm\n");
const QString Dezitonne = QStringLiteral("Dezitonne\tDecitonne\tDécitonne\tQuintale\tMázsa\n");
const QString Hofsilo = QStringLiteral("Hofsilo\tFarm silo\tSilo de la ferme\tSilo aziendale\tUdvari siló\n");

} // namespace

TEST(RowNames, TheShippedTableNamesEveryBuiltInAndReferenceRowSoundly)
{
    const RowNames names = RowNames::load(RowNames::builtInPath());
    EXPECT_EQ(names.check(shippedRows(), catalogue()), QStringList());
}

TEST(RowNames, ANameOfAnyLanguageFindsItsRowsNameInEach)
{
    const RowNames names = RowNames::load(RowNames::builtInPath());
    EXPECT_EQ(names.inLanguage(QStringLiteral("keine Kultur"), 4), QStringLiteral("nincs kultúra"));
    EXPECT_EQ(names.inLanguage(QStringLiteral("Winter wheat"), 0), QStringLiteral("Winterweizen"));
    EXPECT_EQ(names.inLanguage(QStringLiteral("Lisier de bovins"), 3), QStringLiteral("Liquame bovino"));
    EXPECT_EQ(names.inLanguage(QStringLiteral("Mein Weizen"), 1), std::nullopt);
    // The aid application's names are no row names: they stay German.
    EXPECT_EQ(names.inLanguage(QStringLiteral("Winterweichweizen"), 1), std::nullopt);
}

TEST(RowNames, TheCheckRefusesEveryKindOfFaultWithItsLine)
{
    struct Fall {
        const char* was;
        QString zeilen;
        QString namen;
        QString meldung;   // a part of the one message expected
    };
    const QString tabelle = QStringLiteral("names.tsv");
    const Fall faelle[] = {
        {"a row name without its translations", Zeilen, Kopf + Kilogramm + Hofsilo,
         QStringLiteral("rows.tsv:4: Einheiten.bezeichnung \"Dezitonne\" has no row in")},
        {"a translation without its row", Zeilen,
         Kopf + Kilogramm + Dezitonne + Hofsilo + QStringLiteral("Gramm\tGram\tGramme\tGrammo\tGramm\n"),
         QStringLiteral("names.tsv:7: \"Gramm\" is the German of no built-in or reference row")},
        {"an empty translation", Zeilen, Kopf + Kilogramm + QStringLiteral("Dezitonne\tDecitonne\t\tQuintale\tMázsa\n") + Hofsilo,
         QStringLiteral("names.tsv:5: a name is empty")},
        {"a translation with outer blanks", Zeilen,
         Kopf + Kilogramm + QStringLiteral("Dezitonne\tDecitonne \tDécitonne\tQuintale\tMázsa\n") + Hofsilo,
         QStringLiteral("names.tsv:5: \"Decitonne \" has outer blanks")},
        {"one text naming two rows", Zeilen,
         Kopf + Kilogramm + QStringLiteral("Dezitonne\tKilogram\tDécitonne\tQuintale\tMázsa\n") + Hofsilo,
         QStringLiteral("names.tsv:5: \"Kilogram\" stands in line 4 already")},
        {"a name longer than its field", Zeilen,
         Kopf + Kilogramm + Dezitonne + QStringLiteral("Hofsilo\tFarm silo\tSilo de la ferme du village\tSilo aziendale\tUdvari siló\n"),
         QStringLiteral("names.tsv:6: \"Silo de la ferme du village\" is longer than the 20 characters of Lagerstellen.bezeichnung")},
        {"a named field that holds no text", Zeilen,
         QStringLiteral("@names\tEinheiten\tfaktor\n") + Kopf + Kilogramm + Dezitonne + Hofsilo,
         QStringLiteral("names.tsv:1: Einheiten.faktor is no text field of the catalogue")},
        {"a copy of a field that is not named", Zeilen,
         QStringLiteral("@copy\tAnbau\tkulturbezeichnung\tKulturen\tbezeichnung\n") + Kopf + Kilogramm + Dezitonne + Hofsilo,
         QStringLiteral("names.tsv:1: Anbau.kulturbezeichnung copies Kulturen.bezeichnung, which is no named field")},
    };
    for (const Fall& f : faelle) {
        const test::TempFolders folders;
        const BuiltinRows rows = BuiltinRows::load(write(folders, QStringLiteral("rows.tsv"), f.zeilen), catalogue());
        const RowNames names = RowNames::load(write(folders, tabelle, f.namen));
        const QStringList faults = names.check(rows, catalogue());
        ASSERT_EQ(faults.size(), 1) << f.was << ": " << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(faults[0].contains(f.meldung)) << f.was << ": " << faults[0].toStdString();
    }
}

// A German the rows write otherwise than the table: the row's name has no translation, and the table's row no
// longer names a row; both are told.
TEST(RowNames, AGermanThatDiffersFromTheRowsIsToldAtBothEnds)
{
    const test::TempFolders folders;
    const BuiltinRows rows = BuiltinRows::load(write(folders, QStringLiteral("rows.tsv"), Zeilen), catalogue());
    const RowNames names = RowNames::load(write(
        folders, QStringLiteral("names.tsv"),
        Kopf + Kilogramm + QStringLiteral("Doppelzentner\tDecitonne\tDécitonne\tQuintale\tMázsa\n") + Hofsilo));
    const QStringList faults = names.check(rows, catalogue());
    ASSERT_EQ(faults.size(), 2) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("\"Dezitonne\" has no row"))) << faults[0].toStdString();
    EXPECT_TRUE(faults[1].contains(QStringLiteral("\"Doppelzentner\" is the German of no"))) << faults[1].toStdString();
}

TEST(RowNames, ALineOfTheWrongFormIsRefusedWhenRead)
{
    const QString faelle[] = {
        Kopf + QStringLiteral("Kilogramm\tKilogram\tKilogramme\tChilogrammo\n"),
        QStringLiteral("deutsch\tenglisch\tungarisch\n") + Kilogramm,
        Kopf + QStringLiteral("@names\tDünger\tbezeichnung\n") + Kilogramm,
        QStringLiteral("@copy\tAnbau\tkulturbezeichnung\n") + Sprachen,
    };
    for (const QString& text : faelle) {
        const test::TempFolders folders;
        EXPECT_THROW(RowNames::load(write(folders, QStringLiteral("names.tsv"), text)), SchemaFileError) << text.toStdString();
    }
}
