/*
 * Turns a small description, the Art, into a complete master-data window. zahlungen and
 * nebenleistungen each build one, fensterEinstellungen derives the base window's settings from it,
 * and the Betragsposten constructor then connects the unit and BALIS controls and lays out the
 * pages. The two window classes at the end add nothing but their choice of Art.
 */
#include "masterdata/Betragsposten.h"

namespace fq {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Dropping the first three characters of the form name gives the subject word:
// "frmNebenleistungen" becomes "Nebenleistungen". That word is also the table name and part of the
// load name "ladenNebenleistungen", so renaming a form here changes the table it works on.
StammdatenEinstellungen fensterEinstellungen(const Betragsposten::Art& art)
{
    const QString wort = u8(art.formular).mid(3);
    StammdatenEinstellungen e;
    e.formular = u8(art.formular);
    e.wort = wort;
    e.tabelle = wort;
    e.entwurfstitel = wort;
    e.aktivitaet = {QStringLiteral("aktive ") + wort, QStringLiteral("inaktive ") + wort, QStringLiteral("alle ") + wort};
    e.spalten = Standardspalten();
    e.namen.laden = QStringLiteral("laden") + wort;
    e.namen.bezeichnungEnterNach = QStringLiteral("cboEinheit");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkung")};
    e.verweise = art.verweise;
    // Fields of kind Eigene have no column here; the constructor connects them. Only txtBetrag
    // names its column, and its lower limit comes from the Art while the upper one is fixed.
    e.felder = {
        {"cboEinheit", "", Feldart::Eigene, 0, Pruefart::Eigene, 0, 0, "", "txtBetrag", " Einheit:"},
        {"txtBetrag", "betrag", Feldart::Zahl, 0, Pruefart::Bereich, art.betragVon, 999999.99, "####,##0.00", "",
         " Betrag:"},
        {"txtBalisCode", "", Feldart::Eigene, 1, Pruefart::Keine, 0, 0, "", "cboBalisZuordnung"},
        {"cboBalisZuordnung", "", Feldart::Eigene, 1},
    };
    return e;
}

std::vector<std::pair<int, QString>> eintraege(std::initializer_list<std::pair<int, const char*>> liste)
{
    std::vector<std::pair<int, QString>> e;
    for (const auto& [code, text] : liste)
        e.emplace_back(code, u8(text));
    return e;
}

// The order of the entries matters, since the list shows them unsorted and filling it preselects
// the first, here 313.
Betragsposten::Art zahlungen()
{
    Betragsposten::Art a{"frmAusgleichszahlungen", -999999.99,
                         eintraege({{313, "Abfuhrvergütung"}, {301, "Ausgleichszahlungen"},
                                    {312, "Früh-, Spätlieferprämie"}, {302, "ÖPUL-Prämie"},
                                    {311, "Qualitätsprämie"}, {300, "Transferzahlungen allgemein"}}),
                         {}};
    // Crops name up to eight payments, measures record payment lines.
    for (int i = 1; i <= 8; ++i)
        a.verweise.push_back({QStringLiteral("Kulturen"), QStringLiteral("ausgleichszahlung%1").arg(i)});
    a.verweise.push_back({u8("Maßnahmenausgleichszahlungen"), QStringLiteral("Ausgleichszahlung")});
    return a;
}

// The lowest amount reaches one digit further than that of the payments. Filling the list
// preselects 351.
Betragsposten::Art nebenleistungen()
{
    // Measures record side-service lines; land owners book their lease as one.
    return {"frmNebenleistungen", -9999999.99,
            eintraege({{351, "Hagelversicherung"}, {350, "Nebenleistungen allgemein"},
                       {353, "Sonstige Erlöse Entschädigungen und Versicherungen"}, {352, "Wildschaden"}}),
            {{u8("Maßnahmennebenleistungen"), QStringLiteral("Nebenleistung")},
             {u8("Eigentümer"), QStringLiteral("Nebenleistung")}}};
}

} // namespace

// Both derived classes pass a temporary Art, which is gone after construction; balis takes its own
// copy of the entries.
Betragsposten::Betragsposten(Application& app, const Art& art)
    : Stammdatenfenster(app, fensterEinstellungen(art)),
      dateinheit(this, QStringLiteral("dateinheit")),
      cboEinheit(this, QStringLiteral("cboEinheit")),
      balis(this, art.balis)
{
    verweisAnschliessen(cboEinheit, dateinheit, EinheitVerweis(), QStringLiteral("einheit"));
    balisAnschliessen(balis);

    using namespace layout;
    // The two parts stand in the order of the page titles in fensterEinstellungen. The names given
    // to zeile must match those in its field table.
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 20),
                                     zeile(QStringLiteral("cboEinheit"), 20), zeile(QStringLiteral("txtBetrag"), 14),
                                     group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        anmerkungsseite(balis),
    }));
}

frmAusgleichszahlungen::frmAusgleichszahlungen(Application& app) : Betragsposten(app, zahlungen()) {}

frmNebenleistungen::frmNebenleistungen(Application& app) : Betragsposten(app, nebenleistungen()) {}

} // namespace fq
