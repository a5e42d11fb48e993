// The fertiliser-planning window: its years and codes, the pages that plug into it, the button row that acts on the
// current page and the navigation guard of a record page, and the plan list of its last page.

#include "planning/tests/PlanungTest.h"

#include "data/Datenpfad.h"
#include "planning/Duengerplanung.h"
#include "ui/Einstellungen.h"

#include <QDate>
#include <gmock/gmock.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

// A record page on the livestock rows of the year that writes down what the frame asks of it.
class Probeseite : public Duengerplanungsseite {
public:
    // The base and members are initialised in declaration order, so both controls read name before
    // m_name moves it away. m_name must therefore stay declared below them. The name suffix keeps
    // the controls of several probes in one window apart, and protokoll is held by reference so
    // that the calls of different pages land in one common sequence.
    Probeseite(Duengerplanung& f, QString name, std::vector<QString>& protokoll)
        : Duengerplanungsseite(f),
          datliste(&f, QStringLiteral("dat") + name),
          txtNummer(&f, QStringLiteral("txtNummer") + name),
          m_name(std::move(name)),
          m_protokoll(protokoll)
    {
    }

    LayoutNode inhalt() override { return layout::column({layout::item(txtNummer)}); }
    void fensterLaden() override
    {
        // The list needs its database before anzeige() sets a query and refreshes, which is why
        // the frame's load call comes first.
        datliste.setDatabaseName(Betriebspfad());
        notiere(QStringLiteral("fensterLaden"));
    }
    void anzeige() override
    {
        // Logged before the refresh, because the refresh itself sets off further calls on this
        // page. The log then reads anzeige first, followed by kontrollieren, speichern and laden
        // where they apply.
        notiere(QStringLiteral("anzeige %1 '%2'").arg(fenster.jahr()).arg(fenster.codierung()));
        // Only the year filters the rows. The code is logged but not queried, so choosing another
        // code runs the same query again and ends on the same first row.
        datliste.setRecordSource(QStringLiteral("Select * from Vieh where Jahr = ? order by nummer"), {fenster.jahr()});
        datliste.Refresh();
    }
    QString titel() const override { return m_name + QStringLiteral(" bearbeiten"); }
    QString titelNeu() const override { return m_name + QStringLiteral(" neu anlegen"); }
    QString titelKopieren() const override { return m_name + QStringLiteral(" kopieren"); }
    DataSource* liste() override { return &datliste; }
    void aktivieren(bool neuerDatensatz) override { notiere(QStringLiteral("aktivieren %1").arg(int(neuerDatensatz))); }
    void neu() override { notiere(QStringLiteral("neu")); }
    void neueNummer() override { notiere(QStringLiteral("neueNummer")); }
    void laden() override
    {
        // Reads the list's current row, so the log shows which record the frame had positioned on
        // when it asked for loading.
        notiere(QStringLiteral("laden %1").arg(CLng(datliste.recordset().Fields(QStringLiteral("nummer")).Value())));
    }
    bool kontrollieren() override
    {
        notiere(QStringLiteral("kontrollieren"));
        return pruefungGut;
    }
    bool speichern() override
    {
        notiere(QStringLiteral("speichern"));
        // Optionally stores a real row through a recordset of its own. The page's list does not
        // hold that row until anzeige() queries again, and number 99 sorts behind the small
        // numbers the tests use, which makes it the last row.
        if (speichernSchreibt) {
            auto rs = Database::open(Betriebspfad()).openRecordset(QStringLiteral("Select * from Vieh"));
            rs->AddNew();
            rs->Fields(QStringLiteral("Jahr")).setValue(fenster.jahr());
            rs->Fields(QStringLiteral("nummer")).setValue(99);
            rs->Update();
        }
        return speichernGut;
    }
    void loeschen() override { notiere(QStringLiteral("loeschen")); }
    Control* ersteEingabe() override { return &txtNummer; }
    void pruefungAbschalten() override { notiere(QStringLiteral("pruefungAbschalten")); }
    // Kept as a flag and not logged, so the expected call sequences stay free of it and tests read
    // the last state directly.
    void listeFreigeben(bool frei) override { freigegeben = frei; }

    FormDataSource datliste;
    TextBox txtNummer;
    // The switches start out letting a check and a save succeed without writing anything. Tests
    // flip them on the live page between two clicks.
    bool pruefungGut = true;
    bool speichernGut = true;
    bool speichernSchreibt = false;
    bool freigegeben = true;

private:
    void notiere(const QString& was) { m_protokoll.push_back(m_name + QStringLiteral(": ") + was); }
    QString m_name;
    std::vector<QString>& m_protokoll;
};

// The accumulation page: no records, and the year choice leaves it alone.
class Anfallseite : public Duengerplanungsseite {
public:
    Anfallseite(Duengerplanung& f, std::vector<QString>& protokoll)
        : Duengerplanungsseite(f), lblAnfall(&f, QStringLiteral("lblAnfall")), m_protokoll(protokoll)
    {
    }
    LayoutNode inhalt() override { return layout::column({layout::item(lblAnfall)}); }
    void anzeige() override { m_protokoll.push_back(QStringLiteral("Anfall: anzeige")); }
    // With both answers false, loading the window and changing the year or code leave no entry of
    // this page in the log, although it shares the log with the probes.
    bool folgtJahr() const override { return false; }
    bool folgtCodierung() const override { return false; }
    QString titel() const override { return QStringLiteral("Mengenanfall Wirtschaftsdünger bearbeiten"); }
    Label lblAnfall;

private:
    std::vector<QString>& m_protokoll;
};

class DuengerplanungTest : public PlanungTest {
protected:
    // Registrations are made through free functions and not held by the window, so each test
    // begins by dropping what may be registered already. A test that registers nothing then really
    // sees a window without record pages.
    DuengerplanungTest() { DuengerplanungsseitenVergessen(); }
    ~DuengerplanungTest() override
    {
        // The pages write into the fixture's record until their window has closed.
        for (Form* f : app().forms())
            f->Unload();
        // The registered factories capture this fixture. Left in place, they would refer to a
        // destroyed object when a later window is built.
        DuengerplanungsseitenVergessen();
    }

    // Registers page factories, which has to happen before fenster() loads the window. The numbers
    // index namen, so they must lie between 0 and 3. The empty name belongs to the accumulation
    // page, which takes the other branch and never reads it.
    void seitenAnmelden(std::initializer_list<int> seiten)
    {
        static const char* namen[] = {"Vieh", "Transfer", "", "Zukauf"};
        for (int s : seiten) {
            if (s == Duengerplanung::SeiteAnfall)
                DuengerplanungsseiteAnmelden(s, [this](Duengerplanung& f) {
                    return std::make_unique<Anfallseite>(f, protokoll);
                });
            else
                DuengerplanungsseiteAnmelden(s, [this, s](Duengerplanung& f) {
                    // The factory runs after this loop has ended, hence s is captured by value.
                    // namen is static and needs no capture.
                    return std::make_unique<Probeseite>(f, QString::fromUtf8(namen[s]), protokoll);
                });
        }
    }
    // Loads the window by name and shows it. The cast relies on that name yielding this class.
    // Loading already makes the pages write to protokoll, so tests interested only in later calls
    // clear it after this.
    Duengerplanung& fenster()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Duengerplanung"));
        f.Show();
        return static_cast<Duengerplanung&>(f);
    }
    // Valid only for a registered page that is a probe, that is 0, 1 or 3. The cast is unchecked
    // and the accumulation page is a different type.
    Probeseite& probe(Duengerplanung& f, int seite) { return static_cast<Probeseite&>(*f.seite(seite)); }
    // Leaving out the code stores an empty Variant. Passing an empty but non-null string would
    // store that string instead, since the test is isNull() and not isEmpty().
    void vieh(int jahr, int nummer, const QString& codierung = QString())
    {
        anfuegen(QStringLiteral("Vieh"), {{QStringLiteral("Jahr"), jahr},
                                          {QStringLiteral("nummer"), nummer},
                                          {QStringLiteral("Codierung"), codierung.isNull() ? Variant() : codierung}});
    }
    // Returns the key of the new plan, which detail rows use to refer to it. The date text is
    // fixed and does not follow jahr.
    std::int32_t duengerplan(int nummer, int jahr)
    {
        return CLng(anfuegen(QStringLiteral("Düngerplan"), {{QStringLiteral("Status"), 0},
                                                            {QStringLiteral("nummer"), nummer},
                                                            {QStringLiteral("bezeichnung"), QStringLiteral("Plan %1").arg(nummer)},
                                                            {QStringLiteral("Jahr"), jahr},
                                                            {QStringLiteral("datum"), QStringLiteral("20150301")}}));
    }

    // The common call log. The pages hold references to it, so it has to outlive the window.
    std::vector<QString> protokoll;
};

TEST_F(DuengerplanungTest, JahreVomAnbauUndDemGemerktenJahr)
{
    {
        Duengerplanung& f = fenster();
        // Without any cultivation rows the list falls back to the current year alone.
        EXPECT_THAT(eintraege(f.cbojahr), ElementsAre(QString::number(QDate::currentDate().year())));
        EXPECT_EQ(f.cbojahr.listIndex(), 0);
        // Unloading makes the next fenster() build the window afresh, so it reads the rows and the
        // setting written in between.
        f.Unload();
    }
    const Variant k = kultur(QStringLiteral("Weizen"));
    for (int jahr = 2012; jahr <= 2015; ++jahr)
        anbau(jahr, k);
    // The case without a remembered year must come first, because the setting stays once it is
    // written. Without it the latest cultivated year, 2015, is chosen and not the last entry,
    // 2016. The remembered 2009 lies before the list and lands on its first entry, 2011.
    for (const auto& [gemerkt, gewaehlt] : {std::pair<QString, QString>{QString(), QStringLiteral("2015")},
                                           std::pair<QString, QString>{QStringLiteral("2009"), QStringLiteral("2011")}}) {
        if (!gemerkt.isEmpty())
            EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), gemerkt);
        Duengerplanung& f = fenster();
        // Cultivation covers 2012 to 2015, and the list adds one year on either side.
        EXPECT_THAT(eintraege(f.cbojahr), ElementsAre("2011", "2012", "2013", "2014", "2015", "2016"));
        EXPECT_EQ(f.cbojahr.text(), gewaehlt) << gemerkt.toStdString();
        f.Unload();
    }
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(DuengerplanungTest, OhneAngemeldeteSeitenNurDiePlanliste)
{
    Duengerplanung& f = fenster();
    // The loop relies on the plan page having the highest number, so that it covers just the pages
    // that need a registration.
    for (int s = 0; s < Duengerplanung::SeitePlaene; ++s)
        EXPECT_FALSE(f.tab0.tabEnabled(s)) << s;
    EXPECT_TRUE(f.tab0.tabEnabled(Duengerplanung::SeitePlaene));
    EXPECT_EQ(f.tab0.currentTab(), Duengerplanung::SeitePlaene);
    EXPECT_EQ(f.caption(), QStringLiteral("Dünger-Detailplanung"));
    // The plan page shows Edit where a record page shows OK. With no plan stored, Edit stays
    // disabled while New is available.
    EXPECT_TRUE(f.cmdEditieren.visible());
    EXPECT_FALSE(f.cmdOK.visible());
    EXPECT_FALSE(f.cbocodierung.visible());
    EXPECT_THAT(eintraege(f.cbodpl), ElementsAre(QStringLiteral("alle Düngerplanungen")));
    EXPECT_TRUE(f.cmdNeu.enabled());
    EXPECT_FALSE(f.cmdEditieren.enabled());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(DuengerplanungTest, LadenUndJahrUndCodierungFragenDieSeitenInIhrerReihenfolge)
{
    anbau(2015, kultur(QStringLiteral("Weizen")));
    // The padded and the plain spelling, together with the OD row in the second table, must
    // collapse into one entry. NB occurs only in Dtrans, which shows that both tables feed the
    // list.
    vieh(2015, 1, QStringLiteral(" OD "));
    vieh(2015, 2, QStringLiteral("OD"));
    // Gives 2014 a row to load after the year change. It carries no code.
    vieh(2014, 1);
    anfuegen(QStringLiteral("Dtrans"), {{QStringLiteral("Jahr"), 2015}, {QStringLiteral("Codierung"), QStringLiteral("OD")}});
    anfuegen(QStringLiteral("Dtrans"), {{QStringLiteral("Jahr"), 2015}, {QStringLiteral("Codierung"), QStringLiteral("NB")}});
    seitenAnmelden({0, 1, 2, 3});
    Duengerplanung& f = fenster();
    EXPECT_EQ(f.tab0.currentTab(), Duengerplanung::SeiteVieh);
    for (int s = 0; s < Duengerplanung::Seitenzahl; ++s)
        EXPECT_TRUE(f.tab0.tabEnabled(s)) << s;
    // The pages are first all prepared, then shown one by one in page order, and only the current
    // one is activated. No check or save appears, since no row was being left yet.
    EXPECT_THAT(protokoll, ElementsAre("Vieh: fensterLaden", "Transfer: fensterLaden", "Zukauf: fensterLaden",
                                       "Vieh: anzeige 2015 ''", "Vieh: laden 1", "Transfer: anzeige 2015 ''",
                                       "Transfer: laden 1", "Zukauf: anzeige 2015 ''", "Zukauf: laden 1",
                                       "Vieh: aktivieren 0"));
    // Each code once, trimmed, after the empty entry.
    EXPECT_THAT(eintraege(f.cbocodierung), ElementsAre("", "OD", "NB"));
    EXPECT_EQ(f.caption(), QStringLiteral("Vieh bearbeiten"));
    EXPECT_TRUE(f.cmdOK.visible());
    EXPECT_FALSE(f.cmdOK.enabled());
    EXPECT_FALSE(f.cmdEditieren.visible());

    protokoll.clear();
    // A new query leaves the shown row: the guard checks and saves it first.
    driver.chooseListEntry(f.cbojahr, 0);
    // The only cultivated year is 2015, so the list runs from 2014 to 2016 and entry 0 is 2014.
    // The guard runs inside the refresh, so the window already reports 2014 when the old row is
    // saved.
    EXPECT_THAT(protokoll,
                ElementsAre("Vieh: anzeige 2014 ''", "Vieh: kontrollieren", "Vieh: speichern", "Vieh: laden 1",
                            "Transfer: anzeige 2014 ''", "Transfer: kontrollieren", "Transfer: speichern",
                            "Transfer: laden 1", "Zukauf: anzeige 2014 ''", "Zukauf: kontrollieren",
                            "Zukauf: speichern", "Zukauf: laden 1"));
    protokoll.clear();
    // Entry 0 is the empty code, so entry 1 is OD.
    driver.chooseListEntry(f.cbocodierung, 1);
    EXPECT_THAT(protokoll,
                ElementsAre("Vieh: anzeige 2014 'OD'", "Vieh: kontrollieren", "Vieh: speichern", "Vieh: laden 1",
                            "Transfer: anzeige 2014 'OD'", "Transfer: kontrollieren", "Transfer: speichern",
                            "Transfer: laden 1", "Zukauf: anzeige 2014 'OD'", "Zukauf: kontrollieren",
                            "Zukauf: speichern", "Zukauf: laden 1"));

    // The accumulation page has no records: New, Copy and Delete are off there.
    driver.chooseTab(f.tab0, Duengerplanung::SeiteAnfall);
    EXPECT_EQ(f.caption(), QStringLiteral("Mengenanfall Wirtschaftsdünger bearbeiten"));
    EXPECT_FALSE(f.cmdNeu.enabled());
    EXPECT_FALSE(f.cmdLoeschen.enabled());
    driver.chooseTab(f.tab0, Duengerplanung::SeitePlaene);
    EXPECT_FALSE(f.cbocodierung.visible());
    EXPECT_FALSE(f.pancodierung.visible());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(DuengerplanungTest, NeuOkUndAbbrechenWirkenAufDieAktuelleSeite)
{
    anbau(2015, kultur(QStringLiteral("Weizen")));
    vieh(2015, 1);
    vieh(2015, 2);
    seitenAnmelden({0});
    Duengerplanung& f = fenster();
    Probeseite& p = probe(f, 0);
    protokoll.clear();

    driver.click(f.cmdNeu);
    EXPECT_EQ(f.Bearbeitungsmodus, 4);
    EXPECT_EQ(f.caption(), QStringLiteral("Vieh neu anlegen"));
    // The page is activated for a new record before it is cleared and given its number. Focus then
    // goes to the control named by ersteEingabe().
    EXPECT_THAT(protokoll, ElementsAre("Vieh: aktivieren 1", "Vieh: neu", "Vieh: neueNummer"));
    EXPECT_EQ(driver.focused(), &p.txtNummer);
    EXPECT_FALSE(f.cmdNeu.enabled());
    EXPECT_FALSE(f.cmdKopieren.enabled());
    EXPECT_TRUE(f.cmdOK.enabled());
    EXPECT_EQ(f.cmdschliessen.caption(), QStringLiteral("&Abbrechen"));
    // The list is locked twice while a record is pending: the page is told to block it, and the
    // data source itself is disabled.
    EXPECT_FALSE(p.freigegeben);
    EXPECT_FALSE(p.datliste.Enabled());

    // The plans are made in their editor: their page offers its buttons while the record stays pending.
    driver.chooseTab(f.tab0, Duengerplanung::SeitePlaene);
    EXPECT_TRUE(f.cmdNeu.enabled());
    EXPECT_EQ(f.Bearbeitungsmodus, 4);
    driver.chooseTab(f.tab0, Duengerplanung::SeiteVieh);
    EXPECT_FALSE(f.cmdNeu.enabled());
    EXPECT_TRUE(f.cmdOK.enabled());

    // A failed check or save keeps the record open.
    protokoll.clear();
    p.pruefungGut = false;
    driver.click(f.cmdOK);
    p.pruefungGut = true;
    p.speichernGut = false;
    driver.click(f.cmdOK);
    // The first click stops at the failed check and never reaches the save. The second passes the
    // check and fails in the save, and neither queries the list again.
    EXPECT_THAT(protokoll, ElementsAre("Vieh: kontrollieren", "Vieh: kontrollieren", "Vieh: speichern"));
    EXPECT_EQ(f.Bearbeitungsmodus, 4);

    // Saved, the new record is the list's last and current row.
    protokoll.clear();
    p.speichernGut = true;
    p.speichernSchreibt = true;
    driver.click(f.cmdOK);
    // The rows are now 1, 2 and 99. There is no laden 1 in between and no second check, so the
    // requery and the move to the last row happen without the guard or an intermediate load.
    EXPECT_THAT(protokoll, ElementsAre("Vieh: kontrollieren", "Vieh: speichern", "Vieh: anzeige 2015 ''",
                                       "Vieh: laden 99"));
    EXPECT_EQ(f.Bearbeitungsmodus, 3);
    EXPECT_EQ(f.caption(), QStringLiteral("Vieh bearbeiten"));
    EXPECT_EQ(f.cmdschliessen.caption(), QStringLiteral("&Schließen"));
    EXPECT_TRUE(p.freigegeben);
    EXPECT_TRUE(f.cmdNeu.enabled());

    // Cancel drops the checks and shows the stored record again; OK in browse does nothing.
    driver.click(f.cmdKopieren);
    EXPECT_EQ(f.Bearbeitungsmodus, 5);
    EXPECT_EQ(f.caption(), QStringLiteral("Vieh kopieren"));
    protokoll.clear();
    driver.click(f.cmdschliessen);
    EXPECT_THAT(protokoll, ElementsAre("Vieh: pruefungAbschalten", "Vieh: laden 99"));
    EXPECT_EQ(f.Bearbeitungsmodus, 3);
    EXPECT_TRUE(f.visible());
    protokoll.clear();
    driver.click(f.cmdOK);
    EXPECT_TRUE(protokoll.empty());

    // Delete, then the list's current record; Esc with a record pending cancels, a second Esc closes.
    driver.click(f.cmdLoeschen);
    // The probe only logs the deletion, so row 99 still exists and is the one loaded again.
    EXPECT_THAT(protokoll, ElementsAre("Vieh: loeschen", "Vieh: laden 99"));
    driver.click(f.cmdNeu);
    driver.pressKey(key::Escape);
    EXPECT_EQ(f.Bearbeitungsmodus, 3);
    EXPECT_NE(app().loadedForm<Duengerplanung>(), nullptr);
    driver.pressKey(key::Escape);
    // From here on f and p refer to a closed window, so only the driver may still be used.
    EXPECT_EQ(app().loadedForm<Duengerplanung>(), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(DuengerplanungTest, DieNavigationPrueftUndSpeichertDenVerlassenenDatensatz)
{
    anbau(2015, kultur(QStringLiteral("Weizen")));
    vieh(2015, 1);
    vieh(2015, 2);
    seitenAnmelden({0});
    Duengerplanung& f = fenster();
    Probeseite& p = probe(f, 0);
    // The test moves this recordset directly, without a button, which shows that the guard hangs
    // on the list's own movement.
    Recordset& rs = p.datliste.recordset();

    // A failed check keeps the list on the edited row.
    protokoll.clear();
    p.pruefungGut = false;
    rs.MoveNext();
    EXPECT_EQ(CLng(rs.Fields(QStringLiteral("nummer")).Value()), 1);
    EXPECT_THAT(protokoll, ElementsAre("Vieh: kontrollieren"));

    protokoll.clear();
    p.pruefungGut = true;
    rs.MoveNext();
    EXPECT_EQ(CLng(rs.Fields(QStringLiteral("nummer")).Value()), 2);
    // The old row is saved before the new one is loaded. The other way round, the loaded values
    // would replace the edited ones before they were stored.
    EXPECT_THAT(protokoll, ElementsAre("Vieh: kontrollieren", "Vieh: speichern", "Vieh: laden 2"));

    // A new record moves nothing: the guard and the reposition stand still outside browse.
    driver.click(f.cmdNeu);
    // Cleared after the click, because New itself logs calls. In browse mode, going from row 2
    // back to row 1 would log a check, a save and a load.
    protokoll.clear();
    rs.MoveFirst();
    EXPECT_TRUE(protokoll.empty());
}

TEST_F(DuengerplanungTest, PlanLoeschenNimmtSeineZeilenMit)
{
    const Variant a = anbau(2015, kultur(QStringLiteral("Weizen")));
    const std::int32_t eins = duengerplan(1, 2015);
    const std::int32_t zwei = duengerplan(2, 2015);
    // Both plans get a detail row with the same cultivation and number. Only the plan key tells
    // them apart, so a deletion by any other column would show in the count for the second plan.
    for (std::int32_t plan : {eins, zwei})
        anfuegen(QStringLiteral("Düngerplandetails"),
                 {{QStringLiteral("Düngerplan"), plan}, {QStringLiteral("Anbau"), a}, {QStringLiteral("nummer"), 1}});
    Duengerplanung& f = fenster();
    // No record pages are registered, so the plan page is current and the buttons act on its grid.
    // The test stops here if the two plans are not listed, as the deletion below depends on them.
    ASSERT_EQ(f.grddpl.rowCount(), 2);
    EXPECT_TRUE(f.cmdEditieren.enabled());
    EXPECT_TRUE(f.cmdLoeschen.enabled());
    // The answer has to be set before the click, because the confirmation appears while the click
    // is being handled.
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("from Düngerplan")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("from Düngerplandetails where Düngerplan = %1").arg(eins)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("from Düngerplandetails where Düngerplan = %1").arg(zwei)), 1);
    // The selection moves on to the remaining plan and no longer names the deleted key.
    EXPECT_EQ(f.aktuellerPlan(), zwei);
    EXPECT_EQ(f.Bearbeitungsmodus, 3);
}

} // namespace
} // namespace fq::test
