#include "masterdata/frmEigentuemer.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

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

Variant schluessel(const QString& tag) { return tag.isEmpty() ? Variant::null() : Variant(CLng(Variant(tag))); }

} // namespace

frmEigentuemer::frmEigentuemer(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datPacht(this, QStringLiteral("datPacht")),
      datPacht1(this, QStringLiteral("datPacht1")),
      panPacht(this, QStringLiteral("panPacht")),
      cboPacht(this, QStringLiteral("cboPacht")),
      panPacht1(this, QStringLiteral("panPacht1")),
      cboPacht1(this, QStringLiteral("cboPacht1")),
      m_pacht(cboPacht, datPacht,
              {QStringLiteral("Nebenleistungen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")}),
      m_pacht1(cboPacht1, datPacht1,
               {QStringLiteral("Artikel"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")})
{
    panBezeichnung.setCaption(QStringLiteral(" Name:"));
    panPacht.setCaption(QStringLiteral(" Pacht - Erlöse:"));
    panPacht1.setCaption(QStringLiteral(" Pacht - Aufwände:"));
    // The light yellow of the fields an owner needs.
    for (Control* c : std::initializer_list<Control*>{&txtNummer, &txtBezeichnung, &textfeld(QStringLiteral("txtKatgemeinde"))})
        c->setBackColor(0x00C0FFFFu);

    for (auto [combo, verweis] : {std::pair{&cboPacht, &m_pacht}, std::pair{&cboPacht1, &m_pacht1}}) {
        Detailfeld& f = anschliessen(*combo);
        f.test = [v = verweis] { return v->pruefen(); };
        f.beimEintritt = [c = combo, v = verweis] { v->angebotLaden(c->tag()); };
        combo->onChange = [v = verweis] { v->suchen(); };
        combo->onRowChosen = [c = combo, v = verweis] {
            c->setTag(c->boundText());
            v->anzeigen(c->boundText());
        };
    }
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

void frmEigentuemer::nachDemBinden()
{
    datPacht.setDatabaseName(datTemp.DatabaseName());
    datPacht1.setDatabaseName(datTemp.DatabaseName());
}

void frmEigentuemer::datenLaden(Recordset& rs)
{
    // An owner without a lease item, or with one that is gone, shows the lookup empty: no earlier owner's item
    // may stay in place to be saved with this one.
    for (auto [verweis, feld] : {std::pair{&m_pacht, QStringLiteral("Nebenleistung")},
                                 std::pair{&m_pacht1, QStringLiteral("Aufwand")}}) {
        const Variant k = rs.Fields(feld).Value();
        const bool leer = k.isNull() || k.isEmpty();
        verweis->angebotLaden(leer ? QString() : CStr(k));
        if (leer || !verweis->anzeigen(k))
            verweis->leeren();
    }
}

void frmEigentuemer::felderLeeren()
{
    // A new owner starts with the first side service and the first article that are not inactive.
    for (Verweiscombo* v : {&m_pacht, &m_pacht1}) {
        v->angebotNeu();
        const QString erster = v->ersterSchluessel();
        if (erster.isEmpty() || !v->anzeigen(Variant(erster)))
            v->leeren();
    }
    zahl(QStringLiteral("txtPachtpreis")).setValue(0);
}

void frmEigentuemer::datenSchreiben(Recordset& rs)
{
    rs.Fields(QStringLiteral("Nebenleistung")).setValue(schluessel(cboPacht.tag()));
    rs.Fields(QStringLiteral("Aufwand")).setValue(schluessel(cboPacht1.tag()));
}

} // namespace fq
