#include "masterdata/frmFeldstuecke.h"

#include "data/Feldstueckvorgaben.h"
#include "data/Neuanlagen.h"
#include "data/Betriebslage.h"
#include "data/Datenzugriff.h"
#include "data/Kartenaufrufe.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"

#include <QDate>

#include <algorithm>

// The window's name stands in its settings, not in its constructor.
// text form: frmFeldstuecke

namespace fq {

namespace {

constexpr int SEITE_ALLGEMEIN = 0;
constexpr int SEITE_STANDORT = 1;
constexpr int SEITE_BESCHRAENKUNGEN = 2;

// The soil and site classes, in the order of their columns (Bodenklassenspalten): caption, buttons with their
// captions; a button's code is its place from 1.
struct Klassendefinition {
    const char* beschriftung;
    std::vector<std::pair<const char*, const char*>> knoepfe;
};

const std::vector<Klassendefinition>& klassendefinitionen()
{
    static const std::vector<Klassendefinition> k{
        {" Ertragserwartung:",
         {{"opt11", "niedrig"}, {"opt12", "mittel"}, {"opt13", "hoch1"}, {"opt13a", "hoch2"}, {"opt13b", "hoch3"}}},
        {" Gründigkeit:", {{"opt21", "seicht"}, {"opt22", "mittel"}, {"opt23", "tief"}}},
        {" Bodenschwere:",
         {{"opt31", "leicht, sehr leicht"}, {"opt32", "mittelschwer"}, {"opt33", "schwer, sehr schwer"}}},
        {" N-Nachlieferung:", {{"opt41", "niedrig"}, {"opt42", "mittel"}, {"opt43", "hoch"}}},
        {" Humusgehalt:",
         {{"opt51", "unter 1,5 %"}, {"opt52", "1,5 bis 4,0 %"}, {"opt53", "über 4,0 %"}}},
        {" Wasserverhältnis:",
         {{"opt61", "sehr trocken"}, {"opt62", "trocken - mäßig feucht"}, {"opt63", "feucht - nass"}}},
        {" Grobanteil:", {{"opt71", "kein"}, {"opt72", "gering - mäßig"}, {"opt73", "hoch-vorherrschend"}}},
        {" ph-Wert:", {{"opt81", "niedrig < 5"}, {"opt82", "mittel"}, {"opt83", "hoch > 7,5"}}},
        {" Kalkgehalt:",
         {{"opt91", "unter 0,5 %"}, {"opt92", "0,5 bis 5,0 %"}, {"opt93", "über 5,0 %"}}},
        {" Verhältnis K:Mg, mg K2O/100g : mg Mg/100g", {{"opt101", "über 6"}, {"opt102", "unter 6"}}},
        {" Verhältnis K:Mg, mg K/1000g : mg Mg/1000g",
         {{"opt111", "über 7,2"}, {"opt112", "unter 7,2"}}},
    };
    return k;
}

// The controls of a parcel row in their check order; the first six are checked, the community and the tenure
// options only take the focus.
constexpr const char* PARZELLENFELDER[] = {"txtGrundstuecksnummer", "txtErtragsmesszahl", "txtGDB", "txtDKM",
                                           "txtAnteil", "cboEigentuemer", "txtKatastralgemeinde", "opteigen",
                                           "optzugepachtet", "optnutzung", "optverpachtet"};
constexpr size_t GEPRUEFTE_PARZELLENFELDER = 6;

constexpr std::uint32_t FARBE_EINGABE = 0x00C0FFFFu;   // light yellow
constexpr std::uint32_t FARBE_TEXT = 0x80000008u;      // the system's window text

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmFeldstuecke");
    e.wort = QStringLiteral("Feldstuecke");
    e.tabelle = QStringLiteral("Feldstücke");
    e.entwurfstitel = QStringLiteral("Feldstücke");
    e.aktivitaet = {QStringLiteral("aktive Feldstuecke"), QStringLiteral("inaktive Feldstuecke"),
                    QStringLiteral("alle Feldstuecke")};
    // A list narrower than its columns leaves the pages room beside the hub at 1366 pixels.
    e.listenbreite = 26;
    e.hoechsteNummer = int(HoechsteFeldstuecknummer);
    e.spalten = Standardspalten();
    e.namen.bezeichnungEnterNach = QStringLiteral("txtMFANummer");

    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Standortverhältnisse"),
                QStringLiteral("Beschränkungen"), QStringLiteral("Anmerkungen")};
    // Every harvest year and plan variant of the cropping plan, and every recorded measure.
    e.verweise = {{QStringLiteral("Anbau"), QStringLiteral("Feldstück")},
                  {QStringLiteral("Maßnahmen"), QStringLiteral("Feldstück")}};
    // In the order of the whole-record check.
    e.felder = {
        // The field piece's number in the farm's multiple application; 0 none (the record then names its own).
        {"txtMFANummer", "MFANummer", Feldart::Zahl, SEITE_ALLGEMEIN, Pruefart::Bereich, 0, 999999, "#####0",
         "txtArbeitsfaktor", " Nr. im Mehrfachantrag:"},
        // The working factor is checked against its range as the other site values are.
        {"txtArbeitsfaktor", "faktor", Feldart::Zahl, SEITE_ALLGEMEIN, Pruefart::Bereich, 0, 999, "##0",
         "txtFeldHofEntfernung", " Arbeitsfaktor in %:"},
        {"txtFeldHofEntfernung", "Entfernung", Feldart::Zahl, SEITE_ALLGEMEIN, Pruefart::Bereich, 0, 999999, "###,##0",
         "txtHoehenlage", " Feld-Hof-Entfernung in m:"},
        {"txtHoehenlage", "Höhe", Feldart::Zahl, SEITE_ALLGEMEIN, Pruefart::Bereich, 0, 999999, "###,##0", "",
         " Höhenlage in m:"},
        {"cboPacht", "", Feldart::Eigene, SEITE_STANDORT, Pruefart::Eigene, 0, 0, "", "chkMineraldünger"},
        {"chkMineraldünger", "Austragungsgefährdet", Feldart::Schalter, SEITE_STANDORT, Pruefart::Keine, 0, 0, "",
         "txtNiederschlaege", "austragungsgefährdeter Boden"},
        {"txtNiederschlaege", "Niederschlag", Feldart::Zahl, SEITE_STANDORT, Pruefart::Bereich, 0, 9999, "#,##0",
         "txtNVerluste", " Niederschläge in mm/Jahr:"},
        {"txtNVerluste", "NVerlust", Feldart::Zahl, SEITE_STANDORT, Pruefart::Bereich, 0, 999, "##0", "txtAckerzahl",
         " N-Verluste in kg N / Jahr:"},
        // The soil survey's arable number; 0 or empty: not known. The cropping record refuses a high yield level
        // below the law's least number.
        {"txtAckerzahl", "Ackerzahl", Feldart::Zahl, SEITE_STANDORT, Pruefart::Bereich, 0, 100, "##0", "",
         " Ackerzahl:"},
        // A German farm's area under § 13a DüV, per crop year (table Feldstückgebiete): the year shown, its area.
        {"txtGebietJahr", "", Feldart::Zahl, SEITE_STANDORT, Pruefart::Bereich, 1990, 2200, "###0", "cboGebiet",
         " Erntejahr:"},
        {"cboGebiet", "", Feldart::Liste, SEITE_STANDORT, Pruefart::Keine, 0, 0, "", "", " Gebiet nach § 13a DüV:", "",
         true, "kein Gebiet|rotes Gebiet (§ 13a Abs. 1 Nr. 1 bis 3)|gelbes Gebiet (§ 13a Abs. 1 Nr. 4)"},
        {"txtWirtschaftsdünger", "Stickstoffmenge", Feldart::Zahl, SEITE_BESCHRAENKUNGEN, Pruefart::Bereich, 0, 999,
         "##0", "txtMineraldünger", " Wirtschaftsdünger kg N/ha:"},
        {"txtMineraldünger", "Stickstoffmenge2", Feldart::Zahl, SEITE_BESCHRAENKUNGEN, Pruefart::Bereich, 0, 999,
         "##0", "txtGesamt", " Mineraldünger kg N/ha:"},
        {"txtGesamt", "Stickstoffmenge3", Feldart::Zahl, SEITE_BESCHRAENKUNGEN, Pruefart::Bereich, 0, 999, "##0",
         "txtCode1", " Gesamt kg N/ha:"},
        {"txtCode1", "Codierung1", Feldart::TextOderBlank, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "txtCode2",
         " Codierung:"},
        {"txtCode2", "Codierung2", Feldart::TextOderBlank, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "txtCode3"},
        {"txtCode3", "Codierung3", Feldart::TextOderBlank, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", ""},
        {"chk11", "Pflschmgruppe1", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Herbizide"},
        {"chk12", "Pflschmgruppe2", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Insektizide"},
        {"chk13", "Pflschmgruppe3", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Fungizide"},
        {"chk14", "Pflschmgruppe4", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Wachstumsregulatoren"},
        {"chk15", "Pflschmgruppe5", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Beitzmittel"},
        {"chk16", "Pflschmgruppe6", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Netzmittel"},
        {"chk17", "Pflschmgruppe7", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Sonstige Pflanzenschutzmittel"},
        {"chk21", "Düngerart1", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Mineraldünger"},
        {"chk22", "Düngerart2", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Wirtschaftsdünger"},
        {"chk23", "Düngerart3", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Ernterückstände"},
        {"chk24", "Düngerart4", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Sonstige Dünger"},
    };
    // The parcel rows stand between the site values and the rotation in the check order, row by row.
    std::vector<Felddefinition> zeilen;
    for (int r = 0; r < frmFeldstuecke::SICHTBAR; ++r)
        for (size_t i = 0; i < std::size(PARZELLENFELDER); ++i)
            zeilen.push_back({PARZELLENFELDER[i], "", Feldart::Eigene, SEITE_ALLGEMEIN,
                              i < GEPRUEFTE_PARZELLENFELDER ? Pruefart::Eigene : Pruefart::Keine});
    e.felder.insert(e.felder.begin() + 3, zeilen.begin(), zeilen.end());
    return e;
}

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

// A number box's value for sums and storage: empty counts 0, money columns keep four decimals.
double wert4(const NumberBox& b)
{
    const Variant v = b.value();
    return leer(v) ? 0.0 : CDbl(Variant(CCur(v)));
}

// A number box within its range, or empty.
bool imBereichOderLeer(const NumberBox& b, double von, double bis)
{
    const Variant v = b.value();
    if (leer(v))
        return true;
    const double d = CDbl(v);
    return d >= von && d <= bis;
}

// The year a field piece's area is shown for first: the farm's working year, else this year.
int gebietsjahrVorgabe()
{
    const int jahr = ArbeitsjahrLaden().trimmed().toInt();
    return jahr > 0 ? jahr : QDate::currentDate().year();
}

} // namespace

Parzellenzeile::Parzellenzeile(Form* form, int r)
    : txtGrundstuecksnummer(form, QStringLiteral("txtGrundstuecksnummer"), r),
      txtErtragsmesszahl(form, QStringLiteral("txtErtragsmesszahl"), r),
      txtGDB(form, QStringLiteral("txtGDB"), r),
      txtDKM(form, QStringLiteral("txtDKM"), r),
      txtAnteil(form, QStringLiteral("txtAnteil"), r),
      txtBKZ(form, QStringLiteral("txtBKZ"), r),
      datEigentuemer(form, QStringLiteral("datEigentuemer%1").arg(r)),
      cboEigentuemer(form, QStringLiteral("cboEigentuemer"), r),
      txtKatastralgemeinde(form, QStringLiteral("txtKatastralgemeinde"), r),
      opteigen(form, QStringLiteral("opteigen"), r, QStringLiteral("Verhaeltnis%1").arg(r)),
      optzugepachtet(form, QStringLiteral("optzugepachtet"), r, QStringLiteral("Verhaeltnis%1").arg(r)),
      optnutzung(form, QStringLiteral("optnutzung"), r, QStringLiteral("Verhaeltnis%1").arg(r)),
      optverpachtet(form, QStringLiteral("optverpachtet"), r, QStringLiteral("Verhaeltnis%1").arg(r)),
      eigentuemer(cboEigentuemer, datEigentuemer, {QStringLiteral("Eigentümer"), QStringLiteral("Name"), QStringLiteral("Name")})
{
    // The table's text columns: a parcel number of 10 characters, a community of 20.
    txtGrundstuecksnummer.setMaxLength(10);
    txtKatastralgemeinde.setMaxLength(20);
    txtErtragsmesszahl.setMinValue(0);
    txtErtragsmesszahl.setMaxValue(999999);
    for (NumberBox* b : {&txtErtragsmesszahl, &txtBKZ}) {
        b->setDisplayFormat(QStringLiteral("###,##0"));
        b->setEditFormat(QStringLiteral("###,##0"));
    }
    for (NumberBox* b : {&txtGDB, &txtDKM, &txtAnteil}) {
        b->setMinValue(0);
        b->setMaxValue(999.9999);
        b->setDisplayFormat(QStringLiteral("##0.0000"));
        b->setEditFormat(QStringLiteral("##0.0000"));
    }
    txtBKZ.setMinValue(0);
    txtBKZ.setMaxValue(9999);
    txtBKZ.setEnabled(false);
    for (NumberBox* b : {&txtErtragsmesszahl, &txtGDB, &txtDKM, &txtAnteil, &txtBKZ})
        b->setAlignment(Alignment::Right);
}

std::vector<Control*> Parzellenzeile::eingaben()
{
    return {&txtGrundstuecksnummer, &txtErtragsmesszahl, &txtGDB, &txtDKM, &txtAnteil, &cboEigentuemer,
            &txtKatastralgemeinde};
}

frmFeldstuecke::frmFeldstuecke(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datPacht(this, QStringLiteral("datPacht")),
      panPacht(this, QStringLiteral("panPacht")),
      cboPacht(this, QStringLiteral("cboPacht")),
      panDuengerarten(this, QStringLiteral("panDuengerarten")),
      panPflanzenschutz(this, QStringLiteral("panPflanzenschutz")),
      panStickstoff(this, QStringLiteral("panStickstoff")),
      panGrundstuecke(this, QStringLiteral("panGrundstuecke")),
      vsbGrundstuecke(this, QStringLiteral("vsbGrundstuecke")),
      cmdNew(this, QStringLiteral("cmdNew")),
      cmdDelete(this, QStringLiteral("cmdDelete")),
      cmdUp(this, QStringLiteral("cmdUp")),
      cmdDown(this, QStringLiteral("cmdDown")),
      panSumme(this, QStringLiteral("panSumme")),
      panSumme1(this, QStringLiteral("panSumme1")),
      panSumme2(this, QStringLiteral("panSumme2")),
      panSumme3(this, QStringLiteral("panSumme3")),
      panSumme4(this, QStringLiteral("panSumme4")),
      panSumme5(this, QStringLiteral("panSumme5")),
      cmdKarte(this, QStringLiteral("cmdKarte")),
      cmdGeometrieImportieren(this, QStringLiteral("cmdGeometrieImportieren")),
      cmdGeometriePruefen(this, QStringLiteral("cmdGeometriePruefen")),
      m_fruchtfolge(cboPacht, datPacht,
                    {QStringLiteral("Fruchtfolgen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")}),
      m_block(vsbGrundstuecke, SICHTBAR)
{
    setHeight(9900);
    panPacht.setCaption(QStringLiteral(" Fruchtfolge:"));
    panDuengerarten.setCaption(QStringLiteral("Welche Düngerarten dürfen verwendet werden"));
    panPflanzenschutz.setCaption(QStringLiteral("Welche Pflanzenschutzmittel dürfen verwendet werden"));
    panStickstoff.setCaption(QStringLiteral("Welche anrechenbaren Stickstoff- mengen dürfen gedüngt werden"));
    txtNummer.setBackColor(0x00C0FFFFu);
    txtBezeichnung.setBackColor(0x00C0FFFFu);

    Detailfeld& fruchtfolge = anschliessen(cboPacht);
    fruchtfolge.test = [this] { return m_fruchtfolge.pruefen(); };
    fruchtfolge.beimEintritt = [this] { m_fruchtfolge.angebotLaden(cboPacht.tag()); };
    cboPacht.onChange = [this] { m_fruchtfolge.suchen(); };
    cboPacht.onRowChosen = [this] {
        cboPacht.setTag(cboPacht.boundText());
        m_fruchtfolge.anzeigen(cboPacht.boundText());
    };

    // The classes: one option group each; a button's focus marks the field piece as touched.
    for (qsizetype i = 0; i < Bodenklassenspalten().size(); ++i) {
        const Klassendefinition& d = klassendefinitionen()[size_t(i)];
        Klasse k;
        k.spalte = Bodenklassenspalten()[i];
        auto beschriftung = std::make_unique<Panel>(this, QStringLiteral("pan") + k.spalte);
        beschriftung->setCaption(QString::fromUtf8(d.beschriftung));
        k.beschriftung = beschriftung.get();
        m_eigene.push_back(std::move(beschriftung));
        for (const auto& [name, text] : d.knoepfe) {
            auto knopf = std::make_unique<OptionButton>(this, QString::fromUtf8(name), -1, k.spalte);
            knopf->setCaption(QString::fromUtf8(text));
            knopf->onGotFocus = [this] { eintritt(); };
            schalterAnmelden(*knopf);
            k.knoepfe.push_back(knopf.get());
            m_eigene.push_back(std::move(knopf));
        }
        m_klassen.push_back(std::move(k));
    }

    // The parcels: five rows over the list, the commands and the totals.
    panGrundstuecke.setCaption(QStringLiteral("Grundstückszusammenstellung"));
    cmdNew.setCaption(QStringLiteral("Neues Grundstück"));
    cmdDelete.setCaption(QStringLiteral("Grundstück löschen"));
    cmdUp.setCaption(QStringLiteral("Zeile nach oben"));
    cmdDown.setCaption(QStringLiteral("Zeile nach unten"));
    panSumme.setCaption(QStringLiteral("Summe:"));
    for (Panel* p : {&panSumme1, &panSumme2, &panSumme3, &panSumme4, &panSumme5})
        p->setAlignment(4);
    for (Control* c : std::initializer_list<Control*>{&vsbGrundstuecke, &cmdNew, &cmdDelete, &cmdUp, &cmdDown})
        schalterAnmelden(*c);
    cmdNew.onClick = [this] { grundstueckNeu(); };
    cmdDelete.onClick = [this] { grundstueckLoeschen(); };
    cmdUp.onClick = [this] { verschieben(m_block.hoch()); };
    cmdDown.onClick = [this] { verschieben(m_block.runter()); };
    cmdKarte.setCaption(QStringLiteral("Karte"));
    cmdGeometrieImportieren.setCaption(QStringLiteral("Geometrie importieren …"));
    cmdGeometriePruefen.setCaption(QStringLiteral("Geometrie prüfen …"));
    cmdKarte.setEnabled(bool(KartenAufrufe().karte));
    cmdGeometrieImportieren.setEnabled(bool(KartenAufrufe().importieren));
    cmdGeometriePruefen.setEnabled(bool(KartenAufrufe().pruefliste));
    cmdKarte.onClick = [this] { KartenAufrufe().karte(this->app(), 0, true); };
    cmdGeometrieImportieren.onClick = [this] { KartenAufrufe().importieren(this->app(), 0, true); };
    cmdGeometriePruefen.onClick = [this] { KartenAufrufe().pruefliste(this->app(), 0); };
    for (int r = 0; r < SICHTBAR; ++r) {
        m_zeilen.push_back(std::make_unique<Parzellenzeile>(this, r));
        zeilenAnschliessen(r);
    }
    detailfeld(zahl(QStringLiteral("txtHoehenlage")))->enterNach = nach(parzelle(0).txtGrundstuecksnummer);
    // The area of the year typed in shows once the year is left; a choice is the area of the year shown.
    detailfeld(zahl(QStringLiteral("txtGebietJahr")))->nachDerPruefung = [this] { gebietZeigen(); };
    liste(QStringLiteral("cboGebiet")).onClick = [this] {
        if (!m_gebietZeigt) {
            gebietMerken();
            pruefung.touch();
        }
    };
    m_block.zeigen = [this](int r, int k) { zeigen(r, k); };
    m_block.uebernehmen = [this](int r, int k) { uebernehmen(r, k); };
    m_block.sperren = [this](int r, bool g) { sperren(r, g); };
    m_block.tauschen = [this](int a, int b) { std::swap(Grundstueckszeilen[size_t(a)], Grundstueckszeilen[size_t(b)]); };
    m_block.pruefen = [this] {
        Kontrollieren();
        return !pruefung.failed();
    };
    m_block.berechnen = [this] { berechnen(); };

    detailfeld(txtAnmerkung)->enterNach = nullptr;
    listenEnterZiele({&txtNummer, &cboPacht, &zahl(QStringLiteral("txtWirtschaftsdünger")), &txtAnmerkung});

    using namespace layout;
    auto zeilen = [this](std::initializer_list<const char*> namen, int breite) {
        std::vector<LayoutNode> z;
        for (const char* n : namen)
            z.push_back(zeile(QString::fromUtf8(n), breite));
        return z;
    };
    // The boxes two a line, so that the three groups stand one below the other and the page is no wider than the
    // longest group title.
    auto kaestchen = [this](std::initializer_list<const char*> namen) {
        std::vector<Control*> z;
        for (const char* n : namen)
            z.push_back(&schalter(QString::fromUtf8(n)));
        return std::vector<LayoutNode>{jeZeile(z, 2)};
    };
    // The active flag stands under the name without its frame, so that the parcel rows fit the screen.
    panAktiv.setVisible(false);
    LayoutNode allgemein = group(panAllgemein, {});
    // The number in the aid application heads the column of figures, so that the name's column stays as narrow as
    // the name.
    allgemein.children = {
        row({column({field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 20), item(chkAktiv)}),
             column(zeilen({"txtMFANummer", "txtArbeitsfaktor", "txtFeldHofEntfernung", "txtHoehenlage"}, 8))})};

    LayoutNode standort = column({field(panPacht, cboPacht, 36), klassenLayout(),
                                  item(schalter(QStringLiteral("chkMineraldünger"))),
                                  zeile(QStringLiteral("txtNiederschlaege"), 10),
                                  zeile(QStringLiteral("txtNVerluste"), 10), zeile(QStringLiteral("txtAckerzahl"), 10),
                                  zeile(QStringLiteral("txtGebietJahr"), 6), zeile(QStringLiteral("cboGebiet"), 34),
                                  stretch()});

    LayoutNode duenger = group(panDuengerarten, {});
    duenger.children = kaestchen({"chk21", "chk22", "chk23", "chk24"});
    LayoutNode schutz = group(panPflanzenschutz, {});
    schutz.children = kaestchen({"chk11", "chk12", "chk13", "chk14", "chk15", "chk16", "chk17"});
    LayoutNode stickstoff = group(panStickstoff, {});
    stickstoff.children = zeilen({"txtWirtschaftsdünger", "txtMineraldünger", "txtGesamt"}, 8);
    LayoutNode codes = row({zeile(QStringLiteral("txtCode1"), 5), item(textfeld(QStringLiteral("txtCode2")), 0, 5),
                            item(textfeld(QStringLiteral("txtCode3")), 0, 5), stretch()});
    LayoutNode beschraenkungen =
        column({std::move(duenger), std::move(stickstoff), std::move(schutz), std::move(codes), stretch()});

    setLayout(rahmenLayout({column({std::move(allgemein), grundstueckLayout(), stretch()}), std::move(standort),
                            std::move(beschraenkungen), seitenLayout(3)},
                           {&cmdKarte, &cmdGeometrieImportieren, &cmdGeometriePruefen}));
}

frmFeldstuecke::~frmFeldstuecke() = default;

LayoutNode frmFeldstuecke::klassenLayout()
{
    using namespace layout;
    constexpr size_t KNOEPFE_JE_ZEILE = 3;
    std::vector<LayoutNode> zeilen;
    for (const Klasse& k : m_klassen) {
        std::vector<LayoutNode> z;
        // A caption longer than the column stands on its own line above its buttons.
        if (k.beschriftung->caption().size() > 20) {
            zeilen.push_back(row({cell(*k.beschriftung, 4)}));
            z.push_back(gap());
        } else {
            z.push_back(cell(*k.beschriftung));
        }
        // Buttons of which one is longer than a column stand side by side across the three columns, so that one
        // long text does not widen a column of every class.
        const bool lang = std::any_of(k.knoepfe.begin(), k.knoepfe.end(),
                                      [](const OptionButton* b) { return b->caption().size() > 20; });
        if (lang && k.knoepfe.size() <= KNOEPFE_JE_ZEILE) {
            std::vector<LayoutNode> knoepfe;
            for (OptionButton* b : k.knoepfe)
                knoepfe.push_back(item(*b));
            knoepfe.push_back(stretch());
            LayoutNode nebeneinander = row(std::move(knoepfe));
            nebeneinander.span = int(KNOEPFE_JE_ZEILE);
            z.push_back(std::move(nebeneinander));
            zeilen.push_back(row(std::move(z)));
            continue;
        }
        // At most three buttons a line, the rest on lines of their own below, so that the page is no wider than
        // its three columns of buttons.
        for (size_t i = 0; i < k.knoepfe.size(); ++i) {
            if (i > 0 && i % KNOEPFE_JE_ZEILE == 0) {
                zeilen.push_back(row(std::move(z)));
                z = {gap()};
            }
            z.push_back(cell(*k.knoepfe[i]));
        }
        zeilen.push_back(row(std::move(z)));
    }
    return table(std::move(zeilen));
}

OptionButton& frmFeldstuecke::option(const QString& name) const
{
    for (const Klasse& k : m_klassen)
        for (OptionButton* b : k.knoepfe)
            if (b->name() == name)
                return *b;
    raise(err::DbItemNotFound, name);
}

void frmFeldstuecke::nachDemBinden()
{
    datPacht.setDatabaseName(datTemp.DatabaseName());
    for (auto& z : m_zeilen)
        z->datEigentuemer.setDatabaseName(datTemp.DatabaseName());
    // The areas of § 13a DüV are a German farm's; an Austrian farm's window does not show them.
    m_mitGebiet = DeutscherBetrieb(BetriebslandLesen().land);
    for (Control* c : std::initializer_list<Control*>{&zahl(QStringLiteral("txtGebietJahr")), &liste(QStringLiteral("cboGebiet")),
                                                      &beschriftung(QStringLiteral("txtGebietJahr")),
                                                      &beschriftung(QStringLiteral("cboGebiet"))})
        c->setVisible(m_mitGebiet);
    detailfeld(zahl(QStringLiteral("txtAckerzahl")))->enterNach =
        m_mitGebiet ? nach(zahl(QStringLiteral("txtGebietJahr"))) : okOderListe();
}

int frmFeldstuecke::gebietsjahr() const
{
    const Variant jahr = zahl(QStringLiteral("txtGebietJahr")).value();
    return leer(jahr) ? 0 : CInt(jahr);
}

void frmFeldstuecke::gebietZeigen()
{
    const auto it = Gebiete.find(gebietsjahr());
    const QString gebiet = it == Gebiete.end() ? QString() : it->second;
    m_gebietZeigt = true;
    liste(QStringLiteral("cboGebiet")).setListIndex(int(DuevGebiete().indexOf(gebiet)) + 1);
    m_gebietZeigt = false;
}

void frmFeldstuecke::gebietMerken()
{
    const int jahr = gebietsjahr();
    const int wahl = liste(QStringLiteral("cboGebiet")).listIndex();
    if (jahr <= 0) {
        if (wahl < 1)
            return;
        // The area belongs to a crop year: without one the choice would be shown but never kept.
        app().MsgBox(text(QStringLiteral("cboGebiet"), QString(), QStringLiteral("ohneJahr")), msg::Exclamation,
                     HinweisTitel);
        gebietZeigen();
        zahl(QStringLiteral("txtGebietJahr")).SetFocus();
        return;
    }
    Gebiete[jahr] = wahl >= 1 && wahl <= int(DuevGebiete().size()) ? DuevGebiete()[wahl - 1] : QString();
}

void frmFeldstuecke::gebieteLaden(const Variant& lnummer)
{
    Gebiete.clear();
    // An Austrian farm's window neither shows nor keeps the areas: it reads none.
    if (m_mitGebiet && !leer(lnummer))
        for (const auto& [jahr, gebiet] : FeldstueckgebieteLesen(datListe.database(), CLng(lnummer)))
            Gebiete[jahr] = gebiet;
    m_gebieteGelesen = Gebiete;
    zahl(QStringLiteral("txtGebietJahr")).setValue(gebietsjahrVorgabe());
    gebietZeigen();
}

void frmFeldstuecke::datenLaden(Recordset& rs)
{
    // A field piece without a rotation, or with one that is gone, shows the combo empty rather than the rotation
    // of the field piece shown before.
    gebieteLaden(rs.Fields(QStringLiteral("Lnummer")).Value());
    const Variant fruchtfolge = rs.Fields(QStringLiteral("Fruchtfolge")).Value();
    m_fruchtfolge.angebotLaden(leer(fruchtfolge) ? QString() : CStr(fruchtfolge));
    if (leer(fruchtfolge) || !m_fruchtfolge.anzeigen(fruchtfolge))
        m_fruchtfolge.leeren();
    // A value that is no code of its group leaves the group without a choice.
    for (const Klasse& k : m_klassen) {
        for (OptionButton* b : k.knoepfe)
            b->setValue(false);
        const Variant code = rs.Fields(k.spalte).Value();
        if (leer(code) || !IsNumeric(code))
            continue;
        const int c = CInt(code);
        if (c >= 1 && c <= int(k.knoepfe.size()))
            k.knoepfe[size_t(c - 1)]->setValue(true);
    }
    // The active parcels in the order the last save wrote them.
    Grundstueckszeilen.clear();
    auto teile = datListe.database().openRecordset(
        QStringLiteral("Select * from Grundstücke where aktiv <> 0 and Feldstück = ? order by Lnummer"),
        {rs.Fields(QStringLiteral("Lnummer")).Value()});
    auto zahl0 = [](const Variant& v) { return leer(v) ? 0.0 : CDbl(v); };
    if (teile->RecordCount() > 0) {
        for (teile->MoveFirst(); !teile->IsEOF(); teile->MoveNext()) {
            Grundstueckszeile g;
            g.nummer = Gepolstert(textOderLeer(teile->Fields(QStringLiteral("Nummer")).Value()), 10);
            g.ertragsmesszahl = zahl0(teile->Fields(QStringLiteral("Ertragsmeßzahl")).Value());
            g.grundstuecksflaeche = zahl0(teile->Fields(QStringLiteral("grundstücksfläche")).Value());
            g.dkmflaeche = zahl0(teile->Fields(QStringLiteral("DKMFläche")).Value());
            g.flaeche = zahl0(teile->Fields(QStringLiteral("fläche")).Value());
            g.eigentuemer = std::int32_t(zahl0(teile->Fields(QStringLiteral("Eigentümer")).Value()));
            g.katgemeinde = Gepolstert(textOderLeer(teile->Fields(QStringLiteral("Katgemeinde")).Value()), 20);
            g.rechtsverhaeltnis = std::int16_t(zahl0(teile->Fields(QStringLiteral("Rechtsverhältnis")).Value()));
            Grundstueckszeilen.push_back(g);
        }
    }
    m_block.anzeigen(int(Grundstueckszeilen.size()));
}

void frmFeldstuecke::datenSchreiben(Recordset& rs)
{
    // The rows entered go into the list first, so that the totals stored are those of the parcels stored.
    m_block.speichern();
    berechnen();
    rs.Fields(QStringLiteral("fläche")).setValue(SummeFlaeche);
    rs.Fields(QStringLiteral("grundstücksfläche")).setValue(SummeGrundstuecksflaeche);
    rs.Fields(QStringLiteral("Ertragsmeßzahl")).setValue(SummeErtragsmesszahl);
    const QString tag = cboPacht.tag();
    rs.Fields(QStringLiteral("Fruchtfolge")).setValue(tag.isEmpty() ? Variant::null() : Variant(CLng(Variant(tag))));
    // A group without a choice keeps what the row holds.
    for (const Klasse& k : m_klassen)
        for (size_t i = 0; i < k.knoepfe.size(); ++i)
            if (k.knoepfe[i]->value()) {
                rs.Fields(k.spalte).setValue(int(i + 1));
                break;
            }
}

void frmFeldstuecke::felderLeeren()
{
    const Feldstueckvorgaben vorgaben = FeldstueckVorgaben(Database::open(datenbankPfad()));
    gebieteLaden(Variant::null());
    m_fruchtfolge.angebotNeu();
    if (vorgaben.fruchtfolge == 0 || !m_fruchtfolge.anzeigen(Variant(vorgaben.fruchtfolge)))
        m_fruchtfolge.leeren();
    for (const auto& [spalte, wert] : vorgaben.spalten)
        vorgabeZeigen(spalte, wert);
    // One parcel, owned by the first owner offered (the farm itself), as own property.
    parzelle(0).eigentuemer.angebotNeu();
    Grundstueckszeilen.assign(1, ErsteParzelle(vorgaben));
    m_block.anzeigen(1);
}

// A new field piece's value in its field: a class's button, a switch, a number or a code.
void frmFeldstuecke::vorgabeZeigen(const QString& spalte, const Variant& wert)
{
    for (const Klasse& k : m_klassen)
        if (k.spalte == spalte) {
            k.knoepfe[size_t(CInt(wert) - 1)]->setValue(true);
            return;
        }
    for (const Felddefinition& d : einstellungen().felder) {
        if (QString::fromUtf8(d.feld) != spalte)
            continue;
        const QString name = QString::fromUtf8(d.name);
        if (d.art == Feldart::Schalter)
            zeigeFlag(schalter(name), wert);
        else if (d.art == Feldart::Zahl)
            zahl(name).setValue(wert);
        else
            textfeld(name).setText(Trim(textOderLeer(wert)));
        return;
    }
}

} // namespace fq

namespace fq {

// --- parcel rows ---------------------------------------------------------------------------------------------

void frmFeldstuecke::zeilenAnschliessen(int r)
{
    Parzellenzeile& z = parzelle(r);
    // A row below the last parcel, and a row the user has not entered since it was filled, pass the record check.
    auto geprueft = [this, r](std::function<bool()> test) {
        return [this, r, test] { return m_block.gesperrt(r) || !m_block.eingegeben(r) || test(); };
    };
    std::vector<Control*> alle = z.eingaben();
    for (OptionButton* o : z.verhaeltnis())
        alle.push_back(o);
    for (Control* c : alle) {
        Detailfeld& f = anschliessen(*c);
        f.beimEintritt = [this, r] { m_block.betreten(r); };
        // Leaving towards "Grundstück löschen" checks nothing, so that a row holding a wrong value can go; nor
        // does leaving towards the close button of a new or copied field piece, which gives the record up.
        auto verlassen = c->onLostFocus;
        c->onLostFocus = [this, verlassen] {
            const bool aufgeben = activeControl() == &cmdschliessen && Bearbeitungsmodus > ModusBlaettern;
            if (activeControl() != &cmdDelete && !aufgeben)
                verlassen();
        };
    }
    Detailfeld& nummer = *detailfeld(z.txtGrundstuecksnummer);
    nummer.test = geprueft([&z] { return !z.txtGrundstuecksnummer.text().isEmpty(); });
    nummer.enterNach = nach(z.txtErtragsmesszahl);
    Detailfeld& emz = *detailfeld(z.txtErtragsmesszahl);
    emz.test = geprueft([&z] { return imBereichOderLeer(z.txtErtragsmesszahl, 1, 999999); });
    emz.enterNach = nach(z.txtGDB);
    Control* weiter[] = {&z.txtDKM, &z.txtAnteil, &z.cboEigentuemer};
    NumberBox* flaechen[] = {&z.txtGDB, &z.txtDKM, &z.txtAnteil};
    for (int i = 0; i < 3; ++i) {
        NumberBox* b = flaechen[i];
        Detailfeld& f = *detailfeld(*b);
        f.test = geprueft([b] { return imBereichOderLeer(*b, 0.0001, 999.9999); });
        f.enterNach = nach(*weiter[i]);
        f.nachDerPruefung = [this] { berechnen(); };
    }
    emz.nachDerPruefung = [this] { berechnen(); };
    // A DKM area of 0 starts from the land-register area, a share of 0 from the DKM area.
    for (auto [ziel, quelle] : {std::pair{&z.txtDKM, &z.txtGDB}, std::pair{&z.txtAnteil, &z.txtDKM}}) {
        detailfeld(*ziel)->beimEintritt = [this, r, ziel = ziel, quelle = quelle] {
            m_block.betreten(r);
            const Variant v = ziel->value();
            if (!leer(v) && CDbl(v) == 0)
                ziel->setValue(quelle->value());
        };
    }
    Detailfeld& besitzer = *detailfeld(z.cboEigentuemer);
    besitzer.beimEintritt = [this, r, &z] {
        m_block.betreten(r);
        z.eigentuemer.angebotLaden(z.cboEigentuemer.tag());
    };
    besitzer.test = geprueft([&z] { return z.eigentuemer.pruefen(); });
    besitzer.nachDerPruefung = [this, r] { gemeindeUebernehmen(r); };
    besitzer.enterNach = nach(z.txtKatastralgemeinde);
    z.cboEigentuemer.onChange = [&z] { z.eigentuemer.suchen(); };
    z.cboEigentuemer.onRowChosen = [&z] {
        z.cboEigentuemer.setTag(z.cboEigentuemer.boundText());
        z.eigentuemer.anzeigen(z.cboEigentuemer.boundText());
    };
    detailfeld(z.txtKatastralgemeinde)->enterNach = [&z]() -> Control* {
        for (OptionButton* o : z.verhaeltnis())
            if (o->value())
                return o;
        return &z.opteigen;
    };
    for (OptionButton* o : z.verhaeltnis())
        detailfeld(*o)->enterNach = [this, r]() -> Control* {
            if (r + 1 < SICHTBAR && !m_block.gesperrt(r + 1))
                return &parzelle(r + 1).txtGrundstuecksnummer;
            return cmdOK.enabled() ? static_cast<Control*>(&cmdOK) : &parzelle(0).txtGrundstuecksnummer;
        };
}

// An owner taken into a row whose community is empty brings one: the first row the owner's, the others the
// community of the row above.
void frmFeldstuecke::gemeindeUebernehmen(int r)
{
    Parzellenzeile& z = parzelle(r);
    if (m_block.gesperrt(r) || !Trim(z.txtKatastralgemeinde.text()).isEmpty() || z.cboEigentuemer.tag().isEmpty())
        return;
    if (r > 0) {
        z.txtKatastralgemeinde.setText(parzelle(r - 1).txtKatastralgemeinde.text());
        return;
    }
    auto rs = datListe.database().openRecordset(QStringLiteral("Select Katgemeinde from Eigentümer where Lnummer = ?"),
                                                {Variant(CLng(Variant(z.cboEigentuemer.tag())))});
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        z.txtKatastralgemeinde.setText(Trim(textOderLeer(rs->Fields(QStringLiteral("Katgemeinde")).Value())));
    }
}

void frmFeldstuecke::zeigen(int r, int eintrag)
{
    Parzellenzeile& z = parzelle(r);
    const Grundstueckszeile& g = Grundstueckszeilen[size_t(eintrag)];
    z.eigentuemer.angebotLaden(g.eigentuemer == 0 ? QString() : QString::number(g.eigentuemer));
    z.txtGrundstuecksnummer.setText(Trim(g.nummer));
    z.txtErtragsmesszahl.setValue(g.ertragsmesszahl);
    z.txtGDB.setValue(g.grundstuecksflaeche);
    z.txtDKM.setValue(g.dkmflaeche);
    z.txtAnteil.setValue(g.flaeche);
    if (g.eigentuemer == 0 || !z.eigentuemer.anzeigen(g.eigentuemer))
        z.eigentuemer.leeren();
    z.txtKatastralgemeinde.setText(Trim(g.katgemeinde));
    const auto optionen = z.verhaeltnis();
    const int v = g.rechtsverhaeltnis >= 1 && g.rechtsverhaeltnis <= 4 ? g.rechtsverhaeltnis : 1;
    optionen[size_t(v - 1)]->setValue(true);
}

void frmFeldstuecke::uebernehmen(int r, int eintrag)
{
    Parzellenzeile& z = parzelle(r);
    Grundstueckszeile& g = Grundstueckszeilen[size_t(eintrag)];
    g.nummer = Gepolstert(z.txtGrundstuecksnummer.text(), 10);
    g.ertragsmesszahl = wert4(z.txtErtragsmesszahl);
    g.grundstuecksflaeche = wert4(z.txtGDB);
    g.dkmflaeche = wert4(z.txtDKM);
    g.flaeche = wert4(z.txtAnteil);
    g.eigentuemer = z.cboEigentuemer.tag().isEmpty() ? 0 : CLng(Variant(z.cboEigentuemer.tag()));
    g.katgemeinde = Gepolstert(z.txtKatastralgemeinde.text(), 20);
    const auto optionen = z.verhaeltnis();
    for (size_t i = 0; i < optionen.size(); ++i)
        if (optionen[i]->value())
            g.rechtsverhaeltnis = std::int16_t(i + 1);
}

void frmFeldstuecke::sperren(int r, bool gesperrt)
{
    Parzellenzeile& z = parzelle(r);
    const bool an = !gesperrt && txtNummer.enabled();
    for (Control* c : z.eingaben()) {
        if (gesperrt) {
            if (c == &z.cboEigentuemer)
                z.eigentuemer.leeren();
            else if (c->kind() == ControlKind::NumberBox)
                static_cast<NumberBox*>(c)->setValue(Variant::null());
            else
                static_cast<TextBox*>(c)->setText(QString());
        }
        c->setEnabled(an);
        c->setBackColor(gesperrt ? std::uint32_t(FarbeGesperrt) : FARBE_EINGABE);
        c->setForeColor(gesperrt ? std::uint32_t(FarbeGesperrt) : FARBE_TEXT);
    }
    if (gesperrt)
        z.opteigen.setValue(true);
    for (OptionButton* o : z.verhaeltnis())
        o->setEnabled(an);
    if (gesperrt)
        z.txtBKZ.setValue(Variant::null());
}

// The frame switches every field; the rows below the last parcel stay locked.
void frmFeldstuecke::Aktivieren(std::int16_t zwang)
{
    Stammdatenfenster::Aktivieren(zwang);
    for (int r = 0; r < SICHTBAR; ++r) {
        if (!m_block.gesperrt(r))
            continue;
        for (Control* c : parzelle(r).eingaben())
            c->setEnabled(false);
        for (OptionButton* o : parzelle(r).verhaeltnis())
            o->setEnabled(false);
    }
}

void frmFeldstuecke::berechnen()
{
    double dkm = 0;
    SummeFlaeche = SummeGrundstuecksflaeche = SummeErtragsmesszahl = 0;
    // The entries outside the rows in the money columns' arithmetic, the rows as they stand.
    auto eintragZaehlen = [&](const Grundstueckszeile& g) {
        dkm = CDbl(Variant(CCur(Variant(dkm + g.dkmflaeche))));
        SummeFlaeche = CDbl(Variant(CCur(Variant(SummeFlaeche + g.flaeche))));
        SummeErtragsmesszahl = CDbl(Variant(CCur(Variant(SummeErtragsmesszahl + g.ertragsmesszahl))));
        SummeGrundstuecksflaeche = CDbl(Variant(CCur(Variant(SummeGrundstuecksflaeche + g.grundstuecksflaeche))));
    };
    const int anzahl = int(Grundstueckszeilen.size());
    const int erster = m_block.erster();
    for (int k = 0; k < std::min(erster, anzahl); ++k)
        eintragZaehlen(Grundstueckszeilen[size_t(k)]);
    auto bkz = [](double emz, double gdb) { return gdb == 0 ? 0.0 : std::clamp(emz / gdb / 100, 0.0, 100.0); };
    for (int r = 0; r < SICHTBAR; ++r) {
        if (m_block.gesperrt(r))
            continue;
        Parzellenzeile& z = parzelle(r);
        const double emz = wert4(z.txtErtragsmesszahl);
        const double gdb = wert4(z.txtGDB);
        z.txtBKZ.setValue(bkz(emz, gdb));
        dkm += wert4(z.txtDKM);
        SummeFlaeche += wert4(z.txtAnteil);
        SummeErtragsmesszahl += emz;
        SummeGrundstuecksflaeche += gdb;
    }
    for (int k = erster + SICHTBAR; k < anzahl; ++k)
        eintragZaehlen(Grundstueckszeilen[size_t(k)]);
    const QString flaeche = QStringLiteral("###,##0.0000  ");
    const QString ganz = QStringLiteral("###,##0  ");
    panSumme1.setCaption(Format(dkm, flaeche));
    panSumme2.setCaption(Format(SummeFlaeche, flaeche));
    panSumme3.setCaption(Format(bkz(SummeErtragsmesszahl, SummeGrundstuecksflaeche), ganz));
    panSumme4.setCaption(Format(SummeGrundstuecksflaeche, flaeche));
    panSumme5.setCaption(Format(SummeErtragsmesszahl, ganz));
}

// The parcel list changed through a command: the field piece counts as edited, so that leaving it saves it.
void frmFeldstuecke::grundstueckNeu()
{
    app().DoEvents();
    Kontrollieren();
    if (pruefung.failed())
        return;
    m_block.speichern();
    Grundstueckszeile neu;
    neu.rechtsverhaeltnis = 0;
    // A new parcel carries owner, tenure and community of the last one.
    if (!Grundstueckszeilen.empty()) {
        const Grundstueckszeile& letzte = Grundstueckszeilen.back();
        neu.eigentuemer = letzte.eigentuemer;
        neu.rechtsverhaeltnis = letzte.rechtsverhaeltnis;
        neu.katgemeinde = letzte.katgemeinde;
    }
    Grundstueckszeilen.push_back(neu);
    eintritt();
    m_block.anzeigen(int(Grundstueckszeilen.size()));
    m_block.ansEnde();
    for (int r = SICHTBAR - 1; r >= 0; --r)
        if (!m_block.gesperrt(r)) {
            parzelle(r).txtGrundstuecksnummer.SetFocus();
            break;
        }
}

void frmFeldstuecke::grundstueckLoeschen()
{
    if (Grundstueckszeilen.size() > 1) {
        const int r = m_block.aktiveZeile();
        const QString frage = text(QStringLiteral("cmdDelete"), QStringLiteral("löschen"), QStringLiteral("frage")) +
                              Trim(parzelle(r).txtGrundstuecksnummer.text()) +
                              text(QStringLiteral("cmdDelete"), QStringLiteral("löschen1"), QStringLiteral("frage"));
        if (app().MsgBox(frage, msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) == msg::Yes) {
            m_block.speichern();
            Grundstueckszeilen.erase(Grundstueckszeilen.begin() + m_block.eintrag(r));
            eintritt();
            m_block.anzeigen(int(Grundstueckszeilen.size()));
        }
    } else {
        // A field piece keeps at least one parcel.
        app().MsgBox(text(QStringLiteral("cmdDelete"), QStringLiteral("löschen"), QStringLiteral("Fehler")) +
                         QStringLiteral("\n\n") +
                         text(QStringLiteral("cmdDelete"), QStringLiteral("löschen1"), QStringLiteral("Fehler")),
                     msg::Critical, FehlerTitel);
    }
    cmdDelete.SetFocus();
}

void frmFeldstuecke::verschieben(int neueZeile)
{
    if (neueZeile < 0)
        return;
    eintritt();
    parzelle(neueZeile).txtGrundstuecksnummer.SetFocus();
}

LayoutNode frmFeldstuecke::grundstueckLayout()
{
    using namespace layout;
    auto kopf = [this](const char* name, const char* text) -> Panel& {
        auto p = std::make_unique<Panel>(this, QString::fromUtf8(name));
        p->setCaption(QString::fromUtf8(text));
        Panel& ref = *p;
        m_eigene.push_back(std::move(p));
        return ref;
    };
    // Two lines a parcel in four columns of fields, the tenure codes' buttons two by two beside them, so that the
    // rows are no wider than the room beside the hub; the sums of the second line's fields stand on a line of their
    // own. Each tenure code heads its own option column, so that the letters stand over the buttons they name.
    std::vector<LayoutNode> zeilen;
    zeilen.push_back(row({cell(kopf("panKopfNummer", "Grundstücksnummer")), cell(kopf("panKopfEMZ", "Ertragsmeßzahl")),
                          cell(kopf("panKopfGDB", "Fläche lt. GDB")), cell(kopf("panKopfDKM", "Fläche lt. DKM")),
                          cell(kopf("panKopfEigen", "E")), cell(kopf("panKopfZugepachtet", "Z"))}));
    zeilen.push_back(row({cell(kopf("panKopfEigentuemer", "Eigentümer/Pächter")),
                          cell(kopf("panKopfGemeinde", "Katastralgemeinde")),
                          cell(kopf("panKopfAnteil", "Feldstück Anteil")), cell(kopf("panKopfBKZ", "BKZ")),
                          cell(kopf("panKopfNutzung", "N")), cell(kopf("panKopfVerpachtet", "V"))}));
    for (int r = 0; r < SICHTBAR; ++r) {
        Parzellenzeile& z = parzelle(r);
        zeilen.push_back(row({cell(z.txtGrundstuecksnummer), cell(z.txtErtragsmesszahl), cell(z.txtGDB), cell(z.txtDKM),
                              cell(z.opteigen), cell(z.optzugepachtet)}));
        zeilen.push_back(row({cell(z.cboEigentuemer, 1, 22), cell(z.txtKatastralgemeinde), cell(z.txtAnteil),
                              cell(z.txtBKZ), cell(z.optnutzung), cell(z.optverpachtet)}));
    }
    zeilen.push_back(row({cell(panSumme), cell(panSumme5), cell(panSumme4), cell(panSumme1), gap(2)}));
    zeilen.push_back(row({gap(2), cell(panSumme2), cell(panSumme3), gap(2)}));
    // The title with the legend of the tenure codes on its own line below, the rows with their scroll bar, the
    // commands.
    return column({row({item(panGrundstuecke), stretch()}),
                   row({item(kopf("panLegende", "(E)igenbesitz, (Z)ugepachtet (N)utzung, (V)erpachtet")), stretch()}),
                   row({denseTable(std::move(zeilen), 1), item(vsbGrundstuecke)}),
                   row({item(cmdNew), item(cmdDelete), item(cmdUp), item(cmdDown), stretch()})});
}

void frmFeldstuecke::abhaengigeSchreiben(const Variant& lnummer)
{
    // The areas of every year read or chosen; a year whose choice was taken back loses its row. A copy takes the
    // areas of the field piece it was made from.
    if (m_mitGebiet) {
        Database gebiete = datListe.database();
        for (const auto& [jahr, gebiet] : m_gebieteGelesen)
            if (!Gebiete.count(jahr))
                FeldstueckgebietSchreiben(gebiete, CLng(lnummer), jahr, QString());
        for (const auto& [jahr, gebiet] : Gebiete)
            FeldstueckgebietSchreiben(gebiete, CLng(lnummer), jahr, gebiet);
    }
    // The parcels the load read (the active ones) are replaced by the list; inactive ones stay.
    Database db = datListe.database();
    auto alt = db.openRecordset(QStringLiteral("Select * from Grundstücke where Feldstück = ? and aktiv <> 0"), {lnummer});
    while (alt->RecordCount() > 0 && !alt->IsEOF()) {
        alt->Delete();
        alt->MoveNext();
    }
    ParzellenAnfuegen(db, lnummer, Grundstueckszeilen);
}

void frmFeldstuecke::abhaengigeLoeschen(const Variant& lnummer)
{
    Database gebiete = datListe.database();
    for (const auto& [jahr, gebiet] : FeldstueckgebieteLesen(gebiete, CLng(lnummer)))
        FeldstueckgebietSchreiben(gebiete, CLng(lnummer), jahr, QString());
    auto rs = datListe.database().openRecordset(QStringLiteral("Select * from Grundstücke where Feldstück = ?"), {lnummer});
    while (rs->RecordCount() > 0 && !rs->IsEOF()) {
        rs->Delete();
        rs->MoveNext();
    }
}

} // namespace fq
