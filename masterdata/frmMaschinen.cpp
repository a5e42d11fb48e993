#include "masterdata/frmMaschinen.h"

#include "masterdata/MaschinenOekl.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

constexpr auto BETRAG = "###,##0.00  ";
constexpr int SEITE_ALLGEMEIN = 0;
constexpr int SEITE_KOSTEN = 1;

enum class Art { Zahl, Text, Datum };

// The machine's input fields beyond the frame's, in the order of the whole-record check.
struct Feldangabe {
    const char* name;
    const char* feld;
    Art art;
    const char* beschriftung;
    int seite;
    const char* format;    // numbers
    double hoechstens;     // numbers: upper limit; texts: maximum length
    bool rechnen;          // leaving it re-runs the own-cost calculation
};

constexpr Feldangabe FELDER[] = {
    {"txtVariableKosten", "Kosten", Art::Zahl, " Variable Kosten / h:", 0, "###,##0.00", 999999.99, false},
    {"txtFixeKosten", "FKosten", Art::Zahl, " Fixe Kosten / h:", 0, "###,##0.00", 999999.99, false},
    {"txtHektarleistung", "Hektarleistung", Art::Zahl, " Hektarleistung / h:", 0, "###,##0.00", 999999.99, false},
    {"txtMotorleistung", "Motorleistung", Art::Zahl, " Motorleistung in Kw:", 0, "###,##0.00", 999999.99, false},
    {"txtArbeitstbreite", "Arbeitsbreite", Art::Zahl, " Arbeitsbreite in m:", 0, "###,##0.00", 999999.99, false},
    {"txtKennzeichen", "Kennzeichen", Art::Text, " Kennzeichen:", 0, "", 10, false},
    {"txtFahrgestellNr", "Fahrgestellnummer", Art::Text, " Fahrgestell Nr.:", 0, "", 20, false},
    {"txtMotornummer", "Motornummer", Art::Text, " Motornummer:", 0, "", 20, false},
    {"txtHaftpflichtVers", "Haftpflichtversicherung", Art::Text, " Haftpflichtvers. bei:", 0, "", 30, false},
    {"txtFreuerVers", "Feuerversicherung", Art::Text, " Feuervers. bei:", 0, "", 30, false},
    {"txtBeschreibung", "Beschreibung", Art::Text, " Beschreibung:", 0, "", 60, false},
    // the tractor and driver combos stand here in the check order
    {"txtVerkaufDat", "Verkaufdatum", Art::Datum, " Verkaufdat.:", 0, "", 0, false},
    {"txtRestWert", "Restwert", Art::Zahl, " Restwert:", 0, "###,##0.00", 999999.99, false},
    {"txtGekauft", "Gekauftvon", Art::Text, " Gekauft von:", 0, "", 30, false},
    {"txtHersteller", "Hersteller", Art::Text, " Hersteller:", 0, "", 30, false},
    {"txtHauftPflPol", "Haftpflichtpolizze", Art::Text, " Polizze:", 0, "", 15, false},
    {"txtFeuerPol", "Feuerpolizze", Art::Text, " Polizze:", 0, "", 15, false},
    {"txtKaufdatum", "Gekauftam", Art::Datum, " Kaufdatum:", 1, "", 0, true},
    {"txtEigentumsanteil", "Eigentumsanteil", Art::Zahl, " Eigentumsanteil in %:", 1, "##0", 100, true},
    {"txtEinsatzdauer", "Einsatzstunden", Art::Zahl, " Einsatzstunden/Jahr:", 1, "##,##0", 999999, true},
    {"txtRepKosten", "Reparaturprozent", Art::Zahl, " Rep.Kost. in %/100h:", 1, "##0.00", 100, true},
    {"txtNDJ", "Nutzungsdauer", Art::Zahl, " ND in Jahren:", 1, "##0", 100, true},
    {"txtBreite", "Breite", Art::Zahl, " Breite in m:", 1, "##0.00", 999.99, true},
    {"txtLänge", "Länge", Art::Zahl, " Länge in m:", 1, "##0.00", 999.99, true},
    {"txtTreibst", "Treibstoffliter", Art::Zahl, " Treibst. - l/h:", 1, "##0.00", 999.99, true},
    {"txtZinsanspruch", "Zinsanspruch", Art::Zahl, " Zinsanspruch in %:", 1, "##0.00", 100, true},
    {"txtRangierZuschl", "Rangierzuschlag", Art::Zahl, " Rangierzuschl. in %:", 1, "##0.00", 100, true},
    {"txtUnterbr", "Unterbringung", Art::Zahl, " Unterbr. in € / m2:", 1, "##,##0.00", 999999.99, true},
    {"txtPreisL", "Treibstoffpreis", Art::Zahl, " €/Liter Treibstoff:", 1, "##0.00", 999.99, true},
    {"txtKaufpreis", "Kaufpreis", Art::Zahl, " Kaufpreis:", 1, "#,###,##0.00", 9999999.99, true},
    {"txtSchmierstoffe", "Schmierstoffgesamt", Art::Zahl, " Schmierstoff:", 1, "#,###,##0.00", 9999999.99, true},
    {"txtSteuer", "Steuergesamt", Art::Zahl, " Steuer / Versich.:", 1, "#,###,##0.00", 9999999.99, true},
};

// Where Enter leads, page by page; "" stands for "OK when enabled, else the list", "ÖKL" for the ÖKL group combo
// when it is enabled, else the purchase price.
constexpr const char* ENTER_ALLGEMEIN[] = {
    "txtNummer", "txtBezeichnung", "txtVariableKosten", "txtFixeKosten", "txtHektarleistung", "txtMotorleistung",
    "txtArbeitstbreite", "txtKennzeichen", "txtFahrgestellNr", "txtMotornummer", "cboZugmaschine", "cboFahrer",
    "txtVerkaufDat", "txtRestWert", "txtGekauft", "txtHersteller", "txtHaftpflichtVers", "txtHauftPflPol",
    "txtFreuerVers", "txtFeuerPol", "txtBeschreibung", ""};
constexpr const char* ENTER_KOSTEN[] = {
    "txtKaufdatum", "txtEigentumsanteil", "txtEinsatzdauer", "txtRepKosten", "txtNDJ", "txtBreite", "txtLänge",
    "txtTreibst", "txtZinsanspruch", "txtRangierZuschl", "txtUnterbr", "txtPreisL", "ÖKL"};
constexpr const char* ENTER_NACH_OEKL[] = {"cboOEKLZuordnung", "cboDetailZuordnung", "txtKaufpreis", "txtSteuer",
                                           "txtSchmierstoffe", ""};

// The own-cost rows: caption, hourly cell, yearly cell (or the typed input), take-over button.
struct Kostenzeilenangabe {
    const char* beschriftung;
    int zeile;
    const char* jahresfeld;   // a typed yearly amount instead of a cell
    const char* oeklProzent;
    const char* oeklStunde;
    const char* oeklJahr;
};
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

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmMaschinen");
    e.wort = QStringLiteral("Maschinen");
    e.tabelle = QStringLiteral("Maschinen");
    e.entwurfstitel = QStringLiteral("Maschinen");
    e.aktivitaet = {QStringLiteral("aktive Maschinen"), QStringLiteral("inaktive Maschinen"),
                    QStringLiteral("alle Maschinen")};
    e.spalten = {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("bezeichnung"),
         QStringLiteral("Bezeichnung,Nummer"), QString(), 2400},
    };
    e.ladefehlerTeil = QStringLiteral("laden");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Kostenkalkulation"), QStringLiteral("Anmerkungen")};
    e.verweise = {
        {QStringLiteral("Maßnahmenmaschinen"), QStringLiteral("maschine")},
        {QStringLiteral("Maschinen"), QStringLiteral("Zugmaschine"), true},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine1")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine2")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine3")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine4")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Maschine5")},
    };
    return e;
}

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

} // namespace

struct frmMaschinen::Eingabe {
    const Feldangabe* angabe;
    Control* feld;
    Panel* beschriftung;
};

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
      m_zugmaschine(cboZugmaschine, datZugmaschine,
                    {QStringLiteral("Maschinen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")}),
      m_fahrer(cboFahrer, datFahrer, {QStringLiteral("Arbeitskräfte"), QStringLiteral("Name"), QStringLiteral("Name")}),
      m_oeklGruppe(cboOEKLZuordnung, datOEKLZuordnung,
                   {QStringLiteral("OEKLGruppen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                    QStringLiteral("nummer"), false}),
      m_balis(txtBalisCode, cboBalisZuordnung, QStringLiteral("002"))
{
    setWidth(19200);
    setHeight(8400);
    panZugmaschine.setCaption(QStringLiteral(" Zugmaschine:"));
    panFahrer.setCaption(QStringLiteral(" Fahrer:"));
    panOEKLZuordnung.setCaption(QStringLiteral(" ÖKL - Zuordnung:"));
    panBalisCode.setCaption(QStringLiteral(" Balis-Code:"));
    panBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung:"));
    for (CommandButton* b : {&cmdFix, &cmdVar, &cmdGesamt}) {
        b->setCaption(QStringLiteral("Übernehmen"));
        b->onGotFocus = [this] { eintritt(); };
        b->onClick = [this, b] { uebernehmen(*b); };
    }
    cboDetailZuordnung.setDataSource(&datDetailZuordnung);
    cboDetailZuordnung.addColumn(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), 4000);
    cboDetailZuordnung.columnsChanged();
    cboDetailZuordnung.setListField(QStringLiteral("Bezeichnung"));
    cboDetailZuordnung.setBoundColumn(QStringLiteral("Bezeichnung"));

    // The generated input fields, in the check order; the combos join at their places.
    auto zahlfeld = [this](const Feldangabe& a) -> Control* {
        auto z = std::make_unique<NumberBox>(this, QString::fromUtf8(a.name));
        z->setMinValue(0);
        z->setMaxValue(a.hoechstens);
        z->setDisplayFormat(QString::fromUtf8(a.format));
        z->setEditFormat(QString::fromUtf8(a.format));
        z->setAlignment(Alignment::Right);
        m_eigene.push_back(std::move(z));
        return m_eigene.back().get();
    };
    txtBezeichnung.setMaxLength(20);
    // The light yellow of the fields a machine needs.
    txtNummer.setBackColor(0x00C0FFFFu);
    txtBezeichnung.setBackColor(0x00C0FFFFu);
    for (const Feldangabe& a : FELDER) {
        if (QString::fromUtf8(a.name) == QStringLiteral("txtVerkaufDat")) {
            Detailfeld& z = feldAnmelden(cboZugmaschine, SEITE_ALLGEMEIN, Pruefart::Eigene, nullptr);
            z.test = [this] { return m_zugmaschine.pruefen(); };
            z.beimEintritt = [this] { m_zugmaschine.angebotLaden(cboZugmaschine.tag()); };
            Detailfeld& f = feldAnmelden(cboFahrer, SEITE_ALLGEMEIN, Pruefart::Eigene, nullptr);
            f.test = [this] { return m_fahrer.pruefen(); };
            f.beimEintritt = [this] { m_fahrer.angebotLaden(cboFahrer.tag()); };
        }
        Control* feld = nullptr;
        Pruefart pruefung = Pruefart::Keine;
        if (a.art == Art::Zahl) {
            feld = zahlfeld(a);
            pruefung = Pruefart::Bereich;
        } else if (a.art == Art::Text) {
            auto t = std::make_unique<TextBox>(this, QString::fromUtf8(a.name));
            t->setMaxLength(int(a.hoechstens));
            m_eigene.push_back(std::move(t));
            feld = m_eigene.back().get();
        } else {
            m_eigene.push_back(std::make_unique<DateBox>(this, QString::fromUtf8(a.name)));
            feld = m_eigene.back().get();
            pruefung = Pruefart::Eigene;
        }
        auto p = std::make_unique<Panel>(this, QStringLiteral("pan") + QString::fromUtf8(a.name).mid(3));
        p->setCaption(QString::fromUtf8(a.beschriftung));
        Panel* beschriftung = p.get();
        m_eigene.push_back(std::move(p));
        m_eingaben.push_back(Eingabe{&a, feld, beschriftung});
        Detailfeld& d = feldAnmelden(*feld, a.seite, pruefung, nullptr);
        if (a.rechnen)
            d.nachDerPruefung = [this] { EigenkostenBerechnen(); };
        if (a.art == Art::Datum) {
            auto* datum = static_cast<DateBox*>(feld);
            datum->onInvalidDate = [this, feld, s = a.seite] { feldFehlerMelden(*feld, s); };
            // The date field's own range, which the field itself does not hold.
            d.test = [datum] {
                const QString t = datum->storedText();
                return t.isEmpty() || (t >= QStringLiteral("19000101") && t <= QStringLiteral("22001231"));
            };
        }
    }
    Detailfeld& gruppe = feldAnmelden(cboOEKLZuordnung, SEITE_KOSTEN, Pruefart::Eigene, nullptr);
    gruppe.test = [this] { return oeklGruppePruefen(); };
    // The value combo takes no part in the whole-record check; its leave check is its own.
    feldAnmelden(cboDetailZuordnung, SEITE_KOSTEN, Pruefart::Keine, nullptr);
    cboDetailZuordnung.onLostFocus = [this] {
        if (PruefungAktiv != 1 || oeklWertPruefen()) {
            PruefungAktiv = 1;
            EigenkostenBerechnen();
        }
    };
    feldAnmelden(txtBalisCode, 2, Pruefart::Keine, nach(cboBalisZuordnung));
    feldAnmelden(cboBalisZuordnung, 2, Pruefart::Keine, okOderListe());
    detailfeld(txtAnmerkung)->enterNach = nullptr;
    schalterAnmelden(cmdFix);
    schalterAnmelden(cmdVar);
    schalterAnmelden(cmdGesamt);

    // The result cells of the own calculation and of the ÖKL column.
    auto zellenMachen = [this](const QString& name) {
        auto p = std::make_unique<Panel>(this, name);
        p->setAlignment(4);
        m_eigene.push_back(std::move(p));
    };
    for (int i = 1; i <= 10; ++i) {
        zellenMachen(QStringLiteral("panEigenStunde%1").arg(i));
        if (i != 3 && i != 8)
            zellenMachen(QStringLiteral("panEigenJahr%1").arg(i));
    }
    for (const QString& n : OeklZellen())
        zellenMachen(n);

    // Enter order.
    auto ziel = [this](const char* name) -> std::function<Control*()> {
        const QString n = QString::fromUtf8(name);
        if (n.isEmpty())
            return okOderListe();
        if (n == QStringLiteral("ÖKL"))
            return [this]() -> Control* {
                return cboOEKLZuordnung.enabled() ? static_cast<Control*>(&cboOEKLZuordnung) : &zahl(QStringLiteral("txtKaufpreis"));
            };
        return [this, n] { return control(n); };
    };
    auto kette = [&](const char* const* namen, size_t anzahl) {
        for (size_t i = 0; i + 1 < anzahl; ++i)
            if (Detailfeld* d = detailfeld(*control(QString::fromUtf8(namen[i]))))
                d->enterNach = ziel(namen[i + 1]);
    };
    kette(ENTER_ALLGEMEIN, std::size(ENTER_ALLGEMEIN));
    kette(ENTER_KOSTEN, std::size(ENTER_KOSTEN));
    kette(ENTER_NACH_OEKL, std::size(ENTER_NACH_OEKL));
    detailfeld(chkAktiv)->enterNach = nach(txtBezeichnung);
    listenEnterZiele({&txtNummer, &datum(QStringLiteral("txtKaufdatum")), nullptr});

    // Lookup events.
    cboZugmaschine.onChange = [this] { m_zugmaschine.suchen(); };
    cboZugmaschine.onRowChosen = [this] {
        cboZugmaschine.setTag(cboZugmaschine.boundText());
        TextAnzeigeZugmaschine(cboZugmaschine.boundText());
    };
    cboFahrer.onChange = [this] { m_fahrer.suchen(); };
    cboOEKLZuordnung.onChange = [this] { m_oeklGruppe.suchen(); };
    cboOEKLZuordnung.onRowChosen = [this] {
        const QString gruppe = cboOEKLZuordnung.boundText();
        cboOEKLZuordnung.setTag(gruppe);
        TextAnzeigeOEKLZuordnung(gruppe);
        cboDetailZuordnung.setText(QString());
        oeklSpalteLeeren();
    };
    cboDetailZuordnung.onChange = [this] {
        oeklWerteLaden(Trim(cboDetailZuordnung.text()));
        OEKLWertAnzeigen();
    };
    cboDetailZuordnung.onRowChosen = [this] { OEKLWertAnzeigen(); };

    using namespace layout;
    auto felder = [this](int seite, int von, int bis) {
        std::vector<LayoutNode> zeilen;
        for (int i = von; i < bis && i < int(m_eingaben.size()); ++i)
            if (m_eingaben[size_t(i)].angabe->seite == seite)
                zeilen.push_back(field(*m_eingaben[size_t(i)].beschriftung, *m_eingaben[size_t(i)].feld, 16));
        return zeilen;
    };
    std::vector<LayoutNode> links{field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 24)};
    for (LayoutNode& n : felder(SEITE_ALLGEMEIN, 0, 11))
        links.push_back(std::move(n));
    links.push_back(group(panAktiv, {item(chkAktiv)}));
    auto hinweis = [this](const QString& name, const QString& text) -> LayoutNode {
        auto l = std::make_unique<Label>(this, name);
        l->setCaption(text);
        m_eigene.push_back(std::move(l));
        return item(*m_eigene.back());
    };
    std::vector<LayoutNode> rechts{
        hinweis(QStringLiteral("lblStandardZugmaschine"), QStringLiteral("Standard - Zugmaschine (für gezogene Geräte)")),
        field(panZugmaschine, cboZugmaschine, 26),
        hinweis(QStringLiteral("lblStandardFahrer"), QStringLiteral("Standard - Fahrer (für Zugmaschine)")),
        field(panFahrer, cboFahrer, 26)};
    for (LayoutNode& n : felder(SEITE_ALLGEMEIN, 11, 17))
        rechts.push_back(std::move(n));
    rechts.push_back(stretch());
    std::vector<LayoutNode> kosten;
    for (LayoutNode& n : felder(SEITE_KOSTEN, 17, 29))
        kosten.push_back(std::move(n));
    kosten.push_back(field(panOEKLZuordnung, cboOEKLZuordnung, 26));
    kosten.push_back(item(cboDetailZuordnung, 0, 34));
    kosten.push_back(field(*m_eingaben[29].beschriftung, *m_eingaben[29].feld, 16));
    // The typed yearly lubricants and tax stand in the cost table, captioned by its rows.
    m_eingaben[30].beschriftung->setVisible(false);
    m_eingaben[31].beschriftung->setVisible(false);
    setLayout(rahmenLayout({
        row({group(panAllgemein, {column(std::move(links))}), column(std::move(rechts))}),
        row({column(std::move(kosten)), kostentabelle()}),
        column({group(panAnmerkung, {item(txtAnmerkung, 1)}, 1), field(panBalisCode, txtBalisCode, 8),
                field(panBalisZuordnung, cboBalisZuordnung, 40)}),
    }));
}

frmMaschinen::~frmMaschinen() = default;

LayoutNode frmMaschinen::kostentabelle()
{
    using namespace layout;
    // Column widths in characters, shared by every row so that the cells line up.
    constexpr int ZEILE = 19, BETRAG = 12, KNOPF = 12, PROZENT = 8, OEKL_STUNDE = 9, OEKL_JAHR = 12;
    auto label = [this](const QString& name, const QString& text, Alignment ausrichtung = Alignment::Left) -> Control& {
        auto l = std::make_unique<Label>(this, name);
        l->setCaption(text);
        l->setAlignment(ausrichtung);
        m_eigene.push_back(std::move(l));
        return *m_eigene.back();
    };
    int leere = 0;
    auto leer = [&](int breite) { return item(label(QStringLiteral("lblLeer%1").arg(++leere), QString()), 0, breite); };
    auto kopf = [&](const char* name, const char* text, int breite) {
        return item(label(QString::fromUtf8(name), QString::fromUtf8(text), Alignment::Right), 0, breite);
    };
    std::vector<LayoutNode> zeilen;
    zeilen.push_back(row({item(label(QStringLiteral("lblOEKLWert"), QStringLiteral("ÖKL-Wert:"))),
                          item(zelle(QStringLiteral("panÖKLh")), 0, 8), item(label(QStringLiteral("lblh"), QStringLiteral("h"))),
                          item(label(QStringLiteral("lblNeuwert"), QStringLiteral(" Neuwert:"))),
                          item(zelle(QStringLiteral("panNeuwerth")), 0, 14), stretch()}));
    zeilen.push_back(row({leer(ZEILE), kopf("lblEigen", "eigene Kalkulation", 2 * BETRAG + 2), leer(KNOPF),
                          kopf("lblOEKL", "ÖKL", PROZENT + OEKL_STUNDE + OEKL_JAHR + 4), stretch()}));
    zeilen.push_back(row({leer(ZEILE), kopf("lblStunde", "€ / Stunde", BETRAG), kopf("lblJahr", "€ / Jahr", BETRAG),
                          leer(KNOPF), kopf("lblProz", "in %", PROZENT), kopf("lblOEKLStunde", "€ / St.", OEKL_STUNDE),
                          kopf("lblOEKLJahr", "€ / Jahr", OEKL_JAHR), stretch()}));
    for (const Kostenzeilenangabe& z : KOSTENZEILEN) {
        if (z.zeile == Abschreibung || z.zeile == Reparatur)
            zeilen.push_back(item(label(QStringLiteral("lblGruppe%1").arg(z.zeile),
                                        z.zeile == Abschreibung ? QStringLiteral("Fixe Kosten:")
                                                                : QStringLiteral("Variable Kosten:"))));
        const QString n = QString::number(z.zeile);
        std::vector<LayoutNode> zellen{item(label(QStringLiteral("lblKosten") + n, QString::fromUtf8(z.beschriftung)), 0, ZEILE),
                                       item(zelle(QStringLiteral("panEigenStunde") + n), 0, BETRAG)};
        zellen.push_back(z.jahresfeld ? item(zahl(QString::fromUtf8(z.jahresfeld)), 0, BETRAG)
                                      : item(zelle(QStringLiteral("panEigenJahr") + n), 0, BETRAG));
        CommandButton* knopf = z.zeile == FixSumme ? &cmdFix : z.zeile == VariabelSumme ? &cmdVar
                             : z.zeile == Gesamt   ? &cmdGesamt : nullptr;
        zellen.push_back(knopf ? item(*knopf, 0, KNOPF) : leer(KNOPF));
        // A sum, fuel and the total have one hourly ÖKL cell over the columns "in %" and "€ / St.".
        if (z.oeklProzent && !z.oeklStunde) {
            zellen.push_back(item(zelle(QString::fromUtf8(z.oeklProzent)), 0, PROZENT + OEKL_STUNDE + 4));
        } else {
            zellen.push_back(z.oeklProzent ? item(zelle(QString::fromUtf8(z.oeklProzent)), 0, PROZENT) : leer(PROZENT));
            zellen.push_back(z.oeklStunde ? item(zelle(QString::fromUtf8(z.oeklStunde)), 0, OEKL_STUNDE) : leer(OEKL_STUNDE));
        }
        zellen.push_back(z.oeklJahr ? item(zelle(QString::fromUtf8(z.oeklJahr)), 0, OEKL_JAHR) : leer(OEKL_JAHR));
        zellen.push_back(stretch());
        zeilen.push_back(row(std::move(zellen)));
    }
    zeilen.push_back(stretch());
    return column(std::move(zeilen), 1);
}

NumberBox& frmMaschinen::zahl(const QString& name) const { return *static_cast<NumberBox*>(control(name)); }
TextBox& frmMaschinen::text(const QString& name) const { return *static_cast<TextBox*>(control(name)); }
DateBox& frmMaschinen::datum(const QString& name) const { return *static_cast<DateBox*>(control(name)); }
Panel& frmMaschinen::zelle(const QString& name) const { return *static_cast<Panel*>(control(name)); }

// --- load, new, save ------------------------------------------------------------------------------------------

void frmMaschinen::nachDemBinden()
{
    for (DataSource* d : {&datZugmaschine, &datFahrer, &datOEKLZuordnung, &datDetailZuordnung})
        d->setDatabaseName(datTemp.DatabaseName());
    m_oeklGruppe.angebotLaden();
    KeineOEKLDaten = datOEKLZuordnung.recordset().RecordCount() == 0 ? 1 : 0;
    if (KeineOEKLDaten == 1) {
        cboOEKLZuordnung.setEnabled(false);
        cboDetailZuordnung.setEnabled(false);
    }
    m_balis.listeFuellen();
}

void frmMaschinen::Aktivieren(std::int16_t zwang)
{
    Stammdatenfenster::Aktivieren(zwang);
    if (KeineOEKLDaten == 1) {
        cboOEKLZuordnung.setEnabled(false);
        cboDetailZuordnung.setEnabled(false);
    }
}

void frmMaschinen::datenLaden(Recordset& rs)
{
    const Variant zug = rs.Fields(QStringLiteral("Zugmaschine")).Value();
    const Variant fahrer = rs.Fields(QStringLiteral("Fahrer")).Value();
    m_zugmaschine.angebotLaden(leer(zug) ? QString() : CStr(zug));
    m_fahrer.angebotLaden(leer(fahrer) ? QString() : CStr(fahrer));
    m_oeklGruppe.angebotLaden();
    for (const Eingabe& e : m_eingaben) {
        const Variant v = rs.Fields(QString::fromUtf8(e.angabe->feld)).Value();
        switch (e.angabe->art) {
        case Art::Zahl:
            static_cast<NumberBox*>(e.feld)->setValue(v);
            break;
        case Art::Text:
            static_cast<TextBox*>(e.feld)->setText(Trim(textOderLeer(v)));
            break;
        case Art::Datum: {
            const QString gespeichert = Trim(textOderLeer(v));
            static_cast<DateBox*>(e.feld)->setStoredText(gespeichert.startsWith(u'_') ? QString() : gespeichert);
            break;
        }
        }
    }
    // A reference that is not offered shows empty, so that a save never takes over the machine shown before.
    if (!TextAnzeigeZugmaschine(zug))
        m_zugmaschine.leeren();
    if (!TextAnzeigeFahrer(fahrer))
        m_fahrer.leeren();
    if (KeineOEKLDaten == 0) {
        if (!TextAnzeigeOEKLZuordnung(rs.Fields(QStringLiteral("Oeklgruppe")).Value())) {
            m_oeklGruppe.leeren();
            oeklWerteLaden();
        }
        cboDetailZuordnung.setText(Trim(textOderLeer(rs.Fields(QStringLiteral("Oeklwert")).Value())));
        OEKLWertAnzeigen();
    }
    m_balis.anzeigen(rs.Fields(QStringLiteral("Balisnummer")).Value());
    EigenkostenBerechnen();
}

void frmMaschinen::felderLeeren()
{
    m_zugmaschine.angebotNeu();
    m_fahrer.angebotNeu();
    m_oeklGruppe.angebotLaden();
    for (const Eingabe& e : m_eingaben) {
        if (e.angabe->art == Art::Zahl)
            static_cast<NumberBox*>(e.feld)->setValue(0);
        else if (e.angabe->art == Art::Text)
            static_cast<TextBox*>(e.feld)->setText(QString());
        else
            static_cast<DateBox*>(e.feld)->setStoredText(QString());
    }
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
    m_balis.leeren(0);
}

void frmMaschinen::datenSchreiben(Recordset& rs)
{
    for (const Eingabe& e : m_eingaben) {
        Field feld = rs.Fields(QString::fromUtf8(e.angabe->feld));
        switch (e.angabe->art) {
        case Art::Zahl:
            feld.setValue(static_cast<NumberBox*>(e.feld)->value());
            break;
        case Art::Text:
            // An emptied text is stored empty: the user's clearing of a plate or a policy takes effect.
            feld.setValue(Trim(static_cast<TextBox*>(e.feld)->text()));
            break;
        case Art::Datum: {
            const QString d = static_cast<DateBox*>(e.feld)->storedText();
            feld.setValue(d.isEmpty() ? QStringLiteral("________") : d);
            break;
        }
        }
    }
    auto schluessel = [](const QString& tag) { return tag.isEmpty() ? Variant::null() : Variant(CLng(Variant(tag))); };
    rs.Fields(QStringLiteral("Zugmaschine")).setValue(schluessel(cboZugmaschine.tag()));
    rs.Fields(QStringLiteral("Fahrer")).setValue(schluessel(cboFahrer.tag()));
    if (KeineOEKLDaten == 0) {
        rs.Fields(QStringLiteral("Oeklgruppe")).setValue(schluessel(cboOEKLZuordnung.tag()));
        rs.Fields(QStringLiteral("Oeklwert")).setValue(Trim(cboDetailZuordnung.text()));
    }
    m_balis.schreiben(rs);
}

// --- lookups ---------------------------------------------------------------------------------------------------

bool frmMaschinen::TextAnzeigeZugmaschine(const Variant& lnummer) { return m_zugmaschine.anzeigen(lnummer); }
bool frmMaschinen::TextAnzeigeFahrer(const Variant& lnummer) { return m_fahrer.anzeigen(lnummer); }

std::int16_t frmMaschinen::TextAnzeigeOEKLZuordnung(const Variant& gruppe)
{
    if (!m_oeklGruppe.anzeigen(gruppe))
        return 0;
    oeklWerteLaden();
    return 1;
}

void frmMaschinen::oeklWerteLaden(const QString& muster)
{
    QString sql = QStringLiteral("Select * from OEKLWerte where Gruppe = ?");
    QList<Variant> werte{cboOEKLZuordnung.tag().isEmpty() ? Variant(-1) : Variant(CLng(Variant(cboOEKLZuordnung.tag())))};
    // Typing narrows the rows of the chosen group.
    if (!muster.isEmpty()) {
        sql += QStringLiteral(" and bezeichnung Like ?");
        werte << Variant(beginntMitMuster(muster));
    }
    datDetailZuordnung.setRecordSource(sql + QStringLiteral(" order by Bezeichnung"), werte);
    datDetailZuordnung.Refresh();
}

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

bool frmMaschinen::oeklWertPruefen()
{
    FeldFehler = 0;
    const QString t = Trim(cboDetailZuordnung.text());
    bool gut = false;
    if (!t.isEmpty() && datDetailZuordnung.hasRecordset()) {
        const Recordset& rs = datDetailZuordnung.recordset();
        const int spalte = rs.fieldIndex(QStringLiteral("bezeichnung"));
        for (int i = 0; i < rs.rowCount() && !gut; ++i)
            gut = Trim(textOderLeer(rs.valueAt(i, spalte))) == t;
    }
    if (gut)
        cboDetailZuordnung.setText(t);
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
    for (const auto& [name, text] : OeklSpalte([&](int n) {
             return rs.valueAt(zeile, rs.fieldIndex(QStringLiteral("spalte%1").arg(n)));
         }))
        zelle(name).setCaption(text);
}

// --- own costs -------------------------------------------------------------------------------------------------

void frmMaschinen::EigenkostenBerechnen()
{
    auto w = [this](const char* name) { return zahl(QString::fromUtf8(name)).value(); };
    EigenkostenEingaben e;
    e.kaufpreis = w("txtKaufpreis");
    e.restwert = w("txtRestWert");
    e.nutzungsdauer = w("txtNDJ");
    e.stunden = w("txtEinsatzdauer");
    e.zinsanspruch = w("txtZinsanspruch");
    e.steuer = w("txtSteuer");
    e.breite = w("txtBreite");
    e.laenge = w("txtLänge");
    e.rangierzuschlag = w("txtRangierZuschl");
    e.unterbringung = w("txtUnterbr");
    e.reparaturprozent = w("txtRepKosten");
    e.treibstoffliter = w("txtTreibst");
    e.treibstoffpreis = w("txtPreisL");
    e.schmierstoffe = w("txtSchmierstoffe");
    const Eigenkosten k = EigenkostenRechnen(e);
    const QString maske = QString::fromUtf8(BETRAG);
    for (int i = 1; i <= 10; ++i) {
        if (i != SteuerVersicherung && i != Schmierstoff)
            zelle(QStringLiteral("panEigenJahr%1").arg(i)).setCaption(Format(Variant(k.jahr[size_t(i)]), maske));
        zelle(QStringLiteral("panEigenStunde%1").arg(i)).setCaption(Format(Variant(k.stunde[size_t(i)]), maske));
    }
}

void frmMaschinen::uebernehmen(CommandButton& knopf)
{
    if (app().MsgBox(TextHolen(name(), knopf.name(), QString(), QStringLiteral("frage1")),
                     msg::YesNo + msg::Question + msg::DefaultButton1, FrageTitel) == msg::Yes) {
        if (&knopf != &cmdVar)
            zahl(QStringLiteral("txtFixeKosten")).setText(Trim(zelle(QStringLiteral("panEigenStunde5")).caption()));
        if (&knopf != &cmdFix)
            zahl(QStringLiteral("txtVariableKosten")).setText(Trim(zelle(QStringLiteral("panEigenStunde9")).caption()));
    }
    DateBox& kaufdatum = datum(QStringLiteral("txtKaufdatum"));
    if (kaufdatum.focusable())
        kaufdatum.SetFocus();
}

} // namespace fq
