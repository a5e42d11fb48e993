#include "cropplan/AnbauplanDetails.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/Anbauregeln.h"
#include "cropplan/Anbaustatus.h"
#include "cropplan/Beschraenkungen.h"
#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Deckungsbeitrag.h"
#include "data/Rechenhilfen.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"

#include <array>
#include <cmath>
#include <optional>

namespace fq {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A query that reads rows, its first row current; with `alle` the rows are counted first.
OeffnenOptionen lesen(QList<Variant> werte, bool alle = false)
{
    OeffnenOptionen o;
    o.letzteZeile = alle;
    o.werte = std::move(werte);
    return o;
}

Currency plus(Currency a, Currency b) { return Currency::fromScaled(a.scaled + b.scaled); }
Currency minus(Currency a, Currency b) { return Currency::fromScaled(a.scaled - b.scaled); }

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

std::optional<double> zahl(const Variant& v)
{
    if (leer(v) || !IsNumeric(v))
        return std::nullopt;
    return v.toDouble();
}
std::optional<double> zahl(const NumberBox& feld) { return zahl(feld.value()); }

// "Fläche des Schlages in m2" shows and takes square metres; the row keeps the area in hectares to four
// decimals, which is the square metre exactly.
Variant quadratmeter(const Variant& hektar)
{
    if (leer(hektar) || !IsNumeric(hektar))
        return Variant::null();
    return Variant(double(hektar.toCurrency().scaled));
}
Currency hektarAus(double quadratmeter) { return Currency::fromScaled(std::llround(quadratmeter)); }

QString textOderLeer(const Variant& v) { return leer(v) ? QString() : CStr(v); }

bool angekreuzt(const Variant& v) { return !leer(v) && IsNumeric(v) && v.toDouble() != 0; }

// The nutrient vector: headings and the column suffixes of the pre-crop, need and recommendation columns, and of
// the balance carried forward.
constexpr const char* NAEHRSTOFFE[] = {"N", "P2O5", "K2O", "Ca", "Mg", "S", "Bor", "Cu", "Zn", "Mn", "Fe"};
constexpr const char* ENDUNGEN[] = {"N", "P", "K", "C", "M", "S", "B", "Cu", "Zn", "Mn", "Fe"};
constexpr const char* BILANZ[] = {"N2", "P2", "k2", "C2", "M2", "S2", "B2", "Cu2", "Zn2", "Mn2", "Fe2"};
// The soil analysis: the stored column of each element; N, Ca and S have none and take no input.
constexpr const char* BODEN[] = {nullptr, "P1", "k1", nullptr, "M1", nullptr, "B1", "Cu1", "Zn1", "Mn1", "Fe1"};

constexpr const char* PRAEMIENSTATUS[] = {"A", "F", "N", "T", "GI", "D", "FW", "FG", "B", "E", "S"};
constexpr const char* KOMPONENTEN[] = {"keine",  "Senf",   "Perko",  "Ölrettich", "Phazelia", "Buchweizen",
                                       "großkörnige Leguminosen", "kleinkörnige Leguminosen", "Öllein", "Gräser",
                                       "andere"};

struct Standortgruppe {
    const char* panel;
    const char* beschriftung;
    const char* spalte;
    std::vector<std::pair<const char*, const char*>> optionen;   // control, caption
};
const std::vector<Standortgruppe>& standortgruppen()
{
    static const std::vector<Standortgruppe> gruppen = {
        {"panErtragswertung", " Ertragserwartung:", "Ertragserwartung",
         {{"opt11", "niedrig"}, {"opt12", "mittel"}, {"opt13", "hoch1"}, {"opt13a", "hoch2"}, {"opt13b", "hoch3"}}},
        {"panGruendigkeit", " Gründigkeit:", "Gründigkeit", {{"opt21", "seicht"}, {"opt22", "mittel"}, {"opt23", "tief"}}},
        {"panBodenschwere", " Bodenschwere:", "bodenschwere",
         {{"opt31", "leicht, sehr leicht"}, {"opt32", "mittelschwer"}, {"opt33", "schwer, sehr schwer"}}},
        {"panNNachlieferung", " N-Nachlieferung:", "NNachlieferung",
         {{"opt41", "niedrig"}, {"opt42", "mittel"}, {"opt43", "hoch"}}},
        {"panHumusgehalt", " Humusgehalt:", "Humusgehalt",
         {{"opt51", "unter 1,5 %"}, {"opt52", "1,5 bis 4,0 %"}, {"opt53", "über 4,0 %"}}},
        {"panWasserverhaeltnis", " Wasserverhältnis:", "Wasserverhältnisse",
         {{"opt61", "sehr trocken"}, {"opt62", "trocken - mäßig feucht"}, {"opt63", "feucht - nass"}}},
        {"panGrobanteil", " Grobanteil:", "Grobanteil",
         {{"opt71", "kein"}, {"opt72", "gering - mäßig"}, {"opt73", "hoch-vorherrschend"}}},
        {"panPhWert", " ph-Wert:", "pHWert", {{"opt81", "niedrig < 5"}, {"opt82", "mittel"}, {"opt83", "hoch > 7,5"}}},
        {"panKalkgehalt", " Kalkgehalt:", "Kalkgehalt",
         {{"opt91", "unter 0,5 %"}, {"opt92", "0,5 bis 5,0 %"}, {"opt93", "über 5,0 %"}}},
        {"panVerhaeltnisKMg", " Verhältnis K:Mg, mg K2O/100g : mg Mg/100g", "KaMgVerhältnis",
         {{"opt101", "über 6"}, {"opt102", "unter 6"}}},
        {"panVerhaeltnisKMG2", " Verhältnis K:Mg, mg K/1000g : mg Mg/1000g", "KaMgVerhältnis1",
         {{"opt111", "über 7,2"}, {"opt112", "unter 7,2"}}},
    };
    return gruppen;
}

struct Kastchen {
    const char* name;
    const char* beschriftung;
    const char* spalte;
};
constexpr Kastchen PFLANZENSCHUTZ[] = {
    {"chkHerbizide", "Herbizide", "Pflschmgruppe1"},
    {"chkInsektizide", "Insektizide", "Pflschmgruppe2"},
    {"chkFungizide", "Fungizide", "Pflschmgruppe3"},
    {"chkWachstumgsregulatoren", "Wachstumsregulatoren", "Pflschmgruppe4"},
    {"chkBeitzmittel", "Beitzmittel", "Pflschmgruppe5"},
    {"chkNetzmittel", "Netzmittel", "Pflschmgruppe6"},
    {"chkSonstigePflanzenschutzmittel", "Sonstige Pflanzenschutzmittel", "Pflschmgruppe7"},
};
constexpr Kastchen DUENGERARTEN[] = {
    {"chkMineralduenger", "Mineraldünger", "Düngerart1"},
    {"chkWirtschaftsdünger", "Wirtschaftsdünger", "Düngerart2"},
    {"chkErnterückstände", "Ernterückstände", "Düngerart3"},
    {"chkSonstigeDünger", "Sonstige Dünger", "Düngerart4"},
};

const QString GELD = QStringLiteral("####,##0.00 € ");
const QString BETRAG = QStringLiteral("####,##0.00");
constexpr double BETRAG_MIN = -99999.99;
constexpr double BETRAG_MAX = 999999.99;

// Harvest good, residue: " ", the number right-aligned in three places (a longer one whole), " ", the name.
QString Gutanzeige(const Variant& nummer, const Variant& name)
{
    const QString n = Trim(textOderLeer(nummer));
    return QStringLiteral(" ") + (n.size() < 3 ? Right(QStringLiteral("   ") + n, 3) : n) + QStringLiteral(" ")
           + Trim(textOderLeer(name));
}

// A save step that failed and was reported: the save stops.
struct SpeichernAbgebrochen {};

} // namespace

AnbauplanDetails::AnbauplanDetails(Application& app)
    : Form(app, QStringLiteral("AnbauplanDetails"))
    , datTemp(this, QStringLiteral("datTemp"))
    , datkultur(this, QStringLiteral("datkultur"))
    , datSorte(this, QStringLiteral("datSorte"))
    , datEntwicklungsstadium(this, QStringLiteral("datEntwicklungsstadium"))
    , tabArbeitskraefte(this, QStringLiteral("tabArbeitskraefte"))
    , chkAktiv(this, QStringLiteral("chkAktiv"))
    , panErntejahr(this, QStringLiteral("panErntejahr"))
    , txtErntejahr(this, QStringLiteral("txtErntejahr"))
    , panVariante(this, QStringLiteral("panVariante"))
    , txtVariante(this, QStringLiteral("txtVariante"))
    , panFeldstueck(this, QStringLiteral("panFeldstueck"))
    , txtFeldstueck(this, QStringLiteral("txtFeldstueck"))
    , panTeil(this, QStringLiteral("panTeil"))
    , txtTeil(this, QStringLiteral("txtTeil"))
    , txtTeilBezeichnung(this, QStringLiteral("txtTeilBezeichnung"))
    , panArbeitszeitfaktor(this, QStringLiteral("panArbeitszeitfaktor"))
    , txtArbeitszeitfaktor(this, QStringLiteral("txtArbeitszeitfaktor"))
    , panKultur(this, QStringLiteral("panKultur"))
    , cboKultur(this, QStringLiteral("cboKultur"))
    , panSorte(this, QStringLiteral("panSorte"))
    , cboSorte(this, QStringLiteral("cboSorte"))
    , panPraemienstatus(this, QStringLiteral("panPrämienstatus"))
    , cboPraemienstatus(this, QStringLiteral("cboPrämienstatus"))
    , chkStillegung(this, QStringLiteral("chkStillegung"))
    , panEntwicklungsstadium(this, QStringLiteral("panEntwicklungsstadium"))
    , cboEntwicklungsstadium(this, QStringLiteral("cboEntwicklungsstadium"))
    , panGesamtfaeche(this, QStringLiteral("panGesamtfaeche"))
    , txtGesamtfaeche(this, QStringLiteral("txtGesamtfaeche"))
    , panSchlag(this, QStringLiteral("panSchlag"))
    , txtSchlag(this, QStringLiteral("txtSchlag"))
    , panqm(this, QStringLiteral("panqm"))
    , txtqm(this, QStringLiteral("txtqm"))
    , fraFrucht(this, QStringLiteral("fraFrucht"))
    , optHF(this, QStringLiteral("optHF"), -1, QStringLiteral("frucht"))
    , optNF(this, QStringLiteral("optNF"), -1, QStringLiteral("frucht"))
    , optZF(this, QStringLiteral("optZF"), -1, QStringLiteral("frucht"))
    , panLaufendeNummer(this, QStringLiteral("panLaufendeNummer"))
    , txtLaufendeNummer(this, QStringLiteral("txtLaufendeNummer"))
    , panHFSchlaege(this, QStringLiteral("panHFSchlaege"))
    , txtHF(this, QStringLiteral("txtHF"))
    , chkAustragungsgefaehrdet(this, QStringLiteral("chkMineraldünger"))
    , txtlieferdatum(this, QStringLiteral("txtlieferdatum"))
    , txtNReduktion(this, QStringLiteral("txtNReduktion"))
    , fraVorfruchtwirkung(this, QStringLiteral("fraVorfruchtwirkung"))
    , chkHauptfrucht(this, QStringLiteral("chkHauptfrucht"))
    , txtkgVorfrucht1(this, QStringLiteral("txtkgVorfrucht1"))
    , txtBemerkung1(this, QStringLiteral("txtBemerkung1"))
    , chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht"))
    , txtkgVorfrucht2(this, QStringLiteral("txtkgVorfrucht2"))
    , txtBemerkung2(this, QStringLiteral("txtBemerkung2"))
    , chkDuengeplanung(this, QStringLiteral("chkDuengeplanung"))
    , txtN5(this, QStringLiteral("txtN5"))
    , panHauptkomponente(this, QStringLiteral("panHauptkomponente"))
    , panKomp1(this, QStringLiteral("panKomp1"))
    , panKomp2(this, QStringLiteral("panKomp2"))
    , txtDatum(this, QStringLiteral("txtDatum"))
    , txtKalkbedarf(this, QStringLiteral("txtKalkbedarf"))
    , txtPhWert(this, QStringLiteral("txtPhWert"))
    , txtErntegut(this, QStringLiteral("txtErntegut"))
    , txtEh(this, QStringLiteral("txtEh"))
    , txtMenge(this, QStringLiteral("txtMenge"))
    , txtpreis(this, QStringLiteral("txtpreis"))
    , txtWert(this, QStringLiteral("txtWert"))
    , txtErnterueckstaende(this, QStringLiteral("txtErnterueckstaende"))
    , txtEh1(this, QStringLiteral("txtEh1"))
    , txtmenge1(this, QStringLiteral("txtmenge1"))
    , txtPreis1(this, QStringLiteral("txtPreis1"))
    , txtWert1(this, QStringLiteral("txtWert1"))
    , txtSumme(this, QStringLiteral("txtSumme"))
    , txtSonstigeErloese(this, QStringLiteral("txtSonstigeErlöse"))
    , txtRohertrag(this, QStringLiteral("txtRohertrag"))
    , txtSaatgutkosten(this, QStringLiteral("txtSaatgutkosten"))
    , txtDuengerkosten(this, QStringLiteral("txtDuengerkosten"))
    , txtPflanzenschutzkosten(this, QStringLiteral("txtPflanzenschutzkosten"))
    , txtBetriebsmittel(this, QStringLiteral("txtBetriebsmittel"))
    , txtDB1(this, QStringLiteral("txtDB1"))
    , txtProduktionsDB(this, QStringLiteral("txtProduktionsDB"))
    , txtVarMaschinenkosten(this, QStringLiteral("txtVarMaschinenkosten"))
    , txtVarLohnkosten(this, QStringLiteral("txtVarLohnkosten"))
    , txtSonstigeKosten(this, QStringLiteral("txtSonstigeKosten"))
    , txtSummeVariableKosten(this, QStringLiteral("txtSummeVariableKosten"))
    , txtDBII(this, QStringLiteral("txtDBII"))
    , txtProduktionsDBII(this, QStringLiteral("txtProduktionsDBII"))
    , txtWirtschaftsduenger(this, QStringLiteral("txtWirtschaftsdünger"))
    , txtMineralduenger(this, QStringLiteral("txtMineraldünger"))
    , txtGesamt(this, QStringLiteral("txtGesamt"))
    , txtAnmerkung(this, QStringLiteral("txtAnmerkung"))
    , panCodierung(this, QStringLiteral("panCodierung"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
    , cmdzurueck(this, QStringLiteral("cmdzurück"))
    , cmdweiter(this, QStringLiteral("cmdweiter"))
{
    setCaption(QStringLiteral("Schlag editieren"));
    setMdiChild(true);
    setKeyPreview(true);
    setWidth(15600);
    setHeight(9000);
    for (const char* seite : {"Allgemeine Daten", "Standortverhältnisse", "Düngung", "Bodenuntersuchung",
                              "Kalkulationsdaten", "Beschränkungen", "Anmerkungen"})
        tabArbeitskraefte.addTab(s(seite));
    for (int i = 0; i < 8; ++i)
        datAusgleichszahlung.push_back(
            std::make_unique<FormDataSource>(this, QStringLiteral("datAusgleichszahlung%1").arg(i)));
    seitenAufbauen();
    layoutAufbauen();

    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdzurueck.setCaption(QStringLiteral("<<"));
    cmdweiter.setCaption(QStringLiteral(">>"));
    // The leave check of the field the user leaves for Cancel does not run, so Cancel is never blocked.
    cmdAbbrechen.onMouseDown = [this](int, int, int, int) {
        AnbauPruefen = 0;
        m_pruefung.disarm();
    };
    cmdAbbrechen.onClick = [this] { Unload(); };
    cmdOK.onClick = [this] { OKKlick(); };
    cmdweiter.onClick = [this] { WeiterKlick(); };
    cmdzurueck.onClick = [this] { ZurueckKlick(); };
}

AnbauplanDetails::~AnbauplanDetails() = default;

Anbauplan* AnbauplanDetails::liste() const { return app().loadedForm<Anbauplan>(); }

Recordset& AnbauplanDetails::zeile() const { return liste()->datAnbauplan.recordset(); }

// --- building the pages ------------------------------------------------------------------------------------------

NumberBox& AnbauplanDetails::zahlfeld(NumberBox& feld, const QString& spalte, double min, double max,
                                      const QString& anzeige, const QString& eingabe, int seite, bool imGanzen)
{
    feld.setMinValue(min);
    feld.setMaxValue(max);
    feld.setDisplayFormat(anzeige);
    feld.setEditFormat(eingabe);
    feld.setAlignment(Alignment::Right);
    m_zahlfelder.push_back({&feld, spalte, seite, imGanzen});
    // An entry the field refuses itself is reported like a failed range check.
    feld.onRangeError = [this, &feld, seite] {
        m_pruefung.melden(*this, feld, &tabArbeitskraefte, seite);
        AnbauPruefen = 0;
    };
    return feld;
}

// A field that follows the check protocol: entering it touches the record; leaving it runs its check.
void AnbauplanDetails::feldAnschliessen(Control& feld, std::function<bool()> pruefung)
{
    feld.onGotFocus = [this] { GotFocus(); };
    if (pruefung) {
        auto p = std::make_shared<std::function<bool()>>(std::move(pruefung));
        feld.onLostFocus = [p] { (*p)(); };
        m_pruefschritte.push_back([p] { return (*p)(); });
    }
}

void AnbauplanDetails::weiter(Control& von, std::function<Control*()> nach)
{
    m_enter[&von] = std::move(nach);
    auto* ziel = &m_enter[&von];
    auto vorher = von.onKeyPress;
    von.onKeyPress = [ziel, vorher](int& taste) {
        if (vorher)
            vorher(taste);
        // The Enter that moves on is used up, so that it does not press the button it lands on as well.
        if (Control* c = (*ziel)(); c && c->focusable())
            EnterWeiter(taste, *c);
    };
}

void AnbauplanDetails::weiter(Control& von, Control& nach)
{
    weiter(von, [&nach] { return &nach; });
}

bool AnbauplanDetails::pruefe(Control& feld, int seite, const std::function<bool()>& gut)
{
    if (AnbauPruefen == 1)
        m_pruefung.arm();
    else
        m_pruefung.disarm();
    const bool ok = m_pruefung.pruefen(*this, feld, gut, &tabArbeitskraefte, seite);
    AnbauPruefen = ok ? 1 : 0;
    return ok;
}

void AnbauplanDetails::seitenAufbauen()
{
    auto bereich = [this](NumberBox& f, int seite) {
        return [this, &f, seite] { return pruefe(f, seite, [&f] { return ImBereich(f); }); };
    };
    auto ohnePruefung = [this](Control& f) {
        return [this, &f] { return pruefe(f, -1, {}); };
    };
    auto anzeigefeld = [](NumberBox& f, const QString& format) {
        f.setDisplayFormat(format);
        f.setEditFormat(format);
        f.setLocked(true);
        f.setTabStop(false);
        f.setAlignment(Alignment::Right);
        f.setBackColor(color::ButtonFace);
        f.setMinValue(-1e15);
        f.setMaxValue(1e15);
    };
    auto textanzeige = [](TextBox& t) {
        t.setLocked(true);
        t.setTabStop(false);
        t.setBackColor(color::ButtonFace);
    };

    // --- page 0 --------------------------------------------------------------------------------------------
    chkAktiv.setCaption(QStringLiteral("Aktuelle Kultur"));
    panErntejahr.setCaption(QStringLiteral(" Erntejahr:"));
    panVariante.setCaption(QStringLiteral(" Variante:"));
    panFeldstueck.setCaption(QStringLiteral(" Feldstück:"));
    panTeil.setCaption(QStringLiteral(" Teil:"));
    panArbeitszeitfaktor.setCaption(QStringLiteral(" Arbeitszeitfaktor in %:"));
    panKultur.setCaption(QStringLiteral(" Kultur:"));
    panSorte.setCaption(QStringLiteral(" Sorte:"));
    panEntwicklungsstadium.setCaption(QStringLiteral(" akt. Entw. Stadium:"));
    panPraemienstatus.setCaption(QStringLiteral(" Standard Prämienstatus:"));
    chkStillegung.setCaption(QStringLiteral("Stillegung"));
    panGesamtfaeche.setCaption(QStringLiteral(" Gesamtfläche des Feldstückes:"));
    panSchlag.setCaption(QStringLiteral(" Fläche des Schlages:"));
    panqm.setCaption(QStringLiteral(" Fläche des Schlages in m2:"));
    optHF.setCaption(QStringLiteral("Hauptfrucht"));
    optNF.setCaption(QStringLiteral("Nebenfrucht"));
    optZF.setCaption(QStringLiteral("Zwischenfrucht"));
    panLaufendeNummer.setCaption(QStringLiteral(" laufende Nummer der Kultur innerhalb des Erntejahres:"));
    panHFSchlaege.setCaption(QStringLiteral(" Flächensumme der HF-Schläge:"));

    txtErntejahr.setDisplayFormat(QStringLiteral("####"));
    txtErntejahr.setEditFormat(QStringLiteral("####"));
    txtErntejahr.setMinValue(0);
    txtErntejahr.setMaxValue(9999);
    for (TextBox* t : {static_cast<TextBox*>(&txtErntejahr), &txtVariante, &txtFeldstueck, &txtTeil})
        textanzeige(*t);
    txtTeilBezeichnung.setMaxLength(20);
    anzeigefeld(txtHF, QStringLiteral("###,##0.00"));
    for (const char* p : PRAEMIENSTATUS)
        cboPraemienstatus.AddItem(s(p));
    cboPraemienstatus.setStyle(2);

    m_kultur = std::make_unique<Verweiscombo>(
        cboKultur, datkultur,
        Verweisart{QStringLiteral("Kulturen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                   QStringLiteral("Lnummer"), true, 4});
    m_sorte = std::make_unique<Verweiscombo>(cboSorte, datSorte, SortenDerKultur());
    m_stadium = std::make_unique<Verweiscombo>(cboEntwicklungsstadium, datEntwicklungsstadium, StadienDerGruppe());

    // Ticking the box that holds the focus since the activation is an entry too.
    chkAktiv.onClick = [this] {
        if (!m_laedt)
            m_pruefung.touch();
    };
    feldAnschliessen(chkAktiv, [this] {
        AnbauPruefen = 1;
        m_pruefung.arm();
        return true;
    });
    feldAnschliessen(txtTeilBezeichnung, ohnePruefung(txtTeilBezeichnung));
    zahlfeld(txtArbeitszeitfaktor, QStringLiteral("faktor"), 1, 999, QStringLiteral("##0"), QStringLiteral("##0"), 0);
    feldAnschliessen(txtArbeitszeitfaktor, bereich(txtArbeitszeitfaktor, 0));
    feldAnschliessen(cboKultur, [this] { return kulturVerlassen(); });
    feldAnschliessen(cboSorte, [this] { return pruefe(cboSorte, 0, [this] { return m_sorte->pruefen(); }); });
    feldAnschliessen(cboPraemienstatus, ohnePruefung(cboPraemienstatus));
    feldAnschliessen(chkStillegung, ohnePruefung(chkStillegung));
    // A box that takes no input (planning variants), or a group without stages, has nothing to choose: no stage
    // is no error then, or the record could never be saved.
    feldAnschliessen(cboEntwicklungsstadium, [this] {
        return pruefe(cboEntwicklungsstadium, 0, [this] {
            return !cboEntwicklungsstadium.enabled()
                   || (Trim(cboEntwicklungsstadium.text()).isEmpty() && m_stadium->ersterSchluessel().isEmpty())
                   || m_stadium->pruefen();
        });
    });
    zahlfeld(txtGesamtfaeche, QStringLiteral("Gesamtfläche"), 0.001, 999.9999, QStringLiteral("##0.00"),
             QStringLiteral("##0.0000"), 0);
    feldAnschliessen(txtGesamtfaeche, bereich(txtGesamtfaeche, 0));
    zahlfeld(txtSchlag, QStringLiteral("teilfläche"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 0);
    feldAnschliessen(txtSchlag, [this] { return schlagPruefen(); });
    // The square metres are read and written by the head, converted from and into the row's hectares.
    zahlfeld(txtqm, QString(), 0, 9999999, QStringLiteral("#,##0"), QStringLiteral("0"), 0);
    feldAnschliessen(txtqm, [this] {
        const bool ok = pruefe(txtqm, 0, [this] { return ImBereich(txtqm); });
        // The two fields hold one area: the hectares to two decimals follow the square metres.
        if (const auto qm = zahl(txtqm)) {
            Currency c = hektarAus(*qm);
            txtSchlag.setValue(Variant(Runden2(c).toDouble()));
        }
        return ok;
    });
    zahlfeld(txtLaufendeNummer, QStringLiteral("kulturlaufnummer"), 1, 99, QStringLiteral("#0"), QStringLiteral("#0"), 0);
    feldAnschliessen(txtLaufendeNummer, bereich(txtLaufendeNummer, 0));
    for (OptionButton* o : {&optHF, &optNF, &optZF}) {
        feldAnschliessen(*o);
        o->onClick = [this] { fruchtartGewaehlt(); };
        weiter(*o, txtLaufendeNummer);
    }
    for (LookupCombo* c : {&cboKultur, &cboSorte, &cboEntwicklungsstadium})
        c->onChange = [this, c] {
            Verweiscombo& v = c == &cboKultur ? *m_kultur : c == &cboSorte ? *m_sorte : *m_stadium;
            v.suchen();
        };
    // Entering a lookup offers its rows afresh: the crop's varieties, the stages of the crop's group.
    cboKultur.onGotFocus = [this] {
        GotFocus();
        m_kultur->angebotLaden(Trim(cboKultur.tag()));
    };
    cboSorte.onGotFocus = [this] {
        GotFocus();
        m_sorte->bedingungSetzen(Variant(CLng(Val(cboKultur.tag()))));
        m_sorte->angebotLaden(Trim(cboSorte.tag()));
    };
    cboEntwicklungsstadium.onGotFocus = [this] {
        GotFocus();
        stadienLaden(Variant(cboKultur.tag()), Trim(cboEntwicklungsstadium.tag()));
    };
    for (LookupCombo* c : {&cboKultur, &cboSorte, &cboEntwicklungsstadium})
        c->onRowChosen = [this, c] {
            Verweiscombo& v = c == &cboKultur ? *m_kultur : c == &cboSorte ? *m_sorte : *m_stadium;
            v.anzeigen(Variant(c->boundText()));
            if (c == &cboKultur)
                app().DoEvents();
        };

    weiter(chkAktiv, txtGesamtfaeche);
    weiter(txtTeilBezeichnung, txtArbeitszeitfaktor);
    weiter(txtArbeitszeitfaktor, cboKultur);
    weiter(chkStillegung, [this]() -> Control* {
        return cboEntwicklungsstadium.enabled() ? static_cast<Control*>(&cboEntwicklungsstadium) : &txtGesamtfaeche;
    });
    weiter(txtGesamtfaeche, txtSchlag);
    weiter(txtSchlag, txtqm);
    weiter(txtqm, [this]() -> Control* {
        return optHF.value() ? &optHF : optZF.value() ? &optZF : optNF.value() ? &optNF : nullptr;
    });
    weiter(txtLaufendeNummer, cmdOK);
    cboKultur.onKeyPress = [this](int& k) { TasteBehandeln(cboKultur, cboSorte, std::int16_t(k), 0); };
    cboSorte.onKeyPress = [this](int& k) { TasteBehandeln(cboSorte, cboPraemienstatus, std::int16_t(k), 0); };
    cboEntwicklungsstadium.onKeyPress = [this](int& k) {
        TasteBehandeln(cboEntwicklungsstadium, txtGesamtfaeche, std::int16_t(k), 0);
    };
    weiter(cboPraemienstatus, chkStillegung);

    // --- page 1 --------------------------------------------------------------------------------------------
    const auto& gruppen = standortgruppen();
    for (size_t g = 0; g < gruppen.size(); ++g) {
        panStandort.push_back(std::make_unique<Panel>(this, s(gruppen[g].panel)));
        panStandort.back()->setCaption(s(gruppen[g].beschriftung));
        optStandort.emplace_back();
        for (const auto& [name, beschriftung] : gruppen[g].optionen) {
            auto o = std::make_unique<OptionButton>(this, s(name), -1, QStringLiteral("standort%1").arg(g + 1));
            o->setCaption(s(beschriftung));
            o->onClick = [this] { AnzeigenDuengeEmpfehlung(); };
            feldAnschliessen(*o);
            // The yield level follows the harvest quantity; the user does not choose it.
            if (g == 0)
                o->setEnabled(false);
            optStandort.back().push_back(std::move(o));
        }
    }
    chkAustragungsgefaehrdet.setCaption(QStringLiteral("austragungsgefährdeter Boden"));
    feldAnschliessen(chkAustragungsgefaehrdet);
    weiter(chkAustragungsgefaehrdet, cmdOK);
    // Enter goes to the chosen option of the next group, and stays where it is when that group has none.
    for (size_t g = 0; g + 1 < optStandort.size(); ++g)
        for (auto& o : optStandort[g])
            weiter(*o, [this, g]() -> Control* {
                for (auto& naechste : optStandort[g + 1])
                    if (naechste->value())
                        return naechste.get();
                return nullptr;
            });
    weiter(*optStandort[10][0], cmdOK);
    weiter(*optStandort[10][1], chkAustragungsgefaehrdet);

    // --- page 2 --------------------------------------------------------------------------------------------
    feldAnschliessen(txtlieferdatum, ohnePruefung(txtlieferdatum));
    txtlieferdatum.onInvalidDate = [this] {
        m_pruefung.melden(*this, txtlieferdatum, &tabArbeitskraefte, 2);
        AnbauPruefen = 0;
    };
    auto reihe = [&](std::vector<std::unique_ptr<NumberBox>>& felder, const char* name, int anzahl, auto spalte,
                     double min, double max, const char* format, int seite) {
        for (int i = 0; i < anzahl; ++i) {
            felder.push_back(std::make_unique<NumberBox>(this, s(name), i));
            NumberBox& f = *felder.back();
            zahlfeld(f, spalte(i), min, max, s(format), s(format), seite);
            feldAnschliessen(f, bereich(f, seite));
        }
    };
    reihe(txtNaehrstoffbilanz, "txtNaehrstoffbilanz", 11, [](int i) { return s(BILANZ[i]); }, -99, 999, "##0", 2);
    reihe(txtVorfruchtwerte, "txtVorfruchtwerte", 11, [](int i) { return QStringLiteral("Vorfruchtwirkung") + s(ENDUNGEN[i]); },
          0, 999.99, "##0.00", 2);
    reihe(txtBedarf, "txtBedarf", 11, [](int i) { return QStringLiteral("Gesamtentzug") + s(ENDUNGEN[i]); }, 0, 999.99,
          "##0.00", 2);
    for (int i = 0; i < 11; ++i) {
        txtBerechtigt.push_back(std::make_unique<NumberBox>(this, QStringLiteral("txtBerechtigt"), i));
        anzeigefeld(*txtBerechtigt.back(), QStringLiteral("##0.00"));
    }
    zahlfeld(txtNReduktion, s("DüngeempfehlungEGN"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    feldAnschliessen(txtNReduktion, bereich(txtNReduktion, 2));
    fraVorfruchtwirkung.setCaption(QStringLiteral("individuelle Vorfruchtwirkung"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrucht"));
    feldAnschliessen(chkHauptfrucht);
    zahlfeld(txtkgVorfrucht1, QStringLiteral("VVW1kg"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    feldAnschliessen(txtkgVorfrucht1, bereich(txtkgVorfrucht1, 2));
    txtBemerkung1.setMaxLength(20);
    feldAnschliessen(txtBemerkung1, ohnePruefung(txtBemerkung1));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrucht"));
    feldAnschliessen(chkZwischenfrucht);
    zahlfeld(txtkgVorfrucht2, QStringLiteral("VVW2kg"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    feldAnschliessen(txtkgVorfrucht2, bereich(txtkgVorfrucht2, 2));
    txtBemerkung2.setMaxLength(20);
    feldAnschliessen(txtBemerkung2, ohnePruefung(txtBemerkung2));
    reihe(txtNaehrstoffentzug, "txtNaehrstoffentzug", 3,
          [](int i) { return s("EntzugGrünland") + s(ENDUNGEN[i]); }, 0, 999.99, "##0.00", 2);
    chkDuengeplanung.setCaption(QStringLiteral("in die Düngeplanung miteinbeziehen"));
    feldAnschliessen(chkDuengeplanung);
    zahlfeld(txtN5, s("FixierungGrünlandN"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    feldAnschliessen(txtN5, bereich(txtN5, 2));
    panHauptkomponente.setCaption(QStringLiteral("Hauptkomponenten einer zuvor angebauten Zwischenfrucht"));
    panKomp1.setCaption(QStringLiteral("  1. Komp"));
    panKomp2.setCaption(QStringLiteral("  2. Komp"));
    for (int i = 0; i < 2; ++i) {
        cboKomp.push_back(std::make_unique<ComboBox>(this, QStringLiteral("cboKomp"), i));
        cboKomp.back()->setStyle(2);
        for (const char* k : KOMPONENTEN)
            cboKomp.back()->AddItem(s(k));
        feldAnschliessen(*cboKomp.back());
    }

    weiter(txtlieferdatum, *txtNaehrstoffbilanz[0]);
    std::vector<NumberBox*> kette;
    for (auto* r : {&txtNaehrstoffbilanz, &txtVorfruchtwerte, &txtBedarf})
        for (auto& f : *r)
            kette.push_back(f.get());
    for (size_t i = 0; i + 1 < kette.size(); ++i)
        weiter(*kette[i], *kette[i + 1]);
    weiter(*txtBedarf[10], txtNReduktion);
    weiter(txtNReduktion, chkHauptfrucht);
    weiter(chkHauptfrucht, txtkgVorfrucht1);
    weiter(txtkgVorfrucht1, txtBemerkung1);
    weiter(txtBemerkung1, chkZwischenfrucht);
    weiter(chkZwischenfrucht, txtkgVorfrucht2);
    weiter(txtkgVorfrucht2, txtBemerkung2);
    weiter(txtBemerkung2, *txtNaehrstoffentzug[0]);
    weiter(*txtNaehrstoffentzug[0], *txtNaehrstoffentzug[1]);
    weiter(*txtNaehrstoffentzug[1], *txtNaehrstoffentzug[2]);
    weiter(*txtNaehrstoffentzug[2], [this]() -> Control* {
        return chkDuengeplanung.enabled() ? static_cast<Control*>(&chkDuengeplanung) : &txtN5;
    });
    weiter(chkDuengeplanung, txtN5);
    weiter(txtN5, [this]() -> Control* { return cboKomp[0]->enabled() ? static_cast<Control*>(cboKomp[0].get()) : &cmdOK; });
    weiter(*cboKomp[0], *cboKomp[1]);
    weiter(*cboKomp[1], cmdOK);

    // --- page 3 --------------------------------------------------------------------------------------------
    feldAnschliessen(txtDatum, ohnePruefung(txtDatum));
    txtDatum.onInvalidDate = [this] {
        m_pruefung.melden(*this, txtDatum, &tabArbeitskraefte, 3);
        AnbauPruefen = 0;
    };
    for (int i = 0; i < 11; ++i) {
        txtBodenuntersuchung.push_back(std::make_unique<NumberBox>(this, QStringLiteral("txtBodenuntersuchung"), i));
        NumberBox& f = *txtBodenuntersuchung.back();
        const bool gemessen = BODEN[i] != nullptr;
        zahlfeld(f, gemessen ? s(BODEN[i]) : QString(), 0, gemessen ? 999 : 999.99,
                 s(gemessen ? "##0" : "##0.00"), s(gemessen ? "##0" : "##0.00"), 3);
        feldAnschliessen(f, bereich(f, 3));
        if (!gemessen) {
            f.setEnabled(false);
            f.setBackColor(color::ButtonFace);
        }
    }
    zahlfeld(txtKalkbedarf, QStringLiteral("Kalkbedarf"), 0, 9999, QStringLiteral("###0"), QStringLiteral("###0"), 3);
    feldAnschliessen(txtKalkbedarf, bereich(txtKalkbedarf, 3));
    zahlfeld(txtPhWert, QStringLiteral("ph"), 0, 14.9, QStringLiteral("#0.0"), QStringLiteral("#0.0"), 3);
    feldAnschliessen(txtPhWert, bereich(txtPhWert, 3));
    weiter(txtDatum, *txtBodenuntersuchung[1]);
    for (int i = 0; i < 10; ++i)
        weiter(*txtBodenuntersuchung[size_t(i)], [this, i]() -> Control* {
            NumberBox* n = txtBodenuntersuchung[size_t(i + 1)].get();
            return n->enabled() || i + 2 > 10 ? n : txtBodenuntersuchung[size_t(i + 2)].get();
        });
    weiter(*txtBodenuntersuchung[10], txtKalkbedarf);
    weiter(txtKalkbedarf, txtPhWert);
    weiter(txtPhWert, cmdOK);

    // --- page 4 --------------------------------------------------------------------------------------------
    for (TextBox* t : {&txtErntegut, &txtEh, &txtErnterueckstaende, &txtEh1})
        textanzeige(*t);
    // The inputs of the margin: after their own check, the figures follow unless the record check runs.
    auto kalkulation = [this](NumberBox& f, bool imGanzen = true) {
        zahlfeld(f, QString(), BETRAG_MIN, BETRAG_MAX, &f == &txtMenge || &f == &txtmenge1 || f.name() == "txtBetrag"
                                                         ? BETRAG
                                                         : GELD,
                 BETRAG, 4, imGanzen);
        auto p = [this, &f] {
            const bool ok = pruefe(f, 4, [&f] { return ImBereich(f); });
            if (&f == &txtMenge)
                AnzeigeErtragserwartung();
            if (!KontrolleLaeuft)
                berechnen();
            return ok;
        };
        f.onGotFocus = [this] { GotFocus(); };
        f.onLostFocus = p;
        if (imGanzen)
            m_pruefschritte.push_back(p);
    };
    const std::pair<NumberBox*, const char*> werte[] = {
        {&txtMenge, "Erntegutmenge"},        {&txtpreis, "ErntegutPreis"},
        {&txtmenge1, "Ernterückstandmenge"}, {&txtPreis1, "Ernterückstandpreis"}};
    for (auto [f, spalte] : werte) {
        kalkulation(*f);
        m_zahlfelder.back().spalte = s(spalte);
    }
    for (int i = 0; i < 8; ++i) {
        cboAusgleichszahlung.push_back(std::make_unique<LookupCombo>(this, QStringLiteral("cboAusgleichszahlung"), i));
        LookupCombo& c = *cboAusgleichszahlung.back();
        m_zahlungen.push_back(std::make_unique<Verweiscombo>(
            c, *datAusgleichszahlung[size_t(i)],
            Verweisart{QStringLiteral("Ausgleichszahlungen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                       QStringLiteral("Lnummer"), true, 4}));
        Verweiscombo* v = m_zahlungen.back().get();
        c.onGotFocus = [this, v] {
            GotFocus();
            v->angebotLaden(Trim(v->combo.tag()));
        };
        c.onChange = [v] { v->suchen(); };
        c.onRowChosen = [v] { v->anzeigen(Variant(v->combo.boundText())); };
        auto p = [this, v] {
            const bool ok = pruefe(v->combo, -1, [v] { return v->pruefen(); });
            if (!KontrolleLaeuft)
                berechnen();
            return ok;
        };
        c.onLostFocus = p;
        m_pruefschritte.push_back(p);
        txtBetrag.push_back(std::make_unique<NumberBox>(this, QStringLiteral("txtBetrag"), i));
        kalkulation(*txtBetrag.back());
        m_zahlfelder.back().spalte = QStringLiteral("Ausgleichszahlungwert%1").arg(i + 1);
    }
    // Other revenues are checked when left, not by the record check.
    kalkulation(txtSonstigeErloese, false);
    m_zahlfelder.back().spalte = s("SonstigeErlöse");
    const std::pair<NumberBox*, const char*> kosten[] = {
        {&txtSaatgutkosten, "Saatgut"},           {&txtDuengerkosten, "dünger"},
        {&txtPflanzenschutzkosten, "Pflanzenschutz"}, {&txtVarMaschinenkosten, "Maschinen"},
        {&txtVarLohnkosten, "Arbeitskräfte"},     {&txtSonstigeKosten, "SonstigeKosten"}};
    for (auto [f, spalte] : kosten) {
        kalkulation(*f);
        m_zahlfelder.back().spalte = s(spalte);
    }
    for (NumberBox* f : {&txtWert, &txtWert1, &txtSumme, &txtRohertrag, &txtBetriebsmittel, &txtDB1, &txtProduktionsDB,
                         &txtSummeVariableKosten, &txtDBII, &txtProduktionsDBII})
        anzeigefeld(*f, GELD);
    weiter(txtMenge, txtpreis);
    weiter(txtpreis, txtmenge1);
    weiter(txtmenge1, txtPreis1);
    weiter(txtPreis1, *cboAusgleichszahlung[0]);
    for (int i = 0; i < 8; ++i) {
        LookupCombo& c = *cboAusgleichszahlung[size_t(i)];
        NumberBox& b = *txtBetrag[size_t(i)];
        c.onKeyPress = [&c, &b](int& k) { TasteBehandeln(c, b, std::int16_t(k), 0); };
        if (i < 7)
            weiter(b, *cboAusgleichszahlung[size_t(i + 1)]);
        else
            weiter(b, txtSonstigeErloese);
    }
    weiter(txtSonstigeErloese, txtSaatgutkosten);
    weiter(txtSaatgutkosten, txtDuengerkosten);
    weiter(txtDuengerkosten, txtPflanzenschutzkosten);
    weiter(txtPflanzenschutzkosten, txtVarMaschinenkosten);
    weiter(txtVarMaschinenkosten, txtVarLohnkosten);
    weiter(txtVarLohnkosten, txtSonstigeKosten);
    weiter(txtSonstigeKosten, cmdOK);

    // --- page 5 --------------------------------------------------------------------------------------------
    const std::pair<NumberBox*, const char*> stickstoff[] = {
        {&txtWirtschaftsduenger, "Stickstoffmenge"}, {&txtMineralduenger, "Stickstoffmenge2"}, {&txtGesamt, "Stickstoffmenge3"}};
    for (auto [f, spalte] : stickstoff) {
        zahlfeld(*f, s(spalte), 0, 999, QStringLiteral("##0"), QStringLiteral("##0"), 5);
        feldAnschliessen(*f, bereich(*f, 5));
    }
    for (const Kastchen& k : DUENGERARTEN) {
        chkDuengerart.push_back(std::make_unique<CheckBox>(this, s(k.name)));
        chkDuengerart.back()->setCaption(s(k.beschriftung));
        feldAnschliessen(*chkDuengerart.back());
    }
    for (const Kastchen& k : PFLANZENSCHUTZ) {
        chkPflanzenschutz.push_back(std::make_unique<CheckBox>(this, s(k.name)));
        chkPflanzenschutz.back()->setCaption(s(k.beschriftung));
        feldAnschliessen(*chkPflanzenschutz.back());
    }
    weiter(txtWirtschaftsduenger, txtMineralduenger);
    weiter(txtMineralduenger, txtGesamt);
    weiter(txtGesamt, *chkDuengerart[0]);
    std::vector<Control*> kaestchen;
    for (auto& c : chkDuengerart)
        kaestchen.push_back(c.get());
    for (auto& c : chkPflanzenschutz)
        kaestchen.push_back(c.get());
    kaestchen.push_back(&cmdOK);
    for (size_t i = 0; i + 1 < kaestchen.size(); ++i)
        weiter(*kaestchen[i], *kaestchen[i + 1]);

    // --- page 6 --------------------------------------------------------------------------------------------
    txtAnmerkung.setMultiLine(true);
    feldAnschliessen(txtAnmerkung);
    panCodierung.setCaption(QStringLiteral(" Codierung:"));
    for (int i = 1; i <= 6; ++i) {
        txtCode.push_back(std::make_unique<TextBox>(this, QStringLiteral("txtCode%1").arg(i)));
        txtCode.back()->setMaxLength(3);
        feldAnschliessen(*txtCode.back());
    }
    for (int i = 0; i < 5; ++i)
        weiter(*txtCode[size_t(i)], *txtCode[size_t(i + 1)]);
    weiter(*txtCode[5], cmdOK);
}

void AnbauplanDetails::layoutAufbauen()
{
    using namespace layout;
    auto titel = [this](const QString& name, const QString& text) -> Label& {
        auto l = std::make_unique<Label>(this, name);
        l->setCaption(text);
        Label& ref = *l;
        m_beschriftungen.push_back(std::move(l));
        return ref;
    };
    auto ueberschriften = [&](const QString& name, int anzahl, std::vector<LayoutNode> vorn) {
        for (int i = 0; i < anzahl; ++i)
            vorn.push_back(cell(titel(QStringLiteral("lbl%1%2").arg(name).arg(i), s(NAEHRSTOFFE[i]))));
        return row(std::move(vorn));
    };
    auto zellen = [](std::vector<std::unique_ptr<NumberBox>>& felder, std::vector<LayoutNode> vorn) {
        for (auto& f : felder)
            vorn.push_back(cell(*f, 1, 7));
        return row(std::move(vorn));
    };

    // Page 0
    LayoutNode seite0 = column({
        row({item(chkAktiv)}),
        table({
            row({cell(panErntejahr), cell(txtErntejahr, 1, 6), cell(panVariante), cell(txtVariante, 1, 22)}),
            row({cell(panFeldstueck), cell(txtFeldstueck, 1, 30), cell(panTeil), cell(txtTeil, 1, 6),
                 cell(txtTeilBezeichnung, 1, 22)}),
            row({cell(panArbeitszeitfaktor), cell(txtArbeitszeitfaktor, 1, 6)}),
            row({cell(panKultur), cell(cboKultur, 2, 30), cell(panSorte), cell(cboSorte, 2, 30)}),
            row({cell(panPraemienstatus), cell(cboPraemienstatus, 1, 6), cell(chkStillegung)}),
            row({cell(panEntwicklungsstadium), cell(cboEntwicklungsstadium, 2, 30)}),
            row({cell(panGesamtfaeche), cell(txtGesamtfaeche, 1, 10)}),
            row({cell(panSchlag), cell(txtSchlag, 1, 10), cell(panqm), cell(txtqm, 1, 12)}),
            row({cell(panHFSchlaege), cell(txtHF, 1, 10)}),
        }),
        group(fraFrucht, {row({item(optHF), item(optNF), item(optZF)})}),
        table({row({cell(panLaufendeNummer), cell(txtLaufendeNummer, 1, 5)})}),
        stretch(),
    });

    // Page 1
    std::vector<LayoutNode> standort;
    for (size_t g = 0; g < optStandort.size(); ++g) {
        std::vector<LayoutNode> zeile{cell(*panStandort[g], 1, 52)};
        for (auto& o : optStandort[g])
            zeile.push_back(cell(*o));
        standort.push_back(row(std::move(zeile)));
    }
    LayoutNode seite1 = column({table(std::move(standort)), item(chkAustragungsgefaehrdet), stretch()});

    // Page 2
    std::vector<LayoutNode> berechtigt{cell(titel(QStringLiteral("lblBerechtigt"), QStringLiteral("  berechtigt")))};
    for (auto& f : txtBerechtigt)
        berechtigt.push_back(cell(*f, 1, 7));
    LayoutNode seite2 = column({
        item(titel(QStringLiteral("lblBilanz"), QStringLiteral("Nährstoffbilanzvortrag"))),
        table({
            ueberschriften(QStringLiteral("Bilanz"), 11, {cell(titel(QStringLiteral("lblDatum2"), QStringLiteral(" Datum")))}),
            zellen(txtNaehrstoffbilanz, {cell(txtlieferdatum, 1, 11)}),
            row({cell(titel(QStringLiteral("lblVorfrucht"), QStringLiteral("Vorfruchtwerte der Kultur in kg Reinnährstoffe pro ha")), 12)}),
            zellen(txtVorfruchtwerte, {gap()}),
            row({cell(titel(QStringLiteral("lblEmpfehlung"),
                            QStringLiteral("Empfehlungsgrundlagen in kg Reinnährstoffe pro ha")), 12),
                 cell(titel(QStringLiteral("lblReduktion"), QStringLiteral("Reduktion N")))}),
            zellen(txtBedarf, {cell(titel(QStringLiteral("lblBedarf"), QStringLiteral("  Bedarf")))}),
            [&] {
                LayoutNode r = row(std::move(berechtigt));
                r.children.push_back(cell(txtNReduktion, 1, 7));
                return r;
            }(),
        }),
        group(fraVorfruchtwirkung,
              {table({
                  row({cell(chkHauptfrucht), cell(titel(QStringLiteral("lblkg1"), QStringLiteral("kg N / ha:"))),
                       cell(txtkgVorfrucht1, 1, 8), cell(titel(QStringLiteral("lblBem1"), QStringLiteral("Bemerkung:"))),
                       cell(txtBemerkung1, 1, 22)}),
                  row({cell(chkZwischenfrucht), cell(titel(QStringLiteral("lblkg2"), QStringLiteral("kg N / ha:"))),
                       cell(txtkgVorfrucht2, 1, 8), cell(titel(QStringLiteral("lblBem2"), QStringLiteral("Bemerkung:"))),
                       cell(txtBemerkung2, 1, 22)}),
              })}),
        row({
            column({item(titel(QStringLiteral("lblEntzug"), QStringLiteral("Nährstoffentzug für Grünland in kg/ha"))),
                    table({ueberschriften(QStringLiteral("Entzug"), 3, {}), zellen(txtNaehrstoffentzug, {})}),
                    item(titel(QStringLiteral("lblFixierung"),
                               QStringLiteral("Nährstofffixierung für   Grünbrache, Grünland und Zwischenfrüchte in kg/ha"))),
                    row({item(txtN5, 0, 8), stretch()})}),
            column({item(chkDuengeplanung), item(panHauptkomponente),
                    table({row({cell(panKomp1), cell(*cboKomp[0], 1, 24)}), row({cell(panKomp2), cell(*cboKomp[1], 1, 24)})})}),
        }),
        stretch(),
    });

    // Page 3
    std::vector<LayoutNode> bodenkoepfe{cell(titel(QStringLiteral("lblDatum1"), QStringLiteral(" Datum")))};
    for (int i = 0; i < 11; ++i)
        bodenkoepfe.push_back(cell(titel(QStringLiteral("lblBoden%1").arg(i), s(NAEHRSTOFFE[i]))));
    bodenkoepfe.push_back(cell(titel(QStringLiteral("lblKalkbedarf"), QStringLiteral("Kalkbedarf in kg CaO/ha"))));
    bodenkoepfe.push_back(cell(titel(QStringLiteral("lblPh"), QStringLiteral("pH - Wert"))));
    LayoutNode bodenwerte = zellen(txtBodenuntersuchung, {cell(txtDatum, 1, 11)});
    bodenwerte.children.push_back(cell(txtKalkbedarf, 1, 8));
    bodenwerte.children.push_back(cell(txtPhWert, 1, 6));
    LayoutNode seite3 = column({
        item(titel(QStringLiteral("lblBodenuntersuchung"), QStringLiteral("Bodenuntersuchungsergebnisse"))),
        table({
            row({gap(), cell(titel(QStringLiteral("lblMg100"), QStringLiteral(" Analysenwerte in mg/100g Feinboden")), 4),
                 cell(titel(QStringLiteral("lblMg1000"),
                            QStringLiteral(" Analysenwerte in mg/1000g (Bor in mg/10Kg) Feinboden")), 7)}),
            row(std::move(bodenkoepfe)),
            std::move(bodenwerte),
        }),
        stretch(),
    });

    // Page 4: the harvest good, the residue and the payments at the left, the margin figures at the right.
    std::vector<LayoutNode> ertrag{
        row({cell(titel(QStringLiteral("lblErntegut"), QStringLiteral("Erntegut"))),
             cell(titel(QStringLiteral("lblEh"), QStringLiteral("Eh."))), cell(titel(QStringLiteral("lblMenge"), QStringLiteral("Menge"))),
             cell(titel(QStringLiteral("lblPreis"), QStringLiteral("Preis"))), cell(titel(QStringLiteral("lblWert"), QStringLiteral("Wert")))}),
        row({cell(txtErntegut, 1, 24), cell(txtEh, 1, 5), cell(txtMenge, 1, 11), cell(txtpreis, 1, 12), cell(txtWert, 1, 13)}),
        row({cell(txtErnterueckstaende, 1, 24), cell(txtEh1, 1, 5), cell(txtmenge1, 1, 11), cell(txtPreis1, 1, 12),
             cell(txtWert1, 1, 13)}),
        row({cell(titel(QStringLiteral("lblAusgleich"), QStringLiteral(" Ausgleichszahlungen")), 2),
             cell(titel(QStringLiteral("lblBetrag"), QStringLiteral("Betrag/ha")))}),
    };
    for (int i = 0; i < 8; ++i)
        ertrag.push_back(row({cell(*cboAusgleichszahlung[size_t(i)], 2), cell(*txtBetrag[size_t(i)], 1, 11)}));
    ertrag.push_back(row({gap(2), gap(), cell(titel(QStringLiteral("lblSumme"), QStringLiteral("Summe"))), cell(txtSumme, 1, 13)}));
    std::vector<LayoutNode> ergebnis;
    auto betragszeile = [&](const char* name, const char* text, NumberBox& f) {
        ergebnis.push_back(row({cell(titel(s(name), s(text))), cell(f, 1, 13)}));
    };
    betragszeile("lblSonstErl", " Sonstige Erlöse:", txtSonstigeErloese);
    betragszeile("lblRohertrag", " Rohertrag", txtRohertrag);
    betragszeile("lblSaat", " Saatgutkosten:", txtSaatgutkosten);
    betragszeile("lblDuenger", " Düngerkosten:", txtDuengerkosten);
    betragszeile("lblPsm", " Pflanzenschutzkosten:", txtPflanzenschutzkosten);
    betragszeile("lblBetriebsmittel", " Summe Betriebsmittelkosten", txtBetriebsmittel);
    betragszeile("lblDB1", " Deckungsbeitrag I", txtDB1);
    betragszeile("lblPDB1", " Produktionsdeckungsbeitrag I", txtProduktionsDB);
    betragszeile("lblMasch", " Var. Maschinenkosten", txtVarMaschinenkosten);
    betragszeile("lblLohn", " Variable Lohnkosten:", txtVarLohnkosten);
    betragszeile("lblSonstK", " Sonst. variable Kosten:", txtSonstigeKosten);
    betragszeile("lblVariabel", " Summe variable Kosten", txtSummeVariableKosten);
    betragszeile("lblDB2", " Deckungsbeitrag II", txtDBII);
    betragszeile("lblPDB2", " Produktionsdeckungsbeitrag II", txtProduktionsDBII);
    LayoutNode seite4 = column({row({table(std::move(ertrag)), table(std::move(ergebnis)), stretch()}), stretch()});

    // Page 5
    std::vector<LayoutNode> duenger, psm;
    for (auto& c : chkDuengerart)
        duenger.push_back(item(*c));
    for (auto& c : chkPflanzenschutz)
        psm.push_back(item(*c));
    LayoutNode seite5 = row({
        column({item(titel(QStringLiteral("lblStickstoff"), QStringLiteral("Welche anrechenbaren Stickstoff- mengen dürfen gedüngt werden"))),
                table({row({cell(titel(QStringLiteral("lblWD"), QStringLiteral(" Wirtschaftsdünger kg N/ha:"))), cell(txtWirtschaftsduenger, 1, 6)}),
                       row({cell(titel(QStringLiteral("lblMD"), QStringLiteral(" Mineraldünger kg N/ha:"))), cell(txtMineralduenger, 1, 6)}),
                       row({cell(titel(QStringLiteral("lblGes"), QStringLiteral(" Gesamt kg N/ha:"))), cell(txtGesamt, 1, 6)})}),
                stretch()}),
        column([&] {
            std::vector<LayoutNode> k{item(titel(QStringLiteral("lblDuengerarten"), QStringLiteral("Welche Düngerarten dürfen verwendet werden")))};
            for (auto& n : duenger)
                k.push_back(n);
            k.push_back(stretch());
            return k;
        }()),
        column([&] {
            std::vector<LayoutNode> k{item(titel(QStringLiteral("lblPsmGruppen"), QStringLiteral("Welche Pflanzenschutzmittel dürfen verwendet werden")))};
            for (auto& n : psm)
                k.push_back(n);
            k.push_back(stretch());
            return k;
        }()),
    });

    // Page 6
    std::vector<LayoutNode> codes{item(panCodierung)};
    for (auto& t : txtCode)
        codes.push_back(item(*t, 0, 5));
    codes.push_back(stretch());
    LayoutNode seite6 = column({item(txtAnmerkung, 1, 0, 12), row(std::move(codes))});

    LayoutNode wurzel = column({
        [&] {
            LayoutNode t = tabs(tabArbeitskraefte, {});
            t.children = {seite0, seite1, seite2, seite3, seite4, seite5, seite6};
            return t;
        }(),
        buttons({&cmdzurueck, &cmdweiter, &cmdOK, &cmdAbbrechen}),
    });
    // The Tab key follows the pages as they are laid out.
    int reihenfolge = 0;
    for (Control* c : controlsOf(wurzel))
        c->setTabIndex(reihenfolge++);
    setLayout(std::move(wurzel));
}

// --- frame ---------------------------------------------------------------------------------------------------------

void AnbauplanDetails::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    const QString datei = Betriebspfad();
    for (FormDataSource* d : {&datTemp, &datkultur, &datSorte, &datEntwicklungsstadium})
        d->setDatabaseName(datei);
    for (auto& d : datAusgleichszahlung)
        d->setDatabaseName(datei);
    cboPraemienstatus.setListIndex(0);
    if (Anbauplan* plan = liste())
        m_listenwaechter = plan->datAnbauplan.Validate.connect([this](ValidateEvent& e) {
            bool abbrechen = false;
            if (e.action == DataAction::MoveFirst || e.action == DataAction::MovePrevious
                || e.action == DataAction::MoveNext || e.action == DataAction::MoveLast
                || e.action == DataAction::Find || e.action == DataAction::Bookmark)
                listeVerlaesst(abbrechen);
            if (abbrechen)
                e.cancel = true;
        });
}

void AnbauplanDetails::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    tabArbeitskraefte.setCurrentTab(0);
    if (AnbauLadenNoetig != 1)
        return;
    m_aktivierungsfokus = true;
    if (chkAktiv.focusable())
        chkAktiv.SetFocus();
    app().DoEvents();
    if (AnbauModus == 3) {
        Laden();
        cmdweiter.setEnabled(true);
        cmdzurueck.setEnabled(true);
    }
    AnbauLadenNoetig = 0;
}

void AnbauplanDetails::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || Windows9x != 0)
        return;
    keyAscii = 0;
    // Esc closes without a message, as Cancel does: the field left for Cancel is not checked.
    AnbauPruefen = 0;
    m_pruefung.disarm();
    if (cmdAbbrechen.focusable())
        cmdAbbrechen.SetFocus();
    app().DoEvents();
    EscSchliessen([this] { Unload(); });
}

void AnbauplanDetails::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
    if (Anbauplan* plan = liste()) {
        plan->datAnbauplan.Validate.disconnect(m_listenwaechter);
        m_listenwaechter = 0;
        plan->ExterneKorrektur();
    }
}

void AnbauplanDetails::GotFocus()
{
    // The activation puts the focus into the first field; that alone is no entry.
    if (m_aktivierungsfokus && activeControl() == &chkAktiv) {
        AnbauPruefen = 1;
        m_pruefung.arm();
        return;
    }
    m_aktivierungsfokus = false;
    m_pruefung.betreten();
    AnbauPruefen = 1;
}

void AnbauplanDetails::Kontrolle()
{
    if (!m_pruefung.touched())
        return;
    AnbauKontrolleFehler = 0;
    KontrolleLaeuft = true;
    m_pruefung.beginRecord();
    for (const auto& schritt : m_pruefschritte)
        if (!schritt()) {
            AnbauKontrolleFehler = 1;
            break;
        }
    KontrolleLaeuft = false;
}

void AnbauplanDetails::OKKlick()
{
    if (AnbauModus != 3)
        return;
    Kontrolle();
    if (AnbauKontrolleFehler == 1)
        return;
    speichern();
    if (AnbauKontrolleFehler != 1)
        Unload();
}

void AnbauplanDetails::WeiterKlick() { blaettern(true); }
void AnbauplanDetails::ZurueckKlick() { blaettern(false); }

void AnbauplanDetails::blaettern(bool vor)
{
    Kontrolle();
    if (AnbauKontrolleFehler == 1)
        return;
    {
        WaitCursor warten(app());
        speichern();
    }
    if (AnbauKontrolleFehler == 1)
        return;
    Anbauplan* plan = liste();
    if (!plan || !plan->datAnbauplan.hasRecordset())
        return;
    Recordset& rs = zeile();
    m_eigeneBewegung = true;
    if (vor)
        rs.MoveNext();
    else
        rs.MovePrevious();
    const bool amEnde = vor ? rs.IsEOF() : rs.IsBOF();
    if (amEnde) {
        if (vor)
            rs.MoveLast();
        else
            rs.MoveFirst();
    }
    m_eigeneBewegung = false;
    if (amEnde) {
        CommandButton& knopf = vor ? cmdweiter : cmdzurueck;
        if (knopf.hasFocus())
            (vor ? cmdzurueck : cmdweiter).SetFocus();
        knopf.setEnabled(false);
        // The row shown is still the list's row: the move back is no row change.
        AnbauLadenNoetig = 0;
        return;
    }
    Laden();
    (vor ? cmdzurueck : cmdweiter).setEnabled(true);
    app().DoEvents();
    AnbauLadenNoetig = 0;
}

// The list is about to leave the row the editor shows: a touched record is checked and saved first, and a failure
// keeps the list on it, so that nothing typed is lost unseen.
void AnbauplanDetails::listeVerlaesst(bool& abbrechen)
{
    if (m_eigeneBewegung || !visible() || !m_pruefung.touched() || AnbauModus != 3)
        return;
    Kontrolle();
    if (AnbauKontrolleFehler != 1)
        speichern();
    abbrechen = AnbauKontrolleFehler == 1;
}

// --- page 0: the head -------------------------------------------------------------------------------------------

bool AnbauplanDetails::schlagPruefen()
{
    if (AnbauPruefen != 1) {
        AnbauPruefen = 1;
        m_pruefung.arm();
        return true;
    }
    if (!pruefe(txtSchlag, 0, [this] { return ImBereich(txtSchlag); }))
        return false;
    // The two fields hold one area: square metres that do not round to the hectares take them.
    if (const auto ha = zahl(txtSchlag)) {
        const auto qm = zahl(txtqm);
        Currency c = hektarAus(qm.value_or(0));
        if (!qm || Runden2(c).toDouble() != *ha)
            txtqm.setValue(quadratmeter(Variant(*ha)));
    }
    const auto schlag = zahl(txtSchlag);
    const auto gesamt = zahl(txtGesamtfaeche);
    if (!schlag || !gesamt)
        return true;
    QString meldung;
    if (optHF.value()) {
        if (plus(Currency::fromDouble(*schlag), FlaecheAndereHF) > Currency::fromDouble(*gesamt))
            meldung = QStringLiteral("Die Summe der Schläge mit Hauptfrüchten kann die Feldstücksfläche nicht überschreiten!");
    } else if (Currency::fromDouble(*schlag) > Currency::fromDouble(*gesamt)) {
        meldung = QStringLiteral("Der Schlag kann die Feldstücksfläche nicht überschreiten!");
    }
    if (meldung.isEmpty())
        return true;
    tabArbeitskraefte.setCurrentTab(0);
    app().MsgBox(meldung, msg::Critical, HinweisTitel);
    AnbauKontrolleFehler = 1;
    AnbauPruefen = 0;
    m_pruefung.disarm();
    if (txtSchlag.focusable())
        txtSchlag.SetFocus();
    m_pruefung.disarm();
    AnbauPruefen = 0;
    return false;
}

void AnbauplanDetails::fruchtartGewaehlt()
{
    const bool hf = optHF.value();
    if (!hf && !optNF.value() && !optZF.value())
        return;
    if (FlaecheAndereHF >= Currency()) {
        const Currency schlag = Currency::fromDouble(zahl(txtSchlag).value_or(0));
        txtHF.setValue(Variant((hf ? plus(schlag, FlaecheAndereHF) : FlaecheAndereHF).toDouble()));
    }
    chkDuengeplanung.setEnabled(!hf);
    for (Control* c : std::initializer_list<Control*>{&panHauptkomponente, &panKomp1, &panKomp2, cboKomp[0].get(),
                                                      cboKomp[1].get()})
        c->setEnabled(hf);
}

bool AnbauplanDetails::kulturVerlassen()
{
    if (AnbauPruefen != 1) {
        AnbauPruefen = 1;
        m_pruefung.arm();
        return true;
    }
    if (!pruefe(cboKultur, 0, [this] { return m_kultur->pruefen(); }))
        return false;
    app().DoEvents();
    const QString schluessel = Trim(cboKultur.tag());
    if (schluessel.isEmpty() || AnbauPruefen != 1)
        return true;
    const std::int32_t neu = CLng(Val(schluessel));
    if (double(neu) != BisherigeKultur)
        kulturwechsel(neu);
    return true;
}

// The crop changed: a first growth stage of its group, and its calculation data (A), pre-crop values and need (B)
// and restrictions (C), silently for a record that had no crop, else each after its question; the variety goes
// back to the default variety.
void AnbauplanDetails::kulturwechsel(std::int32_t neu)
{
    const Variant kultur(neu);
    if (stadienAnbieten(kultur)) {
        // A planning variant's record shows its stage in a disabled field, which cannot be chosen: the crop change
        // leaves the stage it holds instead of writing one the user never saw.
        if (cboEntwicklungsstadium.enabled())
            m_stadium->anzeigen(Variant(m_stadium->ersterSchluessel()));
        else
            gehaltenesStadiumAnbieten(Trim(cboEntwicklungsstadium.tag()));
        const bool still = BisherigeKultur == double(StandardKultur);
        auto frage = [this, still](const QString& text) {
            return still || app().MsgBox(text, msg::YesNo + msg::Question, FrageTitel) == msg::Yes;
        };
        if (frage(QStringLiteral("ACHTUNG: Die Kultur wurde geändert.\n\nSollen die vorgegebenen Kalkulationsdaten der "
                                 "neuen Kultur in den Anbauplan übernommen werden?")))
            kalkulationUebernehmen(neu == StandardKultur);
        if (frage(s("Sollen die bei der neuen Kultur vorgegebenen Vorfruchtwerte und Düngeempfehlungen in den "
                    "Anbauplan übernommen werden?")))
            empfehlungUebernehmen();
        if (frage(s("Sollen die für die neue Kultur geltenden Beschränkungen mit den ursprünglichen Beschränkungen "
                    "des Feldstückes neu kombiniert werden?")))
            beschraenkungenKombinieren(neu);
        BisherigeKultur = double(neu);
    } else {
        // A group without active stages (the catch crops and fallow stand in one) offers none: the record keeps
        // the stage it holds, which its check must still find, or the record could not be saved with its new crop.
        gehaltenesStadiumAnbieten(Trim(cboEntwicklungsstadium.tag()));
    }
    if (Trim(cboSorte.tag()) != QString::number(StandardSorte)) {
        m_sorte->bedingungSetzen(kultur);
        m_sorte->angebotLaden(QString::number(StandardSorte));
        m_sorte->anzeigen(Variant(StandardSorte));
    }
}

// Offers the active stages of the crop's group; false when the group has none (or the crop is not found).
bool AnbauplanDetails::stadienAnbieten(const Variant& kultur)
{
    if (!DatenOeffnen(QStringLiteral("Kulturen"), datTemp, QStringLiteral("Select ECGruppe from Kulturen where lnummer = ?"),
                      lesen({kultur})))
        return false;
    const Variant gruppe = datTemp.recordset().Fields(QStringLiteral("ECGruppe")).Value();
    if (leer(gruppe))
        return false;
    m_stadiengruppe = Variant(CLng(gruppe));
    m_stadium->bedingungSetzen(m_stadiengruppe);
    m_stadium->angebotLaden();
    return !m_stadium->ersterSchluessel().isEmpty();
}

// The group's active stages and the record's own one. A stage number names a stage in every group that has it: the
// record's own is the one of its crop's group, or, when that group has none of that number (the built-in "no
// stage", a stage of the crop before), the one of the first group that has it; never several.
void AnbauplanDetails::gehaltenesStadiumAnbieten(const QString& gehalten)
{
    if (gehalten.isEmpty()) {
        m_stadium->angebotLaden();
        return;
    }
    const Variant nummer(CLng(Val(gehalten)));
    m_stadium->angebotAbfragen(
        QStringLiteral("Select * from Entwicklungsstadien where (aktiv = 1 and Gruppe = ?) or (nummer = ? and "
                       "(Gruppe = ? or not exists (select * from Entwicklungsstadien where nummer = ? and Gruppe = ?))) "
                       "order by nummer, Gruppe"),
        {m_stadiengruppe, nummer, m_stadiengruppe, nummer, m_stadiengruppe});
}

void AnbauplanDetails::kalkulationUebernehmen(bool standardkultur)
{
    erntegutAnzeigen(kulturWert(QStringLiteral("Erntegut")), txtErntegut, txtEh, s("Erntegüter"));
    erntegutAnzeigen(kulturWert(s("Ernterückstand")), txtErnterueckstaende, txtEh1, s("Ernterückstände"));
    auto wert = [this, standardkultur](const QString& feld) {
        return standardkultur ? Variant(0) : kulturWert(feld);
    };
    txtMenge.setValue(wert(QStringLiteral("Erntegutmenge")));
    txtpreis.setValue(wert(QStringLiteral("ErntegutPreis")));
    txtmenge1.setValue(wert(s("Ernterückstandmenge")));
    txtPreis1.setValue(wert(s("Ernterückstandpreis")));
    for (int i = 0; i < 8; ++i) {
        const Variant zahlung = standardkultur ? Variant(StandardAusgleichszahlung)
                                               : kulturWert(QStringLiteral("ausgleichszahlung%1").arg(i + 1));
        m_zahlungen[size_t(i)]->anzeigen(zahlung);
        txtBetrag[size_t(i)]->setValue(wert(QStringLiteral("Ausgleichszahlungwert%1").arg(i + 1)));
    }
    txtSonstigeErloese.setValue(wert(s("SonstigeErlöse")));
    const std::pair<NumberBox*, const char*> kosten[] = {
        {&txtSaatgutkosten, "Saatgut"},           {&txtDuengerkosten, "dünger"},
        {&txtPflanzenschutzkosten, "Pflanzenschutz"}, {&txtVarMaschinenkosten, "Maschinen"},
        {&txtVarLohnkosten, "Arbeitskräfte"},     {&txtSonstigeKosten, "SonstigeKosten"}};
    for (auto [f, spalte] : kosten)
        f->setValue(wert(s(spalte)));
    berechnen();
}

void AnbauplanDetails::empfehlungUebernehmen()
{
    for (int i = 0; i < 11; ++i) {
        txtVorfruchtwerte[size_t(i)]->setValue(kulturWert(QStringLiteral("Vorfruchtwirkung") + s(ENDUNGEN[i])));
        txtBedarf[size_t(i)]->setValue(kulturWert(s("Düngeempfehlung") + s(ENDUNGEN[i])));
    }
    txtNReduktion.setValue(kulturWert(s("DüngeempfehlungEGN")));
    for (int i = 0; i < 3; ++i)
        txtNaehrstoffentzug[size_t(i)]->setValue(kulturWert(s("EntzugGrünland") + s(ENDUNGEN[i])));
    txtN5.setValue(kulturWert(s("FixierungGrünlandN")));
    AnzeigenDuengeEmpfehlung();
}

// The field piece's restrictions and the crop's, combined as the question says: the stricter nitrogen limit, a
// kind or group only where both allow it. The codings stay the record's.
void AnbauplanDetails::beschraenkungenKombinieren(std::int32_t kultur)
{
    Beschraenkungen feld;
    if (DatenOeffnen(s("Feldstücke"), datTemp, s("Select * from Feldstücke where lnummer = ?"),
                     lesen({zeile().Fields(s("feldstück")).Value()})))
        feld = BeschraenkungenLesen(datTemp.recordset());
    if (!DatenOeffnen(QStringLiteral("Kulturen"), datTemp, QStringLiteral("Select * from Kulturen where lnummer = ?"),
                      lesen({Variant(kultur)})))
        return;
    const KombinierteBeschraenkungen b = BeschraenkungenKombinieren(feld, BeschraenkungenLesen(datTemp.recordset()));
    txtWirtschaftsduenger.setValue(b.stickstoff[0]);
    txtMineralduenger.setValue(b.stickstoff[1]);
    txtGesamt.setValue(b.stickstoff[2]);
    for (size_t i = 0; i < chkDuengerart.size(); ++i)
        chkDuengerart[i]->setValue(b.duengerart[i] != 0 ? 1 : 0);
    for (size_t i = 0; i < chkPflanzenschutz.size(); ++i)
        chkPflanzenschutz[i]->setValue(b.pflschmgruppe[i] != 0 ? 1 : 0);
}

// The growth stages of the crop's group, and the one the record holds; a crop that is not found leaves the list as
// it was.
void AnbauplanDetails::stadienLaden(const Variant& kultur, const QString& gehalten)
{
    if (leer(kultur) || !IsNumeric(kultur))
        return;
    if (!DatenOeffnen(QStringLiteral("Kulturen"), datTemp, QStringLiteral("Select ECGruppe from Kulturen where lnummer = ?"),
                      lesen({Variant(CLng(kultur))})))
        return;
    const Variant gruppe = datTemp.recordset().Fields(QStringLiteral("ECGruppe")).Value();
    m_stadiengruppe = leer(gruppe) ? Variant(-1) : Variant(CLng(gruppe));
    m_stadium->bedingungSetzen(m_stadiengruppe);
    gehaltenesStadiumAnbieten(gehalten);
}

Variant AnbauplanDetails::kulturWert(const QString& feld) const
{
    const int z = m_kultur->gewaehlteZeile();
    return z < 0 ? Variant::null() : m_kultur->zelle(z, feld);
}

// --- the other pages ---------------------------------------------------------------------------------------------

int AnbauplanDetails::standortCode(int gruppe) const
{
    const auto& optionen = optStandort[size_t(gruppe)];
    for (size_t i = 0; i < optionen.size(); ++i)
        if (optionen[i]->value())
            return int(i) + 1;
    return 0;
}

void AnbauplanDetails::standortSetzen(int gruppe, const Variant& code)
{
    const auto& optionen = optStandort[size_t(gruppe)];
    if (leer(code) || !IsNumeric(code))
        return;
    const int c = CInt(code);
    if (c >= 1 && c <= int(optionen.size()))
        optionen[size_t(c - 1)]->setValue(true);
}

void AnbauplanDetails::AnzeigeErtragserwartung()
{
    const int stufe = ErtragsstufeBestimmen(zahl(txtMenge), zahl(kulturWert(QStringLiteral("Ertragvon"))),
                                            zahl(kulturWert(QStringLiteral("Ertragbis"))),
                                            zahl(kulturWert(QStringLiteral("Ertragbis1"))),
                                            zahl(kulturWert(QStringLiteral("Ertragbis2"))));
    optStandort[0][size_t(stufe - 1)]->setValue(true);
}

void AnbauplanDetails::AnzeigenDuengeEmpfehlung()
{
    Standortwahl wahl{};
    for (int g = 0; g < int(wahl.size()); ++g)
        wahl[size_t(g)] = standortCode(g);
    const Empfehlungsprozente prozente = EmpfehlungsProzente(wahl);
    for (int i = 0; i < 11; ++i) {
        const auto wert = Berechtigt(i, zahl(*txtBedarf[size_t(i)]), prozente);
        txtBerechtigt[size_t(i)]->setValue(wert ? Variant(*wert) : Variant::null());
    }
}

void AnbauplanDetails::berechnen()
{
    auto wert = [](const NumberBox& f) { return zahl(f).value_or(0); };
    auto fehlt = [](std::initializer_list<const NumberBox*> felder) {
        for (const NumberBox* f : felder)
            if (!zahl(*f))
                return true;
        return false;
    };
    DeckungsbeitragEingaben e;
    e.erntegutMenge = wert(txtMenge);
    e.erntegutPreis = wert(txtpreis);
    e.rueckstandMenge = wert(txtmenge1);
    e.rueckstandPreis = wert(txtPreis1);
    for (size_t i = 0; i < 8; ++i)
        e.ausgleichszahlungen[i] = wert(*txtBetrag[i]);
    e.sonstigeErloese = wert(txtSonstigeErloese);
    e.saatgut = wert(txtSaatgutkosten);
    e.duenger = wert(txtDuengerkosten);
    e.pflanzenschutz = wert(txtPflanzenschutzkosten);
    e.maschinen = wert(txtVarMaschinenkosten);
    e.arbeitskraefte = wert(txtVarLohnkosten);
    e.sonstigeKosten = wert(txtSonstigeKosten);
    const Deckungsbeitrag d = DeckungsbeitragRechnen(e, false);

    // An empty operand empties every figure taken from it; an empty payment amount counts as none.
    const bool ohneWert = fehlt({&txtMenge, &txtpreis});
    const bool ohneWert1 = fehlt({&txtmenge1, &txtPreis1});
    const bool ohneRohertrag = ohneWert || ohneWert1 || fehlt({&txtSonstigeErloese});
    const bool ohneBetriebsmittel = fehlt({&txtSaatgutkosten, &txtDuengerkosten, &txtPflanzenschutzkosten});
    const bool ohneVariable = ohneBetriebsmittel || fehlt({&txtVarMaschinenkosten, &txtVarLohnkosten, &txtSonstigeKosten});
    auto zeige = [](NumberBox& f, bool ohne, double v) { f.setValue(ohne ? Variant::null() : Variant(v)); };
    zeige(txtWert, ohneWert, d.erntegutWert);
    zeige(txtWert1, ohneWert1, d.rueckstandWert);
    zeige(txtSumme, false, d.ausgleichszahlungen);
    zeige(txtRohertrag, ohneRohertrag, d.rohertrag);
    zeige(txtBetriebsmittel, ohneBetriebsmittel, d.betriebsmittel);
    zeige(txtDB1, ohneRohertrag || ohneBetriebsmittel, d.db1);
    zeige(txtProduktionsDB, ohneRohertrag || ohneBetriebsmittel, d.produktionsDb1);
    zeige(txtSummeVariableKosten, ohneVariable, d.variableKosten);
    zeige(txtDBII, ohneRohertrag || ohneVariable, d.db2);
    zeige(txtProduktionsDBII, ohneRohertrag || ohneVariable, d.produktionsDb2);
}

void AnbauplanDetails::erntegutAnzeigen(const Variant& gut, TextBox& name, TextBox& einheit, const QString& tabelle)
{
    if (leer(gut) || !IsNumeric(gut))
        return;
    if (!DatenOeffnen(tabelle, datTemp, QStringLiteral("Select * from [%1] where lnummer = ?").arg(tabelle),
                      lesen({Variant(CLng(gut))})))
        return;
    Recordset& rs = datTemp.recordset();
    name.setText(Gutanzeige(rs.Fields(QStringLiteral("nummer")).Value(), rs.Fields(QStringLiteral("bezeichnung")).Value()));
    const Variant e = rs.Fields(QStringLiteral("einheit")).Value();
    if (leer(e) || !IsNumeric(e))
        return;
    if (DatenOeffnen(QStringLiteral("Einheiten"), datTemp, QStringLiteral("select * from Einheiten where lnummer = ?"),
                     lesen({Variant(CLng(e))})))
        einheit.setText(QStringLiteral(" ") + Trim(textOderLeer(datTemp.recordset().Fields(QStringLiteral("Kurzbezeichnung")).Value())));
}

// --- load -----------------------------------------------------------------------------------------------------------

// Nothing of the record shown before may reach the next one's save.
void AnbauplanDetails::leeren()
{
    for (const Zahlfeld& z : m_zahlfelder)
        z.feld->setValue(Variant::null());
    for (auto& f : txtBerechtigt)
        f->setValue(Variant::null());
    for (NumberBox* f : {&txtErntejahr, &txtHF, &txtWert, &txtWert1, &txtSumme, &txtRohertrag, &txtBetriebsmittel,
                         &txtDB1, &txtProduktionsDB, &txtSummeVariableKosten, &txtDBII, &txtProduktionsDBII})
        f->setValue(Variant::null());
    for (TextBox* t : {&txtVariante, &txtFeldstueck, &txtTeil, &txtTeilBezeichnung, &txtBemerkung1, &txtBemerkung2,
                       &txtErntegut, &txtEh, &txtErnterueckstaende, &txtEh1, &txtAnmerkung})
        t->setText(QString());
    for (auto& t : txtCode)
        t->setText(QString());
    txtlieferdatum.setStoredText(QString());
    txtDatum.setStoredText(QString());
    for (CheckBox* c : {&chkAktiv, &chkStillegung, &chkAustragungsgefaehrdet, &chkHauptfrucht, &chkZwischenfrucht,
                        &chkDuengeplanung})
        c->setValue(0);
    for (auto* v : {&chkPflanzenschutz, &chkDuengerart})
        for (auto& c : *v)
            c->setValue(0);
    for (OptionButton* o : {&optHF, &optNF, &optZF})
        o->setValue(false);
    for (auto& gruppe : optStandort)
        for (auto& o : gruppe)
            o->setValue(false);
    cboPraemienstatus.setListIndex(-1);
    for (auto& k : cboKomp)
        k->setListIndex(-1);
    m_kultur->leeren();
    m_sorte->leeren();
    m_stadium->leeren();
    for (auto& z : m_zahlungen)
        z->leeren();
}

void AnbauplanDetails::Laden()
{
    Anbauplan* plan = liste();
    if (!plan || !plan->datAnbauplan.hasRecordset())
        return;
    Recordset& rs = zeile();
    if (rs.IsEOF() || rs.IsBOF())
        return;
    AnbauKontrolleFehler = 0;
    m_laedt = true;
    struct Ende {
        bool& laedt;
        ~Ende() { laedt = false; }
    } ende{m_laedt};
    // A step whose error is passed over lets the load go on; any other error is shown and ends it.
    auto schritt = [this](const std::function<void()>& f) {
        try {
            f();
            return true;
        } catch (const RuntimeError& fehler) {
            return FehlerMelden(app(), QStringLiteral("Anbauplan"), fehler, QStringLiteral("load"));
        }
    };
    auto w = [&rs](const char* feld) { return rs.Fields(s(feld)).Value(); };
    leeren();
    if (!schritt([&] { kopfLaden(rs); }))
        return;
    // Site assessment: the yield level follows the quantity, not the stored level.
    if (!schritt([&] {
            txtMenge.setValue(w("Erntegutmenge"));
            AnzeigeErtragserwartung();
        }))
        return;
    const auto& gruppen = standortgruppen();
    for (int g = 1; g < int(gruppen.size()); ++g)
        if (!schritt([&] { standortSetzen(g, rs.Fields(s(gruppen[size_t(g)].spalte)).Value()); }))
            return;
    if (!schritt([&] { chkAustragungsgefaehrdet.setValue(angekreuzt(w("Austragungsgefährdet")) ? 1 : 0); }))
        return;
    // Fertilising, soil analysis, calculation data and restrictions: the field table.
    if (!schritt([&] { txtlieferdatum.setStoredText(DatumAusAnbau(w("Datum2"))); }))
        return;
    for (const Zahlfeld& z : m_zahlfelder)
        if (!z.spalte.isEmpty() && z.feld != &txtArbeitszeitfaktor && z.feld != &txtGesamtfaeche && z.feld != &txtSchlag
            && z.feld != &txtLaufendeNummer)
            if (!schritt([&] { z.feld->setValue(rs.Fields(z.spalte).Value()); }))
                return;
    if (!schritt([&] {
            chkHauptfrucht.setValue(angekreuzt(w("vvw1fix")) ? 1 : 0);
            txtBemerkung1.setText(Trim(textOderLeer(w("vvw1bezeichnung"))));
            chkZwischenfrucht.setValue(angekreuzt(w("vvw2fix")) ? 1 : 0);
            txtBemerkung2.setText(Trim(textOderLeer(w("vvw2bezeichnung"))));
            chkDuengeplanung.setValue(angekreuzt(w("Düngerplanung")) ? 1 : 0);
            for (int i = 0; i < 2; ++i) {
                const Variant k = w(i == 0 ? "ZWKomponente1" : "ZWKomponente2");
                const int pos = leer(k) || !IsNumeric(k) ? -1 : CInt(k);
                cboKomp[size_t(i)]->setListIndex(pos >= 0 && pos < cboKomp[size_t(i)]->listCount() ? pos : -1);
            }
        }))
        return;
    if (!schritt([&] { AnzeigenDuengeEmpfehlung(); }))
        return;
    if (!schritt([&] { txtDatum.setStoredText(DatumAusAnbau(w("Datum1"))); }))
        return;
    if (!schritt([&] {
            erntegutAnzeigen(kulturWert(QStringLiteral("Erntegut")), txtErntegut, txtEh, s("Erntegüter"));
            erntegutAnzeigen(kulturWert(s("Ernterückstand")), txtErnterueckstaende, txtEh1, s("Ernterückstände"));
            for (int i = 0; i < 8; ++i)
                m_zahlungen[size_t(i)]->anzeigen(rs.Fields(QStringLiteral("ausgleichszahlung%1").arg(i + 1)).Value());
            berechnen();
        }))
        return;
    if (!schritt([&] {
            for (size_t i = 0; i < chkPflanzenschutz.size(); ++i)
                chkPflanzenschutz[i]->setValue(angekreuzt(w(PFLANZENSCHUTZ[i].spalte)) ? 1 : 0);
            for (size_t i = 0; i < chkDuengerart.size(); ++i)
                chkDuengerart[i]->setValue(angekreuzt(w(DUENGERARTEN[i].spalte)) ? 1 : 0);
            const QString anmerkung = textOderLeer(w("Anmerkung"));
            txtAnmerkung.setText(Trim(anmerkung).isEmpty() ? QString() : anmerkung);
            for (int i = 0; i < 6; ++i)
                txtCode[size_t(i)]->setText(Trim(textOderLeer(rs.Fields(QStringLiteral("Codierung%1").arg(i + 1)).Value())));
            const bool biodiv = BetriebsEinstellungen.OEPUL2015M1 != 0 && zahl(txtErntejahr).value_or(0) > 2014;
            chkStillegung.setCaption(biodiv ? s("Biodiv.-Fläche").prepend(u' ') : QStringLiteral("Stillegung"));
        }))
        return;
    // Loaded: nothing to check or save until a field is entered.
    m_pruefung.settle();
}

void AnbauplanDetails::kopfLaden(Recordset& rs)
{
    auto w = [&rs](const char* feld) { return rs.Fields(s(feld)).Value(); };
    const Variant kultur = w("kultur");
    const QString k = leer(kultur) ? QString() : QString::number(CLng(kultur));
    m_kultur->angebotLaden(k);
    m_sorte->bedingungSetzen(Variant(CLng(Nz(kultur, 0))));
    m_sorte->angebotLaden(leer(w("Sorte")) ? QString() : QString::number(CLng(w("Sorte"))));
    stadienLaden(kultur, leer(w("EC")) ? QString() : QString::number(CLng(w("EC"))));
    for (int i = 0; i < 8; ++i) {
        const Variant z = rs.Fields(QStringLiteral("ausgleichszahlung%1").arg(i + 1)).Value();
        m_zahlungen[size_t(i)]->angebotLaden(leer(z) ? QString() : QString::number(CLng(z)));
    }

    chkAktiv.setValue(angekreuzt(w("aktuell")) ? 1 : 0);
    txtErntejahr.setValue(w("Jahr"));
    const Variant variante = w("Variante");
    const bool ist = CLng(Nz(variante, 0)) == 0;
    txtVariante.setText(ist ? QStringLiteral(" IST-Variante")
                            : QStringLiteral(" Planungsvariante ") + Trim(CStr(variante)));
    cboEntwicklungsstadium.setEnabled(ist);
    tabArbeitskraefte.setTabEnabled(2, ist);
    tabArbeitskraefte.setTabEnabled(4, ist);
    txtFeldstueck.setText(QStringLiteral(" ") + Right(QStringLiteral("   ") + Trim(textOderLeer(w("feldstücknummer"))), 3)
                          + QStringLiteral(" ") + Trim(textOderLeer(w("feldstückbezeichnung"))));
    const QString kopf = QStringLiteral("Schlag editieren: ") + Trim(txtErntejahr.text()) + QStringLiteral(", ")
                         + Trim(txtVariante.text()) + QStringLiteral(", ") + Trim(txtFeldstueck.text());
    const std::int32_t teil = CLng(Nz(w("Teil"), 0));
    const bool geteilt = teil != 0;
    txtTeil.setText(geteilt ? QStringLiteral(" ") + QString::number(teil) : QStringLiteral(" "));
    if (AnbauModus == 3)
        setCaption(geteilt ? kopf + QStringLiteral(" / ") + txtTeil.text() : kopf);
    for (Control* c : std::initializer_list<Control*>{&panTeil, &txtTeil, &txtTeilBezeichnung})
        c->setVisible(geteilt);
    txtTeilBezeichnung.setText(Trim(textOderLeer(w("Teilbezeichnung"))));
    txtArbeitszeitfaktor.setValue(w("faktor"));

    m_kultur->anzeigen(kultur);
    BisherigeKultur = Val(cboKultur.tag());
    m_sorte->anzeigen(w("Sorte"));
    const Variant praemie = w("Prämienstatus");
    const int p = leer(praemie) || !IsNumeric(praemie) ? -1 : CInt(praemie);
    cboPraemienstatus.setListIndex(p >= 0 && p < cboPraemienstatus.listCount() ? p : -1);
    chkStillegung.setValue(angekreuzt(w("Stillegung")) ? 1 : 0);
    m_stadium->anzeigen(w("EC"));

    txtGesamtfaeche.setValue(w("Gesamtfläche"));
    txtSchlag.setValue(w("teilfläche"));
    txtqm.setValue(quadratmeter(w("Teilflächeqm")));
    FlaecheAlt = Currency::fromDouble(zahl(txtSchlag).value_or(0));

    // The crop kind's click would show an area sum that is not there yet.
    FlaecheAndereHF = Currency::fromDouble(-1);
    const Variant frucht = w("frucht");
    const int f = leer(frucht) || !IsNumeric(frucht) ? 0 : CInt(frucht);
    if (f == 1)
        optHF.setValue(true);
    else if (f == 2)
        optNF.setValue(true);
    else if (f == 3)
        optZF.setValue(true);

    // The main-crop plots of the field piece in this plan, the record itself as stored.
    Currency summe;
    if (DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                     s("Select frucht, teilfläche from Anbau where Feldstück = ? and Jahr = ? and Variante = ?"),
                     lesen({w("feldstück"), w("Jahr"), variante}))) {
        Recordset& plots = datTemp.recordset();
        for (int i = 0; i < plots.rowCount(); ++i) {
            const Variant art = plots.valueAt(i, 0);
            const Variant flaeche = plots.valueAt(i, 1);
            if (!leer(art) && CLng(art) == 1 && !leer(flaeche))
                summe = plus(summe, Currency::fromDouble(flaeche.toDouble()));
        }
    }
    app().DoEvents();
    txtHF.setValue(Variant(summe.toDouble()));
    FlaecheAndereHF = optHF.value() ? minus(summe, FlaecheAlt) : summe;
    fruchtartGewaehlt();
    txtLaufendeNummer.setValue(w("kulturlaufnummer"));
}

// --- save -----------------------------------------------------------------------------------------------------------

void AnbauplanDetails::speichern()
{
    if (!visible() || !m_pruefung.touched())
        return;
    AnbauKontrolleFehler = 0;
    Anbauplan* plan = liste();
    if (AnbauModus != 3 || !plan || !plan->datAnbauplan.hasRecordset())
        return;
    Recordset& rs = zeile();
    const Variant schluessel = rs.Fields(QStringLiteral("Lnummer")).Value();
    // The user answers before anything is written: no box may wait while the farm's write transaction is open.
    const bool verschieben = Currency::fromDouble(zahl(txtSchlag).value_or(0)) != FlaecheAlt
                             && hatMassnahmen(schluessel)
                             && app().MsgBox(s("Soll die bewirtschaftete Fläche bei den bestehenden Maßnahmen ebenfalls geändert werden?"),
                                             msg::YesNo + msg::Question + msg::DefaultButton1, FrageTitel)
                                    == msg::Yes;
    m_eigeneBewegung = true;
    bool geschrieben = false;
    {
        Transaction ganzOderGarNicht(plan->datAnbauplan.database());
        try {
            rs.Edit();
            kopfSchreiben(rs);
            rs.Update();
            massnahmenNachfuehren(rs, verschieben);
            ganzOderGarNicht.commit();
            geschrieben = true;
        } catch (const SpeichernAbgebrochen&) {
            AnbauKontrolleFehler = 1;
        } catch (const RuntimeError& fehler) {
            AnbauKontrolleFehler = 1;
            FehlerMelden(app(), QStringLiteral("Anbauplan"), fehler, QStringLiteral("save"));
        }
        if (!geschrieben && rs.EditMode() != 0)
            rs.CancelUpdate();
    }
    if (!geschrieben) {
        // The row and its measures are as they were; the list shows the stored row again and stays on it.
        rs.Requery();
        rs.FindFirst(QStringLiteral("Lnummer = ?"), {schluessel});
        AnbauLadenNoetig = 0;
        m_eigeneBewegung = false;
        return;
    }
    m_eigeneBewegung = false;
    FeldstueckEinstellungSpeichern(app());
    TabelleGeaendert(s("Maßnahmen"));
    // The next save compares the area against what is stored now, so measures move once per change.
    FlaecheAlt = Currency::fromDouble(zahl(txtSchlag).value_or(0));
    // A step that failed quietly leaves the record to be saved again: OK stays possible.
    if (AnbauKontrolleFehler == 0)
        m_pruefung.settle();
}

void AnbauplanDetails::kopfSchreiben(Recordset& rs)
{
    // A step whose error is passed over lets the save go on (reported as failed); any other error ends it.
    auto schritt = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const RuntimeError& fehler) {
            AnbauKontrolleFehler = 1;
            if (!FehlerMelden(app(), QStringLiteral("Anbauplan"), fehler, QStringLiteral("save")))
                throw SpeichernAbgebrochen{};
        }
    };
    auto setze = [&rs](const QString& feld, const Variant& v) { rs.Fields(feld).setValue(v); };
    auto zahlwert = [](const NumberBox& f) { return f.value(); };
    auto schluessel = [](const LookupCombo& c) {
        const QString t = Trim(c.tag());
        return t.isEmpty() ? Variant::null() : Variant(CLng(Val(t)));
    };
    schritt([&] {
        setze(QStringLiteral("Status"), Variant(0));
        setze(QStringLiteral("Quadratmeter"), Variant(0));
        setze(QStringLiteral("aktuell"), Variant(chkAktiv.value() != 0 ? 1 : 0));
        setze(QStringLiteral("Jahr"), txtErntejahr.value());
        setze(QStringLiteral("Teilbezeichnung"), Variant(Trim(txtTeilBezeichnung.text())));
    });
    schritt([&] {
        setze(QStringLiteral("kultur"), schluessel(cboKultur));
        setze(QStringLiteral("kulturnummer"), kulturWert(QStringLiteral("nummer")));
        setze(QStringLiteral("kulturbezeichnung"), kulturWert(QStringLiteral("bezeichnung")));
        const int z = m_sorte->gewaehlteZeile();
        setze(QStringLiteral("Sorte"), schluessel(cboSorte));
        setze(QStringLiteral("Sortenummer"), z < 0 ? Variant::null() : m_sorte->zelle(z, QStringLiteral("nummer")));
        setze(QStringLiteral("SorteBezeichnung"), z < 0 ? Variant::null() : m_sorte->zelle(z, QStringLiteral("bezeichnung")));
    });
    schritt([&] {
        if (cboPraemienstatus.listIndex() >= 0)
            setze(s("Prämienstatus"), Variant(cboPraemienstatus.listIndex()));
        setze(QStringLiteral("Stillegung"), Variant(chkStillegung.value() != 0 ? 1 : 0));
        setze(QStringLiteral("EC"), schluessel(cboEntwicklungsstadium));
    });
    for (const Zahlfeld& z : m_zahlfelder)
        if (!z.spalte.isEmpty())
            schritt([&] { setze(z.spalte, zahlwert(*z.feld)); });
    schritt([&] {
        const auto qm = zahl(txtqm);
        setze(s("Teilflächeqm"), qm ? Variant(hektarAus(*qm)) : Variant::null());
    });
    schritt([&] {
        const int frucht = optHF.value() ? 1 : optNF.value() ? 2 : optZF.value() ? 3 : 0;
        if (frucht != 0)
            setze(QStringLiteral("frucht"), Variant(frucht));
    });
    schritt([&] {
        const auto& gruppen = standortgruppen();
        for (int g = 0; g < int(gruppen.size()); ++g)
            if (const int code = standortCode(g))
                setze(s(gruppen[size_t(g)].spalte), Variant(code));
        setze(s("Austragungsgefährdet"), Variant(chkAustragungsgefaehrdet.value() != 0 ? 1 : 0));
    });
    schritt([&] {
        setze(QStringLiteral("Datum2"), Variant(DatumInAnbau(txtlieferdatum.storedText())));
        setze(QStringLiteral("vvw1fix"), Variant(chkHauptfrucht.value() != 0 ? 1 : 0));
        setze(QStringLiteral("vvw1bezeichnung"), Variant(txtBemerkung1.text()));
        setze(QStringLiteral("vvw2fix"), Variant(chkZwischenfrucht.value() != 0 ? 1 : 0));
        setze(QStringLiteral("vvw2bezeichnung"), Variant(txtBemerkung2.text()));
        setze(s("Düngerplanung"), Variant(chkDuengeplanung.value() != 0 ? 1 : 0));
        setze(QStringLiteral("ZWKomponente1"), Variant(cboKomp[0]->listIndex()));
        setze(QStringLiteral("ZWKomponente2"), Variant(cboKomp[1]->listIndex()));
        setze(QStringLiteral("Datum1"), Variant(DatumInAnbau(txtDatum.storedText())));
    });
    schritt([&] {
        for (int i = 0; i < 8; ++i)
            setze(QStringLiteral("ausgleichszahlung%1").arg(i + 1), schluessel(*cboAusgleichszahlung[size_t(i)]));
    });
    schritt([&] {
        for (size_t i = 0; i < chkPflanzenschutz.size(); ++i)
            setze(s(PFLANZENSCHUTZ[i].spalte), Variant(chkPflanzenschutz[i]->value() != 0 ? -1 : 0));
        for (size_t i = 0; i < chkDuengerart.size(); ++i)
            setze(s(DUENGERARTEN[i].spalte), Variant(chkDuengerart[i]->value() != 0 ? -1 : 0));
    });
    schritt([&] {
        // An emptied remark clears the stored one; the field keeps one blank as the codings do.
        setze(QStringLiteral("Anmerkung"), Variant(txtAnmerkung.text().isEmpty() ? QStringLiteral(" ") : txtAnmerkung.text()));
        for (int i = 0; i < 6; ++i) {
            const QString code = txtCode[size_t(i)]->text();
            setze(QStringLiteral("Codierung%1").arg(i + 1), Variant(code.isEmpty() ? QStringLiteral(" ") : code));
        }
    });
    schritt([&] {
        FeldstueckEinstellung[0] = std::int16_t(CLng(Nz(rs.Fields(s("feldstücknummer")).Value(), 0)));
        FeldstueckEinstellung[1] = std::int16_t(CLng(Nz(rs.Fields(QStringLiteral("Teil")).Value(), 0)));
    });
}

bool AnbauplanDetails::hatMassnahmen(const Variant& schluessel)
{
    return DatenOeffnen(s("Maßnahmen"), datTemp, s("Select Lnummer from Maßnahmen where Anbau = ?"), lesen({schluessel}))
           && !datTemp.recordset().IsEOF();
}

// The measures of the record keep copies of its crop, variety, crop kind and area; the worked area moves with a
// changed plot area when the user wanted it to.
void AnbauplanDetails::massnahmenNachfuehren(Recordset& rs, bool verschieben)
{
    if (!DatenOeffnen(s("Maßnahmen"), datTemp, s("Select * from Maßnahmen where Anbau = ?"),
                      lesen({rs.Fields(QStringLiteral("Lnummer")).Value()}, true)))
        return;
    Recordset& m = datTemp.recordset();
    if (m.RecordCount() <= 0)
        return;
    const double alt = FlaecheAlt.toDouble();
    const Variant neu = rs.Fields(s("teilfläche")).Value();
    const int anzahl = m.RecordCount();
    m.MoveFirst();
    for (int i = 0; i < anzahl; ++i) {
        m.Edit();
        for (const char* feld : {"kultur", "kulturnummer", "kulturbezeichnung", "Sorte", "Sortenummer", "SorteBezeichnung",
                                 "frucht", "Quadratmeter"})
            m.Fields(s(feld)).setValue(rs.Fields(s(feld)).Value());
        m.Fields(s("fläche")).setValue(neu);
        if (verschieben)
            m.Fields(s("BFläche")).setValue(VerschobeneFlaeche(m.Fields(s("BFläche")).Value(), alt, Nz(neu, 0).toDouble()));
        m.Update();
        m.MoveNext();
    }
}

} // namespace fq
