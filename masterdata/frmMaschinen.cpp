/*
 * Builds the machines window on the master-data frame: a table of definitions describes the plain
 * fields, and the class adds reference combos, a calculation of own costs and a column of ÖKL
 * figures to compare them with. A combo's key travels in its tag, which loading and choosing fill
 * and saving reads back. The ÖKL value list depends on the group's tag, so a group is set before
 * its values are queried and a value is shown after that. The own costs are worked out from the
 * controls, not from the record, and go into panels found by name. From there a button can copy
 * the hourly sums into the record's cost fields.
 */
#include "masterdata/frmMaschinen.h"

#include "masterdata/MaschinenOekl.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

// The window's name stands in its settings, not in its constructor.
// text form: frmMaschinen

namespace fq {

namespace {

// The two trailing blanks are part of the mask and end up in the caption, so 1234.5 shows as
// 1,234.50 and two blanks (separators as Format sets them). Code that reads such a caption back
// has to trim it, as uebernehmen does.
constexpr auto BETRAG = "###,##0.00  ";
constexpr int SEITE_ALLGEMEIN = 0;
// Page numbers count from 0 in the order of e.seiten, and the fourth value of each field
// definition uses the same count. Moving a page there means changing both.
constexpr int SEITE_KOSTEN = 1;

// The machine's detail fields in the order of the whole-record check, with where Enter leads; "" is "OK when
// enabled, else the list".
const std::vector<Felddefinition>& felder()
{
    // Hides the mask of the same name above: within this function BETRAG is the upper limit of an
    // amount, not a format.
    constexpr double BETRAG = 999999.99;
    constexpr auto Z = Feldart::Zahl;
    constexpr auto T = Feldart::Text;
    constexpr auto B = Pruefart::Bereich;
    constexpr auto K = Pruefart::Keine;
    // Built once, at the first call. List order is the check order, while Enter follows the names
    // in the ninth value and may jump: txtMotornummer leads to cboZugmaschine, cboFahrer and
    // txtVerkaufDat, and txtHersteller leads back to txtHaftpflichtVers. The names are lookup keys
    // for the constructor and the cost table, so their spelling must agree there letter by letter.
    // A range holds its two limits, such as 0 and 100 for txtEigentumsanteil.
    static const std::vector<Felddefinition> alle{
        {"txtVariableKosten", "Kosten", Z, 0, B, 0, BETRAG, "###,##0.00", "txtFixeKosten", " Variable Kosten / h:"},
        {"txtFixeKosten", "FKosten", Z, 0, B, 0, BETRAG, "###,##0.00", "txtHektarleistung", " Fixe Kosten / h:"},
        {"txtHektarleistung", "Hektarleistung", Z, 0, B, 0, BETRAG, "###,##0.00", "txtMotorleistung",
         " Hektarleistung / h:"},
        {"txtMotorleistung", "Motorleistung", Z, 0, B, 0, BETRAG, "###,##0.00", "txtArbeitstbreite",
         " Motorleistung in Kw:"},
        {"txtArbeitstbreite", "Arbeitsbreite", Z, 0, B, 0, BETRAG, "###,##0.00", "txtKennzeichen",
         " Arbeitsbreite in m:"},
        {"txtKennzeichen", "Kennzeichen", T, 0, K, 0, 0, "", "txtFahrgestellNr", " Kennzeichen:"},
        {"txtFahrgestellNr", "Fahrgestellnummer", T, 0, K, 0, 0, "", "txtMotornummer", " Fahrgestell Nr.:"},
        {"txtMotornummer", "Motornummer", T, 0, K, 0, 0, "", "cboZugmaschine", " Motornummer:"},
        {"txtHaftpflichtVers", "Haftpflichtversicherung", T, 0, K, 0, 0, "", "txtHauftPflPol", " Haftpflichtvers. bei:"},
        {"txtFreuerVers", "Feuerversicherung", T, 0, K, 0, 0, "", "txtFeuerPol", " Feuervers. bei:"},
        {"txtBeschreibung", "Beschreibung", T, 0, K, 0, 0, "", "", " Beschreibung:"},
        {"cboZugmaschine", "", Feldart::Eigene, 0, Pruefart::Eigene, 0, 0, "", "cboFahrer"},
        {"cboFahrer", "", Feldart::Eigene, 0, Pruefart::Eigene, 0, 0, "", "txtVerkaufDat"},
        {"txtVerkaufDat", "Verkaufdatum", Feldart::Datum, 0, K, 0, 0, "", "txtRestWert", " Verkaufdat.:"},
        {"txtRestWert", "Restwert", Z, 0, B, 0, BETRAG, "###,##0.00", "txtGekauft", " Restwert:"},
        {"txtGekauft", "Gekauftvon", T, 0, K, 0, 0, "", "txtHersteller", " Gekauft von:"},
        {"txtHersteller", "Hersteller", T, 0, K, 0, 0, "", "txtHaftpflichtVers", " Hersteller:"},
        {"txtHauftPflPol", "Haftpflichtpolizze", T, 0, K, 0, 0, "", "txtFreuerVers", " Polizze:"},
        {"txtFeuerPol", "Feuerpolizze", T, 0, K, 0, 0, "", "txtBeschreibung", " Polizze:"},
        {"txtKaufdatum", "Gekauftam", Feldart::Datum, 1, K, 0, 0, "", "txtEigentumsanteil", " Kaufdatum:"},
        {"txtEigentumsanteil", "Eigentumsanteil", Z, 1, B, 0, 100, "##0", "txtEinsatzdauer", " Eigentumsanteil in %:"},
        {"txtEinsatzdauer", "Einsatzstunden", Z, 1, B, 0, 999999, "##,##0", "txtRepKosten", " Einsatzstunden/Jahr:"},
        {"txtRepKosten", "Reparaturprozent", Z, 1, B, 0, 100, "##0.00", "txtNDJ", " Rep.Kost. in %/100h:"},
        {"txtNDJ", "Nutzungsdauer", Z, 1, B, 0, 100, "##0", "txtBreite", " ND in Jahren:"},
        {"txtBreite", "Breite", Z, 1, B, 0, 999.99, "##0.00", "txtLänge", " Breite in m:"},
        {"txtLänge", "Länge", Z, 1, B, 0, 999.99, "##0.00", "txtTreibst", " Länge in m:"},
        {"txtTreibst", "Treibstoffliter", Z, 1, B, 0, 999.99, "##0.00", "txtZinsanspruch", " Treibst. - l/h:"},
        {"txtZinsanspruch", "Zinsanspruch", Z, 1, B, 0, 100, "##0.00", "txtRangierZuschl", " Zinsanspruch in %:"},
        {"txtRangierZuschl", "Rangierzuschlag", Z, 1, B, 0, 100, "##0.00", "txtUnterbr", " Rangierzuschl. in %:"},
        {"txtUnterbr", "Unterbringung", Z, 1, B, 0, BETRAG, "##,##0.00", "txtPreisL", " Unterbr. in € / m2:"},
        // Enter leaves the fuel price for the ÖKL group when it is enabled (the window's own target).
        {"txtPreisL", "Treibstoffpreis", Z, 1, B, 0, 999.99, "##0.00", "", " €/Liter Treibstoff:"},
        {"txtKaufpreis", "Kaufpreis", Z, 1, B, 0, 9999999.99, "#,###,##0.00", "txtSteuer", " Kaufpreis:"},
        // The typed yearly lubricants and tax stand in the cost table, captioned by its rows.
        {"txtSchmierstoffe", "Schmierstoffgesamt", Z, 1, B, 0, 9999999.99, "#,###,##0.00", ""},
        {"txtSteuer", "Steuergesamt", Z, 1, B, 0, 9999999.99, "#,###,##0.00", "txtSchmierstoffe"},
        {"cboOEKLZuordnung", "", Feldart::Eigene, 1, Pruefart::Eigene, 0, 0, "", "cboDetailZuordnung"},
        // The value combo takes no part in the whole-record check; its leave check is its own.
        {"cboDetailZuordnung", "", Feldart::Eigene, 1, K, 0, 0, "", "txtKaufpreis"},
        {"txtBalisCode", "", Feldart::Eigene, 2, K, 0, 0, "", "cboBalisZuordnung"},
        {"cboBalisZuordnung", "", Feldart::Eigene, 2},
    };
    return alle;
}

// The own-cost rows: caption, hourly cell, yearly cell (or the typed input), take-over button.
struct Kostenzeilenangabe {
    const char* beschriftung;
    // Also the number at the end of the panel names: row 4 shows panEigenStunde4 and
    // panEigenJahr4.
    int zeile;
    // Must be set for exactly the rows that get no panEigenJahr panel in the constructor, here 3
    // and 8. With nullptr there, zelle() would look for a panel that does not exist and raise.
    const char* jahresfeld;   // a typed yearly amount instead of a cell
    // nullptr leaves a gap in the ÖKL part of the row. If a percent name stands without an hourly
    // one, its cell spans both columns.
    const char* oeklProzent;
    const char* oeklStunde;
    const char* oeklJahr;
};
// The ÖKL panels have their own numbering, which drifts away from the row number because some rows
// have no ÖKL figure: row 6 uses panOKLProz5, panOKLStunde4 and panOKLJahr5. Read the names from
// here and never derive them from the row.
constexpr Kostenzeilenangabe KOSTENZEILEN[] = {
    {" Abschreibung:", 1, nullptr, "panOKLProz1", "panOKLStunde1", "panOKLJahr1"},
    {" Verzinsung:", 2, nullptr, "panOKLProz2", "panOKLStunde2", "panOKLJahr2"},
    {" Steuer / Versich.:", 3, "txtSteuer", "panOKLProz3", "panOKLStunde3", "panOKLJahr3"},
    {" Unterbringung:", 4, nullptr, nullptr, nullptr, nullptr},
    {" Summe:", 5, nullptr, "panOKLProz4", nullptr, "panOKLJahr4"},
    {" Reparatur:", 6, nullptr, "panOKLProz5", "panOKLStunde4", "panOKLJahr5"},
    {" Treibstoff:", 7, nullptr, "panOKLProz6", nullptr, "panOKLJahr6"},
    {" Schmierstoff:", 8, "txtSchmierstoffe", nullptr, nullptr, nullptr},
    {" Summe:", 9, nullptr, "panOKLProz7", nullptr, "panOKLJahr7"},
    {" Gesamt:", 10, nullptr, "panOKLProz8", nullptr, "panOKLJahr8"},
};

// Collects what the frame must know before it builds the window. The constructor passes the result
// to the base class, so nothing in here may touch a member of the window.
StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmMaschinen");
    e.wort = QStringLiteral("Maschinen");
    e.tabelle = QStringLiteral("Maschinen");
    e.entwurfstitel = QStringLiteral("Maschinen");
    e.aktivitaet = {QStringLiteral("aktive Maschinen"), QStringLiteral("inaktive Maschinen"),
                    QStringLiteral("alle Maschinen")};
    e.spalten = Standardspalten();
    // The cost page is the widest: with a narrower list the window stands beside the hub at 1366 pixels. The number's
    // and the name's columns keep within that list, so that the name's head stands whole in sight in every language
    // and a long name ends in an ellipsis.
    e.spalten[1].breite = 500;
    e.spalten.back().breite = 1300;
    e.listenbreite = 30;
    e.namen.bezeichnungEnterNach = QStringLiteral("txtVariableKosten");
    e.namen.neueNummerMeldung = QStringLiteral("NeueNummer");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Kostenkalkulation"), QStringLiteral("Anmerkungen")};
    // Tables and their columns that refer to a machine. Maschinen itself is among them because a
    // machine can name another one as its Zugmaschine, and Maßnahmenarten stands there five times,
    // once for each of its machine columns.
    e.verweise = {
        {QStringLiteral("Maßnahmenmaschinen"), QStringLiteral("maschine")},
        {QStringLiteral("Maschinen"), QStringLiteral("Zugmaschine"), true},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine1")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine2")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine3")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine4")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine5")},
    };
    e.felder = felder();
    return e;
}

// True for a database null and for a Variant never given a value. A text of length zero does not
// count as such, but CStr turns it into the same empty key that the callers use for the empty
// case.
bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

} // namespace

// The base class is built first, from the settings, so the fields of felder() already exist when
// zahl() and datum() look them up for m_kosten. The body then connects handlers, makes the result
// panels and lays out the pages. That order matters: the layout looks panels up by name and raises
// if one is not there yet.
frmMaschinen::frmMaschinen(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datZugmaschine(this, QStringLiteral("datZugmaschine")),
      datFahrer(this, QStringLiteral("datFahrer")),
      datOEKLZuordnung(this, QStringLiteral("datOEKLZuordnung")),
      datDetailZuordnung(this, QStringLiteral("datDetailZuordnung")),
      panZugmaschine(this, QStringLiteral("panZugmaschine")),
      cboZugmaschine(this, QStringLiteral("cboZugmaschine")),
      panFahrer(this, QStringLiteral("panFahrer")),
      cboFahrer(this, QStringLiteral("cboFahrer")),
      panOEKLZuordnung(this, QStringLiteral("panOEKLZuordnung")),
      cboOEKLZuordnung(this, QStringLiteral("cboOEKLZuordnung")),
      cboDetailZuordnung(this, QStringLiteral("cboDetailZuordnung")),
      cmdFix(this, QStringLiteral("cmdFix")),
      cmdVar(this, QStringLiteral("cmdVar")),
      cmdGesamt(this, QStringLiteral("cmdGesamt")),
      panBalisCode(this, QStringLiteral("panBalisCode")),
      txtBalisCode(this, QStringLiteral("txtBalisCode")),
      panBalisZuordnung(this, QStringLiteral("panBalisZuordnung")),
      cboBalisZuordnung(this, QStringLiteral("cboBalisZuordnung")),
      m_kosten{zahl(QStringLiteral("txtKaufpreis")),      zahl(QStringLiteral("txtRestWert")),
               zahl(QStringLiteral("txtNDJ")),            zahl(QStringLiteral("txtEinsatzdauer")),
               zahl(QStringLiteral("txtZinsanspruch")),   zahl(QStringLiteral("txtSteuer")),
               zahl(QStringLiteral("txtBreite")),         zahl(QStringLiteral("txtLänge")),
               zahl(QStringLiteral("txtRangierZuschl")),  zahl(QStringLiteral("txtUnterbr")),
               zahl(QStringLiteral("txtRepKosten")),      zahl(QStringLiteral("txtTreibst")),
               zahl(QStringLiteral("txtPreisL")),         zahl(QStringLiteral("txtSchmierstoffe")),
               zahl(QStringLiteral("txtFixeKosten")),     zahl(QStringLiteral("txtVariableKosten")),
               datum(QStringLiteral("txtKaufdatum"))},
      m_zugmaschine(cboZugmaschine, datZugmaschine,
                    {QStringLiteral("Maschinen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")}),
      m_fahrer(cboFahrer, datFahrer, {QStringLiteral("Arbeitskräfte"), QStringLiteral("Name"), QStringLiteral("Name")}),
      m_oeklGruppe(cboOEKLZuordnung, datOEKLZuordnung,
                   {QStringLiteral("OEKLGruppen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                    QStringLiteral("nummer"), false}),
      m_balis(txtBalisCode, cboBalisZuordnung, QStringLiteral("002"))
{
    // As wide as its pages need, which stands beside the hub at 1366 pixels.
    setHeight(8400);
    panZugmaschine.setCaption(QStringLiteral(" Zugmaschine:"));
    panFahrer.setCaption(QStringLiteral(" Fahrer:"));
    panOEKLZuordnung.setCaption(QStringLiteral(" ÖKL - Zuordnung:"));
    panBalisCode.setCaption(QStringLiteral(" Balis-Code:"));
    panBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung:"));
    for (CommandButton* b : {&cmdFix, &cmdVar, &cmdGesamt}) {
        b->setCaption(QStringLiteral("Übernehmen"));
        // The handlers outlive the loop, so the button is captured as a pointer by value; a
        // reference to the loop variable would dangle. One routine serves the three buttons and
        // tells them apart by address.
        b->onGotFocus = [this] { eintritt(); };
        b->onClick = [this, b] { uebernehmen(*b); };
        schalterAnmelden(*b);
    }
    // This combo is bound to the name and has no key: the record keeps the chosen text itself in
    // Oeklwert. A value is therefore found again by comparing names within its group.
    cboDetailZuordnung.setDataSource(&datDetailZuordnung);
    cboDetailZuordnung.addColumn(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), 4000);
    cboDetailZuordnung.columnsChanged();
    cboDetailZuordnung.setListField(QStringLiteral("Bezeichnung"));
    cboDetailZuordnung.setBoundColumn(QStringLiteral("Bezeichnung"));
    // The light yellow of the fields a machine needs.
    txtNummer.setBackColor(0x00C0FFFFu);
    txtBezeichnung.setBackColor(0x00C0FFFFu);

    // The window's own fields at their places in the check order.
    Detailfeld& zug = anschliessen(cboZugmaschine);
    zug.test = [this] { return m_zugmaschine.pruefen(); };
    // The tag holds the key in force, the one datenSchreiben would save. Passing it on entry
    // mirrors datenLaden, which loads the offer with the key from the record.
    zug.beimEintritt = [this] { m_zugmaschine.angebotLaden(cboZugmaschine.tag()); };
    Detailfeld& fahrer = anschliessen(cboFahrer);
    fahrer.test = [this] { return m_fahrer.pruefen(); };
    fahrer.beimEintritt = [this] { m_fahrer.angebotLaden(cboFahrer.tag()); };
    anschliessen(cboOEKLZuordnung).test = [this] { return oeklGruppePruefen(); };
    anschliessen(cboDetailZuordnung);
    // While the check is not armed, one leave passes without it and arms it again. Otherwise the
    // text must name a loaded value, and after a failed check the costs are left as they are.
    cboDetailZuordnung.onLostFocus = [this] {
        if (!pruefung.armed() || oeklWertPruefen()) {
            pruefung.arm();
            EigenkostenBerechnen();
        }
    };
    balisAnschliessen(m_balis);
    // Leaving any input of the cost page recomputes the own costs.
    for (const Felddefinition& d : felder())
        if (d.seite == SEITE_KOSTEN && d.art != Feldart::Eigene)
            detailfeld(*control(QString::fromUtf8(d.name)))->nachDerPruefung = [this] { EigenkostenBerechnen(); };
    // Decided at the moment Enter is pressed, because nachDemBinden may disable the ÖKL combos
    // after this point. With them enabled the path runs from the price over group and value to the
    // purchase price; without them it goes there directly.
    detailfeld(m_kosten.treibstoffpreis)->enterNach = [this]() -> Control* {
        return cboOEKLZuordnung.enabled() ? static_cast<Control*>(&cboOEKLZuordnung) : &m_kosten.kaufpreis;
    };
    detailfeld(chkAktiv)->enterNach = nach(txtBezeichnung);
    detailfeld(txtAnmerkung)->enterNach = nullptr;
    // One target for each page in page order: the number on the first, the purchase date on the
    // second, none on the notes page.
    listenEnterZiele({&txtNummer, &m_kosten.kaufdatum, nullptr});

    // The result cells of the own calculation and of the ÖKL column.
    auto zellenMachen = [this](const QString& name) {
        // The panel registers with the window under its name, and m_eigene owns it. Since the
        // vector holds pointers, a panel keeps its address when the vector grows, and references
        // to it stay valid.
        auto p = std::make_unique<Panel>(this, name);
        p->setAlignment(4);
        m_eigene.push_back(std::move(p));
    };
    // Gives ten hourly and eight yearly panels. The two rows left out show a typed input in the
    // yearly column, and EigenkostenBerechnen skips the same two.
    for (int i = 1; i <= 10; ++i) {
        zellenMachen(QStringLiteral("panEigenStunde%1").arg(i));
        if (i != SteuerVersicherung && i != Schmierstoff)
            zellenMachen(QStringLiteral("panEigenJahr%1").arg(i));
    }
    for (const QString& n : OeklZellen())
        zellenMachen(n);

    // Lookup events.
    cboZugmaschine.onChange = [this] { m_zugmaschine.suchen(); };
    cboZugmaschine.onRowChosen = [this] {
        cboZugmaschine.setTag(cboZugmaschine.boundText());
        TextAnzeigeZugmaschine(cboZugmaschine.boundText());
    };
    cboFahrer.onChange = [this] { m_fahrer.suchen(); };
    cboOEKLZuordnung.onChange = [this] { m_oeklGruppe.suchen(); };
    // A value belongs to its group, so a new group empties the value text and the ÖKL figures. The
    // key is put in the tag before the display call, because the query for the value rows reads
    // the group from there.
    cboOEKLZuordnung.onRowChosen = [this] {
        const QString gruppe = cboOEKLZuordnung.boundText();
        cboOEKLZuordnung.setTag(gruppe);
        TextAnzeigeOEKLZuordnung(gruppe);
        cboDetailZuordnung.setText(QString());
        oeklSpalteLeeren();
    };
    // Typing narrows the list first and then tries to show the figures. They stay empty until the
    // text equals a whole name in the list, so a half-typed name shows nothing rather than the
    // figures of a similar value.
    cboDetailZuordnung.onChange = [this] {
        oeklWerteLaden(Trim(cboDetailZuordnung.text()));
        OEKLWertAnzeigen();
    };
    cboDetailZuordnung.onRowChosen = [this] { OEKLWertAnzeigen(); };

    using namespace layout;
    auto zeilen = [this](std::initializer_list<const char*> namen, int breite = 16) {
        std::vector<LayoutNode> z;
        for (const char* n : namen)
            z.push_back(zeile(QString::fromUtf8(n), breite));
        return z;
    };
    auto hinweis = [this](const QString& name, const QString& text) -> LayoutNode {
        auto l = std::make_unique<Label>(this, name);
        l->setCaption(text);
        // After the move the local pointer is empty, so the layout item has to be made from the
        // element now at the back of m_eigene.
        m_eigene.push_back(std::move(l));
        return item(*m_eigene.back());
    };
    // The fields and the ÖKL combos are no wider than their texts need, and the default tractor and driver stand
    // under their captions, so that the window stands beside the hub in French too.
    constexpr int KOMBI = 18, FAHRZEUG = 26;
    std::vector<LayoutNode> links{field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 16)};
    for (LayoutNode& n : zeilen({"txtVariableKosten", "txtFixeKosten", "txtHektarleistung", "txtMotorleistung",
                                 "txtArbeitstbreite", "txtKennzeichen", "txtFahrgestellNr", "txtMotornummer",
                                 "txtHaftpflichtVers", "txtFreuerVers", "txtBeschreibung"}))
        links.push_back(std::move(n));
    links.push_back(group(panAktiv, {item(chkAktiv)}));
    std::vector<LayoutNode> rechts{
        hinweis(QStringLiteral("lblStandardZugmaschine"), QStringLiteral("Standard - Zugmaschine (für gezogene Geräte)")),
        row({item(panZugmaschine), stretch()}), item(cboZugmaschine, 0, FAHRZEUG),
        hinweis(QStringLiteral("lblStandardFahrer"), QStringLiteral("Standard - Fahrer (für Zugmaschine)")),
        row({item(panFahrer), stretch()}), item(cboFahrer, 0, FAHRZEUG)};
    for (LayoutNode& n : zeilen({"txtVerkaufDat", "txtRestWert", "txtGekauft", "txtHersteller", "txtHauftPflPol",
                                 "txtFeuerPol"},
                                14))
        rechts.push_back(std::move(n));
    rechts.push_back(stretch());
    // The cost inputs stand in two columns over the cost table, so that the page is no wider than the table and
    // the window stands beside the hub on a small screen.
    auto kostenfeld = [this](const char* n, int breite = 12) -> std::vector<LayoutNode> {
        // The caption panel's name comes from the field's: txtTreibst gives panTreibst. A field or
        // caption that cannot be found raises at once with the field's name, which points straight
        // to a misspelt entry in PAARE.
        const QString name = QString::fromUtf8(n);
        Control* feld = control(name);
        Control* beschriftung = control(QStringLiteral("pan") + name.mid(3));
        if (!feld || !beschriftung)
            raise(err::DbItemNotFound, name);
        return {cell(*beschriftung), cell(*feld, 1, breite)};
    };
    auto paar = [](std::vector<LayoutNode> links, std::vector<LayoutNode> rechts) {
        for (LayoutNode& n : rechts)
            links.push_back(std::move(n));
        return row(std::move(links));
    };
    std::vector<LayoutNode> kosten;
    constexpr std::pair<const char*, const char*> PAARE[] = {
        {"txtKaufdatum", "txtTreibst"},          {"txtEigentumsanteil", "txtZinsanspruch"},
        {"txtEinsatzdauer", "txtRangierZuschl"}, {"txtRepKosten", "txtUnterbr"},
        {"txtNDJ", "txtPreisL"},
    };
    // Here links and rechts are field names and hide the two vectors of the first page. Those keep
    // their contents until setLayout moves them.
    for (const auto& [links, rechts] : PAARE)
        kosten.push_back(paar(kostenfeld(links), kostenfeld(rechts)));
    kosten.push_back(paar(kostenfeld("txtBreite"), {cell(panOEKLZuordnung), cell(cboOEKLZuordnung, 1, KOMBI)}));
    // The value combo has no caption of its own; the gap keeps it in the column of the group combo
    // above it.
    kosten.push_back(paar(kostenfeld("txtLänge"), {gap(), cell(cboDetailZuordnung, 1, KOMBI)}));
    kosten.push_back(row(kostenfeld("txtKaufpreis")));
    // The three entries stand in the order of e.seiten. The vectors are moved from here and hold
    // nothing usable afterwards, so rows must be added above this call.
    setLayout(rahmenLayout({
        row({group(panAllgemein, {column(std::move(links))}), column(std::move(rechts))}),
        column({denseTable(std::move(kosten)), kostentabelle()}),
        column({group(panAnmerkung, {item(txtAnmerkung, 1)}, 1), field(panBalisCode, txtBalisCode, 8),
                field(panBalisZuordnung, cboBalisZuordnung, 40)}),
    }));
}

frmMaschinen::~frmMaschinen() = default;

// Lays out the table of own costs beside the ÖKL figures. A cost row fills seven columns: caption,
// own hour, own year, button, and three for ÖKL. Row 5 does so with cmdFix in the fourth column, a
// percent cell over two and a yearly cell. Each call makes new labels under the same names, so it
// belongs in the constructor once.
LayoutNode frmMaschinen::kostentabelle()
{
    using namespace layout;
    // Column widths in characters; the table lines the cells up in its columns. The row captions take the width
    // their text needs in the window's language.
    constexpr int BETRAG = 9, KNOPF = 11, PROZENT = 7, OEKL_STUNDE = 8, OEKL_JAHR = 9;
    auto label = [this](const QString& name, const QString& text, Alignment ausrichtung = Alignment::Left) -> Control& {
        auto l = std::make_unique<Label>(this, name);
        l->setCaption(text);
        l->setAlignment(ausrichtung);
        m_eigene.push_back(std::move(l));
        return *m_eigene.back();
    };
    auto kopf = [&](const QString& name, const QString& text, int spalten = 1, int breite = 0) {
        return cell(label(name, text, Alignment::Right), spalten, breite);
    };
    std::vector<LayoutNode> zeilen;
    // The two panels in this head row show figures of the chosen ÖKL value. Like the other ÖKL
    // cells they must have been made before, or zelle() raises.
    zeilen.push_back(row({cell(label(QStringLiteral("lblOEKLWert"), QStringLiteral("ÖKL-Wert:"))),
                          cell(zelle(QStringLiteral("panÖKLh")), 1, 8), cell(label(QStringLiteral("lblh"), QStringLiteral("h"))),
                          cell(label(QStringLiteral("lblNeuwert"), QStringLiteral(" Neuwert:"))),
                          cell(zelle(QStringLiteral("panNeuwerth")), 2, 14)}));
    zeilen.push_back(row({gap(), kopf(QStringLiteral("lblEigen"), QStringLiteral("eigene Kalkulation"), 2), gap(),
                          kopf(QStringLiteral("lblOEKL"), QStringLiteral("ÖKL"), 3)}));
    zeilen.push_back(row({gap(), kopf(QStringLiteral("lblStunde"), QStringLiteral("€ / Stunde"), 1, BETRAG),
                          kopf(QStringLiteral("lblJahr"), QStringLiteral("€ / Jahr"), 1, BETRAG), gap(),
                          kopf(QStringLiteral("lblProz"), QStringLiteral("in %"), 1, PROZENT),
                          kopf(QStringLiteral("lblOEKLStunde"), QStringLiteral("€ / St."), 1, OEKL_STUNDE),
                          kopf(QStringLiteral("lblOEKLJahr"), QStringLiteral("€ / Jahr"), 1, OEKL_JAHR)}));
    for (const Kostenzeilenangabe& z : KOSTENZEILEN) {
        // A heading over two columns goes before the first row of each block, that is before
        // depreciation and before repairs.
        if (z.zeile == Abschreibung || z.zeile == Reparatur)
            zeilen.push_back(row({cell(label(QStringLiteral("lblGruppe%1").arg(z.zeile),
                                             z.zeile == Abschreibung ? QStringLiteral("Fixe Kosten:")
                                                                     : QStringLiteral("Variable Kosten:")),
                                       2)}));
        const QString n = QString::number(z.zeile);
        std::vector<LayoutNode> zellen{cell(label(QStringLiteral("lblKosten") + n, QString::fromUtf8(z.beschriftung))),
                                       cell(zelle(QStringLiteral("panEigenStunde") + n), 1, BETRAG)};
        // The yearly column takes the typed input itself where the row names one, so the user
        // enters tax and lubricants right inside the table.
        zellen.push_back(z.jahresfeld ? cell(zahl(QString::fromUtf8(z.jahresfeld)), 1, BETRAG)
                                      : cell(zelle(QStringLiteral("panEigenJahr") + n), 1, BETRAG));
        // The buttons stand in the rows whose hourly figures they concern: fixed sum, variable sum
        // and total. Other rows get a gap, which keeps the ÖKL columns in line.
        CommandButton* knopf = z.zeile == FixSumme ? &cmdFix : z.zeile == VariabelSumme ? &cmdVar
                             : z.zeile == Gesamt   ? &cmdGesamt : nullptr;
        zellen.push_back(knopf ? cell(*knopf, 1, KNOPF) : gap());
        // A sum, fuel and the total have one hourly ÖKL cell over the columns "in %" and "€ / St.".
        if (z.oeklProzent && !z.oeklStunde) {
            zellen.push_back(cell(zelle(QString::fromUtf8(z.oeklProzent)), 2));
        } else {
            zellen.push_back(z.oeklProzent ? cell(zelle(QString::fromUtf8(z.oeklProzent)), 1, PROZENT) : gap());
            zellen.push_back(z.oeklStunde ? cell(zelle(QString::fromUtf8(z.oeklStunde)), 1, OEKL_STUNDE) : gap());
        }
        zellen.push_back(z.oeklJahr ? cell(zelle(QString::fromUtf8(z.oeklJahr)), 1, OEKL_JAHR) : gap());
        zeilen.push_back(row(std::move(zellen)));
    }
    return column({denseTable(std::move(zeilen)), stretch()}, 1);
}

// Finds a result panel by name. A missing name or a control of another kind raises instead of
// returning, so callers can use the reference unchecked, and the cast below is made after the kind
// has been compared.
Panel& frmMaschinen::zelle(const QString& name) const
{
    Control* c = control(name);
    if (!c || c->kind() != ControlKind::Panel)
        raise(err::DbItemNotFound, name);
    return *static_cast<Panel*>(c);
}

// --- load, new, save ------------------------------------------------------------------------------------------

void frmMaschinen::nachDemBinden()
{
    // The data sources take over the database name of datTemp, so this can run only once that is
    // bound, and it must come before the first offer is loaded. Whether there is any ÖKL group is
    // found out here and kept in KeineOEKLDaten, which the later methods rely on.
    for (DataSource* d : {&datZugmaschine, &datFahrer, &datOEKLZuordnung, &datDetailZuordnung})
        d->setDatabaseName(datTemp.DatabaseName());
    m_oeklGruppe.angebotLaden();
    KeineOEKLDaten = datOEKLZuordnung.recordset().RecordCount() == 0 ? 1 : 0;
    if (KeineOEKLDaten == 1) {
        cboOEKLZuordnung.setEnabled(false);
        cboDetailZuordnung.setEnabled(false);
    }
}

// The combos are disabled again after the base call, so that they stay off whatever the base
// enables. In front of it the lines could be undone.
void frmMaschinen::Aktivieren(std::int16_t zwang)
{
    Stammdatenfenster::Aktivieren(zwang);
    if (KeineOEKLDaten == 1) {
        cboOEKLZuordnung.setEnabled(false);
        cboDetailZuordnung.setEnabled(false);
    }
}

// Brings the references and both cost columns in line with the record. Offers are loaded with the
// record's key before that key is shown. The own costs come last and read the controls, so the
// plain fields must already hold the record's values when this is called.
void frmMaschinen::datenLaden(Recordset& rs)
{
    const Variant zug = rs.Fields(QStringLiteral("Zugmaschine")).Value();
    const Variant fahrer = rs.Fields(QStringLiteral("Fahrer")).Value();
    m_zugmaschine.angebotLaden(leer(zug) ? QString() : CStr(zug));
    m_fahrer.angebotLaden(leer(fahrer) ? QString() : CStr(fahrer));
    m_oeklGruppe.angebotLaden();
    // A reference that is not offered shows empty, so that a save never takes over the machine shown before.
    if (!TextAnzeigeZugmaschine(zug))
        m_zugmaschine.leeren();
    if (!TextAnzeigeFahrer(fahrer))
        m_fahrer.leeren();
    // A successful display of the group has loaded its value rows already. After a failure they
    // are loaded here, so that the list does not keep the rows of the record shown before.
    if (KeineOEKLDaten == 0) {
        if (!TextAnzeigeOEKLZuordnung(rs.Fields(QStringLiteral("Oeklgruppe")).Value())) {
            m_oeklGruppe.leeren();
            oeklWerteLaden();
        }
        // The text goes in before the figures are shown, since OEKLWertAnzeigen searches for
        // exactly this text. A stored name that is not in the group stays visible, but its figures
        // remain empty.
        cboDetailZuordnung.setText(Trim(textOderLeer(rs.Fields(QStringLiteral("Oeklwert")).Value())));
        OEKLWertAnzeigen();
    }
    EigenkostenBerechnen();
}

// Prepares the window for a new machine. Machine, driver and ÖKL group start with the first key on
// offer, while the ÖKL value starts empty, and its figures with it, because a group alone does not
// determine a value.
void frmMaschinen::felderLeeren()
{
    m_zugmaschine.angebotNeu();
    m_fahrer.angebotNeu();
    m_oeklGruppe.angebotLaden();
    // Without an offered row there is no first key, and the combo shows nothing.
    auto erster = [](const Verweiscombo& v) {
        const QString s = v.ersterSchluessel();
        return s.isEmpty() ? Variant::null() : Variant(s);
    };
    if (!TextAnzeigeZugmaschine(erster(m_zugmaschine)))
        m_zugmaschine.leeren();
    if (!TextAnzeigeFahrer(erster(m_fahrer)))
        m_fahrer.leeren();
    EigenkostenBerechnen();
    if (!TextAnzeigeOEKLZuordnung(erster(m_oeklGruppe)))
        m_oeklGruppe.leeren();
    cboDetailZuordnung.setText(QString());
    oeklSpalteLeeren();
}

// Writes the combos' keys into the record; starting the edit and storing it are left to the
// caller. Keys come from the tags, not from the visible text: tag 7 is saved as the number 7, an
// empty tag as null. Without ÖKL groups the two ÖKL columns are not touched, so what they held is
// kept.
void frmMaschinen::datenSchreiben(Recordset& rs)
{
    auto schluessel = [](const QString& tag) { return tag.isEmpty() ? Variant::null() : Variant(CLng(Variant(tag))); };
    rs.Fields(QStringLiteral("Zugmaschine")).setValue(schluessel(cboZugmaschine.tag()));
    rs.Fields(QStringLiteral("Fahrer")).setValue(schluessel(cboFahrer.tag()));
    if (KeineOEKLDaten == 0) {
        rs.Fields(QStringLiteral("Oeklgruppe")).setValue(schluessel(cboOEKLZuordnung.tag()));
        rs.Fields(QStringLiteral("Oeklwert")).setValue(Trim(cboDetailZuordnung.text()));
    }
}

// --- lookups ---------------------------------------------------------------------------------------------------

bool frmMaschinen::TextAnzeigeZugmaschine(const Variant& lnummer) { return m_zugmaschine.anzeigen(lnummer); }
bool frmMaschinen::TextAnzeigeFahrer(const Variant& lnummer) { return m_fahrer.anzeigen(lnummer); }

// Shows the group and loads its values, returning 1. If the group cannot be shown it returns 0 and
// leaves the value list as it was, so clearing up is the caller's task.
std::int16_t frmMaschinen::TextAnzeigeOEKLZuordnung(const Variant& gruppe)
{
    if (!m_oeklGruppe.anzeigen(gruppe))
        return 0;
    oeklWerteLaden();
    return 1;
}

// Queries the values of the group in the tag, narrowed by the given text if there is one. With tag
// 3 and no text the rows with Gruppe = 3 come back, sorted by name. Text and key are bound as
// parameters, so a quote mark in typed text cannot break the statement.
void frmMaschinen::oeklWerteLaden(const QString& muster)
{
    QString sql = QStringLiteral("Select * from OEKLWerte where Gruppe = ?");
    // With no group chosen the query still runs, with -1 as the key, and the list comes back empty
    // as long as no group bears that number.
    QList<Variant> werte{cboOEKLZuordnung.tag().isEmpty() ? Variant(-1) : Variant(CLng(Variant(cboOEKLZuordnung.tag())))};
    // Typing narrows the rows of the chosen group.
    if (!muster.isEmpty()) {
        sql += QStringLiteral(" and bezeichnung Like ?");
        werte << Variant(beginntMitMuster(muster));
    }
    // Setting the source does not bring the rows by itself; the searches by name read the
    // recordset that Refresh delivers.
    datDetailZuordnung.setRecordSource(sql + QStringLiteral(" order by Bezeichnung"), werte);
    datDetailZuordnung.Refresh();
}

// Without ÖKL data the check passes at once, as the combo is disabled and the user could not
// correct it. Otherwise the full offer is loaded again after the check, whatever its result.
bool frmMaschinen::oeklGruppePruefen()
{
    if (KeineOEKLDaten == 1)
        return true;
    const bool gut = m_oeklGruppe.pruefen();
    m_oeklGruppe.angebotLaden();
    // The value list follows a typed group at once.
    if (gut)
        oeklWerteLaden();
    return gut;
}

// Accepts the text if, trimmed, it equals a name among the loaded rows; case counts, and an empty
// text fails. A failure is reported on the cost page.
bool frmMaschinen::oeklWertPruefen()
{
    pruefung.beginRecord();
    const QString t = Trim(cboDetailZuordnung.text());
    bool gut = false;
    if (!t.isEmpty() && datDetailZuordnung.hasRecordset()) {
        // The scan uses the rows as typing left them and ends at the first match. The reference
        // lives within this block on purpose, as the reload further down replaces the rows.
        const Recordset& rs = datDetailZuordnung.recordset();
        const int spalte = rs.fieldIndex(QStringLiteral("bezeichnung"));
        for (int i = 0; i < rs.rowCount() && !gut; ++i)
            gut = Trim(textOderLeer(rs.valueAt(i, spalte))) == t;
    }
    if (gut)
        cboDetailZuordnung.setText(t);
    // Reloads without a pattern, so that the list offers the whole group again and not just the
    // rows narrowed by typing.
    oeklWerteLaden();
    if (!gut)
        feldFehlerMelden(cboDetailZuordnung, SEITE_KOSTEN);
    return gut;
}

void frmMaschinen::oeklSpalteLeeren()
{
    for (const QString& n : OeklZellen())
        zelle(n).setCaption(QString());
}

// Shows the figures of the value whose name stands in the combo. The column is emptied first, so
// that each early return leaves it blank instead of showing the figures of another value. If a
// name occurs twice in the group, the first row is taken.
void frmMaschinen::OEKLWertAnzeigen()
{
    oeklSpalteLeeren();
    const QString t = Trim(cboDetailZuordnung.text());
    if (t.isEmpty() || !datDetailZuordnung.hasRecordset())
        return;
    const Recordset& rs = datDetailZuordnung.recordset();
    int zeile = -1;
    for (int i = 0; i < rs.rowCount() && zeile < 0; ++i)
        if (Trim(textOderLeer(rs.valueAt(i, rs.fieldIndex(QStringLiteral("bezeichnung"))))) == t)
            zeile = i;
    if (zeile < 0)
        return;
    // OeklSpalte asks for the row's fields by number, 3 meaning spalte3, and gives back pairs of
    // panel name and text. This method therefore needs no knowledge of which figure belongs in
    // which cell.
    for (const auto& [name, text] : OeklSpalte([&](int n) {
             return rs.valueAt(zeile, rs.fieldIndex(QStringLiteral("spalte%1").arg(n)));
         }))
        zelle(name).setCaption(text);
}

// --- own costs -------------------------------------------------------------------------------------------------

void frmMaschinen::EigenkostenBerechnen()
{
    // Collects the inputs from the controls, has EigenkostenRechnen do the sums and fills the
    // result panels. Nothing is written to the record, so it can run after each leave and while a
    // record loads.
    const Kostenfelder& f = m_kosten;
    EigenkostenEingaben e;
    e.kaufpreis = f.kaufpreis.value();
    e.restwert = f.restwert.value();
    e.nutzungsdauer = f.nutzungsdauer.value();
    e.stunden = f.stunden.value();
    e.zinsanspruch = f.zinsanspruch.value();
    e.steuer = f.steuer.value();
    e.breite = f.breite.value();
    e.laenge = f.laenge.value();
    e.rangierzuschlag = f.rangierzuschlag.value();
    e.unterbringung = f.unterbringung.value();
    e.reparaturprozent = f.reparaturprozent.value();
    e.treibstoffliter = f.treibstoffliter.value();
    e.treibstoffpreis = f.treibstoffpreis.value();
    e.schmierstoffe = f.schmierstoffe.value();
    const Eigenkosten k = EigenkostenRechnen(e);
    const QString maske = QString::fromUtf8(BETRAG);
    // Results are indexed by row number from 1 to 10, the same numbers as in KOSTENZEILEN and in
    // the panel names; index 0 is not used here.
    for (int i = 1; i <= 10; ++i) {
        if (i != SteuerVersicherung && i != Schmierstoff)
            zelle(QStringLiteral("panEigenJahr%1").arg(i)).setCaption(Format(Variant(k.jahr[size_t(i)]), maske));
        zelle(QStringLiteral("panEigenStunde%1").arg(i)).setCaption(Format(Variant(k.stunde[size_t(i)]), maske));
    }
}

// Copies the calculated hourly sums into the machine's cost fields after a question, with Yes as
// the default button. cmdFix takes the fixed sum, cmdVar the variable one and cmdGesamt both; the
// total of row 10 is not copied, as it has no field here.
void frmMaschinen::uebernehmen(CommandButton& knopf)
{
    // text keys: frmMaschinen/cmdFix//frage1, frmMaschinen/cmdVar//frage1, frmMaschinen/cmdGesamt//frage1
    if (app().MsgBox(TextHolen(name(), knopf.name(), QString(), QStringLiteral("frage1")),
                     msg::YesNo + msg::Question + msg::DefaultButton1, FrageTitel) == msg::Yes) {
        // Row 5 is the fixed sum and row 9 the variable one. The amount is taken as displayed,
        // thus with two decimals, and Trim removes the blanks that the mask puts at its end.
        if (&knopf != &cmdVar)
            m_kosten.fixeKosten.setText(Trim(zelle(QStringLiteral("panEigenStunde5")).caption()));
        if (&knopf != &cmdFix)
            m_kosten.variableKosten.setText(Trim(zelle(QStringLiteral("panEigenStunde9")).caption()));
    }
    // The focus leaves the button after either answer and goes to the first input of the cost
    // page, if that can take it.
    if (m_kosten.kaufdatum.focusable())
        m_kosten.kaufdatum.SetFocus();
}

} // namespace fq
