/*
 * Sets up the shared master-data frame for crop residues. fensterEinstellungen describes table,
 * list, references, pages and fields as plain data, which the constructor hands to
 * Stammdatenfenster. The constructor body then connects what that data leaves open, the unit combo
 * and the BALIS pair, and last arranges the pages, looking fields up by the names used in the
 * description. RUECKLIEFERUNG and ENTZUG go into both the field list and the nutrient page, so
 * both must get the same two rows.
 */
#include "masterdata/frmErnterueckstaende.h"

#include "masterdata/Naehrstofffelder.h"
#include "ui/Verweiscombo.h"

namespace fq {

namespace {

// Index into e.seiten, counted from 0. Reordering the pages means changing this, the literal 2 of
// the BALIS fields and the page order in rahmenLayout together.
constexpr int SEITE_NAEHRSTOFFE = 1;

const Naehrstoffreihe RUECKLIEFERUNG{
    "txt", "Rücklieferung", "panNährstoffrücklieferung",
    "Nährstoffrücklieferung der am Feld verbleibenden Ernterückstände", "in kg Reinnährstoffe pro ha", true};
const Naehrstoffreihe ENTZUG{
    "txt1", "Entzug", "panNährstoffentzug",
    "Nährstoffentzug der abtransportierten Ernterückst.", "in kg Reinnährstoffe / 100 kg Ernterückst."};

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QString::fromUtf8("frmErnterückstände");
    e.wort = QString::fromUtf8("Ernterückstände");
    e.tabelle = QString::fromUtf8("Ernterückstände");
    e.entwurfstitel = QString::fromUtf8("Ernterückstände");
    e.aktivitaet = {QString::fromUtf8("aktive Ernterückstände"), QString::fromUtf8("inaktive Ernterückstände"),
                    QString::fromUtf8("alle Ernterückstände")};
    e.spalten = Standardspalten();
    // The number field takes four digits, and the proposal goes as far.
    e.hoechsteNummer = 9999;
    e.namen.laden = QString::fromUtf8("ladenErnterückstände");
    // Enter runs from the name to the unit, then through the entries below to txtErtrag and
    // txtpreis.
    e.namen.bezeichnungEnterNach = QStringLiteral("cboEinheit");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QString::fromUtf8("Nährstoffe"), QStringLiteral("Anmerkung")};
    // Crops name their residue, measures record residue lines, the stock books residues as bookings of kind 4.
    e.verweise = {{QStringLiteral("Kulturen"), QString::fromUtf8("Ernterückstand")},
                  {QString::fromUtf8("Maßnahmenernterückstände"), QString::fromUtf8("Ernterückstand")},
                  {QStringLiteral("Lagerbuchungen"), QStringLiteral("Artikel"), false, QStringLiteral("Art = 4")}};
    // cboEinheit is Feldart::Eigene with an empty column, since the constructor connects it to
    // "einheit". Yield and price accept negative amounts, down to -999999.99.
    e.felder = {
        {"cboEinheit", "", Feldart::Eigene, 0, Pruefart::Eigene, 0, 0, "", "txtErtrag", " Einheit:"},
        {"txtErtrag", "Ertrag", Feldart::Zahl, 0, Pruefart::Bereich, -999999.99, 999999.99, "####,##0.00", "txtpreis",
         " durchschnittliche Ertrag in Einheiten / ha:"},
        {"txtpreis", "preis", Feldart::Zahl, 0, Pruefart::Bereich, -999999.99, 999999.99, "####,##0.00", "",
         " durchschnittlicher Preis in € / Einheit", "txtPreis"},
    };
    // Appended here so that the nutrients stand between the price and the BALIS pair in the field
    // order.
    for (const Felddefinition& f : Naehrstofffelder(SEITE_NAEHRSTOFFE, RUECKLIEFERUNG, ENTZUG))
        e.felder.push_back(f);
    e.felder.push_back({"txtBalisCode", "", Feldart::Eigene, 2, Pruefart::Keine, 0, 0, "", "cboBalisZuordnung"});
    e.felder.push_back({"cboBalisZuordnung", "", Feldart::Eigene, 2});
    return e;
}

} // namespace

// The base is built before the members, so the settings come from a free function that touches
// none of them.
frmErnterueckstaende::frmErnterueckstaende(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      dateinheit(this, QStringLiteral("dateinheit")),
      cboEinheit(this, QStringLiteral("cboEinheit")),
      balis(this, {{200, QStringLiteral("Nebenprodukte allgemein")}, {201, QStringLiteral("Stroh/Blatt")}})
{
    verweisAnschliessen(cboEinheit, dateinheit, EinheitVerweis(), QStringLiteral("einheit"));
    balisAnschliessen(balis);
    // One target per page, in page order: number, first page; txtN, nutrients; remark, last page.
    listenEnterZiele({&txtNummer, &zahl(QStringLiteral("txtN")), &txtAnmerkung});

    using namespace layout;
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 20),
                                     zeile(QStringLiteral("cboEinheit"), 20), zeile(QStringLiteral("txtErtrag"), 14),
                                     zeile(QStringLiteral("txtpreis"), 14), group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        // Six nutrients to a line leave the window room beside the hub.
        Naehrstoffseite(*this, RUECKLIEFERUNG, ENTZUG, m_eigene, 6),
        anmerkungsseite(balis),
    }));
}

frmErnterueckstaende::~frmErnterueckstaende() = default;

} // namespace fq
