/*
 * Pins what the schema catalogue compiled into the program contains and what its loader says about
 * faulty files. The first tests share one constant object, catalogue(), and look up tables, fields
 * and relations together with the version they date from; definitionAt() turns a table into its
 * layout at one version. The later tests leave that object alone: they write small .tsv files into
 * a temporary folder, load the folder and search the text of the SchemaFileError for the expected
 * words.
 */
#include "resources/schema/SchemaCatalogue.h"
#include "resources/schema/tests/SchemaTestSupport.h"

#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace fq;
using namespace fq::schema;

namespace {

// Gives the zero-based place of the field in the table's layout at CurrentVersion, or -1 when no
// name matches under sameName(). The table has to be in the catalogue, because the result of
// table() is dereferenced at once.
int position(const QString& table, const QString& field)
{
    const TableDef def = catalogue().table(table)->definitionAt(CurrentVersion);
    for (int i = 0; i < def.fields.size(); ++i) {
        if (sameName(def.fields[i].name, field))
            return i;
    }
    return -1;
}

} // namespace

TEST(SchemaCatalogue, HoldsTheSixtySixTablesOfTheFarmDatabase)
{
    EXPECT_EQ(catalogue().tables().size(), 66);
    // The lookup takes ss for ß: the tests below reach a table under the spelling Maßnahmenarten.
    EXPECT_NE(catalogue().table(QStringLiteral("Massnahmenarten")), nullptr);
    // Texte is a table of the separate "texte.mdb", so the farm catalogue must not know it.
    EXPECT_EQ(catalogue().table(QStringLiteral("Texte")), nullptr);
}

// Readers that address columns by their position rely on these places.
TEST(SchemaCatalogue, KeepsTheColumnsThatAreReadByPosition)
{
    struct Case { const char* table; const char* field; int position; };
    // Places count from 0, and the first and last member of a numbered group fix its stride.
    // TCode, TNummer and TName repeat in threes from 30, so TCode10 stands at 30 + 9 * 3 = 57.
    // Maschine and Maschineh alternate from 6, so Maschineh5 stands at 7 + 4 * 2 = 15. A field
    // inserted in front of a group shifts all of its places.
    const Case cases[] = {
        {"Einstellungenspeziell", "TCode1", 30}, {"Einstellungenspeziell", "TNummer1", 31},
        {"Einstellungenspeziell", "TName1", 32}, {"Einstellungenspeziell", "TCode10", 57},
        {"Einstellungenspeziell", "TName10", 59},
        {"Sorten", "Kultur1", 6}, {"Sorten", "saatstufe1", 11}, {"Sorten", "saatstufe5", 15},
        {"Sorten", "Aufwandmenge1", 16}, {"Sorten", "Preis5", 25},
        {"Bonituren", "Text1", 7}, {"Bonituren", "Text10", 16},
        {"Fruchtfolgen", "Kultur1", 5}, {"Fruchtfolgen", "Kultur10", 14},
        {"Fruchtfolgen", "Art1", 15}, {"Fruchtfolgen", "Art10", 24}, {"Fruchtfolgen", "Anmerkung", 25},
        {"Maßnahmenarten", "Art", 5}, {"Maßnahmenarten", "Maschine1", 6}, {"Maßnahmenarten", "Maschineh1", 7},
        {"Maßnahmenarten", "Maschineh5", 15}, {"Maßnahmenarten", "Ak1", 16}, {"Maßnahmenarten", "Akh5", 25},
        {"Kulturen", "Erntegut", 6}, {"Kulturen", "Ernterückstand", 7}, {"Kulturen", "ECGruppe", 8},
        {"Pflanzenschutzmittel", "einheit", 5}, {"Artikel", "einheit", 5},
        {"Anbau", "Status", 0}, {"Anbau", "Lnummer", 1}, {"Maßnahmen", "Status", 0}, {"Maßnahmen", "Lnummer", 1},
    };
    // The names contain umlauts and ß, so they are decoded as UTF-8. A field that is missing
    // yields -1, which matches no place in the list.
    for (const Case& c : cases)
        EXPECT_EQ(position(QString::fromUtf8(c.table), QString::fromUtf8(c.field)), c.position) << c.table << "." << c.field;
    // The plan copies leave the first four fields of a cropping record to the new row.
    EXPECT_LT(position(QStringLiteral("Anbau"), QStringLiteral("Variante")), 4);
}

TEST(SchemaCatalogue, KeysEveryTableButTheFourOneRowTables)
{
    const QStringList oneRow{QStringLiteral("Allgemein"), QStringLiteral("Einstellungenallgemein"),
                             QStringLiteral("Einstellungenspeziell"), QStringLiteral("System")};
    for (const SchemaTable& t : catalogue().tables()) {
        const SchemaField* key = t.field(QStringLiteral("Lnummer"));
        // Comparing the two conditions checks both directions: a listed table that gains an
        // Lnummer fails, and so does an unlisted table without one.
        EXPECT_EQ(key == nullptr, oneRow.contains(t.name)) << qPrintable(t.name);
        if (!key)
            continue;
        EXPECT_TRUE(key->def.autoIncrement) << qPrintable(t.name);
        // The assertion has to stop the test here, because first() may not be called on an empty
        // list.
        ASSERT_FALSE(t.indexes.isEmpty()) << qPrintable(t.name);
        EXPECT_EQ(t.indexes.first().def.name, QStringLiteral("Lnummer"));
        EXPECT_TRUE(t.indexes.first().def.primary);
    }
}

// Each upgrade step finds the database of the version before it: what a step
// creates exists from the version after it, what it writes exists before.
TEST(SchemaCatalogue, DatesWhatEachUpgradeStepAdds)
{
    struct Case { const char* table; const char* field; int since; };
    // A since of 0 means that the field is part of the earliest layout; a higher number is the
    // first version that has it. When a new upgrade step adds fields, their rows belong in this
    // list.
    const Case cases[] = {
        {"Kulturen", "FarbeKultur", 0}, {"Einstellungenallgemein", "DruckQuerformatLinks", 0},
        {"Einstellungenallgemein", "AuswertungPfad", 0}, {"Einstellungenspeziell", "EinstellungEnter", 0},
        {"Einstellungenspeziell", "KontrolleSicherung", 0}, {"Lagerbuchungen", "ArtikelBezeichnung", 0},
        {"Düngerplandetails", "kz", 0}, {"Düngerplan", "ÖPUL", 0}, {"Düngerplan", "GW", 0},
        {"PSMplan", "Lnummer", 7}, {"PSMplandetails", "PSMplan", 8}, {"Saatplan", "Lnummer", 10},
        {"Saatplandetails", "Saatstufe", 11}, {"Maßnahmenarten", "Gruppe", 13}, {"Allgemein", "ÖPUL2015M1", 14},
        {"Kulturen", "GreeningFaktor", 15}, {"Anbau", "QM", 16}, {"Anbau", "Teilflächeqm", 16},
        {"Kulturen", "Dauerkultur", 17}, {"Kulturen", "EPPOCode", 18}, {"Pflanzenschutzmittel", "Zeitauflage", 18},
        {"Pflanzenschutzmittel", "Stadienauflage", 18}, {"Maßnahmen", "Uhrzeit", 18}, {"Maßnahmen", "Anwender", 18},
        {"Arbeitskräfte", "Sachkundenummer", 18}, {"Allgemein", "Anwender", 18}, {"Allgemein", "Sachkundenummer", 18},
        {"Feldstücke", "MFANummer", 18}, {"Anbau", "MFASchlagnummer", 18}, {"Kulturen", "Duengeklasse", 20},
        {"Dünger", "Duengeklasse", 20}, {"Kulturen", "Kartenfarbe", 21}, {"Anbau", "Begruenungsvariante", 22},
        {"Feldstücke", "Ackerzahl", 22}, {"Allgemein", "NAPVGebiet", 23}, {"Rechtsabweichungen", "Regel", 23},
        {"Maßnahmen", "Wassermenge", 24}, {"Maßnahmen", "Nitratgehalt", 24}, {"Feldstückgebiete", "Gebiet", 27},
        {"Allgemein", "Rechtsland", 28}, {"Anbau", "Phosphatmethode", 29}, {"Nminproben", "Methode", 29},
        {"Duengebedarf", "Ertragsersatz", 29},
        {"Kulturen", "Bedarfszeile", 27}, {"Duengebedarf", "Bedarf", 27}, {"Nminproben", "Nmin", 27},
        {"Kulturen", "Abfuhrzeile", 27},
    };
    for (const Case& c : cases) {
        const SchemaField* f = catalogue().table(QString::fromUtf8(c.table))->field(QString::fromUtf8(c.field));
        // Stops before f is dereferenced; the message names the field that was not found.
        ASSERT_NE(f, nullptr) << c.table << "." << c.field;
        EXPECT_EQ(f->since, c.since) << c.table << "." << c.field;
    }
    // A field a step adds is appended, so it stands after every older field.
    for (const SchemaTable& t : catalogue().tables()) {
        // Starting at 1 gives each field a predecessor to compare with. Equal versions are
        // allowed, as for QM and Teilflächeqm of Anbau, both 16. The order keeps a field's place
        // the same in every version that has it, which readers by position need.
        for (int i = 1; i < t.fields.size(); ++i)
            EXPECT_GE(t.fields[i].since, t.fields[i - 1].since) << qPrintable(t.name + "." + t.fields[i].def.name);
    }
    ASSERT_EQ(catalogue().relations().size(), 6);
    // Relations come later than the fields they join: PSMplandetails.PSMplan dates from version 8
    // and the relations to that table from 9. The others date from 12, one version after
    // Saatplandetails.Saatstufe.
    for (const SchemaRelation& r : catalogue().relations())
        EXPECT_EQ(r.since, r.def.foreignTable == QStringLiteral("PSMplandetails") ? 9 : 12) << qPrintable(r.def.name);
    const SchemaField* store = catalogue().table(QStringLiteral("Einstellungenspeziell"))->field(QStringLiteral("Emailadresse"));
    EXPECT_EQ(store->def.size, 200);
}

TEST(SchemaCatalogue, DefinitionAtAVersionLeavesOutWhatLaterStepsAdd)
{
    const SchemaTable* anbau = catalogue().table(QStringLiteral("Anbau"));
    const TableDef v15 = anbau->definitionAt(15);
    const TableDef v16 = anbau->definitionAt(16);
    // The two extra fields are QM and Teilflächeqm. Fields of later steps, such as MFASchlagnummer
    // from 18, must not show up yet, so Teilflächeqm is the last one.
    EXPECT_EQ(v16.fields.size(), v15.fields.size() + 2);
    EXPECT_EQ(v16.fields.last().name, QStringLiteral("Teilflächeqm"));
    // The version in since is inclusive: PSMplan dates from 7, so it is absent at 6 and present at
    // 7.
    EXPECT_FALSE(catalogue().table(QStringLiteral("PSMplan"))->existsAt(6));
    EXPECT_TRUE(catalogue().table(QStringLiteral("PSMplan"))->existsAt(7));
}

// Googletest builds a new fixture object for each test, so files written by one test belong to
// that test's own TempFolders.
class SchemaCatalogueFiles : public ::testing::Test {
protected:
    void write(const QString& name, const QByteArray& text)
    {
        // mkpath() also succeeds when the folder is there already, so write() can be called
        // repeatedly.
        QDir(folders.dataDir()).mkpath(QStringLiteral("tables"));
        QFile f(folders.dataFile(name));
        // Opening with WriteOnly alone truncates, so a shorter text leaves no remainder of the
        // previous case. The file is closed when f goes out of scope, before a load reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Turns the outcome of a load into text that can be searched. Success gives "loaded", so a
    // case can expect success in the same way as a fault; an exception of another type passes
    // through and fails the test.
    std::string loadError()
    {
        try {
            SchemaCatalogue::load(folders.dataDir());
        } catch (const SchemaFileError& e) {
            return e.what();
        }
        return "loaded";
    }
    test::TempFolders folders;
};

TEST_F(SchemaCatalogueFiles, NamesTheFileAndLineOfEveryFault)
{
    struct Case { const char* fields; const char* relation; const char* expected; };
    // The columns of a field line are name, type, size, zero-length rule, default value and
    // version, with "-" for an empty cell. Maße and MASSE collide because names are compared
    // without regard to case and with ß equal to ss. In the last two cases Lnummer dates from 2: a
    // relation from 1 is too old for it, while one from 3 gets past that and fails on the unknown
    // field X.
    const Case cases[] = {
        {"A\tText\t-\tyes\t-\t0\n", "", "T.tsv:3: field A: a Text size is 1 to 255"},
        {"A\tText\t300\tyes\t-\t0\n", "", "a Text size is 1 to 255"},
        {"A\tInteger\t-\t-\t-\t0\nB\tDecimal\t-\t-\t-\t0\n", "", "T.tsv:4: field B: unknown type \"Decimal\""},
        {"Maße\tInteger\t-\t-\t-\t0\nMASSE\tLong\t-\t-\t-\t0\n", "", "field MASSE is defined twice"},
        {"A\tInteger\t-\t-\t-\t0\n", "", "loaded"},
        {"A\tInteger\t-\t-\t0\t0\n", "", "default values are not supported"},
        {"A\tInteger\t-\tno\t-\t0\n", "", "zero_length is given for Text and Memo only"},
        {"A\tInteger\t-\t-\t-\t30\n", "", "version \"30\" is not 0 to 29"},
        {"Lnummer\tCounter\t-\t-\t-\t2\n", "R\tT\tLnummer\tT\tLnummer\t1\n", "relations.tsv:1: relation R is older than T.Lnummer"},
        {"Lnummer\tCounter\t-\t-\t-\t2\n", "R\tT\tLnummer\tT\tX\t3\n", "relation R: T.X is not in the catalogue"},
    };
    for (const Case& c : cases) {
        // Two lines precede the case's own text, which is why its first field is reported as
        // T.tsv:3 and its second as T.tsv:4.
        write(QStringLiteral("tables/T.tsv"), QByteArray("# T\n@table\tT\t0\n") + c.fields);
        // Written for every case, even when empty, so that a relation of an earlier case does not
        // carry over.
        write(QStringLiteral("relations.tsv"), c.relation);
        EXPECT_NE(loadError().find(c.expected), std::string::npos) << c.fields << " -> " << loadError();
    }
}

TEST_F(SchemaCatalogueFiles, RefusesATableFileNamedAfterAnotherTable)
{
    // The field line is the one that loads without complaint above, which leaves the mismatch
    // between T.tsv and table U as the only fault.
    write(QStringLiteral("tables/T.tsv"), "@table\tU\t0\nA\tInteger\t-\t-\t-\t0\n");
    write(QStringLiteral("relations.tsv"), "");
    EXPECT_NE(loadError().find("the file is named after its table U"), std::string::npos);
}
