/*
 * Builds the seed grades window from a settings object handed to the frame, then connects one
 * BALIS pair and lays out two pages. The settings name the table, the short-name field and the
 * columns elsewhere that hold a grade's key. The window adds no loading, saving or checking code
 * of its own.
 */
#include "masterdata/frmSaatstufen.h"


namespace fq {

namespace {

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmSaatstufen");
    e.wort = QStringLiteral("Saatstufen");
    e.tabelle = QStringLiteral("Saatstufen");
    e.entwurfstitel = QStringLiteral("Saatstufen");
    e.aktivitaet = {QStringLiteral("aktive Saatstufen"), QStringLiteral("inaktive Saatstufen"),
                    QStringLiteral("alle Saatstufen")};
    e.spalten = Standardspalten();
    e.namen.laden = QStringLiteral("ladenSaatstufen");
    e.namen.bezeichnungEnterNach = QStringLiteral("txtKurzbezeichnung");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    // Varieties, seed lines of measures and seed plans name the grade; deleting it would leave them pointing
    // at nothing.
    for (int i = 1; i <= 5; ++i)
        e.verweise.push_back({QStringLiteral("Sorten"), QStringLiteral("saatstufe%1").arg(i)});
    // With the five variety columns saatstufe1 to saatstufe5, this entry and the next bring the
    // list to seven. A new column that stores a grade's key needs an entry here too.
    e.verweise.push_back({QStringLiteral("Maßnahmensaatgut"), QStringLiteral("saatstufe")});
    e.verweise.push_back({QStringLiteral("Saatplandetails"), QStringLiteral("Saatstufe")});
    // Enter never leads from the first page into the assignment, which stands on the second.
    e.felder = {
        {"txtKurzbezeichnung", "Kurzbezeichnung", Feldart::TextOderBlank, 0, Pruefart::Name, 0, 0, "", "",
         " Kurzbezeichnung:"},
        {"txtBalisCode", "", Feldart::Eigene, 1, Pruefart::Keine, 0, 0, "", "cboBalisZuordnung"},
        {"cboBalisZuordnung", "", Feldart::Eigene, 1},
    };
    return e;
}

} // namespace

// The entries stand in alphabetical order of their texts, so the codes run 1, 3, 2. The number in
// each pair is the code; the position must not be used for it.
frmSaatstufen::frmSaatstufen(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      balis(this, {{1, QStringLiteral("Basis Saatgut")}, {3, QStringLiteral("Nachbau")}, {2, QStringLiteral("Z-Saatgut")}})
{
    balis.zuordnung.leerBehaeltCode = true;
    balisAnschliessen(balis);

    using namespace layout;
    // The two nodes follow the order of the titles in e.seiten: general data first, then the
    // remarks page, which also takes the BALIS pair.
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 20),
                                     zeile(QStringLiteral("txtKurzbezeichnung"), 4), group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        anmerkungsseite(balis, 24),
    }));
}

} // namespace fq
