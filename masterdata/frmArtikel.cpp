#include "masterdata/frmArtikel.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

// The window's name stands in its settings, not in its constructor.
// text form: frmArtikel

namespace fq {

namespace {

const std::vector<Felddefinition>& felder()
{
    // An article's rates and price may be negative: a credit note is an article too.
    constexpr double BETRAG = 999999.99;
    constexpr auto Z = Feldart::Zahl;
    constexpr auto E = Feldart::Eigene;
    constexpr auto B = Pruefart::Bereich;
    constexpr auto K = Pruefart::Keine;
    static const std::vector<Felddefinition> alle{
        {"optArtikelVariableKosten", "", E, 0, K, 0, 0, "", "txtArtikelBezeichnung"},
        {"optArtikelFixeKosten", "", E, 0, K, 0, 0, "", "txtArtikelBezeichnung"},
        {"cboArtikelgruppe", "", E, 0, K, 0, 0, "", "cboArtikelEinheit"},
        {"cboArtikelEinheit", "", E, 0, Pruefart::Eigene, 0, 0, "", "txtArtikelAufwandmenge"},
        {"txtArtikelAufwandmenge", "Aufwandmenge", Z, 0, B, -BETRAG, BETRAG, "####,##0.00", "txtArtikelPreis",
         " durchschnittliche Aufwandmenge in Einheiten / ha:"},
        {"txtArtikelPreis", "preis", Z, 0, B, -BETRAG, BETRAG, "####,##0.00", "txtArtikelAufwandmengeMin",
         " durchschnittlicher Preis in € / Einheit:", "txtArtikelpreis"},
        {"txtArtikelAufwandmengeMin", "MengeMin", Z, 0, B, -BETRAG, BETRAG, "####,##0.00",
         "txtArtikelAufwandmengeMax", " niedrigste plausible Aufwandmenge in Einheiten / ha:"},
        {"txtArtikelAufwandmengeMax", "MengeMax", Z, 0, B, -BETRAG, BETRAG, "####,##0.00", "",
         " höchste plausible Aufwandmenge in Einheiten / ha:"},
        {"txtArtikelBalisCode", "", E, 0, K, 0, 0, "", "cboArtikelBalisZuordnung"},
        {"cboArtikelBalisZuordnung", "", E, 0},
    };
    return alle;
}

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmArtikel");
    e.wort = QStringLiteral("Artikel");
    e.tabelle = QStringLiteral("Artikel");
    e.entwurfstitel = QStringLiteral("Sonstige Artikel");
    e.aktivitaet = {QStringLiteral("aktive Artikel"), QStringLiteral("inaktive Artikel"), QStringLiteral("alle Artikel")};
    // A list narrower than its columns leaves the pages room beside the hub at 1366 pixels.
    e.listenbreite = 30;
    e.spalten = {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("bezeichnung"),
         QStringLiteral("Bezeichnung,Nummer"), QString(), 2000},
        // The group cell filters the stored code, as the list stores it.
        {QStringLiteral("Gruppe"), QStringLiteral("gruppe"), QStringLiteral("gruppe"), QStringLiteral("Gruppe,Nummer"),
         QString(), 1100, {{Variant(0), QStringLiteral("Allgemein")}}},
    };
    e.namen.nummer = QStringLiteral("txtArtikelNummer");
    e.namen.bezeichnung = QStringLiteral("txtArtikelBezeichnung");
    e.namen.aktiv = QStringLiteral("chkArtikelAktiv");
    e.namen.anmerkung = QStringLiteral("txtArtikelAnmerkung");
    e.namen.aktivieren = QStringLiteral("cmdArtikelAktivieren");
    e.namen.deaktivieren = QStringLiteral("cmdArtikelDeaktivieren");
    e.namen.deaktivierenFrage = QStringLiteral("cmdArtikeldeaktivieren");
    e.namen.nummerMeldung = QStringLiteral("txtArtikelnummer");
    e.namen.bezeichnungMeldung = QStringLiteral("txtArtikelbezeichnung");
    e.namen.bezeichnungEnterNach = QStringLiteral("cboArtikelgruppe");
    e.namen.anzeige = QStringLiteral("AnzeigeArtikel");
    e.namen.laden = QStringLiteral("ladenArtikel");
    e.namen.speichern = QStringLiteral("speichernArtikel");
    e.namen.loeschen = QString::fromUtf8("löschenArtikel");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkung")};
    // Measure lines and land owners keep the key of the article they use.
    e.verweise = {
        {QString::fromUtf8("Maßnahmenartikel"), QStringLiteral("Artikel")},
        {QString::fromUtf8("Eigentümer"), QStringLiteral("Aufwand")},
    };
    e.felder = felder();
    return e;
}

} // namespace

frmArtikel::frmArtikel(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datArtikelEinheit(this, QStringLiteral("datArtikelEinheit")),
      panArtikelEinheit(this, QStringLiteral("panArtikelEinheit")),
      cboArtikelEinheit(this, QStringLiteral("cboArtikelEinheit")),
      fraKostenart(this, QStringLiteral("fraKostenart")),
      optArtikelVariableKosten(this, QStringLiteral("optArtikelVariableKosten")),
      optArtikelFixeKosten(this, QStringLiteral("optArtikelFixeKosten")),
      panArtikelgruppe(this, QStringLiteral("panArtikelgruppe")),
      cboArtikelgruppe(this, QStringLiteral("cboArtikelgruppe")),
      panArtikelBalisCode(this, QStringLiteral("panArtikelBalisCode")),
      txtArtikelBalisCode(this, QStringLiteral("txtArtikelBalisCode")),
      panArtikelBalisZuordnung(this, QStringLiteral("panArtikelBalisZuordnung")),
      cboArtikelBalisZuordnung(this, QStringLiteral("cboArtikelBalisZuordnung")),
      m_balis(txtArtikelBalisCode, cboArtikelBalisZuordnung, {{400, QStringLiteral("Kosten")}},
              BalisZuordnung::Eigene::MitKatalog)
{
    optArtikelVariableKosten.setCaption(QStringLiteral("Variable Kosten"));
    optArtikelFixeKosten.setCaption(QStringLiteral("Fixe Kosten"));
    fraKostenart.setCaption(QStringLiteral(" Kostenart"));
    panArtikelgruppe.setCaption(QStringLiteral(" Gruppe:"));
    panArtikelEinheit.setCaption(QStringLiteral(" Einheit:"));
    panArtikelBalisCode.setCaption(QStringLiteral(" Balis-Code Hauptfrucht:"));
    panArtikelBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung Hauptfrucht:"));
    cboArtikelgruppe.setStyle(2);
    cboArtikelgruppe.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
    cboArtikelgruppe.AddItem(QStringLiteral("Allgemein"));

    for (Control* c : std::initializer_list<Control*>{&optArtikelVariableKosten, &optArtikelFixeKosten,
                                                      &cboArtikelgruppe})
        anschliessen(*c);
    balisAnschliessen(m_balis);
    verweisAnschliessen(cboArtikelEinheit, datArtikelEinheit, StammVerweis(QStringLiteral("Einheiten")), QStringLiteral("einheit"));
    for (OptionButton* o : {&optArtikelVariableKosten, &optArtikelFixeKosten})
        o->onClick = [this] { listenzieleSetzen(); };

    using namespace layout;
    LayoutNode allgemein = group(panAllgemein, {
        field(panNummer, txtNummer, 6),
        field(panBezeichnung, txtBezeichnung, 22),
        group(fraKostenart, {row({item(optArtikelVariableKosten), item(optArtikelFixeKosten), stretch()})}),
        field(panArtikelgruppe, cboArtikelgruppe, 22),
        field(panArtikelEinheit, cboArtikelEinheit, 22),
        zeile(QStringLiteral("txtArtikelAufwandmenge"), 12),
        zeile(QStringLiteral("txtArtikelPreis"), 12),
        zeile(QStringLiteral("txtArtikelAufwandmengeMin"), 12),
        zeile(QStringLiteral("txtArtikelAufwandmengeMax"), 12),
        group(panAktiv, {item(chkAktiv)}),
        field(panArtikelBalisCode, txtArtikelBalisCode, 6),
        field(panArtikelBalisZuordnung, cboArtikelBalisZuordnung, 22),
    });
    setLayout(rahmenLayout({column({std::move(allgemein), stretch()}), seitenLayout(1)}));
    listenzieleSetzen();
}

void frmArtikel::listenzieleSetzen()
{
    Control* kostenart = optArtikelFixeKosten.value() ? static_cast<Control*>(&optArtikelFixeKosten)
                                                       : &optArtikelVariableKosten;
    listenEnterZiele({kostenart, &txtAnmerkung});
}

void frmArtikel::datenLaden(Recordset& rs)
{
    const Variant kostenart = rs.Fields(QStringLiteral("Kostenart")).Value();
    // Any kind but 0, an empty one too, is fixed costs, which the save then stores as 1.
    (kostenart.isNull() || kostenart.isEmpty() || CDbl(kostenart) != 0 ? optArtikelFixeKosten
                                                                        : optArtikelVariableKosten)
        .setValue(true);
    listenzieleSetzen();
    cboArtikelgruppe.setListIndex(0);
}

void frmArtikel::felderLeeren()
{
    optArtikelVariableKosten.setValue(true);
    listenzieleSetzen();
    cboArtikelgruppe.setListIndex(0);
}

void frmArtikel::datenSchreiben(Recordset& rs)
{
    rs.Fields(QStringLiteral("Kostenart")).setValue(optArtikelVariableKosten.value() ? 0 : 1);
    rs.Fields(QStringLiteral("gruppe")).setValue(0);
}

} // namespace fq
