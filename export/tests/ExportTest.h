/*
 * Builds a small farm database for each test, runs the export over it and hands back the bytes and
 * messages for checking. A test fills the farm through row helpers, and the Lnummer that each
 * insert yields serves as the reference in later rows. That fixes the order: crops and plots come
 * before cropping records, those before measures, and measures before their input lines.
 * exportieren then runs the writer over the same open Database, which the row helpers share; roh
 * alone opens a connection of its own. The free functions check the resulting bytes, one for stray
 * control characters and one against a stored reference.
 */
#pragma once

// The ground of the export tests: a fresh program and data folder with a farm of the built-in rows, a test driver
// in place of the desktop, helpers that add rows, and the fixture farm of 2012 whose export touches every section,
// every diary block and every protocol entry. The writer's run gives the file's bytes, the protocol and the errors.

#include "export/Arbeitskreisexport.h"
#include "export/Exportdatei.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <utility>
#include <vector>

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in QString's own
// global namespace and not in fq::test. With it a failed EXPECT_EQ shows the text in quotes, where
// blanks at either end can be seen.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace fq::test {

using Werte = std::vector<std::pair<QString, Variant>>;

// Wraps an amount as Currency, so that the field is given a Currency value and not a plain double.
// The areas of cropping records go through it as well as prices.
inline Variant geld(double v) { return Variant(Currency::fromDouble(v)); }

// The result of one run. inhalt holds the raw bytes, protokoll the entries in the order they came,
// and vollstaendig is what the writer's schreiben returned.
struct Exportlauf {
    QByteArray inhalt;
    QStringList protokoll;
    QStringList fehler;
    bool vollstaendig = false;

    // The lines of the file without their CR LF (decoded from Windows-1252).
    QStringList zeilen() const
    {
        // The split leaves one empty piece after the final CR LF. Exactly one is dropped, so empty
        // content gives no lines at all, while a further blank line at the end stays visible to
        // the test.
        QStringList z = os::decodeWindows1252(inhalt).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
};

// What a file holds besides its texts: tabs that indent a line and CR LF that ends it. Gives the first line that
// holds another control character (a tab after its text has begun, a lone CR or LF, a NUL), or nothing.
inline std::string SteuerzeichenIn(const QByteArray& inhalt)
{
    // Empty content passes. Anything else must end with CR LF, and the code below relies on it:
    // the last piece of the split is then the empty one after the final LF and can be dropped.
    if (!inhalt.isEmpty() && !inhalt.endsWith("\r\n"))
        return "the file does not end with CR LF";
    QList<QByteArray> zeilen = inhalt.split('\n');
    zeilen.removeLast();
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QByteArray& z = zeilen.at(i);
        // Skips the leading tabs, since only those count as indentation. With two tabs before
        // BEGIN: the text starts at index 2, and a tab from there on is reported.
        qsizetype text = 0;
        while (text < z.size() && z.at(text) == '\t')
            ++text;
        for (qsizetype j = text; j < z.size(); ++j) {
            // The cast keeps bytes from 0x80 up, such as the 0xFC of an umlaut, from turning
            // negative where char is signed and then passing for control characters below 0x20.
            const uchar c = uchar(z.at(j));
            // A CR is let through only as the last byte of the piece, where it belongs to the CR
            // LF. The message percent-encodes the line, so the offending byte can be read, while
            // the listed signs stay as they are.
            if ((c < 0x20 || c == 0x7F) && !(c == '\r' && j == z.size() - 1))
                return "line " + std::to_string(i + 1) + ", byte " + std::to_string(int(c)) + ": "
                       + z.toPercentEncoding(" ;'.:").toStdString();
        }
        if (!z.endsWith('\r'))
            return "line " + std::to_string(i + 1) + " ends with a lone LF";
    }
    return {};
}

// The file's bytes against a reference kept beside the tests; FQ_REFERENZ_NEU=1 rewrites the reference instead.
inline void ReferenzVergleichen(const QString& name, const QByteArray& inhalt)
{
    // The path leads into the source tree, so a rewrite changes the reference there. ASSERT_TRUE
    // returns from this function alone: if the file can't be opened, the failure is recorded and
    // the calling test goes on.
    const QString pfad = sourceDir() + QStringLiteral("/export/tests/") + name;
    QFile datei(pfad);
    // Returns before any comparison, so a run with the variable set to 1 says nothing about
    // whether the output is right.
    if (qEnvironmentVariableIntValue("FQ_REFERENZ_NEU") == 1) {
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt);
        return;
    }
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << "FQ_REFERENZ_NEU=1 writes " << pfad.toStdString();
    const QByteArray erwartet = datei.readAll();
    SCOPED_TRACE("after a change on purpose FQ_REFERENZ_NEU=1 rewrites " + pfad.toStdString() + "; review its diff");
    const QList<QByteArray> soll = erwartet.split('\n');
    const QList<QByteArray> ist = inhalt.split('\n');
    // Runs to the end of the longer list. value(i) gives an empty array past the end of the
    // shorter one, so a missing or surplus line is compared with an empty text instead of being
    // read with a bad index.
    for (qsizetype i = 0; i < std::max(soll.size(), ist.size()); ++i)
        EXPECT_EQ(ist.value(i).toStdString(), soll.value(i).toStdString()) << "line " << i + 1;
    // Catches what the loop can't see: if just the final LF is missing, the lists differ only by
    // an empty last piece, which value(i) also returns for an index out of range.
    EXPECT_EQ(inhalt, erwartet);
}

// GoogleTest makes a new object for each test, hence a new farm. The constructor takes a Vorlage
// so that a derived fixture can start from another template, while TEST_F needs the default. Its
// body runs after the members at the end of the class are built, so driver and folders can already
// be used there.
class ExportTest : public ::testing::Test {
protected:
    explicit ExportTest(Vorlage vorlage = Vorlage::Eingebaut)
    {
        // The reset comes first and the titles after it, so it can't undo them. The destructor
        // resets once more for the test that follows.
        GlobaleZuruecksetzen();
        InfoTitel = QStringLiteral("Flurantis - Information");
        FehlerTitel = QStringLiteral("Flurantis - Fehler");
        HinweisTitel = QStringLiteral("Flurantis - Hinweis");
        betriebsdatei = TestbetriebAnlegen(folders, QStringLiteral("Exportbetrieb.0801"), vorlage);
        db = Database::open(betriebsdatei);
    }
    ~ExportTest() override
    {
        // DatenbankFreigeben runs while db is still open, and db is closed only after it. The
        // members then go in reverse order of their declaration, db before folders and driver
        // last.
        DatenbankFreigeben(driver.app());
        db.close();
        GlobaleZuruecksetzen();
    }

    // Adds one row and returns its Lnummer, the key that other rows store to refer to it. Columns
    // that werte doesn't name are not set here, apart from Status.
    Variant anfuegen(const QString& tabelle, const Werte& werte)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        rs->AddNew();
        // Set ahead of the given values, so a Status among them replaces the 0.
        rs->Fields(QStringLiteral("Status")).setValue(0);
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
        // Moves to the row just saved, because the Lnummer must be that of the new row and not of
        // whichever row is current after Update.
        rs->setBookmark(rs->LastModified());
        return rs->Fields(QStringLiteral("Lnummer")).Value();
    }
    // Writes the same values into every row that the statement selects. If it selects none, the
    // loop doesn't run and nothing is reported.
    void aendern(const QString& sql, const Werte& werte)
    {
        auto rs = db.openRecordset(sql);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            // Positions count from 0, so the last one is RecordCount - 1.
            rs->setAbsolutePosition(i);
            rs->Edit();
            for (const auto& [feld, wert] : werte)
                rs->Fields(feld).setValue(wert);
            rs->Update();
        }
    }
    // Gives the first column of the first row, or Null when there is no row. A stored Null looks
    // the same to the caller.
    Variant wert(const QString& sql)
    {
        auto rs = db.openRecordset(sql);
        return rs->IsEOF() ? Variant::null() : rs->Fields(0).Value();
    }
    // A statement on the farm file past the data engine, as a damaged farm or another program leaves it.
    void roh(const char* sql)
    {
        // A second connection to the file, next to the one db has. SQLite expects the path in
        // UTF-8.
        sqlite3* roh = nullptr;
        ASSERT_EQ(sqlite3_open(betriebsdatei.toUtf8().constData(), &roh), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(roh, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(roh);
        sqlite3_close(roh);
    }
    // Finds the key of a unit by its number. A number the farm doesn't have gives Null, which an
    // input line would then store as its unit.
    Variant einheit(int nummer) { return wert(QStringLiteral("Select Lnummer from Einheiten where nummer = %1").arg(nummer)); }

    // A full set of options for 2012; a test can take it and change single fields before the run.
    static Exporteinstellungen einstellungen(bool netto = true)
    {
        Exporteinstellungen e;
        e.jahr = QStringLiteral("2012");
        // The blanks matter: a number has to be trimmed before use, as Exportdateiname does when
        // it turns this one into 12.
        e.arbeitskreisnummer = QStringLiteral(" 12 ");
        e.teilnehmernummer = QStringLiteral("345");
        e.email = QStringLiteral("hof@beispiel.example");
        e.netto = netto;
        // The areas add up: 3.84 + 0.96 = 4.8. The 12.345 further down ends in a half at the third
        // decimal, which ExportZahl rounds to 12.35.
        e.nutzflaeche = Variant(4.8);
        e.ackerflaeche = Variant(3.84);
        e.gruenlandflaeche = Variant(0.96);
        e.viehbestand = Variant(12.345);
        e.oepulIndex = 3;
        e.erzeugergemeinschaft = QStringLiteral("  ");
        e.umstellung = QStringLiteral("keine");
        return e;
    }

    Exportlauf exportieren(const Exporteinstellungen& e)
    {
        Exportlauf lauf;
        Exportdatei datei;
        // File and writer report into one list, so section banners and the writer's entries stand
        // in the order they occurred. Both callbacks have to be set before schreiben, or entries
        // would be missing from the list.
        datei.protokoll = [&](const QString& t) { lauf.protokoll << t; };
        Arbeitskreisexport writer(driver.app(), db, e);
        writer.protokoll = [&](const QString& t) { lauf.protokoll << t; };
        writer.fehler = [&](const QString& t) { lauf.fehler << t; };
        lauf.vollstaendig = writer.schreiben(datei);
        // Read whatever schreiben returned, so a test can also look at the bytes of an incomplete
        // export.
        lauf.inhalt = datei.inhalt();
        return lauf;
    }

    // --- the fixture farm of 2012 ----------------------------------------------------------------------------

    Variant kultur(int nummer, const QString& name, const Variant& balis, int gruppe, int nutzungsart = 0)
    {
        // nutzungsart stays 0 unless given; in the fixture farm only the meadow passes another
        // value, 1.
        return anfuegen(QStringLiteral("Kulturen"), {{QStringLiteral("Aktiv"), -1}, {QStringLiteral("nummer"), nummer},
                                                     {QStringLiteral("bezeichnung"), name}, {QStringLiteral("Balisnummer"), balis},
                                                     {QStringLiteral("Kulturgruppe"), gruppe},
                                                     {QStringLiteral("Nutzungsart"), nutzungsart}});
    }
    Variant feldstueck(int nummer, const QString& name, double flaeche, double grund, double ems)
    {
        // The areas go in as plain doubles here, whereas anbau passes its areas as Currency.
        return anfuegen(QStringLiteral("Feldstücke"), {{QStringLiteral("Aktiv"), -1}, {QStringLiteral("nummer"), nummer},
                                                       {QStringLiteral("bezeichnung"), name}, {QStringLiteral("fläche"), flaeche},
                                                       {QStringLiteral("grundstücksfläche"), grund},
                                                       {QStringLiteral("Ertragsmeßzahl"), ems}});
    }
    // Adds a cropping record with its own copies of the plot's number and name. Nothing compares
    // them with the plot, so they may differ, as the name with blanks around it does in the
    // fixture farm. There frucht 1 marks the main crop and 3 the catch crop.
    Variant anbau(int jahr, const Variant& feldstueck, int nummer, const QString& name, int teil, const Variant& kultur,
                  double flaeche, int frucht = 1, const Werte& mehr = {})
    {
        Werte w{{QStringLiteral("Jahr"), jahr},
                {QStringLiteral("Variante"), 0},
                {QStringLiteral("feldstück"), feldstueck},
                {QStringLiteral("feldstücknummer"), nummer},
                {QStringLiteral("feldstückbezeichnung"), name},
                {QStringLiteral("Teil"), teil},
                {QStringLiteral("frucht"), frucht},
                {QStringLiteral("kultur"), kultur},
                {QStringLiteral("teilfläche"), geld(flaeche)},
                {QStringLiteral("Gesamtfläche"), geld(3.4567)},
                {QStringLiteral("bodenschwere"), 2}};
        // The extra pairs come last, and anfuegen sets the fields in order, so they win over the
        // defaults above. For Leiten the Gesamtfläche is first set to 3.4567 and then to 1.34.
        for (const auto& m : mehr)
            w.push_back(m);
        return anfuegen(QStringLiteral("Anbau"), w);
    }
    Variant art(int nummer, const QString& name, const Variant& balis)
    {
        return anfuegen(QStringLiteral("Maßnahmenarten"), {{QStringLiteral("Aktiv"), -1}, {QStringLiteral("Nummer"), nummer},
                                                          {QStringLiteral("Bezeichnung"), name},
                                                          {QStringLiteral("Balisnummer"), balis}});
    }
    // A measure row of the record; the plot comes from the record.
    Variant massnahme(const Variant& anbau, const QString& datum, const Variant& art, double bflaeche)
    {
        // The record must exist, since year, plot and part are copied from it. fläche takes the
        // area of the part and BFläche the area given for the measure: 2.5 and 2.0 in the first
        // ploughing. The two aren't compared, so the meadow of 0.9567 ha can be ploughed on 2.345
        // ha.
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {anbau});
        return anfuegen(QStringLiteral("Maßnahmen"),
                        {{QStringLiteral("anbau"), anbau},
                         {QStringLiteral("datum"), datum},
                         {QStringLiteral("Jahr"), rs->Fields(QStringLiteral("Jahr")).Value()},
                         {QStringLiteral("MaßnahmenArt"), art},
                         {QStringLiteral("Maßnahmenartbezeichnung"),
                          wert(QStringLiteral("Select Bezeichnung from Maßnahmenarten where Lnummer = %1").arg(CLng(art)))},
                         {QStringLiteral("feldstück"), rs->Fields(QStringLiteral("feldstück")).Value()},
                         {QStringLiteral("feldstücknummer"), rs->Fields(QStringLiteral("feldstücknummer")).Value()},
                         {QStringLiteral("Teil"), rs->Fields(QStringLiteral("Teil")).Value()},
                         {QStringLiteral("fläche"), rs->Fields(QStringLiteral("teilfläche")).Value()},
                         {QStringLiteral("BFläche"), geld(bflaeche)}});
    }
    Variant stamm(const QString& tabelle, int nummer, const QString& name, const Variant& balis, const Werte& mehr = {})
    {
        // Workers have their name in the column Name, the other tables filled through this helper
        // in bezeichnung.
        const bool arbeitskraft = tabelle == QStringLiteral("Arbeitskräfte");
        Werte w{{QStringLiteral("Aktiv"), -1},
                {QStringLiteral("nummer"), nummer},
                {arbeitskraft ? QStringLiteral("Name") : QStringLiteral("bezeichnung"), name},
                {QStringLiteral("Balisnummer"), balis}};
        for (const auto& m : mehr)
            w.push_back(m);
        return anfuegen(tabelle, w);
    }
    // An input line of a measure row: quantity per hectare (flag 1) or for the plot, at a price.
    void eingabe(const QString& tabelle, const Variant& massnahme, const QString& verweis, const Variant& item,
                 double menge, bool proHektar, const Variant& preis, const Variant& einheit, const Werte& mehr = {})
    {
        // verweis names the column for the item's key, which differs by table, such as dünger,
        // pflschm or Saatgut. The flag decides what menge means: 1.8 dt with flag 1 on 2.5 ha
        // stands for 4.5 dt, while 10 kg with flag 0 stays 10 kg.
        Werte w{{QStringLiteral("Maßnahme"), massnahme},
                {verweis, item},
                {QStringLiteral("menge"), menge},
                {QStringLiteral("Preiseingabe"), proHektar ? 1 : 0},
                {QStringLiteral("preis"), preis},
                {QStringLiteral("einheit"), einheit}};
        for (const auto& m : mehr)
            w.push_back(m);
        anfuegen(tabelle, w);
    }
    void stunden(const QString& tabelle, const Variant& massnahme, const QString& verweis, const Variant& item,
                 double stunden, bool proHektar, double kosten)
    {
        // The counterpart of eingabe for machines and workers, with the flag in Kosteneingabe. It
        // governs the hours: 1.5 with flag 1 on 2.0 ha stands for 3 hours, 4 with flag 0 for 4
        // hours.
        anfuegen(tabelle, {{QStringLiteral("Maßnahme"), massnahme},
                           {verweis, item},
                           {QStringLiteral("Stunden"), stunden},
                           {QStringLiteral("Kosteneingabe"), proHektar ? 1 : 0},
                           {QStringLiteral("Kosten"), geld(kosten)}});
    }

    // Every section, every block and every kind of protocol entry, in 2012.
    void testbetriebFuellen()
    {
        // These units are looked up among the built-in rows. Square metres are added below with a
        // faktor of 0, so that unit offers no factor to convert by. It takes the name m2, which is
        // why the second measure is called m2d.
        const Variant kg = einheit(1), dt = einheit(2), t = einheit(3), liter = einheit(5);
        const Variant m2 = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Aktiv"), -1}, {QStringLiteral("nummer"), 20},
                                                                   {QStringLiteral("bezeichnung"), QStringLiteral("Quadratmeter")},
                                                                   {QStringLiteral("Kurzbezeichnung"), QStringLiteral("m2")},
                                                                   {QStringLiteral("faktor"), geld(0)}});
        const Variant weizen = kultur(10, QStringLiteral("Winterweizen"), 311, 2);
        // A Balisnummer of 0 stands beside non-zero ones among the crops, the kinds of measure,
        // the machines and the quality criteria, so the export meets both cases in each.
        const Variant gerste = kultur(11, QStringLiteral("Sommergerste"), 0, 5);
        const Variant wiese = kultur(12, QStringLiteral("Wiese"), 400, 20, 1);
        const Variant senf = kultur(13, QStringLiteral("Senf"), 305, 30);
        const Variant hausacker = feldstueck(12, QStringLiteral("Hausacker"), 3.4567, 2.5, 12500);
        // Entered after Hausacker but with the lower number, 7 against 12, so an order by number
        // differs from the order of entry.
        const Variant leiten = feldstueck(7, QStringLiteral("Leiten"), 1.34, 1, 400);

        // The earlier years of part 1 of Hausacker: wheat in 2010, barley and a catch crop in
        // 2011. Their keys aren't kept because no measure refers to them.
        anbau(2010, hausacker, 12, QStringLiteral("Hausacker"), 1, weizen, 2.5);
        anbau(2011, hausacker, 12, QStringLiteral("Hausacker"), 1, gerste, 2.5);
        anbau(2011, hausacker, 12, QStringLiteral("Hausacker"), 1, senf, 2.5, 3);
        const Variant acker = anbau(2012, hausacker, 12, QStringLiteral(" Hausacker "), 1, weizen, 2.5);
        const Variant zwischen = anbau(2012, hausacker, 12, QStringLiteral("Hausacker"), 1, senf, 2.5, 3);
        // Parts 1 and 2 make up the whole plot: 2.5 + 0.9567 = 3.4567 ha, the Gesamtfläche that
        // anbau sets by default.
        const Variant gruen = anbau(2012, hausacker, 12, QStringLiteral("Hausacker"), 2, wiese, 0.9567);
        const Variant hang = anbau(2012, leiten, 7, QStringLiteral("Leiten"), 2, weizen, 1.34, 1,
                                   {{QStringLiteral("Gesamtfläche"), geld(1.34)}});
        // Shares year, plot, part and frucht with acker and differs in crop and Variante. An
        // export that ignored Variante would find two main crops on this part.
        anbau(2012, hausacker, 12, QStringLiteral("Hausacker"), 1, gerste, 2.5, 1, {{QStringLiteral("Variante"), 1}});

        // The blanks around the name reach the measures as well, since massnahme copies the
        // Bezeichnung as it stands.
        const Variant pfluegen = art(95, QStringLiteral(" Pflügen "), 123);
        const Variant duengen = art(96, QStringLiteral("Düngen"), 0);
        const Variant spritzen = art(97, QStringLiteral("Spritzen"), 140);
        const Variant saeen = art(98, QStringLiteral("Säen"), 150);
        const Variant ernten = art(99, QStringLiteral("Ernten"), 160);

        const Variant traktor = stamm(QStringLiteral("Maschinen"), 1, QStringLiteral("Traktor 1"), 4711,
                                      {{QStringLiteral("Gekauftam"), QStringLiteral("20050312")},
                                       {QStringLiteral("Kaufpreis"), geld(10000)},
                                       {QStringLiteral("Eigentumsanteil"), 100.0},
                                       {QStringLiteral("FKosten"), geld(10)}});
        const Variant leihgeraet = stamm(QStringLiteral("Maschinen"), 2, QStringLiteral("Leihgerät"), 0,
                                         {{QStringLiteral("Gekauftam"), QString()},
                                          {QStringLiteral("Kaufpreis"), geld(0)},
                                          {QStringLiteral("Eigentumsanteil"), 0.0},
                                          {QStringLiteral("FKosten"), geld(0)}});
        // The key is dropped, so no measure refers to this machine and it has no hours.
        stamm(QStringLiteral("Maschinen"), 3, QStringLiteral("Pflug"), 0);
        const Variant hans = stamm(QStringLiteral("Arbeitskräfte"), 3, QStringLiteral("Hans"), 0,
                                   {{QStringLiteral("Kosten"), geld(12.5)}});
        const Variant fungi = stamm(QStringLiteral("Pflanzenschutzmittel"), 4, QStringLiteral("Fungi"), 0);
        const Variant kas = stamm(QStringLiteral("Dünger"), 1, QStringLiteral("KAS 27"), 501, {{QStringLiteral("Art"), 0}});
        // Art tells the two apart: 0 for the mineral fertiliser, 1 for the farm manure.
        const Variant guelle = stamm(QStringLiteral("Dünger"), 2, QStringLiteral("Rindergülle"), 550, {{QStringLiteral("Art"), 1}});
        const Variant sorte = stamm(QStringLiteral("Sorten"), 1, QStringLiteral("Sorte A"), 123);
        const Variant basis = stamm(QStringLiteral("Saatstufen"), 5, QStringLiteral("Basis"), 3);
        const Variant vlies = stamm(QStringLiteral("Artikel"), 6, QStringLiteral("Vlies"), 45);
        const Variant korn = stamm(QStringLiteral("Erntegüter"), 7, QStringLiteral("Korn"), 200);
        const Variant stroh = stamm(QStringLiteral("Ernterückstände"), 8, QStringLiteral("Stroh"), 0);
        // The apostrophes in the name are characters that Exporttext replaces and reports, as its
        // own test shows.
        const Variant drusch = stamm(QStringLiteral("Nebenleistungen"), 9, QStringLiteral("Lohndrusch 'Maier'"), 77);
        const Variant praemie = stamm(QStringLiteral("Ausgleichszahlungen"), 10, QStringLiteral("Prämie"), 88);
        const Variant protein = anfuegen(QStringLiteral("Qualitätskriterien"),
                                         {{QStringLiteral("Aktiv"), -1}, {QStringLiteral("nummer"), 1},
                                          {QStringLiteral("bezeichnung"), QStringLiteral("Protein")},
                                          {QStringLiteral("einheit"), QStringLiteral("%")}, {QStringLiteral("Balisnummer"), 0}});
        const Variant feuchte = anfuegen(QStringLiteral("Qualitätskriterien"),
                                         {{QStringLiteral("Aktiv"), -1}, {QStringLiteral("nummer"), 2},
                                          {QStringLiteral("bezeichnung"), QStringLiteral("Feuchte")},
                                          {QStringLiteral("einheit"), QStringLiteral("%")}, {QStringLiteral("Balisnummer"), 12}});
        // Looks up the criterion numbered 0 among the built-in rows. The harvest puts its key into
        // Qual3, while Qual2 gets a bare 0.
        const Variant keinKriterium = wert(QStringLiteral("Select Lnummer from Qualitätskriterien where nummer = 0"));

        // Ploughing: machine and workers.
        const Variant m1 = massnahme(acker, QStringLiteral("20120415"), pfluegen, 2.0);
        stunden(QStringLiteral("Maßnahmenmaschinen"), m1, QStringLiteral("maschine"), traktor, 1.5, true, 20);
        // Two equal lines for one machine show where rounding takes place. Rounded singly to two
        // decimals, 0.005 becomes 0.01 twice and the sum is 0.02; added first, the sum is 0.01.
        stunden(QStringLiteral("Maßnahmenmaschinen"), m1, QStringLiteral("maschine"), leihgeraet, 0.005, false, 0);
        stunden(QStringLiteral("Maßnahmenmaschinen"), m1, QStringLiteral("maschine"), leihgeraet, 0.005, false, 0);
        // The same worker twice in one measure, 8 hours together.
        stunden(QStringLiteral("Maßnahmenarbeitskräfte"), m1, QStringLiteral("arbeitskraft"), hans, 4, false, 12.5);
        stunden(QStringLiteral("Maßnahmenarbeitskräfte"), m1, QStringLiteral("arbeitskraft"), hans, 4, false, 12.5);
        // A machine line whose machine is gone.
        stunden(QStringLiteral("Maßnahmenmaschinen"), m1, QStringLiteral("maschine"), 0, 1, false, 5);
        // Ploughing the meadow on 2.345 ha: 1.5 h/ha make 3.52 h.
        const Variant m9 = massnahme(gruen, QStringLiteral("20120416"), pfluegen, 2.345);
        stunden(QStringLiteral("Maßnahmenmaschinen"), m9, QStringLiteral("maschine"), traktor, 1.5, true, 20);
        // Mineral fertiliser in dt becomes kg.
        const Variant m2d = massnahme(acker, QStringLiteral("20120420"), duengen, 2.0);
        // 2.5 dt per hectare on 2.0 ha are 5 dt, or 500 kg.
        eingabe(QStringLiteral("Maßnahmendünger"), m2d, QStringLiteral("dünger"), kas, 2.5, true, 30.0, dt);
        // Farm manure with its nutrients.
        const Variant m3 = massnahme(gruen, QStringLiteral("20120422"), duengen, 1.5);
        // 20 t per hectare on 1.5 ha are 30 t. The nutrients belong to this line and not to the
        // fertiliser's own row, which gets none here.
        eingabe(QStringLiteral("Maßnahmendünger"), m3, QStringLiteral("dünger"), guelle, 20, true, 2.0, t,
                {{QStringLiteral("N"), 0.5}, {QStringLiteral("P"), 0.25}, {QStringLiteral("K"), 0.7},
                 {QStringLiteral("WirkungN"), 70}});
        // Plant protection alone opens the entry.
        const Variant m4 = massnahme(hang, QStringLiteral("20120510"), spritzen, 1.34);
        eingabe(QStringLiteral("Maßnahmenpflschm"), m4, QStringLiteral("pflschm"), fungi, 0.75, true, 30.0, liter);
        // Seed and an article.
        const Variant m5 = massnahme(acker, QStringLiteral("20120401"), saeen, 2.5);
        // The same variety is sown twice in one measure. The lines differ in Saatart, TKGewicht,
        // unit and flag: 1.8 dt per hectare on 2.5 ha are 450 kg, the other line is 10 kg for the
        // plot.
        eingabe(QStringLiteral("Maßnahmensaatgut"), m5, QStringLiteral("Saatgut"), sorte, 1.8, true, 60.0, dt,
                {{QStringLiteral("saatstufe"), basis}, {QStringLiteral("Saatart"), 0}, {QStringLiteral("TKGewicht"), geld(0)}});
        eingabe(QStringLiteral("Maßnahmensaatgut"), m5, QStringLiteral("Saatgut"), sorte, 10, false, 1.5, kg,
                {{QStringLiteral("saatstufe"), basis}, {QStringLiteral("Saatart"), 3}, {QStringLiteral("TKGewicht"), geld(42.5)}});
        // 1000 per hectare on 2.5 ha are 2500 square metres, in the unit whose faktor is 0.
        eingabe(QStringLiteral("Maßnahmenartikel"), m5, QStringLiteral("Artikel"), vlies, 1000, true, 0.12, m2);
        // Harvest with its quality, residue and a side service.
        const Variant m6 = massnahme(acker, QStringLiteral("20120801"), ernten, 2.5);
        // The criteria leave a gap: Qual1 and Qual4 are filled, Qual2 and Qual3 are not. Code that
        // stopped at the first unused slot would lose Qual4, whose value of 0 belongs to a real
        // criterion.
        eingabe(QStringLiteral("Maßnahmenerntegüter"), m6, QStringLiteral("Erntegut"), korn, 10, false, 20.0, dt,
                {{QStringLiteral("Qual1"), protein}, {QStringLiteral("Qual1wert"), geld(12.5)},
                 {QStringLiteral("Qual2"), 0}, {QStringLiteral("Qual3"), keinKriterium},
                 {QStringLiteral("Qual4"), feuchte}, {QStringLiteral("Qual4wert"), geld(0)}});
        eingabe(QStringLiteral("Maßnahmenernterückstände"), m6, QStringLiteral("Ernterückstand"), stroh, 3, true, 0.0, dt);
        eingabe(QStringLiteral("Maßnahmennebenleistungen"), m6, QStringLiteral("Nebenleistung"), drusch, 10, false, 20.0, kg);
        // A payment per hectare on 2.35 ha.
        const Variant m7 = massnahme(acker, QStringLiteral("20120802"), ernten, 2.35);
        // One unit per hectare at 300 on 2.35 ha comes to 705.
        eingabe(QStringLiteral("Maßnahmenausgleichszahlungen"), m7, QStringLiteral("Ausgleichszahlung"), praemie, 1, true,
                300.0, kg);
        // A main-crop measure without inputs, one on the catch crop, one whose cropping record is gone and one of
        // another year.
        massnahme(acker, QStringLiteral("20120301"), pfluegen, 2.5);
        const Variant m10 = massnahme(zwischen, QStringLiteral("20120901"), saeen, 2.5);
        // Leaves out saatstufe, Saatart and TKGewicht, which the sowing on the main crop sets.
        eingabe(QStringLiteral("Maßnahmensaatgut"), m10, QStringLiteral("Saatgut"), sorte, 10, false, 1.0, kg);
        const Variant m11 = massnahme(acker, QStringLiteral("20120902"), pfluegen, 2.5);
        // The reference can be broken only afterwards, because massnahme needs a real cropping
        // record to copy from. The machine hour added next gives the measure an input, so it isn't
        // passed over merely for being empty.
        aendern(QStringLiteral("Select * from Maßnahmen where Lnummer = %1").arg(CLng(m11)),
                {{QStringLiteral("anbau"), 999999}});
        stunden(QStringLiteral("Maßnahmenmaschinen"), m11, QStringLiteral("maschine"), traktor, 1, false, 20);
        const Variant alt = anbau(2011, hausacker, 12, QStringLiteral("Hausacker"), 1, gerste, 2.5, 1,
                                  {{QStringLiteral("Variante"), 2}});
        const Variant m12 = massnahme(alt, QStringLiteral("20110415"), pfluegen, 2.5);
        // 100 hours are far more than the tractor has in 2012, so a total that took in 2011 would
        // be plainly off.
        stunden(QStringLiteral("Maßnahmenmaschinen"), m12, QStringLiteral("maschine"), traktor, 100, false, 20);
    }

    // The order of declaration counts: db comes last, so it is destroyed before the folders that
    // hold its file.
    TestDriver driver;
    TempFolders folders;
    QString betriebsdatei;
    Database db;
};

} // namespace fq::test
