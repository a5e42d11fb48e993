/*
 * Builds the master-data window for plant-protection products on top of Stammdatenfenster, which
 * is fed a settings record and a table of detail fields. The constructor adds what the table
 * cannot describe: the group list, the unit reference, the BALIS pair and the numbered mixture
 * slots, whose test and callbacks are hooked into the base's field handling. On load, on new and
 * on save the overrides further down treat the group and the mixture, and the unit captions and
 * the total are derived again from the controls. Short queries share the one data source datTemp,
 * so each use finishes and releases it before the next begins.
 */
#include "masterdata/frmPflanzenschutzmittel.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <deque>
#include <string>

// The window's name stands in its settings, not in its constructor.
// text form: frmPflanzenschutzmittel

namespace fq {

namespace {

// An index into the pages listed in fensterEinstellungen(), counted from 0: "Allgemeine Daten" is
// 0, "Mischung" 1, "Anmerkung" 2. Reordering the pages there means changing this too.
constexpr int SEITE_MISCHUNG = 1;
// Slots are counted from 1 to KOMPONENTEN, as in the columns Mittel1 and Menge1 and in the control
// names; the vectors behind them start at 0, hence the n - 1 wherever they are indexed.
constexpr int KOMPONENTEN = frmPflanzenschutzmittel::KOMPONENTEN;

// The product groups; the stored code is the position.
constexpr const char* GRUPPEN[] = {"Herbizide", "Insektizide", "Fungizide", "Wachstumsregulatoren", "Beizmittel",
                                   "Netzmittel", "Sonstiges"};

QString u8(const char* s) { return QString::fromUtf8(s); }

// The product's detail fields in the order of the whole-record check, with their message elements as the texts
// name them and where Enter leads; the mixture page runs component by component, combo then quantity.
const std::vector<Felddefinition>& felder()
{
    // The list is filled on the first call and shared from then on, so nothing in it may depend on
    // a particular window or on its state.
    static const std::vector<Felddefinition> alle = [] {
        constexpr auto Z = Feldart::Zahl;
        constexpr auto E = Feldart::Eigene;
        constexpr auto B = Pruefart::Bereich;
        constexpr auto K = Pruefart::Keine;
        constexpr double BETRAG = 999999.99;
        constexpr auto MASKE = "####,##0.00";
        // n() hands out c_str() pointers into these strings. Static storage keeps the pointers
        // valid after the lambda has returned. A vector would move its strings when it grows, and
        // a short string often keeps its characters inside the object, so earlier pointers would
        // dangle.
        static std::deque<std::string> namen;   // composed names; a deque keeps them in place as it grows
        auto n = [](std::string s) { namen.push_back(std::move(s)); return namen.back().c_str(); };
        auto nr = [](const char* basis, int i) { return std::string(basis) + std::to_string(i); };
        // Entries of kind Eigene carry no field name here, because the constructor creates and
        // connects those controls itself; the others name their record field in the second place.
        std::vector<Felddefinition> f{
            {"cboPflanzenschutzmittelGruppe", "", E, 0, K, 0, 0, "", "cboPflanzenschutzmittelEinheit"},
            {"cboPflanzenschutzmittelEinheit", "", E, 0, Pruefart::Eigene, 0, 0, "",
             "txtPflanzenschutzmittelRegisternummer", "", "cboPflanzenschutzmEinheit"},
            {"txtPflanzenschutzmittelRegisternummer", "Registernummer", Feldart::TextOderBlank, 0, K, 0, 0, "",
             "txtPflanzenschutzmittelAufwandmenge", " Registernummer:"},
            {"txtPflanzenschutzmittelAufwandmenge", "Aufwandmenge", Z, 0, B, 0, BETRAG, MASKE,
             "txtPflanzenschutzmittelPreis", " durchschnittliche Aufwandmenge in Einheiten / ha:",
             "txtPflanzenschutzmAufwandmenge"},
            {"txtPflanzenschutzmittelPreis", "preis", Z, 0, B, 0, BETRAG, MASKE,
             "txtPflanzenschutzmittelAufwandmengeMin", " durchschnittlicher Preis in € / Einheit:",
             "txtPflanzenschutzmPreis"},
            {"txtPflanzenschutzmittelAufwandmengeMin", "MengeMin", Z, 0, B, 0, BETRAG, MASKE,
             "txtPflanzenschutzmittelAufwandmengeMax", " niedrigste plausible Aufwandmenge in Einheiten / ha:",
             "txtPflanzenschutzmAufwandmMin"},
            {"txtPflanzenschutzmittelAufwandmengeMax", "MengeMax", Z, 0, B, 0, BETRAG, MASKE,
             "txtPflanzenschutzmittelWartefrist", " höchste plausible Aufwandmenge in Einheiten / ha:",
             "txtPflanzenschutzmAufwandmMax"},
            {"txtPflanzenschutzmittelWartefrist", "Wartefrist", Z, 0, B, 0, 999, "####,##0",
             "chkPflanzenschutzmittelZeitauflage", " Wartefrist in Tagen:", "txtPflanzenschutzmWartefrist"},
            // What the authorisation restricts: the measure editor then asks for the start time or the stage.
            {"chkPflanzenschutzmittelZeitauflage", "Zeitauflage", Feldart::Wahrheit, 0, K, 0, 0, "",
             "chkPflanzenschutzmittelStadienauflage", "Zulassung schränkt die Anwendungszeit ein"},
            {"chkPflanzenschutzmittelStadienauflage", "Stadienauflage", Feldart::Wahrheit, 0, K, 0, 0, "", "",
             "Zulassung schränkt das Entwicklungsstadium ein"},
            {"chkPflanzenschutzmittelMischung", "Mischung", Feldart::Wahrheit, SEITE_MISCHUNG, K, 0, 0, "",
             "chkPflanzenschutzmittelKombipackung", "Mischung"},
            {"chkPflanzenschutzmittelKombipackung", "Kombipack", Feldart::Wahrheit, SEITE_MISCHUNG, K, 0, 0, "",
             "cboPflanzenschutzmittelM1", "Kombipackung"},
        };
        // Two loops, because the check runs through all the combos before the quantities, while
        // Enter alternates between them: M1, Menge1, M2, Menge2 and so on. Pruefart::Eigene leaves
        // the verdict on a combo to komponentePruefen, which the constructor attaches.
        for (int i = 1; i <= KOMPONENTEN; ++i)
            f.push_back({n(nr("cboPflanzenschutzmittelM", i)), "", E, SEITE_MISCHUNG, Pruefart::Eigene, 0, 0, "",
                         n(nr("txtPflanzenschutzmittelMenge", i))});
        // For i = 3 this gives the control txtPflanzenschutzmittelMenge3 on the field Menge3, with
        // txtPflanzenschutzmittelM3 as its message element and Enter leading to
        // cboPflanzenschutzmittelM4. The last quantity has no successor.
        for (int i = 1; i <= KOMPONENTEN; ++i)
            f.push_back({n(nr("txtPflanzenschutzmittelMenge", i)), n(nr("Menge", i)), Z, SEITE_MISCHUNG, B, 0, BETRAG,
                         MASKE, i < KOMPONENTEN ? n(nr("cboPflanzenschutzmittelM", i + 1)) : "", "",
                         n(nr("txtPflanzenschutzmittelM", i))});
        // The BALIS pair belongs to the first page although it stands behind the mixture in this
        // order.
        f.push_back({"txtPflanzenschutzmittelBalisCode", "", E, 0, K, 0, 0, "", "cboPflanzenschutzmittelBalisZuordnung"});
        f.push_back({"cboPflanzenschutzmittelBalisZuordnung", "", E, 0});
        return f;
    }();
    return alle;
}

// Runs before the base class is constructed, so it must work from constants and the field table
// alone and cannot touch a member of the window.
StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmPflanzenschutzmittel");
    e.wort = QStringLiteral("Pflanzenschutzmittel");
    e.tabelle = QStringLiteral("Pflanzenschutzmittel");
    e.entwurfstitel = QStringLiteral("Pflanzenschutzmittel");
    e.aktivitaet = {QStringLiteral("aktive Pfl.Schutzmittel"), QStringLiteral("inaktive Pfl.Schutzmittel"),
                    QStringLiteral("alle Pfl.Schutzmittel")};
    std::vector<ValueItem> gruppen;
    // Pairs each code with its name, so that 2 reads "Fungizide" in the list column. Because rows
    // store the position, a new group belongs at the end of GRUPPEN; inserting or reordering one
    // would give existing products another group.
    for (int i = 0; i < int(std::size(GRUPPEN)); ++i)
        gruppen.push_back({Variant(i), u8(GRUPPEN[i])});
    // A list narrower than its columns leaves the pages room beside the hub at 1366 pixels.
    e.listenbreite = 30;
    e.spalten = {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("bezeichnung"),
         QStringLiteral("Bezeichnung,Nummer"), QString(), 2550},
        // The group cell filters the stored code, the column shows its name.
        {QStringLiteral("Gruppe"), QStringLiteral("gruppe"), QStringLiteral("gruppe"), QStringLiteral("Gruppe,Nummer"),
         QString(), 2200, gruppen},
    };
    // These names follow no single pattern (some shorten the word to "Pflanzenschutzm", one has a
    // small "deaktivieren"), so they cannot be composed from e.wort and have to be kept letter for
    // letter.
    e.namen.nummer = QStringLiteral("txtPflanzenschutzmittelNummer");
    e.namen.bezeichnung = QStringLiteral("txtPflanzenschutzmittelBezeichnung");
    e.namen.aktiv = QStringLiteral("chkPflanzenschutzmittelAktiv");
    e.namen.anmerkung = QStringLiteral("txtPflanzenschutzmittelAnmerkung");
    e.namen.aktivieren = QStringLiteral("cmdPflanzenschutzmittelAktivieren");
    e.namen.deaktivieren = QStringLiteral("cmdPflanzenschutzmittelDeaktivieren");
    e.namen.aktivierenFrage = QStringLiteral("cmdPflanzenschutzAktivieren");
    e.namen.deaktivierenFrage = QStringLiteral("cmdPflanzenschutzdeaktivieren");
    e.namen.nummerMeldung = QStringLiteral("txtPflanzenschutzmNummer");
    e.namen.bezeichnungMeldung = QStringLiteral("txtPflanzenschutzmbezeichnung");
    e.namen.bezeichnungEnterNach = QStringLiteral("cboPflanzenschutzmittelGruppe");
    e.namen.anzeige = QStringLiteral("AnzeigePflanzenschutzmittel");
    e.namen.laden = QStringLiteral("ladenPflanzenschutzmittel");
    e.namen.speichern = QStringLiteral("speichernPflanzenschutzmittel");
    e.namen.loeschen = QString::fromUtf8("löschenPflanzenschutzmittel");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Mischung"), QStringLiteral("Anmerkung")};
    // Measure lines, plant-protection plans, stock bookings of products and the mixtures that hold it as a
    // component keep the product's key.
    e.verweise = {
        {QString::fromUtf8("Maßnahmenpflschm"), QStringLiteral("pflschm")},
        {QStringLiteral("PSMplandetails"), QStringLiteral("Pflanzenschutzmittel")},
        {QStringLiteral("Lagerbuchungen"), QStringLiteral("Artikel"), false, QStringLiteral("Art = 2")},
    };
    // A product can sit in any slot of a mixture, so each component column gets its own entry. A
    // change of KOMPONENTEN carries over here by itself.
    for (int i = 1; i <= KOMPONENTEN; ++i)
        e.verweise.push_back({QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Mittel%1").arg(i), true});
    e.felder = felder();
    return e;
}

// Null and Empty both count as no value; a zero or an empty text does not. Callers ask this before
// converting a field or an input.
bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

} // namespace

// The order matters: controls are created and connected first, then named as Enter targets, and
// laid out last. m_balis is handed the code box and its combo, and members are constructed in the
// order of their declaration, so those two must be declared ahead of it in the class.
frmPflanzenschutzmittel::frmPflanzenschutzmittel(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datPflanzenschutzmittelEinheit(this, QStringLiteral("datPflanzenschutzmittelEinheit")),
      panPflanzenschutzmittelGruppe(this, QStringLiteral("panPflanzenschutzmittelGruppe")),
      cboPflanzenschutzmittelGruppe(this, QStringLiteral("cboPflanzenschutzmittelGruppe")),
      panPflanzenschutzmittelEinheit(this, QStringLiteral("panPflanzenschutzmittelEinheit")),
      cboPflanzenschutzmittelEinheit(this, QStringLiteral("cboPflanzenschutzmittelEinheit")),
      fraMischung(this, QStringLiteral("fraMischung")),
      panPflanzenschutzmittelMischungskomponente(this, QStringLiteral("panPflanzenschutzmittelMischungskomponente")),
      panPflanzenschutzmittelMenge(this, QStringLiteral("panPflanzenschutzmittelMenge")),
      panPflanzenschutzmittelEhKopf(this, QStringLiteral("panPflanzenschutzmittelEh")),
      panPflanzenschutzmittelSummer(this, QStringLiteral("panPflanzenschutzmittelSummer")),
      txtPflanzenschutzmittelMenge11(this, QStringLiteral("txtPflanzenschutzmittelMenge11")),
      panPflanzenschutzmittelEh11(this, QStringLiteral("panPflanzenschutzmittelEh11")),
      panPflanzenschutzmittelBalisCode(this, QStringLiteral("panPflanzenschutzmittelBalisCode")),
      txtPflanzenschutzmittelBalisCode(this, QStringLiteral("txtPflanzenschutzmittelBalisCode")),
      panPflanzenschutzmittelBalisZuordnung(this, QStringLiteral("panPflanzenschutzmittelBalisZuordnung")),
      cboPflanzenschutzmittelBalisZuordnung(this, QStringLiteral("cboPflanzenschutzmittelBalisZuordnung")),
      m_balis(txtPflanzenschutzmittelBalisCode, cboPflanzenschutzmittelBalisZuordnung, QStringLiteral("083"),
              BalisZuordnung::Texte::Getrimmt)
{
    setHeight(8400);
    panPflanzenschutzmittelGruppe.setCaption(QStringLiteral(" Gruppe:"));
    panPflanzenschutzmittelEinheit.setCaption(QStringLiteral(" Einheit:"));
    fraMischung.setCaption(QStringLiteral(" Art des Mittels"));
    panPflanzenschutzmittelMischungskomponente.setCaption(QStringLiteral("Mischungskomponente"));
    panPflanzenschutzmittelMenge.setCaption(QStringLiteral("Menge"));
    panPflanzenschutzmittelEhKopf.setCaption(QStringLiteral("Eh"));
    panPflanzenschutzmittelSummer.setCaption(QStringLiteral("Summe"));
    txtPflanzenschutzmittelMenge11.setAlignment(4);   // right, as the quantities above it
    panPflanzenschutzmittelBalisCode.setCaption(QStringLiteral(" Balis-Code:"));
    panPflanzenschutzmittelBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung:"));
    cboPflanzenschutzmittelGruppe.setStyle(2);
    cboPflanzenschutzmittelGruppe.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
    // Filled in the order of GRUPPEN, so that the list index equals the stored code; datenLaden
    // and datenSchreiben pass the one for the other without a lookup.
    for (const char* g : GRUPPEN)
        cboPflanzenschutzmittelGruppe.AddItem(u8(g));
    anschliessen(cboPflanzenschutzmittelGruppe);
    verweisAnschliessen(cboPflanzenschutzmittelEinheit, datPflanzenschutzmittelEinheit, StammVerweis(QStringLiteral("Einheiten")),
                        QStringLiteral("einheit"));
    balisAnschliessen(m_balis);

    // Ten offers of every product at each load: they read only what the combos and the unit beside them show.
    Verweisart komponente = StammVerweis(QStringLiteral("Pflanzenschutzmittel"));
    // The column einheit has to stay in this selection although the combo is not keyed by it:
    // einheitZeigen reads the component's unit from the chosen row.
    komponente.spalten = QStringLiteral("Lnummer, nummer, bezeichnung, aktiv, einheit");
    // The data source, combo and unit panel of a slot are created before the reference is
    // connected, since the connection uses the first two and its callback writes to the panel. The
    // vectors own these controls, whereas m_verweise merely points at the references
    // verweisAnschliessen returns, which must therefore keep their address while the window lives.
    // Filling all the vectors in step keeps slot i at index i - 1.
    for (int i = 1; i <= KOMPONENTEN; ++i) {
        m_daten.push_back(std::make_unique<FormDataSource>(this, QStringLiteral("datPflanzenschutzmittelMischungskomponente%1").arg(i)));
        m_komponenten.push_back(std::make_unique<LookupCombo>(this, QStringLiteral("cboPflanzenschutzmittelM%1").arg(i)));
        m_einheiten.push_back(std::make_unique<Panel>(this, QStringLiteral("panPflanzenschutzmittelEh%1").arg(i)));
        // The callback captures i by value, because the loop variable is gone by the time it runs.
        m_verweise.push_back(&verweisAnschliessen(*m_komponenten.back(), *m_daten.back(), komponente,
                                                  QStringLiteral("Mittel%1").arg(i), [this, i] { einheitZeigen(i); }));
        // detailfeld finds the entry by control, so the names built in felder() and those given to
        // the combos above have to agree.
        detailfeld(cboPflanzenschutzmittelM(i))->test = [this, i] { return komponentePruefen(i); };
        // Leaving a quantity in its range shows the new total.
        detailfeld(txtPflanzenschutzmittelMenge(i))->nachDerPruefung = [this] { SummePflanzenschutzmittelMenge(); };
    }
    // One target per page, in the order of e.seiten.
    listenEnterZiele({&txtNummer, &cboPflanzenschutzmittelM(1), &txtAnmerkung});

    using namespace layout;
    // The layouts stand in the order of e.seiten, and the remark page is taken from the base.
    // Building the mixture page reaches into the vectors filled above, so this cannot move ahead
    // of the loop.
    setLayout(rahmenLayout({seiteAllgemein(), seiteMischung(), seitenLayout(2)}));
}

frmPflanzenschutzmittel::~frmPflanzenschutzmittel() = default;

// The quantity boxes come from the number entries in the field table, not from members, and are
// fetched by name; n runs from 1 to KOMPONENTEN. The total's box has a similar name but is a
// member without a table entry.
NumberBox& frmPflanzenschutzmittel::txtPflanzenschutzmittelMenge(int n) const
{
    return zahl(QStringLiteral("txtPflanzenschutzmittelMenge%1").arg(n));
}

// Controls the window holds as members are placed with field or item, those that exist through the
// field table by their name with zeile or schalter. A name used here must therefore match one in
// felder().
LayoutNode frmPflanzenschutzmittel::seiteAllgemein()
{
    using namespace layout;
    return column({group(panAllgemein, {
                       field(panNummer, txtNummer, 6),
                       field(panBezeichnung, txtBezeichnung, 24),
                       // The group's list under its caption: its longest entry ("Produits de traitement des
                       // semences") beside the longest caption would make the window wider than the room beside
                       // the hub.
                       unterDerBeschriftung(panPflanzenschutzmittelGruppe, cboPflanzenschutzmittelGruppe, 22),
                       field(panPflanzenschutzmittelEinheit, cboPflanzenschutzmittelEinheit, 22),
                       zeile(QStringLiteral("txtPflanzenschutzmittelRegisternummer"), 20),
                       zeile(QStringLiteral("txtPflanzenschutzmittelAufwandmenge"), 12),
                       zeile(QStringLiteral("txtPflanzenschutzmittelPreis"), 12),
                       zeile(QStringLiteral("txtPflanzenschutzmittelAufwandmengeMin"), 12),
                       zeile(QStringLiteral("txtPflanzenschutzmittelAufwandmengeMax"), 12),
                       zeile(QStringLiteral("txtPflanzenschutzmittelWartefrist"), 8),
                       item(schalter(QStringLiteral("chkPflanzenschutzmittelZeitauflage"))),
                       item(schalter(QStringLiteral("chkPflanzenschutzmittelStadienauflage"))),
                       group(panAktiv, {item(chkAktiv)}),
                       field(panPflanzenschutzmittelBalisCode, txtPflanzenschutzmittelBalisCode, 6),
                       field(panPflanzenschutzmittelBalisZuordnung, cboPflanzenschutzmittelBalisZuordnung, 24),
                   }),
                   stretch()});
}

LayoutNode frmPflanzenschutzmittel::seiteMischung()
{
    using namespace layout;
    // The head, the component rows and the total row share these widths, which keeps the three
    // columns aligned.
    constexpr int KOMPONENTE = 32, MENGE = 14, EH = 6;
    std::vector<LayoutNode> zeilen{row({cell(panPflanzenschutzmittelMischungskomponente, 1, KOMPONENTE),
                                        cell(panPflanzenschutzmittelMenge, 1, MENGE),
                                        cell(panPflanzenschutzmittelEhKopf, 1, EH)})};
    for (int i = 1; i <= KOMPONENTEN; ++i)
        zeilen.push_back(row({cell(cboPflanzenschutzmittelM(i), 1, KOMPONENTE), cell(txtPflanzenschutzmittelMenge(i), 1, MENGE),
                              cell(panPflanzenschutzmittelEh(i), 1, EH)}));
    zeilen.push_back(row({cell(panPflanzenschutzmittelSummer, 1, KOMPONENTE), cell(txtPflanzenschutzmittelMenge11, 1, MENGE),
                          cell(panPflanzenschutzmittelEh11, 1, EH)}));
    return column({group(fraMischung, {row({item(schalter(QStringLiteral("chkPflanzenschutzmittelMischung"))),
                                             item(schalter(QStringLiteral("chkPflanzenschutzmittelKombipackung"))),
                                             stretch()})}),
                   table(std::move(zeilen)), stretch()});
}

// --- components and total ------------------------------------------------------------------------------------

QString frmPflanzenschutzmittel::standardmittel()
{
    // The default item is the active product with the lowest number; active here means a stored
    // -1. An empty string tells the caller that there is none.
    datTemp.setDatabaseName(datenbankPfad());
    datTemp.setRecordSource(QStringLiteral("Select Lnummer from Pflanzenschutzmittel where aktiv = -1 order by nummer"));
    datTemp.Refresh();
    // The key is taken out as text before the release below, because the recordset is not to be
    // read after it. Text also compares directly with the keys the combos carry in their tags.
    const QString schluessel = datTemp.recordset().RecordCount() > 0 ? CStr(datTemp.recordset().valueAt(0, 0)) : QString();
    datTemp.release();
    return schluessel;
}

// Gives the key of the product being shown, or an empty string when there is none: outside
// browsing mode, without a list recordset, or when the list stands before its first or behind its
// last row. A product being newly entered thus has no key a component could clash with.
QString frmPflanzenschutzmittel::eigenerSchluessel()
{
    if (Bearbeitungsmodus != ModusBlaettern || !datListe.hasRecordset())
        return QString();
    const Recordset& rs = datListe.recordset();
    if (rs.IsBOF() || rs.IsEOF())
        return QString();
    return CStr(datListe.recordset().Fields(QStringLiteral("Lnummer")).Value());
}

// An empty slot passes and holds nothing (it is saved as the default item); a product is no component of itself.
bool frmPflanzenschutzmittel::komponentePruefen(int n)
{
    Verweiscombo& v = *m_verweise[size_t(n - 1)];
    // Blanks alone count as empty. Clearing the reference drops the old key as well, which is what
    // lets datenSchreiben recognise the slot by its empty tag and store the default item.
    if (Trim(v.combo.text()).isEmpty()) {
        v.leeren();
        einheitZeigen(n);
        return true;
    }
    // Key and text are kept before pruefen() runs, as it may replace both while resolving what was
    // typed.
    const QString tag = v.combo.tag();
    const QString text = v.combo.text();
    if (!v.pruefen())
        return false;
    // The comparison has to follow pruefen(), since only then does the tag hold the key of the
    // typed product. With product 12 on show and slot 3 holding 7, typing product 12 there puts 12
    // in the tag; it equals the own key, so 7 is put back and the test fails. With no own key
    // there is nothing to compare and the entry passes.
    const QString selbst = eigenerSchluessel();
    if (selbst.isEmpty() || v.combo.tag() != selbst)
        return true;
    // Refused as any unknown text is: the slot keeps what it held.
    v.combo.setTag(tag);
    v.combo.setText(text);
    return false;
}

// The path runs from the chosen row of the combo to its unit key and from there to the short name
// in Einheiten. The caption starts blank and stays so if no row is chosen, the key is missing or
// not a number, or the unit is not active, so a unit shown for an earlier component never lingers.
void frmPflanzenschutzmittel::einheitZeigen(int n)
{
    Verweiscombo& v = *m_verweise[size_t(n - 1)];
    QString kurz;
    const int zeile = v.gewaehlteZeile();
    if (zeile >= 0) {
        const Variant einheit = v.zelle(zeile, QStringLiteral("einheit"));
        if (!leer(einheit) && IsNumeric(einheit)) {
            datTemp.setDatabaseName(datenbankPfad());
            // The key goes in as a parameter, converted to a whole number first, and not as part
            // of the SQL text.
            datTemp.setRecordSource(
                QStringLiteral("Select Kurzbezeichnung from Einheiten where aktiv <> 0 and Lnummer = ?"),
                {Variant(CLng(einheit))});
            datTemp.Refresh();
            if (datTemp.recordset().RecordCount() > 0)
                kurz = Trim(textOderLeer(datTemp.recordset().valueAt(0, 0)));
            datTemp.release();
        }
    }
    panPflanzenschutzmittelEh(n).setCaption(kurz);
}

// Adds up what the quantity boxes hold at the moment, whatever their units. Empty boxes are
// skipped: 1.5, an empty box and 0.25 make 1.75. The total is for display and is worked out anew
// on load, on new and after a quantity passes its check.
void frmPflanzenschutzmittel::SummePflanzenschutzmittelMenge()
{
    double summe = 0;
    for (int i = 1; i <= KOMPONENTEN; ++i) {
        const Variant menge = txtPflanzenschutzmittelMenge(i).value();
        if (!leer(menge))
            summe += CDbl(menge);
    }
    txtPflanzenschutzmittelMenge11.setCaption(Format(Variant(summe), QStringLiteral("##0.00")));
}

// --- load, new, save ------------------------------------------------------------------------------------------

void frmPflanzenschutzmittel::datenLaden(Recordset& rs)
{
    const Variant gruppe = rs.Fields(QStringLiteral("gruppe")).Value();
    // A missing or non-numeric code is shown as position 0, "Herbizide", and a later save then
    // stores that 0.
    const int position = leer(gruppe) || !IsNumeric(gruppe) ? 0 : CInt(gruppe);
    // With seven groups the positions 0 to 6 select an entry, so 3 shows "Wachstumsregulatoren"
    // and 7 goes to the branch below. A stored -1 also passes and leaves the list without a
    // selection, but brings no message.
    if (position >= -1 && position < int(std::size(GRUPPEN))) {
        cboPflanzenschutzmittelGruppe.setListIndex(position);
    } else {
        // A code the list does not hold shows no group, with the load's message; the rest of the row still loads,
        // so that a save writes nothing of the product shown before.
        cboPflanzenschutzmittelGruppe.setListIndex(-1);
        ladefehlerMelden(RuntimeError(err::InvalidPropertyValue));
    }
    // The sum is read from the quantity boxes and not from rs, so they must already hold this
    // row's figures.
    SummePflanzenschutzmittelMenge();
}

void frmPflanzenschutzmittel::felderLeeren()
{
    cboPflanzenschutzmittelGruppe.setListIndex(0);
    // The components start on the default item ("kein Pflanzenschutzmittel"); without one they start empty.
    const QString standard = standardmittel();
    // anzeigen() reports whether the key could be shown; if not, the slot is emptied, so no
    // component of the previous product stays behind. The unit is refreshed in either case, which
    // also blanks the caption of an emptied slot.
    for (int i = 1; i <= KOMPONENTEN; ++i) {
        Verweiscombo& v = *m_verweise[size_t(i - 1)];
        if (standard.isEmpty() || !v.anzeigen(Variant(standard)))
            v.leeren();
        einheitZeigen(i);
    }
    // Needed here as well, or the total of the product shown before would remain.
    SummePflanzenschutzmittelMenge();
}

void frmPflanzenschutzmittel::datenSchreiben(Recordset& rs)
{
    // Without a group chosen the row keeps the code it holds (one the list does not know).
    if (cboPflanzenschutzmittelGruppe.listIndex() >= 0)
        rs.Fields(QStringLiteral("gruppe")).setValue(cboPflanzenschutzmittelGruppe.listIndex());
    // An empty slot holds the default item, as every reader of the components expects a key.
    QString standard;
    // A separate flag, because an empty standard is also a valid answer of the search. The query
    // thus runs at most once per save, and not at all when every slot has a key.
    bool gesucht = false;
    for (int i = 1; i <= KOMPONENTEN; ++i) {
        // The tag holds the slot's key. A filled slot is passed over, as its column was already
        // named to verweisAnschliessen in the constructor.
        if (!cboPflanzenschutzmittelM(i).tag().isEmpty())
            continue;
        if (!gesucht) {
            standard = standardmittel();
            gesucht = true;
        }
        // With no active product to serve as default the column gets 0, so it holds a number even
        // then.
        rs.Fields(QStringLiteral("Mittel%1").arg(i)).setValue(standard.isEmpty() ? 0 : CLng(Variant(standard)));
    }
}

} // namespace fq
