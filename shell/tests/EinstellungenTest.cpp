/*
 * Checks how the settings travel between four tables of a farm file and the global record
 * BetriebsEinstellungen. A case first writes a farm file, either a full copy or one with a column
 * left out, and may change single values in it. It then loads or saves through the shared
 * temporary data source and compares the record with values read back from the file. The number of
 * message boxes tells a silent result from a reported one. Since a load overwrites the record,
 * cases that load set the values to be saved after it.
 */
#include "ShellTestSupport.h"

#include "shell/Betriebseinstellungen.h"

namespace fq::test {
namespace {

// The fixture's name differs from the global record BetriebsEinstellungen in the case of one
// letter; inside the tests the spelling with the capital E is the record.
class Betriebseinstellungen : public ShellTest {
protected:
    Betriebseinstellungen()
    {
        // The test framework builds a new fixture for each case, so the paths, the farm name and
        // the language are set afresh each time. The load and the save find the farm through these
        // globals.
        ProgrammPfad = folders.programDir();
        DatenPfad = folders.dataDir();
        BetriebDatei = QStringLiteral("Muster.0801");
        FehlerTitel = QStringLiteral("Velmo Flurantis - Fehler");
        // The messages come from the text database, which every program folder holds, in German.
        Sprache = 1;
        // A constructor cannot use ASSERT_TRUE, which returns from its function with a value;
        // EXPECT_TRUE records the failure and goes on.
        EXPECT_TRUE(QFile::copy(os::joinPath(resourceDir(), QStringLiteral("texte.mdb")),
                                folders.programFile(QStringLiteral("texte.mdb"))));
    }

    QString farm() const { return folders.dataFile(QStringLiteral("Muster.0801")); }

    // The farm with the settings tables of the template, one column left out of one table.
    void farmOhne(const QString& tabelle, const QString& spalte)
    {
        Database vorlage = Database::open(os::joinPath(resourceDir(), QStringLiteral("Stammdaten allgemein.0800")),
                                          OpenOptions{true, true});
        Database db = Database::create(farm());
        for (const char* name : {"Einstellungenallgemein", "Allgemein", "Einstellungenspeziell", "System"}) {
            // The definition is changed before the table is created, and the row is copied field
            // by field from that changed definition. The column left out is thus neither created
            // nor asked for, while the other three tables keep their full set.
            TableDef def = vorlage.table(QString::fromLatin1(name));
            def.indexes.clear();
            if (def.name.compare(tabelle, Qt::CaseInsensitive) == 0)
                def.fields.removeIf([&](const FieldDef& f) { return f.name.compare(spalte, Qt::CaseInsensitive) == 0; });
            db.createTable(def);
            auto von = vorlage.openRecordset(QStringLiteral("Select * from ") + def.name);
            auto nach = db.openRecordset(QStringLiteral("Select * from ") + def.name);
            nach->AddNew();
            for (const FieldDef& f : def.fields)
                nach->Fields(f.name).setValue(von->Fields(f.name).Value());
            // This must follow the copy loop, which would otherwise put the template's value back
            // into the field.
            if (def.name == QLatin1String("Einstellungenspeziell"))
                nach->Fields(QStringLiteral("Emailadresse")).setValue(Variant(KennwortSpeicher(QString())));
            nach->Update();
        }
    }

    // Changes the first row of a table, which must exist. The helpers open the farm for one access
    // each and close it on return, so no handle of theirs is open when the code under test opens
    // the same file.
    void setzen(const QString& tabelle, const QString& spalte, const Variant& wert)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
        rs->Edit();
        rs->Fields(spalte).setValue(wert);
        rs->Update();
    }
    // Opens the file anew, so it returns what has reached the table and not what the record holds
    // in memory.
    Variant wert(const QString& tabelle, const QString& spalte)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
        return rs->Fields(spalte).Value();
    }
    // Removes the first row; the settings tables hold one row, so the table is empty afterwards.
    void zeileLoeschen(const QString& tabelle)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
        rs->Delete();
    }

    void laden() { einstellungenladen(app(), Hauptdaten().datTemp); }
    bool speichern() { return EinstellungenSpeichern(app(), Hauptdaten().datTemp); }
};

TEST_F(Betriebseinstellungen, TheLoadFillsEveryFieldToItsWidth)
{
    farmCopy(farm());
    // "AB" is one character short of the width 3 and comes back as "AB ", while "ABC" fills the
    // width and comes back unchanged.
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Codierung1"), Variant("AB"));
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Codierung2"), Variant("ABC"));
    setzen(QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2015M1"), Variant(std::int16_t(-1)));
    setzen(QStringLiteral("Einstellungenallgemein"), QStringLiteral("DruckQuerformatoben"), Variant(CCur(Variant(2.5))));
    setzen(QStringLiteral("Einstellungenallgemein"), QStringLiteral("AuswertungPfad"), Variant("/home/huber/Berichte"));
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungEnter"), Variant(std::int16_t(1)));
    setzen(QStringLiteral("System"), QStringLiteral("SicherungsDatum"), Variant("20250301"));
    // This field is set before the load to show that the load leaves it alone: the same text is
    // expected afterwards.
    BetriebsEinstellungen.Berichtsziel = QStringLiteral("Hitliste");

    laden();
    const auto& e = BetriebsEinstellungen;
    EXPECT_EQ(e.Codierung1, QStringLiteral("AB "));
    EXPECT_EQ(e.Codierung2, QStringLiteral("ABC"));
    EXPECT_EQ(e.OEPUL2015M1, -1);
    EXPECT_EQ(e.DruckQuerformatoben, CCur(Variant(2.5)));
    EXPECT_EQ(e.AuswertungPfad, QStringLiteral("/home/huber/Berichte"));
    // The column EinstellungEnter goes to the global EnterAlsTab and not into the record.
    EXPECT_EQ(EnterAlsTab, 1);
    EXPECT_EQ(e.SicherungsDatum, QStringLiteral("20250301"));
    EXPECT_EQ(e.Emailadresse.size(), 200);
    EXPECT_EQ(e.Emailadresse.trimmed(), KeinKennwort);
    // The name has 20 characters and is filled with ten blanks to the width of 30.
    EXPECT_EQ(e.Betriebname, QStringLiteral("Stammdaten allgemein").leftJustified(30));
    EXPECT_EQ(e.Berichtsziel, QStringLiteral("Hitliste"));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Betriebseinstellungen, NullsAndMissingRowsKeepTheirFieldsSilently)
{
    farmCopy(farm());
    // Two columns are null and a later-checked neighbour of each holds a value. PreisS and
    // Kontrolle10 must arrive, which shows that a null skips its own field and does not stop the
    // rest of the table.
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("PreisK"), Variant::null());
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("PreisS"), Variant(CCur(Variant(0.75))));
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle3"), Variant::null());
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle10"), Variant(std::int16_t(-1)));
    zeileLoeschen(QStringLiteral("Einstellungenallgemein"));
    // Values that differ from zero are put in first. If a null or a missing row reset its field,
    // 9, 7 and 1.5 would be lost.
    BetriebsEinstellungen.PreisK = CCur(Variant(9));
    BetriebsEinstellungen.Kontrolle3 = 7;
    BetriebsEinstellungen.Druckseitelinks = CCur(Variant(1.5));

    laden();
    EXPECT_EQ(BetriebsEinstellungen.PreisK, CCur(Variant(9)));
    EXPECT_EQ(BetriebsEinstellungen.PreisS, CCur(Variant(0.75)));
    EXPECT_EQ(BetriebsEinstellungen.Kontrolle3, 7);
    EXPECT_EQ(BetriebsEinstellungen.Kontrolle10, -1);
    EXPECT_EQ(BetriebsEinstellungen.Druckseitelinks, CCur(Variant(1.5)));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Betriebseinstellungen, TheSaveWritesTheRecordAsItStands)
{
    farmCopy(farm());
    laden();
    auto& e = BetriebsEinstellungen;
    // Currency holds four decimal places, so 12.3456 must come back without rounding.
    e.PreisN = CCur(Variant(12.3456));
    e.Kontrolle2 = 0;
    e.Codierung3 = QStringLiteral("X  ");
    // The farm name is changed in the record but not expected in the table: the save leaves this
    // column as it was, and the old name is read back below.
    e.Betriebname = QStringLiteral("Anderer Name").leftJustified(30);
    e.DruckQuerformatrechts = CCur(Variant(1.25));
    EnterAlsTab = 0;
    ASSERT_TRUE(speichern());
    EXPECT_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("PreisN")).toCurrency(),
              CCur(Variant(12.3456)));
    EXPECT_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungEnter")).toInteger(), 0);
    EXPECT_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse")).toString().size(), 200);
    // The blanks that fill the field to its width are written as well, so "X" comes back with two
    // blanks behind it.
    EXPECT_EQ(wert(QStringLiteral("Allgemein"), QStringLiteral("Codierung3")).toString(), QStringLiteral("X  "));
    EXPECT_EQ(wert(QStringLiteral("Allgemein"), QStringLiteral("Betriebname")).toString(),
              QStringLiteral("Stammdaten allgemein"));
    EXPECT_EQ(wert(QStringLiteral("Einstellungenallgemein"), QStringLiteral("DruckQuerformatrechts")).toCurrency(),
              CCur(Variant(1.25)));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Betriebseinstellungen, ATableWithoutRowIsPassedOverAndGetsNoRow)
{
    farmCopy(farm());
    zeileLoeschen(QStringLiteral("Einstellungenallgemein"));
    BetriebsEinstellungen.PreisP = CCur(Variant(3));
    ASSERT_TRUE(speichern());
    Database db = Database::open(farm());
    // The save neither fails on the empty table nor adds a row to it, and the price in another
    // table is still written.
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Einstellungenallgemein"))->RecordCount(), 0);
    EXPECT_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("PreisP")).toCurrency(), CCur(Variant(3)));
}

TEST_F(Betriebseinstellungen, AFailedSaveChangesNoTableAndIsReported)
{
    // Without this column the save of one table must fail, while the two other tables checked
    // below have all their columns and could be written.
    farmOhne(QStringLiteral("Einstellungenspeziell"), QStringLiteral("KontrolleSicherung"));
    laden();
    // The load reads past the missing column and says once that it is missing.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        QStringLiteral("Beim Laden der Tabelle 'Einstellungenspeziell' ist folgender Fehler aufgetreten:")));
    EXPECT_EQ(BetriebsEinstellungen.Emailadresse.trimmed(), KeinKennwort);

    // These two values belong to tables other than the damaged one, so they show whether a part of
    // the save stays behind.
    BetriebsEinstellungen.Druckseiteoben = CCur(Variant(4));
    BetriebsEinstellungen.Stickstoffmenge = CCur(Variant(160));
    EXPECT_FALSE(speichern());
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        QStringLiteral("Beim Speichern in die Tabelle 'Einstellungenspeziell' ist folgender Fehler aufgetreten:")))
        << driver.lastBox().prompt.toStdString();
    // The save takes effect in full or not at all: after the failure neither 4 nor 160 is found in
    // its table.
    EXPECT_NE(wert(QStringLiteral("Einstellungenallgemein"), QStringLiteral("Druckseiteoben")).toCurrency(),
              CCur(Variant(4)));
    EXPECT_NE(wert(QStringLiteral("Allgemein"), QStringLiteral("Stickstoffmenge")).toCurrency(), CCur(Variant(160)));
    // The record keeps what the pages put into it.
    EXPECT_EQ(BetriebsEinstellungen.Stickstoffmenge, CCur(Variant(160)));
}

} // namespace
} // namespace fq::test
