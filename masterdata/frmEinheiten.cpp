#include "masterdata/frmEinheiten.h"

#include "ui/Feldpruefung.h"

namespace fq {

namespace {

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmEinheiten");
    e.wort = QStringLiteral("Einheiten");
    e.tabelle = QStringLiteral("Einheiten");
    e.entwurfstitel = QStringLiteral("Einheiten");
    e.aktivitaet = {QStringLiteral("aktive Einheiten"), QStringLiteral("inaktive Einheiten"),
                    QStringLiteral("alle Einheiten")};
    e.spalten = Standardspalten();
    e.namen.laden = QStringLiteral("ladenEinheiten");
    e.namen.bezeichnungEnterNach = QStringLiteral("txtKurzbezeichnung");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    // Every table whose `einheit` holds a unit's key; the criteria and assessments name their unit as text.
    for (const char* t : {"Artikel", "Ausgleichszahlungen", "Dünger", "Erntegüter", "Ernterückstände",
                          "Maßnahmenartikel", "Maßnahmenausgleichszahlungen", "Maßnahmendünger",
                          "Maßnahmenerntegüter", "Maßnahmenernterückstände", "Maßnahmennebenleistungen",
                          "Maßnahmenpflschm", "Maßnahmensaatgut", "Nebenleistungen", "Pflanzenschutzmittel",
                          "Sorten"})
        e.verweise.push_back({QString::fromUtf8(t), QStringLiteral("einheit")});
    e.felder = {
        {"txtKurzbezeichnung", "Kurzbezeichnung", Feldart::TextOderBlank, 0, Pruefart::Name, 0, 0, "",
         "txtUmrechnung", " Kurzbezeichnung:"},
        // Every reader multiplies or divides by the factor: it is required, not only kept within its range.
        {"txtUmrechnung", "faktor", Feldart::Zahl, 0, Pruefart::Eigene, 0.0001, 999999999.9999,
         "###,###,##0.0000", "", " Umrechnungsfaktor auf Kg:"},
    };
    return e;
}

} // namespace

frmEinheiten::frmEinheiten(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()), m_faktor(zahl(QStringLiteral("txtUmrechnung")))
{
    detailfeld(m_faktor)->test = [this] { return Gefuellt(m_faktor) && ImBereich(m_faktor); };

    // The name takes no more than its twenty characters, so that the factor's long caption fits beside it.
    using namespace layout;
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 20),
                                     zeile(QStringLiteral("txtKurzbezeichnung"), 4),
                                     zeile(QStringLiteral("txtUmrechnung"), 16), group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        seitenLayout(1),
    }));
}

// A new unit weighs one kilogram.
void frmEinheiten::felderLeeren() { m_faktor.setValue(1); }

} // namespace fq
