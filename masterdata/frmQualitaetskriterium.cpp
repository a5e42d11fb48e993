/*
 * Builds the quality criteria window mostly from a settings object: the frame receives table,
 * fields and references from it, and the constructor then adds a test for the maximum, the BALIS
 * pair and the page layout. The constructor binds the minimum and maximum boxes by the names given
 * in the settings, so the two spellings must agree. The range test is a free function that reads
 * both boxes and changes neither.
 */
#include "masterdata/frmQualitaetskriterium.h"

#include "platform/runtime/Conversions.h"
#include "ui/Feldpruefung.h"

namespace fq {

namespace {

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QString::fromUtf8("frmQualitätskriterium");
    e.wort = QString::fromUtf8("Qualitätskriterium");
    e.tabelle = QString::fromUtf8("Qualitätskriterien");
    e.entwurfstitel = QString::fromUtf8("Qualitätskriterien");
    e.aktivitaet = {QString::fromUtf8("aktive Qualitätskriterien"), QString::fromUtf8("inaktive Qualitätskriterien"),
                    QString::fromUtf8("alle Qualitätskriterien")};
    e.spalten = Standardspalten();
    e.namen.laden = QString::fromUtf8("ladenQualitätskriterium");
    e.namen.bezeichnungEnterNach = QStringLiteral("txtEinheit");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    // Harvest goods carry ten criteria, harvest lines ten measured ones.
    for (int i = 1; i <= 10; ++i) {
        // The pass for i = 3 adds Qualitätskriterium3 in Erntegüter and Qual3 in
        // Maßnahmenerntegüter; the loop leaves twenty entries in all.
        e.verweise.push_back({QString::fromUtf8("Erntegüter"), QString::fromUtf8("Qualitätskriterium%1").arg(i)});
        e.verweise.push_back({QString::fromUtf8("Maßnahmenerntegüter"), QStringLiteral("Qual%1").arg(i)});
    }
    e.felder = {
        {"txtEinheit", "einheit", Feldart::Text, 0, Pruefart::Pflicht, 0, 0, "", "txtMinimalwert", " Einheit:"},
        {"txtMinimalwert", "Minimalwert", Feldart::Zahl, 0, Pruefart::Bereich, -999999.9999, 999999.9999,
         "####,##0.0000", "txtMaximalwert", " Minimalwert:"},
        {"txtMaximalwert", "Maximalwert", Feldart::Zahl, 0, Pruefart::Eigene, -999999.9999, 999999.9999,
         "####,##0.0000", "", " Maximalwert:"},
        {"txtBalisCode", "", Feldart::Eigene, 1, Pruefart::Keine, 0, 0, "", "cboBalisZuordnung"},
        {"cboBalisZuordnung", "", Feldart::Eigene, 1},
    };
    return e;
}

std::vector<std::pair<int, QString>> eintraege()
{
    std::vector<std::pair<int, QString>> liste;
    // The codes have gaps (20 is followed by 101), so a position in the list says nothing about
    // the code and each text must stay beside its number.
    for (const auto& [code, text] : std::initializer_list<std::pair<int, const char*>>{
             {1, "Art der Ertragsmessung"}, {2, "Verwertungsziel"}, {20, "Hoflager"}, {101, "Ausputz"},
             {102, "Fallzahl"}, {104, "Eiweissgehalt"}, {105, "Wassergehalt"}, {106, "Sortierung > 2,5 mm"},
             {107, "Sortierung < 2,2 mm"}, {120, "Auswuchs des Erntegutes"}, {201, "Fettgehalt"},
             {301, "Rüben ohne Besatz"}, {302, "Erdanhang"}, {307, "Zuckergehalt"}, {308, "Ausbeutbarer Zucker"},
             {309, "Kali Gehalt"}, {310, "Natrium Gehalt"}, {311, "Alpha Amino Stickstoff"}, {312, "EUF Methode"},
             {320, "Dicksaftreinheit"}, {351, "Stärkegehalt"}, {701, "Silomais TS"}, {901, "Schnittzahl"}})
        liste.emplace_back(code, QString::fromUtf8(text));
    return liste;
}

} // namespace

bool PlausiblerBereich(const NumberBox& minimum, const NumberBox& maximum)
{
    // The maximum is declared with Pruefart::Eigene, not Bereich, so its own range is tested here,
    // and first: a maximum outside it fails even when the minimum is empty.
    if (!ImBereich(maximum))
        return false;
    // The entries as they stand, also while a field has not taken its entry over yet.
    const Variant von(Trim(minimum.text())), bis(Trim(maximum.text()));
    // An empty or non-numeric entry leaves nothing to compare and passes. This must come before
    // CDbl, which needs numeric text.
    if (!IsNumeric(von) || !IsNumeric(bis))
        return true;
    const double min = CDbl(von), max = CDbl(bis);
    // With a minimum of 5, a maximum of 3 fails, while 5 and 0 both pass: equal limits are
    // allowed, and 0 on either side switches the comparison off.
    return min == 0 || max == 0 || min <= max;
}

frmQualitaetskriterium::frmQualitaetskriterium(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      balis(this, eintraege()),
      m_minimum(zahl(QStringLiteral("txtMinimalwert"))),
      m_maximum(zahl(QStringLiteral("txtMaximalwert")))
{
    // Only the maximum carries the comparison of the pair; the minimum has just the range check
    // from its field definition.
    detailfeld(m_maximum)->test = [this] { return PlausiblerBereich(m_minimum, m_maximum); };
    balis.zuordnung.leerBehaeltCode = true;
    balisAnschliessen(balis);

    using namespace layout;
    setLayout(rahmenLayout({
        column({group(panAllgemein, {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 20),
                                     zeile(QStringLiteral("txtEinheit"), 20), zeile(QStringLiteral("txtMinimalwert"), 14),
                                     zeile(QStringLiteral("txtMaximalwert"), 14), group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        anmerkungsseite(balis, 24),
    }));
}

} // namespace fq
