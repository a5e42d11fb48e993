#include "masterdata/frmEigentuemer.h"


// The window's name stands in its settings, not in its constructor.
// text form: frmEigentuemer

namespace fq {

namespace {

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmEigentuemer");
    e.wort = QStringLiteral("Eigentuemer");
    e.tabelle = QStringLiteral("Eigentümer");
    e.entwurfstitel = QStringLiteral("Grundstückseigentümer");
    e.aktivitaet = {QStringLiteral("aktive Eigentuemer"), QStringLiteral("inaktive Eigentuemer"),
                    QStringLiteral("alle Eigentuemer")};
    e.spalten = {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name,Nummer"), QString(), 1800},
        // The price column re-runs the list in its current order.
        {QStringLiteral("Preis"), QStringLiteral("Preis"), QStringLiteral("preis"), QString(), QStringLiteral("###,##0.00"), 1100},
    };
    e.namensfeld = QStringLiteral("Name");
    e.namen.bezeichnung = QStringLiteral("txtName");
    e.namen.bezeichnungEnterNach = QStringLiteral("txtStraße");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    e.verweise = {{QStringLiteral("Grundstücke"), QStringLiteral("Eigentümer")}};
    e.felder = {
        {"txtStraße", "Adresse1", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtPLZ", " Straße:"},
        {"txtPLZ", "Adresse2", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtKatgemeinde", " PLZ / Ort:"},
        {"txtKatgemeinde", "Katgemeinde", Feldart::Text, 0, Pruefart::Pflicht, 0, 0, "", "cboPacht", " Katgemeinde:"},
        {"cboPacht", "", Feldart::Eigene, 0, Pruefart::Eigene, 0, 0, "", "cboPacht1"},
        {"cboPacht1", "", Feldart::Eigene, 0, Pruefart::Eigene, 0, 0, "", "txtPachtpreis"},
        {"txtPachtpreis", "preis", Feldart::Zahl, 0, Pruefart::Bereich, -999999.99, 999999.99, "####,##0.00",
         "txtVereinbarungen", " Pachtpreis / ha:"},
        {"txtVereinbarungen", "Vereinbarung", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "", " Vereinbarungen:"},
    };
    return e;
}

} // namespace

frmEigentuemer::frmEigentuemer(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datPacht(this, QStringLiteral("datPacht")),
      datPacht1(this, QStringLiteral("datPacht1")),
      panPacht(this, QStringLiteral("panPacht")),
      cboPacht(this, QStringLiteral("cboPacht")),
      panPacht1(this, QStringLiteral("panPacht1")),
      cboPacht1(this, QStringLiteral("cboPacht1")),
      m_pacht(verweisAnschliessen(cboPacht, datPacht,
                                  {QStringLiteral("Nebenleistungen"), QStringLiteral("bezeichnung"),
                                   QStringLiteral("Bezeichnung")},
                                  QStringLiteral("Nebenleistung"))),
      m_pacht1(verweisAnschliessen(cboPacht1, datPacht1,
                                   {QStringLiteral("Artikel"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")},
                                   QStringLiteral("Aufwand")))
{
    panBezeichnung.setCaption(QStringLiteral(" Name:"));
    panPacht.setCaption(QStringLiteral(" Pacht - Erlöse:"));
    panPacht1.setCaption(QStringLiteral(" Pacht - Aufwände:"));
    // The light yellow of the fields an owner needs.
    for (Control* c : std::initializer_list<Control*>{&txtNummer, &txtBezeichnung, &textfeld(QStringLiteral("txtKatgemeinde"))})
        c->setBackColor(0x00C0FFFFu);

    // The note takes Enter as an ordinary key.
    detailfeld(txtAnmerkung)->enterNach = nullptr;

    using namespace layout;
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 30),
                                     zeile(QStringLiteral("txtStraße"), 30), zeile(QStringLiteral("txtPLZ"), 30),
                                     zeile(QStringLiteral("txtKatgemeinde"), 30), zeile(QStringLiteral("cboPacht"), 30),
                                     zeile(QStringLiteral("cboPacht1"), 30), zeile(QStringLiteral("txtPachtpreis"), 14),
                                     zeile(QStringLiteral("txtVereinbarungen"), 30), group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        seitenLayout(1),
    }));
}

// A new owner starts with the first side service and the first article that are not inactive (the frame's
// start of a lookup), and no lease price.
void frmEigentuemer::felderLeeren() { zahl(QStringLiteral("txtPachtpreis")).setValue(0); }

} // namespace fq
