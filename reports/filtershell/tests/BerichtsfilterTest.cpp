// The filter-and-print window through a report form of its own: the form records each DatenAufbereiten call and
// the AnbauFilter it built, and prints one line per chosen cropping record.

#include "data/Datenzugriff.h"
#include "platform/forms/ViewBridge.h"
#include "platform/os/Settings.h"
#include "reports/AusBaum.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/filtershell/tests/Probebericht.h"
#include "reports/tests/support/BerichteTest.h"
#include "resources/texts/tests/TextKeys.h"
#include "ui/Einstellungen.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"

#include <QFile>
#include <functional>
#include <map>

namespace fq::test {
namespace {


using Schlagblatt = Probebericht<&filterarten::Schlagblatt>;
using Deckungsbeitrag = Probebericht<&filterarten::Deckungsbeitrag>;
using Hitliste = Probebericht<&filterarten::Hitliste>;

// Counts the refills of each list: a list that is emptied starts a refill.
class Fuellzaehler : public FormView {
public:
    // Refills by control name. Reading a name that was never counted gives 0 but also adds it to
    // the map, so a check with empty() has to come before any read with [].
    std::map<QString, int> fuellungen;
    void controlChanged(Control& c, Property p) override
    {
        // A refill empties its list once and then adds entries; only the emptying is seen with a
        // count of 0, so each refill counts as one however many entries follow. A list that is
        // emptied and stays empty counts as well.
        if (p == Property::List && c.kind() == ControlKind::ListBox && static_cast<ListControl&>(c).listCount() == 0)
            ++fuellungen[c.name()];
    }
};

// A second MDI child. Showing it takes the activation away from a report window, so that
// activating that window again runs its activation code a second time.
class Anderesfenster : public Form {
public:
    explicit Anderesfenster(Application& app) : Form(app, QStringLiteral("Anderesfenster")) { setMdiChild(true); }
};

// One table with one column, the field of the current data row. That is enough to open, check and
// print through any of the windows.
const char* const Projekt = R"({
  "format": "flurantis-report", "version": 1, "kind": "list", "title": "Probe",
  "body": [ { "type": "table", "name": "Liste", "lines": [ { "columns": [
      { "caption": "Schlag", "text": "Datenzeile.Schlag", "width": 60 } ] } ] } ]
})";

// The lists in cascade order: the list of level e stands at index e - 1, the same order as in
// liste() and alle(). The three have to stay in step, or the refill counts are read for the wrong
// list.
const QStringList Listen{"lstJahr", "lstNutzungsart", "lstKultur", "lstSorte", "lstCode", "lstSchlag"};

class BerichtsfilterTest : public BerichteTest {
protected:
    // Both crops exist before any cropping record needs their keys. Mais has usage type 0 and
    // Wiese type 1, so the usage list can have two entries. Every window kind gets at least one
    // project; the margin report and the ranking list get several, because their groupings choose
    // among them.
    BerichtsfilterTest()
    {
        mais = kulturAnlegen(12, "Mais", "Mais", 0);
        wiese = kulturAnlegen(30, "Wiese", "Wiese", 1);
        for (const char* name : {"Schlagblatt_Standard.lst", "Deckungsbeitrag_Liste_Schläge.lst",
                                 "Deckungsbeitrag_Liste_Schläge_Details.lst", "Deckungsbeitrag_Liste_Kulturen.lst",
                                 "Deckungsbeitrag_Liste_Sorten.lst", "UBAG_Liste.lst", "IP_Liste.lst", "GW2010_Liste.lst",
                                 "GW2010N_Liste.lst", "CCSchlagblatt_Liste.lst", "Hitliste_Liste_Schläge.lst",
                                 "Hitliste_Grafik_Schläge_Schlag.lst", "Hitliste_Grafik_Schläge_Jahr.lst",
                                 "Hitliste_Liste_Kulturen.lst", "Hitliste_Grafik_Kulturen_Kultur.lst"})
            projektAnlegen(QString::fromUtf8(name), QString::fromUtf8(Projekt));
    }

    // Adds one cropping record of Variante 0, the one the window lists. The field's number serves
    // as its key too, and so does the variety's. With the defaults the record has a null coding,
    // variety 0 and a key given by the database.
    void anbau(int jahr, int feldstueck, const QString& name, int teil, int frucht, const Variant& kultur, int nummer,
               const QString& kulturname, const Variant& codierung = Variant::null(), int sorte = 0,
               const QString& sortenname = QString(), const Variant& lnummer = Variant())
    {
        std::vector<std::pair<QString, Variant>> werte{
            {"Jahr", Variant(std::int16_t(jahr))},          {"Variante", Variant(std::int16_t(0))},
            {"feldstück", Variant(std::int32_t(feldstueck))}, {"feldstücknummer", Variant(std::int16_t(feldstueck))},
            {"feldstückbezeichnung", Variant(name)},        {"Teil", Variant(std::int16_t(teil))},
            {"frucht", Variant(std::int16_t(frucht))},      {"kultur", kultur},
            {"kulturnummer", Variant(std::int16_t(nummer))}, {"kulturbezeichnung", Variant(kulturname)},
            {"Sorte", Variant(std::int32_t(sorte))},         {"Sortenummer", Variant(std::int16_t(sorte))},
            {"SorteBezeichnung", Variant(sortenname)},       {"Codierung1", codierung}};
        // The key goes into the record only when the caller gives one; otherwise the field is left
        // out altogether, so the database numbers the record itself.
        if (!lnummer.isEmpty())
            werte.push_back({"Lnummer", lnummer});
        anfuegen("Anbau", werte);
    }
    // The date is text in the form yyyymmdd, so its text order is also its order in time.
    void massnahme(const QString& datum) { anfuegen("Maßnahmen", {{"Datum", Variant(datum)}}); }

    // A small farm: two fields over three years, field 7 in two parts, maize and a meadow.
    void betrieb()
    {
        // Three records have Frucht 1, one has 3 and one has 2. With all years chosen, the main
        // crops alone give 3 records, with the catch crops 4, and with every kind 5. Later tests
        // count on these numbers, so a record added here changes their results.
        anbau(2013, 7, "Acker", 0, 1, mais, 12, "Mais", Variant("A"), 1, "Sorte A");
        anbau(2014, 7, "Acker", 1, 1, mais, 12, "Mais", Variant("A"), 1, "Sorte A");
        // A blank coding here and a null one for field 7 in 2015: both are shown as the one blank
        // entry of the coding list.
        anbau(2014, 7, "Acker", 2, 3, mais, 12, "Mais", Variant(" "), 2, "Sorte B");
        anbau(2015, 9, "Weide", 0, 1, wiese, 30, "Wiese", Variant("B"));
        anbau(2015, 7, "Acker", 0, 2, mais, 12, "Mais", Variant::null(), 1, "Sorte A");
        // The dates are out of order on purpose of the range check: 20130415 to 20150910 comes out
        // only as the smallest and the largest date, not as the first and the last record.
        massnahme("20140301");
        massnahme("20150910");
        massnahme("20130415");
    }

    // Fetches the window from the application and shows it, which fills its lists. After an Unload
    // the reference is no longer good; call this again for a new window.
    template <class F> F& oeffnen()
    {
        F& f = app().form<F>();
        f.Show();
        return f;
    }

    // ebene runs from 1 (years) to 6 (fields) and is not checked; 0 or 7 would read outside the
    // array.
    ListBox& liste(Berichtsfilter& f, int ebene)
    {
        ListBox* l[] = {&f.lstJahr, &f.lstNutzungsart, &f.lstKultur, &f.lstSorte, &f.lstCode, &f.lstSchlag};
        return *l[ebene - 1];
    }
    // The "Alle" button beside the list of the same level, again 1 to 6 without a check.
    CommandButton& alle(Berichtsfilter& f, int ebene)
    {
        CommandButton* b[] = {&f.cmdJahr, &f.cmdNutzungsart, &f.cmdKultur, &f.cmdSorte, &f.cmdCode, &f.cmdSchlag};
        return *b[ebene - 1];
    }
    static QStringList eintraege(const ListControl& l)
    {
        QStringList t;
        for (int i = 0; i < l.listCount(); ++i)
            t << l.list(i);
        return t;
    }
    // An empty list does not pass as fully chosen: there 0 selected would equal 0 entries, so the
    // count is asked first.
    static bool alleGewaehlt(const ListControl& l) { return l.listCount() > 0 && l.selCount() == l.listCount(); }

    // Selects exactly these entries of a list as the user does (a click, then control-clicks).
    void waehlen(ListControl& l, std::initializer_list<int> eintraege)
    {
        // The plain click drops the earlier selection, the control-clicks add to it: {0, 2} leaves
        // entries 0 and 2 chosen. Each click refills the lists below but not this one, so the
        // indexes stay valid between the clicks.
        bool erster = true;
        for (int i : eintraege) {
            if (erster)
                driver.chooseListEntry(l, i);
            else
                driver.toggleListEntry(l, i);
            erster = false;
        }
    }

    Variant mais, wiese;
};

// Only the measures are removed, the cropping records stay. The empty, disabled lists therefore
// follow from the missing measures alone, and opening such a farm shows no message.
TEST_F(BerichtsfilterTest, AFarmWithoutMeasuresShowsSixEmptyListsSwitchedOff)
{
    betrieb();
    auto rs = db.openRecordset("Select * from Maßnahmen");
    while (rs->RecordCount() > 0 && !rs->IsEOF()) {
        rs->Delete();
        rs->MoveNext();
    }
    Schlagblatt& f = oeffnen<Schlagblatt>();
    for (int e = 1; e <= 6; ++e) {
        EXPECT_EQ(liste(f, e).listCount(), 0) << e;
        EXPECT_FALSE(liste(f, e).enabled()) << e;
        EXPECT_FALSE(alle(f, e).enabled()) << e;
    }
    EXPECT_EQ(f.txtDatumVon.storedText(), "");
    EXPECT_EQ(f.txtDatumBis.storedText(), "");
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(BerichtsfilterTest, AFarmWithMeasuresOpensWithTheirRangeTheRememberedYearAndAllElse)
{
    betrieb();
    // The remembered year has to be stored before the window opens, since it is read while the
    // lists are filled.
    EinstellungSpeichern("FQ", "EinstellungJahr", "2014");
    Schlagblatt& f = oeffnen<Schlagblatt>();
    EXPECT_EQ(f.txtDatumVon.storedText(), "20130415");
    EXPECT_EQ(f.txtDatumBis.storedText(), "20150910");
    EXPECT_EQ(eintraege(f.lstJahr), QStringList({"2013", "2014", "2015"}));
    EXPECT_EQ(AuswahlListe(f.lstJahr), "2014");
    // The year list has one chosen entry, the lists below it start with all of theirs chosen.
    for (int e = 2; e <= 6; ++e)
        EXPECT_TRUE(alleGewaehlt(liste(f, e))) << e;
    // In 2014 only maize was grown, so the meadow of 2015 is missing. The numbers are
    // right-aligned to five places with a blank after them, so 12 appears as three blanks and
    // "12".
    EXPECT_EQ(eintraege(f.lstKultur), QStringList({"   12 Mais"}));
    EXPECT_EQ(eintraege(f.lstSorte), QStringList({"    1 Sorte A", "    2 Sorte B"}));
    EXPECT_EQ(eintraege(f.lstSchlag), QStringList({"    7 Acker Teil 1", "    7 Acker Teil 2"}));
    // Both rows belong to field 7 and have the same item data, so the part has to be kept per row:
    // Schlagteil(0) is 1 and Schlagteil(1) is 2.
    EXPECT_EQ(f.Schlagteil(0), 1);
    EXPECT_EQ(f.Schlagteil(1), 2);
    EXPECT_EQ(f.lstSchlag.itemData(1), 7);
    // Activation ticked the main crops: the catch crop of part 2 is no longer listed once the lists refill.
    EXPECT_EQ(f.chkHauptfrucht.value(), 1);
    EXPECT_EQ(f.AuswahlFrucht(), " and Frucht=1 ");

    f.Unload();
    // 1999 is not among the years of the farm. The window then chooses the latest year, 2015,
    // instead of leaving nothing chosen and the lists below switched off.
    EinstellungSpeichern("FQ", "EinstellungJahr", "1999");
    Schlagblatt& g = oeffnen<Schlagblatt>();
    EXPECT_EQ(AuswahlListe(g.lstJahr), "2015");
}

TEST_F(BerichtsfilterTest, AClickOrAlleRefillsExactlyTheListsBelowOnce)
{
    betrieb();
    Schlagblatt& f = oeffnen<Schlagblatt>();
    // Each round starts with all years chosen, here and again at the end of the loop body;
    // otherwise the narrower lists left by one round would be the start of the next.
    driver.click(f.cmdJahr);
    for (bool knopf : {false, true}) {
        for (int e = 1; e <= 6; ++e) {
            Fuellzaehler zaehler;
            // The counter replaces the driver as the application's view for this one action only.
            // The driver still performs the click, and it must be the view again before the next
            // step.
            app().setView(&zaehler);
            if (knopf)
                driver.click(alle(f, e));
            else
                driver.chooseListEntry(liste(f, e), 0);
            app().setView(&driver);
            // A click in level 3 must give 0 for lstJahr, lstNutzungsart and lstKultur and 1 for
            // lstSorte, lstCode and lstSchlag. A 2 would mean that filling one list had set off
            // the refill of those below once more.
            for (int unten = 1; unten <= 6; ++unten)
                EXPECT_EQ(zaehler.fuellungen[Listen[unten - 1]], unten > e ? 1 : 0)
                    << (knopf ? "Alle of " : "click in ") << Listen[e - 1].toStdString() << ", list "
                    << Listen[unten - 1].toStdString();
            driver.click(f.cmdJahr);
        }
    }
    // Alle selects, from the last entry to the first: the key list of the years.
    EXPECT_EQ(AuswahlListe(f.lstJahr), "2015,2014,2013");
}

TEST_F(BerichtsfilterTest, AListWithNothingChosenSwitchesTheListsBelowOff)
{
    betrieb();
    Schlagblatt& f = oeffnen<Schlagblatt>();
    driver.toggleListEntry(f.lstJahr, 2);   // the only chosen year (the latest), unchosen
    EXPECT_EQ(f.lstJahr.selCount(), 0);
    for (int e = 2; e <= 6; ++e) {
        EXPECT_EQ(liste(f, e).listCount(), 0) << e;
        EXPECT_FALSE(liste(f, e).enabled()) << e;
    }
    EXPECT_TRUE(f.lstJahr.enabled());
    EXPECT_EQ(driver.boxCount(), 0);
    // Unchoosing gave no message; it comes only when printing is asked for, and then no preview is
    // opened.
    f.cmdLL_Click();
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(ui.geoeffnet, 0);
}

TEST_F(BerichtsfilterTest, TheCropKindBoxesKeepOneTickedAndActivationTicksTheMainCrops)
{
    struct Fall {
        bool h, n, z;
        const char* klausel;
    };
    // Two ticked kinds are written as "not the third", one as an equality. All three and none both
    // give no clause: main and catch crops give Frucht<>2, the main crops alone Frucht=1.
    for (const Fall& fall : {Fall{true, true, false, " and Frucht<>3 "}, Fall{true, false, true, " and Frucht<>2 "},
                             Fall{false, true, true, " and Frucht<>1 "}, Fall{false, false, true, " and Frucht=3 "},
                             Fall{false, true, false, " and Frucht=2 "}, Fall{true, false, false, " and Frucht=1 "},
                             Fall{true, true, true, ""}, Fall{false, false, false, ""}})
        EXPECT_EQ(Fruchtartfilter(fall.h, fall.n, fall.z), fall.klausel) << fall.h << fall.n << fall.z;

    betrieb();
    EinstellungSpeichern("FQ", "EinstellungJahr", "2014");
    Schlagblatt& f = oeffnen<Schlagblatt>();
    // Unticks one box and checks which one is ticked afterwards. When the last ticked box is
    // cleared the window ticks another itself, and that second change must not refill the lists
    // again: levels 2 to 6 count 1 each, the years 0.
    const auto pruefen = [&](CheckBox& aus, CheckBox& erwartet) {
        Fuellzaehler zaehler;
        app().setView(&zaehler);
        driver.click(aus);
        app().setView(&driver);
        EXPECT_EQ(aus.value(), 0);
        EXPECT_EQ(erwartet.value(), 1);
        for (int e = 1; e <= 6; ++e)
            EXPECT_EQ(zaehler.fuellungen[Listen[e - 1]], e >= 2 ? 1 : 0) << e;
    };
    // The lists were filled before activation ticked the main crops, so the catch crop of part 2
    // is still in them. The first refill below brings the lists in line with the boxes.
    EXPECT_EQ(eintraege(f.lstSchlag), QStringList({"    7 Acker Teil 1", "    7 Acker Teil 2"}));
    // The main crops are the only kind ticked here, so clearing them ticks the catch crops.
    pruefen(f.chkHauptfrucht, f.chkZwischenfrucht);
    EXPECT_EQ(f.AuswahlFrucht(), " and Frucht=3 ");
    EXPECT_EQ(eintraege(f.lstSchlag), QStringList({"    7 Acker Teil 2"}));
    // With the second box ticked first, clearing the catch crops leaves that one standing.
    // Clearing it as well brings the main crops back, which closes the circle.
    driver.click(f.chkNebenfrucht);
    pruefen(f.chkZwischenfrucht, f.chkNebenfrucht);
    pruefen(f.chkNebenfrucht, f.chkHauptfrucht);

    // Activated again after the main crops were unticked: they are ticked, nothing is refilled.
    driver.click(f.chkZwischenfrucht);
    driver.click(f.chkHauptfrucht);
    EXPECT_EQ(f.chkHauptfrucht.value(), 0);
    Fuellzaehler zaehler;
    app().setView(&zaehler);
    // f is already active, so another window has to take the activation first; without it,
    // driver.activate(f) would change nothing.
    Anderesfenster& anderes = app().form<Anderesfenster>();
    anderes.Show();
    driver.activate(f);
    app().setView(&driver);
    EXPECT_EQ(f.chkHauptfrucht.value(), 1);
    EXPECT_TRUE(zaehler.fuellungen.empty());
}

TEST_F(BerichtsfilterTest, TheCodingClauseNarrowsByTheChosenCodings)
{
    // The keys 12, 15 and 20 go to the records without a coding; the rows between belong to a plan variant,
    // which the window never lists.
    const auto mitSchluessel = [&](int schluessel, int feld, const QString& name, const Variant& codierung) {
        // Adds filler records until the last key is one below the wanted one, so that the next
        // record gets exactly that key. For 15 after 12 it adds 13 and 14. At least one filler is
        // always added, so each wanted key must be at least two above the one before.
        while (anfuegen("Anbau", {{"Variante", Variant(std::int16_t(1))}}).toLong() < schluessel - 1) {
        }
        anbau(2015, feld, name, 0, 1, mais, 12, "Mais", codierung);
    };
    mitSchluessel(12, 1, "Eins", Variant(" "));
    mitSchluessel(15, 2, "Zwei", Variant(""));
    mitSchluessel(18, 3, "Drei", Variant("X"));
    mitSchluessel(20, 4, "Vier", Variant::null());
    mitSchluessel(22, 5, "Fünf", Variant("Y"));
    // Checks that the numbering ran without gaps, because the clauses below name the keys
    // literally.
    ASSERT_EQ(db.openRecordset("Select Max(Lnummer) as m from Anbau")->Fields("m").Value().toLong(), 22);
    massnahme("20150101");
    Schlagblatt& f = oeffnen<Schlagblatt>();
    // The blank, the empty and the null coding share one entry, which stands first: three entries
    // for five records.
    ASSERT_EQ(eintraege(f.lstCode), QStringList({" ", "X", "Y"}));
    // Tag 9 stops after the check run: AnbauFilter and the condition are built but no line is
    // printed. The tag stays set until another one is given.
    const auto drucken = [&] {
        f.cmdLL.setTag("9");   // the check run only
        f.cmdLL_Click();
        return f.filter.back();
    };
    // The choice of records common to all cases, with %1 for the fields. Every record here has
    // anbau's default variety, hence Sorte in (0).
    const QString basis = "Variante = 0 and Jahr in (2015) and Feldstück in (%1) and Kultur in (" + CStr(mais)
                          + ") and Sorte in (0)";

    // All chosen: nothing.
    EXPECT_TRUE(f.LNrCodierung().isEmpty());

    // The blank entry alone stands for Null, "" and blank codings: the records themselves.
    waehlen(f.lstCode, {0});
    EXPECT_EQ(eintraege(f.lstSchlag), QStringList({"    1 Eins", "    2 Zwei", "    4 Vier"}));
    // The list of keys does not go into AnbauFilter, only into the full condition. The fields read
    // 4,2,1 because the selection is gathered from the last entry to the first.
    drucken();
    EXPECT_EQ(f.filter.back(), basis.arg("4,2,1"));
    // The crop kind clause ends with a blank and the coding clause begins with one, hence the two
    // blanks between them. The strings are compared exactly, so the blanks count.
    EXPECT_EQ(f.bedingung.text, basis.arg("4,2,1") + " and Frucht=1  and Anbau.lnummer in (12,15,20)");

    // The blank entry and one coding: either kind of record, within the whole condition.
    waehlen(f.lstCode, {0, 2});
    EXPECT_EQ(eintraege(f.lstSchlag), QStringList({"    1 Eins", "    2 Zwei", "    4 Vier", "    5 Fünf"}));
    drucken();
    // Takes what follows the crop kind clause. The outer brackets hold both alternatives together;
    // without them the "or" would let in records of any year or field that has the coding.
    EXPECT_EQ(f.bedingung.text.section(" and Frucht=1  ", 1),
              "and (Anbau.lnummer in (12,15,20) or (Anbau.Codierung1 like ? or Anbau.Codierung2 like ? or "
              "Anbau.Codierung3 like ? or Anbau.Codierung4 like ? or Anbau.Codierung5 like ? or "
              "Anbau.Codierung6 like ?))");
    // Still tag 9, so nothing has been printed. Tag 0 then runs the print itself, which leaves out
    // only field 3 with its coding X.
    EXPECT_EQ(f.schlaege, QStringList());
    f.cmdLL.setTag("0");
    f.cmdLL_Click();
    EXPECT_EQ(f.schlaege, QStringList({"2015/1/0", "2015/2/0", "2015/4/0", "2015/5/0"}));

    // Codings without the blank entry narrow AnbauFilter itself.
    waehlen(f.lstCode, {1});
    EXPECT_EQ(eintraege(f.lstSchlag), QStringList({"    3 Drei"}));
    // The tag is still 0, so this run prints. With no blank entry chosen, the codings are compared
    // through placeholders in all six columns, and no record keys are needed.
    f.cmdLL_Click();
    EXPECT_EQ(f.filter.back(), basis.arg("3")
                                   + " and (Anbau.Codierung1 like ? or Anbau.Codierung2 like ? or Anbau.Codierung3 "
                                     "like ? or Anbau.Codierung4 like ? or Anbau.Codierung5 like ? or "
                                     "Anbau.Codierung6 like ?)");
    EXPECT_EQ(f.schlaege, QStringList({"2015/3/0"}));
}

// The report's condition is the cascade's choice of cropping records with the report's own clauses after it, so
// that a report lists the records a wizard's cascade would take for the same choice.
TEST_F(BerichtsfilterTest, TheReportsConditionIsTheCascadesWithItsCropKindAndCodingClauses)
{
    betrieb();
    Schlagblatt& f = oeffnen<Schlagblatt>();
    // Runs a query and returns its record keys sorted as text, so that two results can be compared
    // whatever order the database delivers them in.
    const auto schluessel = [&](const QString& sql, const QList<Variant>& werte = {}) {
        QStringList s;
        for (auto rs = db.openRecordset(sql, werte); !rs->IsEOF(); rs->MoveNext())
            s << CStr(rs->Fields(QStringLiteral("Lnummer")).Value());
        s.sort();
        return s;
    };
    const QString codierungen = " and (Anbau.Codierung1 like ? or Anbau.Codierung2 like ? or Anbau.Codierung3 like ? "
                                "or Anbau.Codierung4 like ? or Anbau.Codierung5 like ? or Anbau.Codierung6 like ?)";
    struct Schritt {
        const char* was;
        // Runs when the loop reaches the step, not when the table is built. Each step works on the
        // window as the steps before it left it, so their order matters.
        std::function<void()> tun;
        QString bedingung;     // what the report's condition has after the cascade's: "" every crop kind
        int datensaetze;       // the cropping records of the condition, -1: narrowed by codings too
    };
    // The counts follow from the farm: 3 main crop records, the catch crop of 2014 makes 4, the
    // Frucht 2 record of 2015 makes 5. The last step looks up "A" only when it runs, because the
    // earlier steps refill the coding list and can move the entry.
    const Schritt schritte[] = {
        {"every year's main crops", [&] { driver.click(f.cmdJahr); }, " and Frucht=1 ", 3},
        {"with the catch crops", [&] { driver.click(f.chkZwischenfrucht); }, " and Frucht<>2 ", 4},
        {"every crop kind", [&] { driver.click(f.chkNebenfrucht); }, "", 5},
        {"one coding", [&] { waehlen(f.lstCode, {int(eintraege(f.lstCode).indexOf("A"))}); }, codierungen, -1},
    };
    for (const Schritt& schritt : schritte) {
        SCOPED_TRACE(schritt.was);
        schritt.tun();
        // The text has placeholders for the codings and their values come along in werte; the two
        // have to be handed to the query together.
        const SqlTeil bedingung = f.Anbauauswahl();
        const QString kaskade = f.AnbauBedingung();
        // The expected text is built from what is selected in the lists at this moment, so it
        // holds for each step without keys written out here.
        EXPECT_EQ(kaskade, QString("Variante = 0 and Jahr in (" + AuswahlListe(f.lstJahr) + ") and Feldstück in ("
                                   + AuswahlListe(f.lstSchlag) + ") and Kultur in (" + AuswahlListe(f.lstKultur)
                                   + ") and Sorte in (" + AuswahlListe(f.lstSorte) + ")"));
        EXPECT_EQ(bedingung.text, kaskade + schritt.bedingung);
        const QStringList bericht = schluessel("SELECT Lnummer FROM Anbau where " + bedingung.text, bedingung.werte);
        // The coding A stands on two records, field 7 in 2013 and its part 1 in 2014. The
        // cascade's own query is not compared in this step, since the report is narrower by the
        // codings.
        if (schritt.datensaetze < 0) {
            EXPECT_EQ(bericht.size(), 2);
            continue;
        }
        EXPECT_EQ(bericht.size(), schritt.datensaetze);
        // Equal counts could hide different records, so the keys themselves are compared.
        EXPECT_EQ(bericht, schluessel(f.AnbauAbfrage()));
    }
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(BerichtsfilterTest, AFieldSheetPrintsTheChosenPartsByTheirData)
{
    // Fields 7 and 8 have two parts each, so the field key alone would let all four records
    // through.
    for (int teil = 1; teil <= 2; ++teil)
        anbau(2015, 7, "Acker", teil, 1, mais, 12, "Mais");
    anbau(2015, 8, "Lang", 102, 1, mais, 12, "Mais");
    anbau(2015, 8, "Lang", 103, 1, mais, 12, "Mais");
    massnahme("20150101");
    Schlagblatt& f = oeffnen<Schlagblatt>();
    ASSERT_EQ(eintraege(f.lstSchlag), QStringList({"    7 Acker Teil 1", "    7 Acker Teil 2", "    8 Lang Teil 102",
                                                   "    8 Lang Teil 103"}));
    // Row 1 is part 2 of field 7 and row 3 is part 103 of field 8. Both fields are in the
    // condition, yet their other parts must not print: the part has to come from the data kept for
    // the chosen row, not from its place in the list.
    waehlen(f.lstSchlag, {1, 3});
    f.cmdLL_Click();
    EXPECT_EQ(f.schlaege, QStringList({"2015/7/2", "2015/8/103"}));
}

TEST_F(BerichtsfilterTest, NullKeysAndUnknownUsageTypesAreLeftOutAndNullNamesShowEmpty)
{
    anbau(2015, 7, "Acker", 0, 1, mais, 12, "Mais");
    // A crop of an unknown usage type, a field without number and name, and a record without a field.
    anbau(2015, 8, "Alt", 0, 1, kulturAnlegen(99, "Alt", "Alt", 9), 99, "Alt");
    // The field key 9 is there, so the record is listed even though its number and name are
    // missing.
    anfuegen("Anbau", {{"Jahr", Variant(std::int16_t(2015))}, {"Variante", Variant(std::int16_t(0))},
                       {"feldstück", Variant(std::int32_t(9))}, {"frucht", Variant(std::int16_t(1))},
                       {"kultur", mais}, {"kulturnummer", Variant(std::int16_t(12))},
                       {"kulturbezeichnung", Variant("Mais")}, {"Sorte", Variant(std::int32_t(0))}});
    // The opposite case: number and name are there but the key is null, so the field cannot be
    // chosen and is left out.
    anfuegen("Anbau", {{"Jahr", Variant(std::int16_t(2015))}, {"Variante", Variant(std::int16_t(0))},
                       {"feldstück", Variant::null()}, {"feldstücknummer", Variant(std::int16_t(5))},
                       {"feldstückbezeichnung", Variant("Ohne")}, {"frucht", Variant(std::int16_t(1))},
                       {"kultur", mais}, {"kulturnummer", Variant(std::int16_t(12))},
                       {"kulturbezeichnung", Variant("Mais")}, {"Sorte", Variant(std::int32_t(0))}});
    // A null year must neither give an entry in the year list nor disturb the choice of the latest
    // year.
    anfuegen("Anbau", {{"Jahr", Variant::null()}, {"Variante", Variant(std::int16_t(0))}});
    massnahme("20150101");
    Schlagblatt& f = oeffnen<Schlagblatt>();
    EXPECT_EQ(eintraege(f.lstJahr), QStringList({"2015"}));
    // Field 9 shows as five blanks for the number and one separating blank, and comes first. Field
    // 8 is missing because its crop has usage type 9, which the usage list does not offer.
    EXPECT_EQ(eintraege(f.lstSchlag), QStringList({"      ", "    7 Acker"}));
    EXPECT_EQ(f.lstSchlag.itemData(0), 9);
    EXPECT_EQ(eintraege(f.lstNutzungsart), QStringList({"Acker"}));
    EXPECT_EQ(eintraege(f.lstKultur), QStringList({"   12 Mais"}));

    // A level below the fields refills nothing and leaves the lists free for the next click.
    Fuellzaehler zaehler;
    app().setView(&zaehler);
    f.FilterlistenLaden(7);
    EXPECT_TRUE(zaehler.fuellungen.empty());
    // If the call with level 7 had left the window marked as filling, this click would refill
    // nothing and the count below would be 0.
    driver.click(f.cmdKultur);
    app().setView(&driver);
    EXPECT_EQ(zaehler.fuellungen["lstSchlag"], 1);
    EXPECT_EQ(f.Schlagteil(0), 0);
}

TEST_F(BerichtsfilterTest, AFarmFileThatCannotBeReadIsReportedAndSwitchesTheListsOff)
{
    betrieb();
    Schlagblatt& f = oeffnen<Schlagblatt>();
    // The file exists but holds plain text, so opening it as a farm fails, which is another case
    // than a missing file.
    QFile kaputt(folders.dataFile("Kaputt.0801"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Betrieb");
    kaputt.close();
    // The window is already open with good lists; the next refill is the first to open the
    // unreadable file.
    BetriebDatei = "Kaputt.0801";
    driver.chooseListEntry(f.lstKultur, 0);
    // Three lists were due for a refill, but the failure is reported once. The clicked list and
    // those above it keep their entries, and the lists below end empty and disabled rather than
    // showing old rows.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Beim Laden der Tabelle 'Anbau'"));
    EXPECT_EQ(eintraege(f.lstKultur), QStringList({"   12 Mais", "   30 Wiese"}));
    EXPECT_EQ(eintraege(f.lstJahr), QStringList({"2013", "2014", "2015"}));
    for (int e = 4; e <= 6; ++e) {
        EXPECT_EQ(liste(f, e).listCount(), 0) << e;
        EXPECT_FALSE(liste(f, e).enabled()) << e;
    }
}

TEST_F(BerichtsfilterTest, TheMarginReportGroupsByOneEntryAndTakesItsDetailLevelFromTheProjectName)
{
    betrieb();
    // Gives 2015 a second maize variety on a main crop, so that the groupings by crop and by
    // variety have more than one entry to choose from.
    anbau(2015, 3, "Feld", 0, 1, mais, 12, "Mais", Variant("A"), 2, "Sorte B");
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Deckungsbeitrag& f = oeffnen<Deckungsbeitrag>();
    ASSERT_NE(f.optGruppierung(0), nullptr);
    EXPECT_TRUE(f.optGruppierung(0)->value());
    EXPECT_TRUE(f.optZuteilung()->value());
    EXPECT_EQ(eintraege(f.cboLLFilter), QStringList({"Deckungsbeitrag_Liste_Schläge",
                                                     "Deckungsbeitrag_Liste_Schläge_Details"}));
    // Grouping by fields leaves one field chosen, while the other lists keep all their entries
    // chosen.
    EXPECT_EQ(f.lstSchlag.selCount(), 1);
    EXPECT_TRUE(f.lstSchlag.selected(0));
    EXPECT_TRUE(alleGewaehlt(f.lstKultur));
    EXPECT_EQ(f.lstKultur.listCount(), 2);

    // Every crop kind, so that both varieties of the maize are listed.
    driver.click(f.chkNebenfrucht);
    driver.click(f.chkZwischenfrucht);
    driver.click(*f.optGruppierung(1));
    EXPECT_EQ(eintraege(f.cboLLFilter), QStringList({"Deckungsbeitrag_Liste_Kulturen"}));
    EXPECT_EQ(eintraege(f.lstKultur), QStringList({"   12 Mais", "   30 Wiese"}));
    // Only the first crop is chosen now, so the lists below hold maize alone: varieties A and B
    // and the fields 3 and 7, without the meadow on field 9.
    EXPECT_EQ(AuswahlListe(f.lstKultur), CStr(mais));
    EXPECT_EQ(eintraege(f.lstSorte), QStringList({"    1 Sorte A", "    2 Sorte B"}));
    EXPECT_TRUE(alleGewaehlt(f.lstSchlag));
    EXPECT_EQ(f.lstSchlag.listCount(), 2);

    driver.click(*f.optGruppierung(2));
    EXPECT_EQ(f.lstSorte.selCount(), 1);
    EXPECT_TRUE(f.lstSorte.selected(0));
    EXPECT_TRUE(alleGewaehlt(f.lstKultur));

    struct Fall {
        int option;
        const char* projekt;
        int gruppierung, detailstufe;
    };
    // Gruppierung is the option's index plus 1. Detailstufe is 1 only for the grouping's own list
    // project, where a leading "*** " and the letter case do not count, and 30 for any other name.
    // "Deckungsbeitrag_Liste_Kulture" is as long as "Deckungsbeitrag_Liste_Schläge" but still
    // gives 30, so the length does not decide.
    for (const Fall& fall : {Fall{0, "Deckungsbeitrag_Liste_Schläge", 1, 1},
                             Fall{0, "Deckungsbeitrag_Liste_Schläge_Details", 1, 30},
                             // The user's copy of the list project, in another letter case; another name of the
                             // same length.
                             Fall{0, "*** deckungsbeitrag_liste_SCHLÄGE", 1, 1},
                             Fall{0, "Deckungsbeitrag_Liste_Kulture", 1, 30},
                             Fall{1, "Deckungsbeitrag_Liste_Kulturen", 2, 1}, Fall{2, "Deckungsbeitrag_Liste_Sorten", 3, 1}}) {
        // Changing the grouping fills the project list again, so the option is clicked before the
        // project is added and chosen.
        driver.click(*f.optGruppierung(fall.option));
        // A user's copy and the other name stand in the list as if their files were there.
        if (!eintraege(f.cboLLFilter).contains(QString::fromUtf8(fall.projekt)))
            f.cboLLFilter.AddItem(QString::fromUtf8(fall.projekt));
        f.cboLLFilter.setText(QString::fromUtf8(fall.projekt));
        ASSERT_EQ(f.cboLLFilter.text(), QString::fromUtf8(fall.projekt));
        f.cmdLL.setTag("9");
        f.cmdLL_Click();
        EXPECT_EQ(f.Gruppierung, fall.gruppierung) << fall.projekt;
        EXPECT_EQ(f.Detailstufe, fall.detailstufe) << fall.projekt;
    }

    // With the date-from field empty the margin report refills nothing.
    driver.click(f.cmdKultur);
    // The year list and a button are both tried with the field empty, because a click and "Alle"
    // are separate ways into the refill.
    f.txtDatumVon.setStoredText(QString());
    Fuellzaehler zaehler;
    app().setView(&zaehler);
    driver.chooseListEntry(f.lstJahr, 0);
    driver.click(f.cmdNutzungsart);
    app().setView(&driver);
    EXPECT_TRUE(zaehler.fuellungen.empty());
}

// The margin report and the ranking list open by fields with the first field alone chosen, and each grouping
// leaves its list's first entry chosen; that entry is the list's current one, which the view keeps in sight, and
// every other list stands on a chosen entry of its own.
TEST_F(BerichtsfilterTest, AGroupingLeavesItsFirstEntryChosenAndInView)
{
    betrieb();
    // Twelve more fields make the field list long enough for the place of the current entry to
    // matter.
    for (int feld = 20; feld < 32; ++feld)
        anbau(2015, feld, QStringLiteral("Feld %1").arg(feld), 0, 1, mais, 12, "Mais", Variant("A"), 1, "Sorte A");
    anbau(2015, 3, "Feld", 0, 1, mais, 12, "Mais", Variant("A"), 2, "Sorte B");
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    const auto pruefen = [&](Berichtsfilter& f, int gruppierung) {
        SCOPED_TRACE(f.name().toStdString() + " " + std::to_string(gruppierung));
        // Indexed by the option: 0 fields, 1 crops, 2 varieties. The list at that index is the one
        // that keeps a single chosen entry.
        ListBox* eigene[] = {&f.lstSchlag, &f.lstKultur, &f.lstSorte};
        ASSERT_TRUE(f.optGruppierung(gruppierung)->value());
        ListBox& gruppe = *eigene[gruppierung];
        // With only one entry, "the first alone" and "all" would be the same and the checks below
        // would prove nothing.
        ASSERT_GT(gruppe.listCount(), 1);
        EXPECT_EQ(gruppe.selCount(), 1);
        EXPECT_TRUE(gruppe.selected(0));
        EXPECT_EQ(gruppe.listIndex(), 0);
        for (int ebene = 1; ebene <= 6; ++ebene) {
            const ListBox& l = liste(f, ebene);
            if (&l == &gruppe)
                continue;
            // The years are excepted because only the remembered one, 2015, is chosen there.
            EXPECT_TRUE(ebene == 1 || alleGewaehlt(l)) << l.name().toStdString();
            // Comes before the next check because listIndex is -1 when a list has no current
            // entry, and selected() must not be asked about that.
            ASSERT_GE(l.listIndex(), 0) << l.name().toStdString();
            EXPECT_TRUE(l.selected(l.listIndex())) << l.name().toStdString();
        }
    };
    // Both windows are opened before the first round begins, so the margin report is checked while
    // the ranking list is open as well.
    for (Berichtsfilter* f : std::initializer_list<Berichtsfilter*>{&oeffnen<Deckungsbeitrag>(), &oeffnen<Hitliste>()}) {
        pruefen(*f, 0);
        driver.click(f->chkNebenfrucht);
        // Ends with 0, so the grouping the window opened with is also reached by a click from
        // another grouping.
        for (int gruppierung : {1, 2, 0}) {
            driver.click(*f->optGruppierung(gruppierung));
            pruefen(*f, gruppierung);
        }
        f->Unload();
    }
}

TEST_F(BerichtsfilterTest, TheRankingListListsItsChartsAfterItsListsAndKeepsItsGroupingAndOrder)
{
    betrieb();
    anbau(2015, 3, "Feld", 0, 1, mais, 12, "Mais", Variant("A"), 2, "Sorte B");
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Hitliste& f = oeffnen<Hitliste>();
    EXPECT_EQ(f.caption(), " Auswertung Hitliste");
    EXPECT_EQ(f.art().lauf, Berichtslauf::Zeilen);
    // An option a window kind does not have is returned as a null pointer, so callers have to test
    // it before use, as the assertion below does for the sort combo.
    EXPECT_EQ(f.optZuteilung(), nullptr);
    ASSERT_NE(f.cboSortierung(), nullptr);
    // The number and the places are checked together: an entry added or removed in the middle
    // would shift every order after it, for example entry 42, "Akh".
    EXPECT_EQ(f.cboSortierung()->listCount(), 55);
    EXPECT_EQ(f.cboSortierung()->listIndex(), 0);
    EXPECT_EQ(f.cboSortierung()->list(0), "keine Sortierung");
    EXPECT_EQ(f.cboSortierung()->list(17), "Handelsdünger");
    EXPECT_EQ(f.cboSortierung()->list(42), "Akh");
    EXPECT_EQ(f.cboSortierung()->list(54), "Sorte");
    EXPECT_TRUE(f.optAufsteigend()->value());
    EXPECT_FALSE(f.optAbsteigend()->value());
    EXPECT_TRUE(f.optGruppierung(0)->value());
    // The list project comes first although "Grafik" sorts before "Liste"; within the charts the
    // order is by name.
    EXPECT_EQ(eintraege(f.cboLLFilter), QStringList({"Hitliste_Liste_Schläge", "Hitliste_Grafik_Schläge_Jahr",
                                                     "Hitliste_Grafik_Schläge_Schlag"}));
    EXPECT_EQ(f.lstSchlag.selCount(), 1);

    driver.click(*f.optGruppierung(1));
    EXPECT_EQ(eintraege(f.cboLLFilter), QStringList({"Hitliste_Liste_Kulturen", "Hitliste_Grafik_Kulturen_Kultur"}));
    EXPECT_EQ(f.lstKultur.selCount(), 1);
    EXPECT_TRUE(alleGewaehlt(f.lstSchlag));
    driver.click(*f.optAbsteigend());
    f.cboSortierung()->setListIndex(5);
    f.cmdLL.setTag("9");
    f.cmdLL_Click();
    // The second option, index 1, is handed over as grouping 2.
    EXPECT_EQ(f.Gruppierung, 2);

    // Another window and back, a preview in between: the grouping, the order and the sort entry stay; a year
    // refills the lists below and leaves the sort entry; an empty date-from field stops no refill here.
    Anderesfenster& anderes = app().form<Anderesfenster>();
    anderes.Show();
    driver.activate(f);
    EXPECT_TRUE(f.optGruppierung(1)->value());
    EXPECT_TRUE(f.optAbsteigend()->value());
    EXPECT_EQ(f.chkHauptfrucht.value(), 1);
    // The margin report stops its refills with this field empty; the ranking list goes on, so
    // lstSchlag is refilled once here.
    f.txtDatumVon.setStoredText(QString());
    Fuellzaehler zaehler;
    app().setView(&zaehler);
    driver.click(f.cmdJahr);
    app().setView(&driver);
    EXPECT_EQ(zaehler.fuellungen["lstSchlag"], 1);
    EXPECT_EQ(f.cboSortierung()->listIndex(), 5);

    // Without any measure the sort combo stays empty with the date range.
    f.Unload();
    // The measures are deleted only after the first window is closed, so the empty combo comes
    // from the new window's opening and not from a refill.
    auto rs = db.openRecordset("Select * from Maßnahmen");
    while (rs->RecordCount() > 0 && !rs->IsEOF()) {
        rs->Delete();
        rs->MoveNext();
    }
    Hitliste& leer = oeffnen<Hitliste>();
    EXPECT_EQ(leer.cboSortierung()->listCount(), 0);
    EXPECT_EQ(leer.cboSortierung()->listIndex(), -1);
}

// Checks one window kind against its expected settings. schalter is the number of group switches,
// sichtbar tells whether the sort frame shows, and allgemein whether the check run defines
// variables under "Allgemein.".
template <Zugriff Art>
void fensterPruefen(BerichteTest& t, Application& app, const QString& beschriftung, const QString& praefix,
                    int schalter, bool sichtbar, bool allgemein)
{
    Probebericht<Art>& f = app.form<Probebericht<Art>>();
    f.Show();
    EXPECT_EQ(f.caption(), beschriftung);
    EXPECT_EQ(AusBaum::Projektpraefix(f.name()), praefix);
    // The fixture has a single project for each of these prefixes. The underscore matters:
    // "GW2010_" does not match "GW2010N_Liste", which belongs to another window.
    EXPECT_EQ(f.cboLLFilter.listCount(), 1);
    EXPECT_TRUE(f.cboLLFilter.list(0).startsWith(praefix));
    EXPECT_EQ(f.Gruppenanzahl(), schalter);
    EXPECT_EQ(f.fraSortierung.visible(), sichtbar);
    // A single group switch starts ticked. The window with ten has its own pattern, which is
    // checked in the test itself.
    if (schalter == 1)
        EXPECT_EQ(f.chkGruppen(0).value(), 1);
    EXPECT_EQ(f.optGruppierung(0), nullptr);
    EXPECT_EQ(f.optZuteilung(), nullptr);
    // The variables are looked at after a check run because that run defines them; nothing needs
    // to be printed for it.
    f.cmdLL.setTag("9");
    f.cmdLL_Click();
    ASSERT_FALSE(f.aufrufe.isEmpty());
    bool allgemeinDa = false;
    for (auto it = Berichtshost(app).ListLabel1().variables().begin();
         it != Berichtshost(app).ListLabel1().variables().end(); ++it)
        allgemeinDa = allgemeinDa || it.key().startsWith("Allgemein.");
    EXPECT_EQ(allgemeinDa, allgemein) << f.name().toStdString();
    f.Unload();
    (void)t;
}

TEST_F(BerichtsfilterTest, TheSevenWindowsDifferOnlyByTheirSettings)
{
    betrieb();
    fensterPruefen<&filterarten::GW2010Bilanz>(
        *this, app(), " Auswertung ÖPUL 2007 - GW 2010 - Aufzeichnung und Bilanzierung", "GW2010_", 1, false, false);
    fensterPruefen<&filterarten::GW2010Schlag>(*this, app(), " Auswertung ÖPUL 2007 - Schlagbezogene N-Planung",
                                               "GW2010N_", 1, false, false);
    fensterPruefen<&filterarten::CCSchlagblatt>(*this, app(), " Auswertung - CC Schlagblatt", "CCSchlagblatt_", 1,
                                                false, false);
    fensterPruefen<&filterarten::UBAG>(*this, app(), " Auswertung ÖPUL 2007 - UBAG Schlagblatt", "UBAG", 1, true,
                                       false);
    fensterPruefen<&filterarten::IP>(*this, app(), " Auswertung ÖPUL 2007 - IP Schlagblatt", "IP", 0, false, false);
    fensterPruefen<&filterarten::Schlagblatt>(*this, app(), " Auswertung Schlagblatt", "Schlagblatt", 10, true, true);

    Schlagblatt& f = oeffnen<Schlagblatt>();
    // The first two of the ten switches start off, the other eight on.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f.chkGruppen(i).value(), i >= 2 ? 1 : 0) << i;
    EXPECT_EQ(f.chkGruppen(3).caption(), "Dünger");
    // Valid indexes are 0 to 9, so 10 is the first one beyond the end and has to raise an error.
    EXPECT_THROW(f.chkGruppen(10), RuntimeError);
}

// Closes a window on `zweites` (one of its projects, not its first) and opens it again, then once more after an
// earlier build remembered `zweites`: a window that remembers stores its project and opens on it; one that does
// not stores nothing and opens on its first project, also when its grouping fills the list again on opening.
template <Zugriff Art>
void projektMerkenPruefen(Application& app, const QString& zweites, bool merkt)
{
    SCOPED_TRACE(Art().name.toStdString());
    const QString abschnitt = QStringLiteral("LL_Auswertung");
    const QString schluessel = Art().name + QStringLiteral("_LL");
    // A pointer rather than a reference, because the window is fetched anew after each Unload.
    Probebericht<Art>* f = &app.form<Probebericht<Art>>();
    f->Show();
    ASSERT_GE(f->cboLLFilter.listCount(), 2);
    const QString erstes = f->cboLLFilter.list(0);
    ASSERT_NE(erstes, zweites);
    EXPECT_EQ(f->cboLLFilter.text(), erstes);
    f->cboLLFilter.setText(zweites);
    ASSERT_EQ(f->cboLLFilter.text(), zweites);
    f->Unload();
    // The default "nichts" tells a key that was never written apart from one that holds a project
    // or an empty text.
    EXPECT_EQ(GetSetting(EinstellungenTitel(), abschnitt, schluessel, QStringLiteral("nichts")),
              merkt ? zweites : QStringLiteral("nichts"));
    // The first round opens on whatever the closing above left behind. The second writes the
    // setting itself, so a window that does not remember also has to ignore a stored value.
    for (const bool altesGemerkt : {false, true}) {
        SCOPED_TRACE(altesGemerkt);
        if (altesGemerkt)
            SaveSetting(EinstellungenTitel(), abschnitt, schluessel, zweites);
        f = &app.form<Probebericht<Art>>();
        f->Show();
        EXPECT_EQ(f->cboLLFilter.text(), merkt ? zweites : erstes);
        f->Unload();
    }
}

TEST_F(BerichtsfilterTest, TheMarginRankingAndFieldSheetWindowsRememberTheirProjectAsTheirKindSays)
{
    betrieb();
    // These windows have one project in the fixture, so each gets a second. "Zweites" sorts after
    // "Liste" and "Standard", so the new project is not the first, as the helper requires.
    for (const char* p : {"Schlagblatt_Zweites", "UBAG_Zweites", "IP_Zweites", "GW2010_Zweites", "GW2010N_Zweites",
                          "CCSchlagblatt_Zweites"})
        projektAnlegen(QString::fromUtf8(p) + QStringLiteral(".lst"), QString::fromUtf8(Projekt));
    projektMerkenPruefen<&filterarten::Deckungsbeitrag>(app(), "Deckungsbeitrag_Liste_Schläge_Details", false);
    projektMerkenPruefen<&filterarten::Hitliste>(app(), "Hitliste_Grafik_Schläge_Schlag", false);
    projektMerkenPruefen<&filterarten::Schlagblatt>(app(), "Schlagblatt_Zweites", false);
    projektMerkenPruefen<&filterarten::UBAG>(app(), "UBAG_Zweites", false);
    projektMerkenPruefen<&filterarten::IP>(app(), "IP_Zweites", false);
    projektMerkenPruefen<&filterarten::GW2010Bilanz>(app(), "GW2010_Zweites", true);
    projektMerkenPruefen<&filterarten::GW2010Schlag>(app(), "GW2010N_Zweites", true);
    projektMerkenPruefen<&filterarten::CCSchlagblatt>(app(), "CCSchlagblatt_Zweites", true);
}

TEST_F(BerichtsfilterTest, ThePrintButtonRunsTheChosenActionAfterItsCheckRun)
{
    // Nothing to print: one message, no engine.
    Schlagblatt& leer = oeffnen<Schlagblatt>();
    leer.cmdLL_Click();
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(leer.aufrufe, QStringList({"TestUebergabe"}));
    EXPECT_EQ(ui.geoeffnet, 0);
    EXPECT_TRUE(engine().fields().isEmpty());
    EXPECT_EQ(driver.pointerHistory().back(), pointer::Default);
    leer.Unload();
    driver.clearBoxes();

    betrieb();
    Schlagblatt& f = oeffnen<Schlagblatt>();
    struct Fall {
        const char* tag;
        QStringList aufrufe;
    };
    // Two check calls come before the live one. Tag 2 stops after the two checks and tag 7 after a
    // single one, so neither reaches "Live".
    const QStringList drei{"TestUebergabe", "TestUebergabe", "Live"};
    for (const Fall& fall : {Fall{"0", drei}, Fall{"1", drei}, Fall{"2", {"TestUebergabe", "TestUebergabe"}},
                             Fall{"3", drei}, Fall{"4", drei}, Fall{"5", drei}, Fall{"7", {"TestUebergabe"}}}) {
        // The record of calls is emptied for each tag, while the counters checked after the loop
        // add up over all seven runs.
        f.aufrufe.clear();
        f.cmdLL.setTag(fall.tag);
        f.cmdLL_Click();
        EXPECT_EQ(f.aufrufe, fall.aufrufe) << fall.tag;
    }
    EXPECT_EQ(ui.vorschauen, 2);     // 0 and 3
    EXPECT_EQ(ui.gedruckt, 1);
    EXPECT_EQ(ui.optionen, 1);
    // Only the file name is compared, since the folder is a temporary one that differs from run to
    // run.
    EXPECT_EQ(ui.designerProjekt.section('/', -1), "Schlagblatt_Standard.lst");
    EXPECT_EQ(ui.dateien.size(), 2);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(BerichtsfilterTest, EnterMovesFromAListToItsAlleAndFromACropKindToTheYears)
{
    betrieb();
    Schlagblatt& f = oeffnen<Schlagblatt>();
    // Switches on moving with Enter, key 13. From a list it goes to the list's own button, and
    // from a crop kind box straight to the years, past the boxes beside it.
    EnterAlsTab = 1;
    driver.focus(f.lstSorte);
    driver.pressKey(13);
    EXPECT_EQ(driver.focused(), &f.cmdSorte);
    driver.focus(f.chkNebenfrucht);
    driver.pressKey(13);
    EXPECT_EQ(driver.focused(), &f.lstJahr);
    // With the setting off the same key must leave the focus where it is. This also puts the
    // global back for what runs afterwards.
    EnterAlsTab = 0;
    driver.focus(f.lstSorte);
    driver.pressKey(13);
    EXPECT_EQ(driver.focused(), &f.lstSorte);
}

TEST_F(BerichtsfilterTest, TheFrameTakesItsCaptionsFromItsOwnTexts)
{
    TextKeys keys;
    ASSERT_TRUE(keys.error().isEmpty()) << keys.error().toStdString();
    // The language is set before the window opens, because its captions are taken from the texts
    // then.
    Sprache = 2;
    Deckungsbeitrag& f = oeffnen<Deckungsbeitrag>();
    int beschriftet = 0;
    for (Control* c : f.controls()) {
        auto* b = dynamic_cast<CaptionControl*>(c);
        // Left out are controls without a caption, the two print buttons and the members of
        // control arrays, which have an index of 0 or more.
        if (!b || b->caption().isEmpty() || c == &f.cmdLL || c == &f.cmdLLDown || c->index() >= 0)
            continue;
        ++beschriftet;
        EXPECT_TRUE(keys.hasAllLanguages(Berichtsfilter::Textheimat, c->name(), QString(), "caption")) << c->name().toStdString();
    }
    // Without this count the loop would also pass if it skipped every control.
    EXPECT_EQ(beschriftet, 26);
    EXPECT_EQ(f.fraJahr.caption(), "Harvest years");
    EXPECT_EQ(f.panDatum.caption(), " Date:");
    EXPECT_EQ(f.optZuteilung()->caption(), "Fertiliser by allocation");
    EXPECT_EQ(f.cmdSchlag.caption(), "All");
}

// The ranking's orders are shown in the chosen language; the report reads the order by its place, which stays.
TEST_F(BerichtsfilterTest, TheRankingOrdersSpeakTheChosenLanguageInTheirPlaces)
{
    betrieb();
    anbau(2015, 3, "Feld", 0, 1, mais, 12, "Mais", Variant("A"), 2, "Sorte B");
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Sprache = 2;
    Hitliste& f = oeffnen<Hitliste>();
    ASSERT_NE(f.cboSortierung(), nullptr);
    // The same 55 places as in German: 0 is "keine Sortierung", 17 "Handelsdünger" and 54 "Sorte".
    // A translation that left out one entry would make the report sort by the wrong column.
    ASSERT_EQ(f.cboSortierung()->listCount(), 55);
    EXPECT_EQ(f.cboSortierung()->list(0), "no sorting");
    EXPECT_EQ(f.cboSortierung()->list(17), "Mineral fertiliser");
    EXPECT_EQ(f.cboSortierung()->list(32), "GM I");
    EXPECT_EQ(f.cboSortierung()->list(54), "Variety");
    Sprache = 1;
}

TEST_F(BerichtsfilterTest, EscClosesTheTreeAndTheWindow)
{
    betrieb();
    Schlagblatt& f = oeffnen<Schlagblatt>();
    driver.focus(f.lstJahr);
    driver.pressKey(27);
    // The window is looked up by its type, because f must not be used once Esc, key 27, has closed
    // it.
    EXPECT_EQ(app().loadedForm<Schlagblatt>(), nullptr);
}

} // namespace
} // namespace fq::test
