#include "masterdata/frmBonituren.h"

// The window's name stands in its settings, not in its constructor.
// text form: frmBonituren

namespace fq {

namespace {

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmBonituren");
    e.wort = QStringLiteral("Bonituren");
    e.tabelle = QStringLiteral("Bonituren");
    e.entwurfstitel = QStringLiteral("Bonituren");
    e.aktivitaet = {QStringLiteral("aktive Bonituren"), QStringLiteral("inaktive Bonituren"),
                    QStringLiteral("alle Bonituren")};
    e.spalten = Standardspalten();
    e.namen.laden = QStringLiteral("ladenBonituren");
    e.namen.bezeichnungEnterNach = QStringLiteral("txtEinheit");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    // Measure types propose up to five kinds, measures record up to five.
    for (const char* t : {"Maßnahmenarten", "Maßnahmen"})
        for (int i = 1; i <= 5; ++i)
            e.verweise.push_back({QString::fromUtf8(t), QStringLiteral("Bonitur%1").arg(i)});
    // The unit, the proposed values and the flags are free: nothing of them is checked.
    e.felder = {
        {"txtEinheit", "einheit", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText1", " Einheit:"},
        {"txtText1", "Text1", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText2"},
        {"txtText2", "Text2", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText3"},
        {"txtText3", "Text3", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText4"},
        {"txtText4", "Text4", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText5"},
        {"txtText5", "Text5", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText6"},
        {"txtText6", "Text6", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText7"},
        {"txtText7", "Text7", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText8"},
        {"txtText8", "Text8", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText9"},
        {"txtText9", "Text9", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "txtText10"},
        {"txtText10", "Text10", Feldart::Text, 0, Pruefart::Keine, 0, 0, "", "chkip"},
        {"chkip", "IP", Feldart::Schalter, 0, Pruefart::Keine, 0, 0, "", "chkubag", "im IP Schlagblatt aufzeichnen"},
        {"chkubag", "UBAG", Feldart::Schalter, 0, Pruefart::Keine, 0, 0, "", "", "im UBAG Schlagblatt aufzeichnen"},
    };
    return e;
}

} // namespace

frmBonituren::frmBonituren(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      panVorschlag(this, QStringLiteral("panVorschlag"))
{
    panVorschlag.setCaption(QStringLiteral("Vorschlagswerte/Einstufungen zur Auswahl"));

    // Ten values take two columns of five, so that the page holds them with the kind and its flags.
    using namespace layout;
    std::vector<LayoutNode> werte;
    for (int i = 1; i <= 5; ++i)
        werte.push_back(row({cell(textfeld(QStringLiteral("txtText%1").arg(i)), 1, 20),
                             cell(textfeld(QStringLiteral("txtText%1").arg(i + 5)), 1, 20)}));
    LayoutNode vorschlag = group(panVorschlag, {table(std::move(werte))});
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8),
                                     field(panBezeichnung, txtBezeichnung, 20), zeile(QStringLiteral("txtEinheit"), 20),
                                     std::move(vorschlag),
                                     group(panAktiv, {item(chkAktiv), item(schalter(QStringLiteral("chkip"))),
                                                      item(schalter(QStringLiteral("chkubag")))})}),
                stretch()}),
        seitenLayout(1),
    }));
}

} // namespace fq
