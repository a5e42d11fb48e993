// The master-data lists of the report tree on a test farm: each window from its node, its filter entries and
// projects, the rows of each filter, the slot lists, the lookups, the growth stages' groups, the field pieces'
// three queries, nothing found and the designer.

#include "reports/masterdata/Stammdatenbericht.h"
#include "reports/masterdata/Stammdatenuebergabe.h"

#include "data/Standardwerte.h"
#include "platform/runtime/Conversions.h"
#include "reports/AusBaum.h"
#include "reports/Berichtskatalog.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <tuple>

// Lists of printed rows in a failure message, one row a line.
inline void PrintTo(const QStringList& zeilen, std::ostream* os) { *os << "\n" << zeilen.join(QLatin1Char('\n')).toStdString(); }

namespace fq::test {
namespace {

// Decodes a UTF-8 byte literal. Table, column and node names here carry umlauts and often come
// from const char* fields of the case tables, where QStringLiteral cannot be used.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Fixture for the list tests. A test usually adds rows, writes a small project with zeilenprojekt
// and compares what zeilen reads back from the preview, so the expectations cover the query, the
// hand-over and the print run together. Rows are linked through the Variant keys that the helpers
// return.
class Stammdatenberichte : public BerichteTest {
protected:
    // The windows are registered first, because oeffnen can only find a list that its tree node is
    // able to open. The default items are loaded last. The tests use them, as StandardMaschine or
    // StandardKultur, to mark a slot as empty.
    Stammdatenberichte()
    {
        StammdatenberichteEinrichten();
        // Takes the projects from the source tree by pattern, so another Stamm_ project in that
        // folder joins the tests without a change here.
        for (const QString& p : QDir(sourceDir() + QStringLiteral("/resources/reports"))
                                    .entryList({QStringLiteral("Stamm_*.lst")}, QDir::Files))
            mitgeliefertesProjekt(p);
        StandardwerteLaden();
    }

    // Selects the node in the tree and then looks the window up by the form name that belongs to
    // the node. The cast yields nullptr when no such form is loaded or it is of another class, so
    // callers check the result before using it. Opening another node leaves only that node's
    // window, so a pointer from an earlier call must not be used afterwards.
    Stammdatenbericht* oeffnen(const QString& knoten)
    {
        baumknotenWaehlen(knoten);
        return dynamic_cast<Stammdatenbericht*>(app().findForm(AusBaum::Berichtsformular(knoten)));
    }

    Variant standard(const QString& tabelle)
    {
        auto rs = db.openRecordset(QStringLiteral("select Lnummer from [%1] where aktiv = -1").arg(tabelle));
        return rs->Fields(0).Value();
    }

    // An active row of a master table with its number and name.
    Variant posten(const QString& tabelle, int nummer, const QString& bezeichnung)
    {
        // The number is stored as a 16-bit integer and has to stay within 32767. The returned key
        // is what other tables hold in their reference columns, such as Maschine1 of a measure
        // type.
        return anfuegen(tabelle, {{QStringLiteral("Aktiv"), Variant(std::int16_t(1))},
                                  {QStringLiteral("nummer"), Variant(std::int16_t(nummer))},
                                  {QStringLiteral("bezeichnung"), Variant(bezeichnung)}});
    }
    // Removes the template's own rows of a table, the built-in ones kept.
    void leeren(const QString& tabelle)
    {
        // Built-in rows are marked by aktiv = -1. They have to survive because empty slots and
        // references point to them.
        auto rs = db.openRecordset(QStringLiteral("select * from [%1] where aktiv <> -1").arg(tabelle));
        for (; !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
    }
    // The key of the built-in growth-stage group of the number.
    Variant gruppe(int nummer)
    {
        // Reads the first row without asking for the end of the recordset, so the number must
        // belong to an existing group. The tests use 0 and 1.
        auto rs = db.openRecordset(QStringLiteral("select Lnummer from Entwicklungsstadiengruppen where Nummer = %1").arg(nummer));
        return rs->Fields(0).Value();
    }

    // A test project of the list's prefix and `zusatz` that prints one text per report row: "[" and the values of
    // the names joined by "|".
    void zeilenprojekt(const QString& knoten, const QStringList& namen, const QString& zusatz = QStringLiteral("_Test"))
    {
        // Builds one text expression for the whole row: the names A and B become "[" & A & "|" &
        // B. With everything in one column, an empty value shows as two adjacent bars instead of
        // vanishing. An entry may also be an expression such as a Format call. The list must not
        // be empty, or the expression would end in a dangling operator.
        QJsonObject spalte{{QStringLiteral("text"), QStringLiteral("\"[\" & ") + namen.join(QStringLiteral(" & \"|\" & "))},
                           {QStringLiteral("width"), 190}};
        QJsonObject zeile{{QStringLiteral("columns"), QJsonArray{spalte}}};
        QJsonObject tabelle{{QStringLiteral("type"), QStringLiteral("table")}, {QStringLiteral("name"), QStringLiteral("Zeilen")},
                            {QStringLiteral("captions"), false}, {QStringLiteral("lines"), QJsonArray{zeile}}};
        QJsonObject projekt{{QStringLiteral("format"), QStringLiteral("flurantis-report")}, {QStringLiteral("version"), 1},
                            {QStringLiteral("kind"), QStringLiteral("list")}, {QStringLiteral("body"), QJsonArray{tabelle}}};
        // The file name begins with the window's project prefix, which is what the entries of its
        // project list have in common. The callers write the project before they open the window
        // through zeilen.
        projektAnlegen(AusBaum::Projektpraefix(AusBaum::Berichtsformular(knoten)) + zusatz + QStringLiteral(".lst"),
                       QString::fromUtf8(QJsonDocument(projekt).toJson()));
    }

    // The report rows the list prints through its test project with the filter entry.
    QStringList zeilen(const QString& knoten, int filter = 0, const QString& zusatz = QStringLiteral("_Test"))
    {
        // Runs the whole way a user takes: open the list, choose project and filter, start the
        // preview, read its texts. A missing window is reported and gives an empty list, so the
        // calling test fails in its comparison instead of crashing.
        Stammdatenbericht* f = oeffnen(knoten);
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        // The same prefix and suffix as in zeilenprojekt, without the file extension, because the
        // list shows projects by their bare name.
        const QString projekt = AusBaum::Projektpraefix(f->name()) + zusatz;
        driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, projekt));
        // Confirms that the test project was really selected. Otherwise a shipped project would
        // print and the result would just be a list without rows.
        EXPECT_EQ(f->cboLLFilter.text(), projekt);
        driver.chooseListEntry(f->cboFilter, filter);
        // Action 0 is the preview and action 2, used further down, the designer.
        aktionWaehlen(*f, 0);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        driver.clearBoxes();
        QStringList gedruckt;
        // Only texts that begin with the bracket come from the test project's row expression. The
        // bracket is cut off again, so "[A|B" is returned as "A|B".
        for (const QString& t : vorschautexte())
            if (t.startsWith(QLatin1Char('[')))
                gedruckt << t.mid(1);
        return gedruckt;
    }
};

// Walks through the list table itself, so an entry added there is checked for its window, caption,
// filter entries and projects without a new case. Only the fixed count has to be raised.
TEST_F(Stammdatenberichte, EveryListOpensFromItsNodeWithCaptionFilterEntriesAndProjects)
{
    ASSERT_EQ(Stammdatenlisten().size(), 21u);
    for (const Stammdatenliste& liste : Stammdatenlisten()) {
        const QString knoten = u8(liste.knoten);
        SCOPED_TRACE(knoten.toStdString());
        EXPECT_TRUE(BerichtsfensterAngemeldet(AusBaum::Berichtsformular(knoten)));
        Stammdatenbericht* f = oeffnen(knoten);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->visible());
        // Compares addresses: the window has to refer to the very entry of the list table, not to
        // an equal copy or a neighbour's entry.
        EXPECT_EQ(&f->liste(), &liste);
        // The fertilisers' design caption spells "Duenger"; the text table gives the German caption its umlaut.
        const std::string titel = knoten == QStringLiteral("Dünger") ? "Auswertung Betriebsmittel - Dünger" : liste.titel;
        EXPECT_EQ(f->caption().trimmed().toStdString(), titel);
        const QString wort = u8(liste.wort);
        // The count is asserted, not just expected, because the next lines read the entries 0 to
        // 2.
        ASSERT_EQ(f->cboFilter.listCount(), 3);
        EXPECT_EQ(f->cboFilter.list(0), QStringLiteral("Aktive ") + wort);
        EXPECT_EQ(f->cboFilter.list(1), QStringLiteral("Inaktive ") + wort);
        EXPECT_EQ(f->cboFilter.list(2), QStringLiteral("Alle ") + wort);
        EXPECT_EQ(f->cboFilter.listIndex(), 0);
        const QString praefix = AusBaum::Projektpraefix(f->name());
        ASSERT_GE(f->cboLLFilter.listCount(), 1);
        // With no earlier choice, the project whose name is the bare prefix is selected, even
        // where longer names such as the field pieces' "_nach_Eigentümer" share that prefix.
        EXPECT_EQ(f->cboLLFilter.text(), praefix);
        for (int i = 0; i < f->cboLLFilter.listCount(); ++i)
            EXPECT_TRUE(f->cboLLFilter.list(i).startsWith(praefix)) << f->cboLLFilter.list(i).toStdString();
        EXPECT_TRUE(f->cmdLL.enabled());
        EXPECT_EQ(driver.boxCount(), 0);
    }
    // One list open at a time: the last node's window is the only one left.
    int offen = 0;
    for (Form* form : app().forms())
        offen += dynamic_cast<Stammdatenbericht*>(form) != nullptr;
    EXPECT_EQ(offen, 1);
}

// In English the caption and the filter entries come from the text table.
TEST_F(Stammdatenberichte, InEnglishTheCaptionAndFilterEntriesAreTranslated)
{
    // The language is switched before the node is opened, so the window already loads its texts in
    // English.
    Sprache = 2;
    Stammdatenbericht* f = oeffnen(QStringLiteral("Sorten"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption().trimmed(), QStringLiteral("Operating inputs report - varieties"));
    EXPECT_EQ(f->cboFilter.list(0), QStringLiteral("Active varieties"));
    EXPECT_EQ(f->cboFilter.list(1), QStringLiteral("Inactive varieties"));
    EXPECT_EQ(f->cboFilter.list(2), QStringLiteral("All varieties"));
    EXPECT_EQ(f->panLL.caption().trimmed(), QStringLiteral("Report:"));
}

// Compares the query texts themselves, character by character. The filter entries 0, 1 and 2 stand
// for aktiv = 1, aktiv = 0 and aktiv <> -1, so even "all" leaves the built-in rows out.
TEST_F(Stammdatenberichte, TheQueriesFollowTheFilterEntryAndTheFieldPiecesProject)
{
    Stammdatenbericht* f = oeffnen(QStringLiteral("Einheiten"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Abfragetext(), QStringLiteral("SELECT * FROM Einheiten where aktiv = 1 order by Nummer, Bezeichnung"));
    driver.chooseListEntry(f->cboFilter, 2);
    EXPECT_EQ(f->Abfragetext(), QStringLiteral("SELECT * FROM Einheiten where aktiv <> -1 order by Nummer, Bezeichnung"));

    f = oeffnen(QStringLiteral("Vieh"));
    ASSERT_NE(f, nullptr);
    // The entry for inactive rows is chosen on purpose: the livestock query must not take it up
    // and asks for stock other than 0 instead.
    driver.chooseListEntry(f->cboFilter, 1);
    EXPECT_EQ(f->Abfragetext(),
              u8("SELECT * FROM Vieh where Stück <> 0 and aktiv <> -1 order by Nummer, Bezeichnung"));

    f = oeffnen(QStringLiteral("Entwicklungsstadien"));
    ASSERT_NE(f, nullptr);
    driver.chooseListEntry(f->cboFilter, 1);
    // Two tables are joined here and the filter applies to the stage alone. Of the group it is
    // only asked that it is not built-in, so inactive stages of active groups are listed too. Only
    // this part of the text is compared, which leaves the column list and the sort order open.
    EXPECT_TRUE(f->Abfragetext().contains(
        QStringLiteral("where Entwicklungsstadien.aktiv = 0  and Entwicklungsstadiengruppen.Aktiv <> -1 order by")));

    struct Fall {
        const char* projekt;
        int art;
    };
    // The kinds are 0 for the field pieces alone, 1 with parcels and 2 by owner. The cases fix the
    // rules of the name match: a leading "*** " and upper or lower case do not matter, further
    // text may follow, the owner wins when a name has both parts, and "_Grundstücke" without "mit"
    // stays at 0.
    for (const Fall& fall : {Fall{"Stamm_Betriebsdaten_Feldstücke", 0},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_mit_Grundstücken", 1},
                             Fall{"*** Stamm_Betriebsdaten_Feldstücke_mit_Grundstücken", 1},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_nach_Eigentümer", 2},
                             Fall{"*** stamm_betriebsdaten_feldstücke_NACH_eigentümer_neu", 2},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_mit_Grundstücken_nach_Eigentümer", 2},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_Grundstücke", 0}})
        EXPECT_EQ(Stammdatenbericht::Abfrageart(u8(fall.projekt)), fall.art) << fall.projekt;
}

// The lists that read a table's columns by their place name the columns the reports were made for.
TEST_F(Stammdatenberichte, ThePlacesOfTheCatalogueNameTheColumnsTheListsRead)
{
    struct Fall {
        std::string tabelle;
        int position;
        std::string spalte;
    };
    // Places count from 0. If a column were inserted ahead of one of these in the catalogue, the
    // lists would silently read its neighbour, and this table is what notices it.
    std::vector<Fall> faelle = {
        {"Maßnahmenarten", 5, "Art"}, {"Sorten", 3, "nummer"}, {"Sorten", 4, "bezeichnung"}, {"Sorten", 5, "einheit"},
        {"Kulturen", 6, "Erntegut"}, {"Kulturen", 7, "Ernterückstand"}, {"Kulturen", 8, "ECGruppe"},
        {"Pflanzenschutzmittel", 5, "einheit"}, {"Artikel", 5, "einheit"},
    };
    // Measure types keep each slot's item and hours side by side: slot 1 has Maschine1 at 6 and
    // Maschineh1 at 7, slot 5 ends at 14 and 15, and the workers follow from 16 to 25. Varieties
    // keep blocks of five instead: crops at 6 to 10, seed grades at 11 to 15, rates at 16 to 20
    // and prices at 21 to 25.
    for (int s = 1; s <= 5; ++s) {
        const std::string n = std::to_string(s);
        faelle.push_back({"Maßnahmenarten", 2 * s + 4, "Maschine" + n});
        faelle.push_back({"Maßnahmenarten", 2 * s + 5, "Maschineh" + n});
        faelle.push_back({"Maßnahmenarten", 2 * s + 14, "Ak" + n});
        faelle.push_back({"Maßnahmenarten", 2 * s + 15, "Akh" + n});
        faelle.push_back({"Sorten", 5 + s, "Kultur" + n});
        faelle.push_back({"Sorten", 10 + s, "saatstufe" + n});
        faelle.push_back({"Sorten", 15 + s, "Aufwandmenge" + n});
        faelle.push_back({"Sorten", 20 + s, "Preis" + n});
    }
    // Ten crops at 5 to 14, then their ten kinds at 15 to 24, so a slot's kind is always ten
    // places after its crop.
    for (int s = 1; s <= 10; ++s) {
        faelle.push_back({"Fruchtfolgen", s + 4, "Kultur" + std::to_string(s)});
        faelle.push_back({"Fruchtfolgen", s + 14, "Art" + std::to_string(s)});
    }
    for (const Fall& f : faelle) {
        const QString spalte = Katalogspalte(QString::fromStdString(f.tabelle), f.position);
        // Case is ignored because the spelling of a column name varies between its uses, as with
        // "nummer" and "Nummer" in this file.
        EXPECT_EQ(spalte.compare(QString::fromStdString(f.spalte), Qt::CaseInsensitive), 0)
            << f.tabelle << " " << f.position << " " << spalte.toStdString();
    }
    EXPECT_EQ(Katalogspalte(QStringLiteral("Artikel"), 99), QString());
}

// Each list with an active and an inactive row of its own: each filter entry prints the rows it names and never a
// built-in row; the livestock list shows both, the stock kept, whatever the filter says.
TEST_F(Stammdatenberichte, EachFilterEntryPrintsItsRowsAndNeverTheBuiltInOnes)
{
    // Node, table and name column are kept apart because they differ for some lists: the node of
    // the land owners reads the table Eigentümer, and owners and workers are named by "Name"
    // instead of "bezeichnung".
    struct Fall {
        const char* knoten;
        const char* tabelle;
        const char* namensspalte;
    };
    const Fall faelle[] = {
        {"Einheiten", "Einheiten", "bezeichnung"}, {"Maßnahmenarten", "Maßnahmenarten", "bezeichnung"},
        {"Bonituren", "Bonituren", "bezeichnung"}, {"Entwicklungsstadien", "Entwicklungsstadien", "Bezeichnung"},
        {"Fruchtfolgen", "Fruchtfolgen", "bezeichnung"}, {"Saatstufen", "Saatstufen", "bezeichnung"},
        {"Kulturen", "Kulturen", "bezeichnung"}, {"Erntegüter", "Erntegüter", "bezeichnung"},
        {"Ernterückstände", "Ernterückstände", "bezeichnung"}, {"Nebenleistungen", "Nebenleistungen", "bezeichnung"},
        {"Ausgleichszahlungen", "Ausgleichszahlungen", "bezeichnung"}, {"Sorten", "Sorten", "bezeichnung"},
        {"Dünger", "Dünger", "bezeichnung"}, {"Pflanzenschutzmittel", "Pflanzenschutzmittel", "bezeichnung"},
        {"Artikel", "Artikel", "bezeichnung"}, {"Grundstückseigentümer", "Eigentümer", "Name"},
        {"Lagerstellen", "Lagerstellen", "bezeichnung"}, {"Vieh", "Vieh", "bezeichnung"},
        {"Arbeitskräfte", "Arbeitskräfte", "Name"}, {"Maschinen", "Maschinen", "bezeichnung"},
        {"Feldstücke", "Feldstücke", "bezeichnung"},
    };
    // The test searches the preview text for these names, so neither may be contained in the
    // other.
    const QString aktiv = QStringLiteral("Aktiver Eintrag");
    const QString ruhend = QStringLiteral("Ruhender Eintrag");
    for (const Fall& fall : faelle) {
        const QString knoten = u8(fall.knoten);
        const QString tabelle = u8(fall.tabelle);
        SCOPED_TRACE(knoten.toStdString());
        for (const auto& [name, an, nummer] : {std::tuple{aktiv, 1, 901}, std::tuple{ruhend, 0, 902}}) {
            std::vector<std::pair<QString, Variant>> werte{{QStringLiteral("Aktiv"), Variant(std::int16_t(an))},
                                                           {QStringLiteral("nummer"), Variant(std::int16_t(nummer))},
                                                           {u8(fall.namensspalte), Variant(name)}};
            // The growth-stage query also puts a condition on the stage's group, so both rows need
            // a group that is not built-in to be found at all.
            if (tabelle == QLatin1String("Entwicklungsstadien"))
                werte.push_back({QStringLiteral("Gruppe"), gruppe(1)});
            // With a stock of 0 the livestock query would leave out both rows.
            if (tabelle == QLatin1String("Vieh"))
                werte.push_back({u8("stück"), Variant(3.0)});
            anfuegen(tabelle, werte);
        }
        // The names of the built-in rows are read from the table instead of being listed here, so
        // the check follows whatever the template contains.
        QStringList eingebaut;
        auto rs = db.openRecordset(QStringLiteral("select [%1] from [%2] where aktiv = -1").arg(u8(fall.namensspalte), tabelle));
        for (; !rs->IsEOF(); rs->MoveNext())
            eingebaut << CStr(rs->Fields(0).Value());
        Stammdatenbericht* f = oeffnen(knoten);
        ASSERT_NE(f, nullptr);
        for (int filter = 0; filter < 3; ++filter) {
            SCOPED_TRACE(filter);
            driver.chooseListEntry(f->cboFilter, filter);
            aktionWaehlen(*f, 0);
            // Stops at once when a message appears, because the preview texts read next would then
            // not belong to this run.
            ASSERT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
            const QString text = vorschautexte().join(QLatin1Char('\n'));
            const bool vieh = tabelle == QLatin1String("Vieh");
            // Entry 0 shows the active row only, entry 1 the inactive one only and entry 2 both.
            // For the livestock both appear with each of the three entries.
            EXPECT_EQ(text.contains(aktiv), vieh || filter != 1);
            EXPECT_EQ(text.contains(ruhend), vieh || filter != 0);
            // Blank names are passed over, since each text contains the empty string and the check
            // would fail without cause.
            for (const QString& n : eingebaut)
                EXPECT_FALSE(!n.trimmed().isEmpty() && text.contains(n)) << n.toStdString();
        }
    }
}

// Measure types: machines in slots 1 and 3, workers in 1, 2 and 3 give the rows (m1, w1) and (m3, w3), the measure
// type's number, name and kind on the first; a measure type without a machine prints one row, for slot 1.
TEST_F(Stammdatenberichte, AMeasureTypePrintsOneRowPerMachineSlotWithTheWorkerOfTheSameSlot)
{
    // The template's own measure types would print as well and break the exact comparison of the
    // rows.
    leeren(u8("Maßnahmenarten"));
    const Variant m1 = posten(QStringLiteral("Maschinen"), 11, QStringLiteral("Traktor A"));
    const Variant m3 = posten(QStringLiteral("Maschinen"), 13, QStringLiteral("Pflug C"));
    // Index 0 stays unused so that w[i] is the worker named AKi.
    Variant w[4];
    for (int i = 1; i <= 3; ++i)
        w[i] = anfuegen(u8("Arbeitskräfte"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(20 + i))},
                                               {"Name", Variant(QStringLiteral("AK%1").arg(i))}});
    // A slot counts as empty when it holds the default machine. Slot 2 below therefore prints
    // nothing, although it has 9 machine hours and a worker.
    const Variant keine = Variant(StandardMaschine);
    anfuegen(u8("Maßnahmenarten"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(7))},
                                   {"Bezeichnung", Variant(u8("Pflügen"))}, {"Art", Variant(std::int16_t(1))},
                                   {"Maschine1", m1}, {"Maschineh1", Variant(1.5)}, {"Maschine2", keine},
                                   {"Maschineh2", Variant(9.0)}, {"Maschine3", m3}, {"Maschineh3", Variant(2.0)},
                                   {"Ak1", w[1]}, {"Akh1", Variant(1.0)}, {"Ak2", w[2]}, {"Akh2", Variant(2.0)},
                                   {"Ak3", w[3]}, {"Akh3", Variant(3.0)}});
    // No slot is occupied here, so the slot list falls back to {1}. The row keeps slot 1's hours
    // and worker and has just no machine name.
    anfuegen(u8("Maßnahmenarten"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(8))},
                                   {"Bezeichnung", Variant(QStringLiteral("Ernten"))}, {"Art", Variant(std::int16_t(0))},
                                   {"Maschine1", keine}, {"Maschineh1", Variant(0.5)}, {"Ak1", w[1]}, {"Akh1", Variant(4.0)}});
    const QString t = u8("Maßnahmenarten");
    zeilenprojekt(QStringLiteral("Maßnahmenarten"),
                  {t + ".Nummer", t + ".Bezeichnung", t + ".Art", t + ".Maschine", "Format(" + t + ".Maschinenstunden, \"0.0\")",
                   t + ".Arbeitskraft", "Format(" + t + ".Arbeitskraftstunden, \"0.0\")"});
    // Machines decide the rows: slots 1 and 3 print, and AK2 with its 2 hours drops out together
    // with slot 2. Number, name and kind are empty on the second row because they are handed over
    // on a record's first row only. The number comes with a leading blank in this list.
    EXPECT_EQ(zeilen(QStringLiteral("Maßnahmenarten")),
              (QStringList{u8(" 7|Pflügen|K|Traktor A|1,5|AK1|1,0"), u8("|||Pflug C|2,0|AK3|3,0"),
                           u8(" 8|Ernten|E||0,5|AK1|4,0")}));
    // Progress counts records, not printed rows. With two measure types, both rows of the first
    // report 1 of 2, which is 50, and the single row of the second reports 100.
    EXPECT_EQ(ui.prozente, (std::vector<int>{50, 50, 100}));
}

// Crop rotations: a row per occupied crop slot with its kind; a rotation without crops prints one row for slot 1,
// a kind without a text an empty one.
TEST_F(Stammdatenberichte, ACropRotationPrintsOneRowPerCropWithItsKind)
{
    const Variant weizen = kulturAnlegen(31, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    const Variant raps = kulturAnlegen(32, QStringLiteral("Raps"), QStringLiteral("RA"), 0);
    const Variant senf = kulturAnlegen(33, QStringLiteral("Senf"), QStringLiteral("SE"), 0);
    const auto art = [](int a) { return Variant(std::int16_t(a)); };
    // Slot 2 holds the default crop and is skipped although its kind is set. Slot 10 is filled to
    // cover the end of the range and the gap before it.
    anfuegen(QStringLiteral("Fruchtfolgen"), {{"Aktiv", art(1)}, {"nummer", art(3)}, {"bezeichnung", Variant(QStringLiteral("Dreifelder"))},
                                              {"Kultur1", weizen}, {"Art1", art(1)}, {"Kultur2", Variant(StandardKultur)},
                                              {"Art2", art(1)}, {"Kultur3", raps}, {"Art3", art(2)}, {"Kultur10", senf},
                                              {"Art10", art(3)}});
    // No crop at all, so slot 1 prints. Its kind 5 lies outside 1 to 3 and has no text, which
    // leaves both the crop and the kind empty.
    anfuegen(QStringLiteral("Fruchtfolgen"), {{"Aktiv", art(1)}, {"nummer", art(4)}, {"bezeichnung", Variant(QStringLiteral("Leer"))},
                                              {"Art1", art(5)}});
    const QString t = QStringLiteral("Fruchtfolgen");
    zeilenprojekt(t, {t + ".Nummer", t + ".Bezeichnung", t + ".Kultur", t + ".Art"});
    EXPECT_EQ(zeilen(t), (QStringList{QStringLiteral(" 3|Dreifelder|Weizen|HF"), QStringLiteral("||Raps|NF"),
                                      QStringLiteral("||Senf|ZW"), QStringLiteral(" 4|Leer||")}));
}

// Varieties: a row per crop slot with the slot's seed grade, rate and price, the unit on every row; a variety
// without crops and without a unit prints one row with 0 and empty texts.
TEST_F(Stammdatenberichte, AVarietyPrintsOneRowPerCropWithItsUnitAndSeedGrade)
{
    const Variant weizen = kulturAnlegen(31, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    const Variant gerste = kulturAnlegen(32, QStringLiteral("Gerste"), QStringLiteral("WG"), 0);
    const Variant z1 = anfuegen(QStringLiteral("Saatstufen"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(5))},
                                                              {"bezeichnung", Variant(QStringLiteral("Z-Saatgut"))},
                                                              {"Kurzbezeichnung", Variant(QStringLiteral("Z1"))}});
    auto kg = db.openRecordset(QStringLiteral("select Lnummer from Einheiten where nummer = 1"));
    // Slots 2 and 4 hold crops. The rate of 99 in slot 1 belongs to no crop and must not appear,
    // which would show if rates were read from the first slots instead of the occupied ones. The
    // default seed grade in slot 4 has to print an empty short name.
    anfuegen(QStringLiteral("Sorten"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(7))},
                                        {"bezeichnung", Variant(QStringLiteral("Capo"))}, {"einheit", kg->Fields(0).Value()},
                                        {"Kultur2", weizen}, {"saatstufe2", z1}, {"Aufwandmenge2", Variant(180.0)},
                                        {"Kultur4", gerste}, {"saatstufe4", Variant(StandardSaatstufe)},
                                        {"Aufwandmenge4", Variant(150.0)}, {"Aufwandmenge1", Variant(99.0)}});
    // No unit has this key, so the lookup finds no row and gives the number 0 and empty names.
    anfuegen(QStringLiteral("Sorten"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(8))},
                                        {"bezeichnung", Variant(QStringLiteral("Leer"))}, {"einheit", Variant(std::int32_t(99999))}});
    const QString t = QStringLiteral("Sorten");
    zeilenprojekt(t, {t + ".Nummer", t + ".Bezeichnung", t + ".EinheitNummer", t + ".EinheituKurzBezeichnung",
                      t + ".KulturNummer", t + ".KulturBezeichnung", t + ".SaatstufeKurzBezeichnung",
                      "Format(" + t + ".Aufwandmenge, \"0\")"});
    // Unlike number and name, the unit is repeated on the second crop's row. The last row shows
    // the fallback: unit, crop and rate as 0, the texts empty.
    EXPECT_EQ(zeilen(t), (QStringList{QStringLiteral(" 7|Capo|1|kg|31|Weizen|Z1|180"), QStringLiteral("||1|kg|32|Gerste||150"),
                                      QStringLiteral(" 8|Leer|0||0|||0")}));
}

// Growth stages group by group: a group's number and name on its first stage, also for the group numbered 0; a
// stage without a name prints with a blank one and the next group still gets its header.
TEST_F(Stammdatenberichte, GrowthStagesPrintTheirGroupOnTheFirstStageOfEachGroup)
{
    // The query drops stages whose group has Aktiv = -1, so the group numbered 0 is made an
    // ordinary active one. It matters as a case because 0 must not be mistaken for "no group
    // printed yet".
    auto keine = db.openRecordset(QStringLiteral("select * from Entwicklungsstadiengruppen where Nummer = 0"));
    keine->Edit();
    keine->Fields(QStringLiteral("Aktiv")).setValue(Variant(std::int16_t(1)));
    keine->Update();
    // The stages are stored as inactive and printed with filter entry 1, which keeps the
    // template's active stages out of the result.
    const auto stadium = [&](const Variant& g, int nummer, const Variant& name) {
        anfuegen(QStringLiteral("Entwicklungsstadien"), {{"Aktiv", Variant(std::int16_t(0))}, {"Gruppe", g},
                                                        {"Nummer", Variant(std::int16_t(nummer))}, {"Bezeichnung", name}});
    };
    stadium(gruppe(0), 5, Variant(QStringLiteral("Keimung")));
    stadium(gruppe(0), 6, Variant::null());
    // Stored as 99 before 98 but expected the other way round, so the order has to come from the
    // query. The group header must then land on 98.
    stadium(gruppe(1), 99, Variant(u8("Spät")));
    stadium(gruppe(1), 98, Variant(QStringLiteral("Reife")));
    const QString t = QStringLiteral("Entwicklungsstadien");
    zeilenprojekt(t, {t + ".Entwicklungsstadiengruppennummer", t + ".Entwicklungsstadiengruppenbezeichnung",
                      t + ".Entwicklungsstadiennummer", t + ".Entwicklungsstadienbezeichnung"});
    // The nameless stage 6 keeps its row with a blank name. As second stage of its group it has no
    // header, and group 1 starts anew with its own.
    const QStringList erwartet{QStringLiteral(" 0|keine Gruppe| 5|Keimung"), QStringLiteral("|| 6|"),
                               QStringLiteral(" 1|Getreide| 98|Reife"), u8("|| 99|Spät")};
    EXPECT_EQ(zeilen(t, 1), erwartet);
    // A second run starts the groups afresh.
    EXPECT_EQ(zeilen(t, 1), erwartet);
}

// Fertilisers: the kind as its text (none for an unknown kind) and the unit's number and names in place of the two
// raw columns; a unit that is gone gives "0" and empty names.
TEST_F(Stammdatenberichte, AFertiliserPrintsItsKindAndUnitReadable)
{
    auto kg = db.openRecordset(QStringLiteral("select Lnummer from Einheiten where nummer = 1"));
    const Variant einheit = kg->Fields(0).Value();
    struct Fall {
        int art;
        const char* name;
    };
    // The numbers run from 901 to 905 in the order of the cases, which is also the order of the
    // printed rows. The last case covers two gaps at once: a kind beyond 3 and a unit key without
    // a row.
    int nummer = 900;
    for (const Fall& f : {Fall{0, "NAC"}, Fall{1, "Gülle"}, Fall{2, "Stroh"}, Fall{3, "Kalk"}, Fall{7, "Fremd"}})
        anfuegen(u8("Dünger"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(++nummer))},
                               {"bezeichnung", Variant(u8(f.name))}, {"Art", Variant(std::int16_t(f.art))},
                               {"einheit", f.art == 7 ? Variant(std::int32_t(99999)) : einheit}});
    // The names handed over use the label without the umlaut, while node and table are spelled
    // "Dünger".
    const QString t = QStringLiteral("Duenger");
    zeilenprojekt(QStringLiteral("Dünger"), {t + ".bezeichnung", t + ".Art", t + ".EinheitNummer", t + ".EinheitBezeichnung",
                                             t + ".EinheituKurzBezeichnung"});
    EXPECT_EQ(zeilen(QStringLiteral("Dünger")),
              (QStringList{u8("NAC|Handelsdünger|1|Kilogramm|kg"), u8("Gülle|Wirtschaftsdünger|1|Kilogramm|kg"),
                           u8("Stroh|Ernterückstand|1|Kilogramm|kg"), u8("Kalk|Sonstiger Dünger|1|Kilogramm|kg"),
                           u8("Fremd||0||")}));
    // The raw key column is replaced by the unit's number and names and must not be offered as
    // well. The other columns, such as the price, still go out under their own name.
    EXPECT_FALSE(engine().fields().contains(QStringLiteral("Duenger.einheit")));
    EXPECT_TRUE(engine().fields().contains(QStringLiteral("Duenger.preis")));
}

// A row whose number, name or unit's short name is Null prints with blanks there; the row after it keeps its own.
TEST_F(Stammdatenberichte, NullValuesPrintAsBlanksAndNeverAsThePreviousRows)
{
    // The short name is left out and stays Null, so the unit is found but has only part of its
    // texts.
    const Variant ohneKurz = anfuegen(QStringLiteral("Einheiten"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(50))},
                                                                   {"bezeichnung", Variant(QStringLiteral("Ballen"))}});
    auto kg = db.openRecordset(QStringLiteral("select Lnummer from Einheiten where nummer = 1"));
    anfuegen(u8("Erntegüter"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(1))},
                               {"bezeichnung", Variant(QStringLiteral("Korn"))}, {"einheit", kg->Fields(0).Value()}});
    anfuegen(u8("Erntegüter"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(2))},
                               {"bezeichnung", Variant(QStringLiteral("Stroh"))}, {"einheit", ohneKurz}});
    // No unit is set at all, which has to end in the same 0 and empty texts as a key that finds no
    // row.
    anfuegen(u8("Erntegüter"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(3))},
                               {"bezeichnung", Variant(QStringLiteral("Spreu"))}});
    const QString t = u8("Erntegüter");
    zeilenprojekt(t, {t + ".bezeichnung", t + ".EinheitNummer", t + ".EinheitBezeichnung", t + ".EinheituKurzBezeichnung"});
    // The order makes leftovers visible: "Stroh" follows a row with "kg", and "Spreu" follows one
    // with "Ballen". A value not cleared between rows would turn up in the next one.
    EXPECT_EQ(zeilen(t), (QStringList{QStringLiteral("Korn|1|Kilogramm|kg"), QStringLiteral("Stroh|50|Ballen|"),
                                      QStringLiteral("Spreu|0||")}));
    EXPECT_EQ(driver.boxCount(), 0);

    leeren(u8("Maßnahmenarten"));
    // Number and name stay Null here. The kind is set so that the row still has something to
    // print.
    anfuegen(u8("Maßnahmenarten"), {{"Aktiv", Variant(std::int16_t(1))}, {"Art", Variant(std::int16_t(1))}});
    zeilenprojekt(u8("Maßnahmenarten"), {u8("Maßnahmenarten.Nummer"), u8("Maßnahmenarten.Bezeichnung"), u8("Maßnahmenarten.Art")});
    EXPECT_EQ(zeilen(u8("Maßnahmenarten")), QStringList{QStringLiteral("||K")});
}

// The field pieces by the chosen project: alone, with their parcels (a field piece without parcels absent), and
// the parcels by owner, owner number first; a shared column goes as "Table.Column".
TEST_F(Stammdatenberichte, TheFieldPieceProjectsChooseTheirQuery)
{
    const auto eigentuemer = [&](int nummer, const char* name) {
        return anfuegen(u8("Eigentümer"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(nummer))},
                                          {"Name", Variant(u8(name))}});
    };
    const Variant anna = eigentuemer(1, "Anna");
    const Variant bert = eigentuemer(2, "Bert");
    const auto feldstueck = [&](int nummer, const char* name) {
        return anfuegen(u8("Feldstücke"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(nummer))},
                                          {"bezeichnung", Variant(u8(name))}});
    };
    // Number 5 is stored before number 3, so the expected order can only come from sorting by
    // number.
    const Variant acker = feldstueck(5, "Acker");
    const Variant wiese = feldstueck(3, "Wiese");
    feldstueck(9, "Leer");
    const auto grundstueck = [&](const Variant& f, const char* nummer, const Variant& e, int aktiv = 1) {
        anfuegen(u8("Grundstücke"), {{"Aktiv", Variant(std::int16_t(aktiv))}, {u8("Feldstück"), f},
                                    {"Nummer", Variant(u8(nummer))}, {u8("Eigentümer"), e}});
    };
    // The parcels are stored out of order too, and 100/1 is inactive. It is still expected in both
    // parcel lists, because the filter looks at the field piece and not at the parcel.
    grundstueck(acker, "100/2", anna);
    grundstueck(acker, "100/1", bert, 0);
    grundstueck(wiese, "7", bert);
    struct Fall {
        const char* projekt;
        QStringList namen;
        QStringList zeilen;
    };
    // A column that occurs in several of the joined tables needs its table in the name, as in
    // "Feldstücke.Grundstücke.Nummer", while the owner's "Name" is unique and goes without. In the
    // owner list Bert's parcel 7 comes before 100/1 because field piece 3 is sorted ahead of field
    // piece 5.
    const Fall faelle[] = {
        {"_Test", {u8("Feldstücke.nummer"), u8("Feldstücke.bezeichnung")}, {"3|Wiese", "5|Acker", "9|Leer"}},
        {"_mit_Grundstücken_Test", {u8("Feldstücke.Feldstücke.nummer"), u8("Feldstücke.Grundstücke.Nummer")},
         {"3|7", "5|100/1", "5|100/2"}},
        {"_nach_Eigentümer_Test", {u8("Feldstücke.Eigentümer.nummer"), u8("Feldstücke.Name"), u8("Feldstücke.Grundstücke.Nummer")},
         {"1|Anna|100/2", "2|Bert|7", "2|Bert|100/1"}},
    };
    // All three projects exist before the first window opens, so each run has to pick its own
    // among several with the same prefix.
    for (const Fall& fall : faelle)
        zeilenprojekt(QStringLiteral("Feldstücke"), fall.namen, u8(fall.projekt));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.projekt);
        EXPECT_EQ(zeilen(QStringLiteral("Feldstücke"), 0, u8(fall.projekt)), fall.zeilen);
    }
}

// The project chosen last in a list is chosen again when the list opens next; Esc closes the list and the tree.
TEST_F(Stammdatenberichte, TheChosenProjectIsRememberedAndEscClosesTheReportArea)
{
    Stammdatenbericht* f = oeffnen(QStringLiteral("Feldstücke"));
    ASSERT_NE(f, nullptr);
    const QString projekt = u8("Stamm_Betriebsdaten_Feldstücke_nach_Eigentümer");
    driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, projekt));
    // The key goes to the focused control, so Escape is pressed from within the list window.
    driver.focus(f->cboFilter);
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().findForm(QStringLiteral("AusStammFeldstücke")), nullptr);
    EXPECT_EQ(app().loadedForm<AusBaum>(), nullptr);
    // The earlier pointer belongs to a window that is gone, so it is replaced. The new window must
    // come up with the remembered project instead of the bare prefix it would choose first.
    f = oeffnen(QStringLiteral("Feldstücke"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cboLLFilter.text(), projekt);
}

// Nothing found: the message, no engine run and no designer; the button can be clicked again with the same result.
TEST_F(Stammdatenberichte, NothingFoundIsToldAndNothingRuns)
{
    Stammdatenbericht* f = oeffnen(QStringLiteral("Einheiten"));
    ASSERT_NE(f, nullptr);
    driver.chooseListEntry(f->cboFilter, 1);
    // Preview, designer, preview again: both ways have to stop at the message, and the third pass
    // shows that the earlier ones left nothing behind that blocks the button.
    for (int aktion : {0, 2, 0}) {
        SCOPED_TRACE(aktion);
        aktionWaehlen(*f, aktion);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, TextHolen("AusBaum", "Allgemein", "", "Datensatz") + QStringLiteral("\n\n")
                                               + TextHolen("AusBaum", "Allgemein", "", "Datensatz1"));
        driver.clearBoxes();
        EXPECT_EQ(f->KeineDaten, 1);
        EXPECT_EQ(ui.vorschauen, 0);
        EXPECT_EQ(ui.geoeffnet, 0);
        EXPECT_TRUE(ui.designerProjekt.isEmpty());
        // The pointer has to be back to normal on this early way out as well, or the window would
        // seem busy after the message.
        EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
    }
}

// The designer gets the sample of the first variety, with every name the list hands over.
TEST_F(Stammdatenberichte, TheDesignerKnowsTheNamesOfTheListsOwnHandOver)
{
    // The crop is in slot 3 while the sample is taken from slot 1, so the names have to be handed
    // over even where the slot's values are empty.
    const Variant weizen = kulturAnlegen(31, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    anfuegen(QStringLiteral("Sorten"), {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(7))},
                                        {"bezeichnung", Variant(QStringLiteral("Capo"))}, {"Kultur3", weizen}});
    Stammdatenbericht* f = oeffnen(QStringLiteral("Sorten"));
    ASSERT_NE(f, nullptr);
    aktionWaehlen(*f, 2);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_TRUE(ui.designerProjekt.endsWith(QStringLiteral("Stamm_Betriebsmittel_Sorten.lst"))) << ui.designerProjekt.toStdString();
    // A mix of names made by the hand-over, such as the unit's short name and the slot's price,
    // and plain columns of the table, such as Status and Anmerkung.
    for (const char* n : {"Sorten.Nummer", "Sorten.EinheituKurzBezeichnung", "Sorten.KulturNummer", "Sorten.Preis",
                          "Sorten.SaatstufeKurzBezeichnung", "Sorten.Status", "Sorten.Anmerkung"})
        EXPECT_TRUE(engine().fields().contains(u8(n))) << n;
    // The sample is slot 1, whether it holds a crop or not.
    EXPECT_EQ(undefinierteNamen(LLProjektPfad), QStringList());
}

// The livestock list shows the stock kept (Stück not 0), active or not, whatever the filter list shows.
TEST_F(Stammdatenberichte, TheLivestockListShowsTheStockKeptWhateverTheFilter)
{
    // Each row fails or passes for one reason: the first is active but has no stock, the second is
    // inactive with a stock of 3, and the third has stock but is built-in. Only the second may
    // print, with each filter entry.
    for (const auto& [name, stueck, aktiv] : {std::tuple{"Ohne Tiere", 0.0, 1}, std::tuple{"Mit Tieren", 3.0, 0},
                                              std::tuple{"Eingebaut", 5.0, -1}})
        anfuegen(QStringLiteral("Vieh"), {{"Aktiv", Variant(std::int16_t(aktiv))}, {"bezeichnung", Variant(u8(name))},
                                          {u8("stück"), Variant(stueck)}, {"Jahr", Variant(std::int32_t(2026))}});
    zeilenprojekt(QStringLiteral("Vieh"), {QStringLiteral("Vieh.Jahr"), QStringLiteral("Vieh.bezeichnung")});
    for (int filter = 0; filter < 3; ++filter)
        EXPECT_EQ(zeilen(QStringLiteral("Vieh"), filter), QStringList{QStringLiteral("2026|Mit Tieren")}) << filter;
}

} // namespace
} // namespace fq::test
