#include "masterdata/frmArbeitskraefte.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

// The window's name stands in its settings, not in its constructor.
// text form: frmArbeitskraefte

namespace fq {

namespace {

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmArbeitskraefte");
    e.wort = QStringLiteral("Arbeitskraefte");
    e.tabelle = QStringLiteral("Arbeitskräfte");
    e.entwurfstitel = QStringLiteral("Arbeitskräfte");
    e.aktivitaet = {QStringLiteral("aktive Arbeitskraefte"), QStringLiteral("inaktive Arbeitskraefte"),
                    QStringLiteral("alle Arbeitskraefte")};
    e.spalten = {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("name"), QStringLiteral("Name,Nummer"), QString(), 2000},
        {QStringLiteral("Kosten"), QStringLiteral("Kosten"), QStringLiteral("kosten"), QStringLiteral("Kosten,Name"),
         QStringLiteral("###,##0.00"), 1000},
    };
    e.namensfeld = QStringLiteral("Name");
    e.namen.laden = QStringLiteral("ladenArbeitskraefte");
    e.namen.bezeichnungEnterNach = QStringLiteral("txtUmrechnung");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    e.verweise = {
        {QStringLiteral("Maßnahmenarbeitskräfte"), QStringLiteral("arbeitskraft")},
        {QStringLiteral("Maschinen"), QStringLiteral("Fahrer")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Ak1")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Ak2")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Ak3")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Ak4")},
        {QStringLiteral("Maßnahmenarten"), QStringLiteral("Ak5")},
    };
    e.felder = {
        // Enter leaves the cost for the option button that is set (the window's own target).
        {"txtUmrechnung", "Kosten", Feldart::Zahl, 0, Pruefart::Bereich, -999999.99, 999999.99, "####,##0.00", "",
         " Kosten / Stunden:"},
        {"optArbeitskraefte1", "", Feldart::Eigene, 0},
        {"optArbeitskraefte2", "", Feldart::Eigene, 0},
        // The number of the worker's certificate of competence in plant protection, for the record of his uses.
        {"txtSachkundenummer", "Sachkundenummer", Feldart::TextOderBlank, 0, Pruefart::Keine, 0, 0, "", "",
         " Sachkundenachweis Nr.:"},
        {"txtBalisCode", "", Feldart::Eigene, 1, Pruefart::Keine, 0, 0, "", "cboBalisZuordnung"},
        {"cboBalisZuordnung", "", Feldart::Eigene, 1},
    };
    return e;
}

} // namespace

frmArbeitskraefte::frmArbeitskraefte(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      txtUmrechnung(zahl(QStringLiteral("txtUmrechnung"))),
      panArbeitskraefte1(this, QStringLiteral("panArbeitskraefte1")),
      optArbeitskraefte1(this, QStringLiteral("optArbeitskraefte1")),
      optArbeitskraefte2(this, QStringLiteral("optArbeitskraefte2")),
      panArtikelBalisCode(this, QStringLiteral("panArtikelBalisCode")),
      txtBalisCode(this, QStringLiteral("txtBalisCode")),
      panArtikelBalisZuordnung(this, QStringLiteral("panArtikelBalisZuordnung")),
      cboBalisZuordnung(this, QStringLiteral("cboBalisZuordnung")),
      m_balis(txtBalisCode, cboBalisZuordnung, QStringLiteral("052"))
{
    panBezeichnung.setCaption(QStringLiteral(" Name:"));
    optArbeitskraefte1.setCaption(QStringLiteral("familieneigene Arbeitskräfte"));
    optArbeitskraefte2.setCaption(QStringLiteral("familienfremde Arbeitskräfte"));
    panArtikelBalisCode.setCaption(QStringLiteral(" Balis-Code Hauptfrucht:"));
    panArtikelBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung Hauptfrucht:"));

    detailfeld(txtUmrechnung)->enterNach = [this]() -> Control* {
        return optArbeitskraefte1.value() ? static_cast<Control*>(&optArbeitskraefte1) : &optArbeitskraefte2;
    };
    // The note takes Enter as an ordinary key here.
    detailfeld(txtAnmerkung)->enterNach = nullptr;
    for (Control* c : std::initializer_list<Control*>{&optArbeitskraefte1, &optArbeitskraefte2, &txtBalisCode,
                                                      &cboBalisZuordnung})
        anschliessen(*c);
    // The option buttons have no leave handling of their own.
    optArbeitskraefte1.onLostFocus = nullptr;
    optArbeitskraefte2.onLostFocus = nullptr;

    using namespace layout;
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 24),
                                     zeile(QStringLiteral("txtUmrechnung"), 14),
                                     group(panArbeitskraefte1, {item(optArbeitskraefte1), item(optArbeitskraefte2)}),
                                     zeile(QStringLiteral("txtSachkundenummer"), 20),
                                     group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        // The BALIS assignment stands under its caption, as wide as a catalogue text of the full 50 characters
        // needs (the list is filled after the frame has sized its lists), and the window still stands beside the hub.
        column({group(panAnmerkung, {item(txtAnmerkung, 1)}, 1), field(panArtikelBalisCode, txtBalisCode, 8),
                item(panArtikelBalisZuordnung), item(cboBalisZuordnung, 0, 63)}),
    }));
}

void frmArbeitskraefte::nachDemBinden() { m_balis.listeFuellen(); }

void frmArbeitskraefte::datenLaden(Recordset& rs)
{
    const Variant familie = rs.Fields(QStringLiteral("FamilienAK")).Value();
    const bool eigen = !familie.isNull() && !familie.isEmpty() && Val(Trim(CStr(familie))) != 0;
    optArbeitskraefte1.setValue(eigen);
    optArbeitskraefte2.setValue(!eigen);
    m_balis.anzeigen(rs.Fields(QStringLiteral("Balisnummer")).Value());
    m_ohneSachkunde = rs.Fields(QStringLiteral("Sachkundenummer")).Value().isNull();
}

void frmArbeitskraefte::datenSchreiben(Recordset& rs)
{
    rs.Fields(QStringLiteral("FamilienAK")).setValue(optArbeitskraefte1.value() ? 1 : 0);
    m_balis.schreiben(rs);
    // A worker of a farm made before the certificate's field keeps it empty until a number is entered.
    if (m_ohneSachkunde && Trim(textfeld(QStringLiteral("txtSachkundenummer")).text()).isEmpty())
        rs.Fields(QStringLiteral("Sachkundenummer")).setValue(Variant::null());
}

void frmArbeitskraefte::felderLeeren()
{
    optArbeitskraefte1.setValue(true);
    m_balis.leeren(Variant::null());
    m_ohneSachkunde = false;
}

} // namespace fq
