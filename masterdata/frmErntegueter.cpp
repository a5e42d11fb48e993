#include "masterdata/frmErntegueter.h"

#include "masterdata/Naehrstofffelder.h"
#include "masterdata/frmQualitaetskriterium.h"
#include "platform/runtime/Conversions.h"
#include "ui/Verweiscombo.h"

#include <string>

namespace fq {

namespace {

constexpr int SEITE_QUALITAET = 1;
constexpr int SEITE_NAEHRSTOFFE = 2;
constexpr int SEITE_ANMERKUNG = 3;
constexpr double GRENZE = 999999.99;
constexpr auto MASKE = "####,##0.00";

const Naehrstoffreihe ENTZUG{"txtErntegüter", "Gesamtentzug", "panDüngerNährstoffehalt",
                             "Nährstoffentzug des abtransportierten Erntegutes",
                             "in kg Reinnährstoffe pro 100 kg Erntemenge"};
const Naehrstoffreihe FIXIERUNG{"txtErntegüter1", "Fixierung", "panErntegüterNährstofffixierung",
                                "Nährstofffixierung", "in kg Reinnährstoffe pro 100 kg Erntemenge"};

QString u8(const char* s) { return QString::fromUtf8(s); }

std::string nr(int i) { return std::to_string(i); }

// The detail fields in the order of the record check, built once: the names live as long as the program.
const std::vector<Felddefinition>& felder()
{
    static const std::vector<Felddefinition> alle = [] {
        constexpr auto Z = Feldart::Zahl;
        constexpr auto B = Pruefart::Bereich;
        std::vector<Felddefinition> f{
            {"cboErntegüterEinheit", "", Feldart::Eigene, 0, Pruefart::Eigene, 0, 0, "", "txtErntegüterErtrag",
             " Einheit:"},
            {"txtErntegüterErtrag", "Ertrag", Z, 0, B, -GRENZE, GRENZE, MASKE, "txtErntegüterPreis",
             " durchschnittliche Ertrag in Einheiten / ha:"},
            {"txtErntegüterPreis", "preis", Z, 0, B, -GRENZE, GRENZE, MASKE, "txtErntegüterTM",
             " durchschnittlicher Preis in € / Einheit:"},
            {"txtErntegüterTM", "TM", Z, 0, B, -GRENZE, GRENZE, MASKE, "txtErntegüterME",
             " Trockenmasse in g / kg Erntegut:"},
            // The metabolisable energy is kept in STE.
            {"txtErntegüterME", "STE", Z, 0, B, -GRENZE, GRENZE, MASKE, "txtErntegüterNEL",
             " Umsetzbare Energie in MJ ME / kg TM:"},
            {"txtErntegüterNEL", "NEL", Z, 0, B, -GRENZE, GRENZE, MASKE, "", " Umsetzbare Energie in MJ NEL / kg TM:"},
        };
        // Slot by slot: criterion, minimum, maximum; Enter runs along the slot into the next.
        for (int i = 1; i <= frmErntegueter::SLOTS; ++i) {
            const char* kriterium = Tabellenname("cboErntegüterBezeichnung" + nr(i));
            const char* minimum = Tabellenname("txtErntegüterMin" + nr(i));
            const char* maximum = Tabellenname("txtErntegüterMax" + nr(i));
            f.push_back({kriterium, "", Feldart::Eigene, SEITE_QUALITAET, Pruefart::Eigene, 0, 0, "", minimum});
            f.push_back({minimum, Tabellenname("Minwert" + nr(i)), Z, SEITE_QUALITAET, B, -GRENZE, GRENZE, MASKE, maximum});
            f.push_back({maximum, Tabellenname("Maxwert" + nr(i)), Z, SEITE_QUALITAET, Pruefart::Eigene, -GRENZE, GRENZE,
                         MASKE,
                         i < frmErntegueter::SLOTS ? Tabellenname("cboErntegüterBezeichnung" + nr(i + 1)) : ""});
        }
        for (const Felddefinition& n : Naehrstofffelder(SEITE_NAEHRSTOFFE, ENTZUG, FIXIERUNG))
            f.push_back(n);
        f.push_back({"txtErntegüterBalisCode", "", Feldart::Eigene, SEITE_ANMERKUNG, Pruefart::Keine, 0, 0, "",
                     "cboErntegüterBalisZuordnung"});
        f.push_back({"cboErntegüterBalisZuordnung", "", Feldart::Eigene, SEITE_ANMERKUNG});
        return f;
    }();
    return alle;
}

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = u8("frmErntegüter");
    e.wort = u8("Erntegüter");
    e.tabelle = u8("Erntegüter");
    e.entwurfstitel = u8("Erntegüter");
    e.aktivitaet = {u8("aktive Erntegüter"), u8("inaktive Erntegüter"), u8("alle Erntegüter")};
    e.spalten = Standardspalten();
    e.hoechsteNummer = 9999;
    // The nutrients' page is as wide as the four tabs over it: with a narrower list the window stands beside the
    // hub in French too; a long name is reached with the list's scroll bar.
    e.listenbreite = 34;
    Rahmennamen& n = e.namen;
    n.nummer = u8("txtErntegüterNummer");
    n.bezeichnung = u8("txtErntegüterBezeichnung");
    n.aktiv = u8("chkErntegüterAktiv");
    n.anmerkung = u8("txtErntegüterAnmerkung");
    n.aktivieren = u8("cmdErntegüterAktivieren");
    n.deaktivieren = u8("cmdErntegüterDeaktivieren");
    n.nummerMeldung = u8("txtErntegüternummer");
    n.bezeichnungMeldung = u8("txtErntegüterbezeichnung");
    n.bezeichnungEnterNach = u8("cboErntegüterEinheit");
    n.anzeige = u8("AnzeigeErntegüter");
    n.laden = u8("ladenErntegüter");
    n.speichern = u8("speichernErntegüter");
    n.loeschen = u8("löschenErntegüter");
    e.seiten = {QStringLiteral("Allgemeine Daten"), u8("Qualitätskriterien"), QStringLiteral("Entzug/Fixierung"),
                QStringLiteral("Anmerkung")};
    // Crops name their harvest good, measures record harvest lines, the stock books harvest goods as bookings of
    // kind 3.
    e.verweise = {{QStringLiteral("Kulturen"), QStringLiteral("Erntegut")},
                  {u8("Maßnahmenerntegüter"), QStringLiteral("Erntegut")},
                  {QStringLiteral("Lagerbuchungen"), QStringLiteral("Artikel"), false, QStringLiteral("Art = 3")}};
    e.felder = felder();
    return e;
}

std::vector<std::pair<int, QString>> kategorien()
{
    std::vector<std::pair<int, QString>> liste;
    for (const auto& [code, text] : std::initializer_list<std::pair<int, const char*>>{
             {103, "Abputzgetreide/Ausputzgetreide"}, {100, "Hauptprodukte allgemein"},
             {102, "Konsumgetreide/Futtergetreide"}, {101, "Mahlgetreide"}, {111, "Rüben A"}, {112, "Rüben B"},
             {113, "Rüben C1"}, {114, "Rüben C2"}, {104, "Z-Saatgut/Saatgutvermehrung"}})
        liste.emplace_back(code, u8(text));
    return liste;
}

Verweisart kriterien()
{
    return {u8("Qualitätskriterien"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")};
}

} // namespace

frmErntegueter::frmErntegueter(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datErntegueterEinheit(this, u8("datErntegüterEinheit")),
      cboErntegueterEinheit(this, u8("cboErntegüterEinheit")),
      balis(this, kategorien(), u8("Erntegüter"))
{
    // As tall as the ten quality zeilen need.
    setHeight(7400);
    verweisAnschliessen(cboErntegueterEinheit, datErntegueterEinheit, EinheitVerweis(), QStringLiteral("einheit"));
    for (int i = 1; i <= SLOTS; ++i) {
        m_kriteriendaten.push_back(std::make_unique<FormDataSource>(this, u8("datErntegüterBezeichnung%1").arg(i)));
        m_kriterien.push_back(std::make_unique<LookupCombo>(this, u8("cboErntegüterBezeichnung%1").arg(i)));
        m_kriterienverweise.push_back(&verweisAnschliessen(*m_kriterien.back(), *m_kriteriendaten.back(), kriterien(),
                                                           u8("Qualitätskriterium%1").arg(i)));
        detailfeld(*m_kriterien.back())->nachDerPruefung = [this, i] { kriteriumUebernehmen(i); };
        NumberBox& minimum = txtErntegueterMin(i);
        NumberBox& maximum = txtErntegueterMax(i);
        detailfeld(maximum)->test = [&minimum, &maximum] { return PlausiblerBereich(minimum, maximum); };
    }
    balisAnschliessen(balis);
    // Enter in the list leads into the general page and the note; the quality and nutrient pages are entered by
    // hand.
    listenEnterZiele({&txtNummer, nullptr, nullptr, &txtAnmerkung});

    using namespace layout;
    std::vector<LayoutNode> zeilen;
    auto kopf = [this](const char* name, const char* text) -> Control& {
        auto p = std::make_unique<Panel>(this, u8(name));
        p->setCaption(u8(text));
        m_eigene.push_back(std::move(p));
        return *m_eigene.back();
    };
    zeilen.push_back(row({cell(kopf("panErntegüterBezeichnung1", "Bezeichnung"), 1, 24),
                         cell(kopf("panErntegüterMinimalwert", "Minimalwert"), 1, 14),
                         cell(kopf("panErntegüterMaximalwert", "Maximalwert"), 1, 14)}));
    for (int i = 1; i <= SLOTS; ++i)
        zeilen.push_back(row({cell(cboErntegueterBezeichnung(i), 1, 24), cell(txtErntegueterMin(i), 1, 14),
                             cell(txtErntegueterMax(i), 1, 14)}));
    setLayout(rahmenLayout({
        column({group(panAllgemein,
                      {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 20),
                       zeile(u8("cboErntegüterEinheit"), 20), zeile(u8("txtErntegüterErtrag"), 12),
                       zeile(u8("txtErntegüterPreis"), 12), zeile(u8("txtErntegüterTM"), 12),
                       zeile(u8("txtErntegüterME"), 12), zeile(u8("txtErntegüterNEL"), 12),
                       group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        column({table(std::move(zeilen)), stretch()}),
        // All eleven nutrients on one line: the page is as wide as the four tabs over it.
        Naehrstoffseite(*this, ENTZUG, FIXIERUNG, m_eigene, 11),
        anmerkungsseite(balis),
    }));
}

frmErntegueter::~frmErntegueter() = default;

NumberBox& frmErntegueter::txtErntegueterMin(int slot) const { return zahl(u8("txtErntegüterMin%1").arg(slot)); }
NumberBox& frmErntegueter::txtErntegueterMax(int slot) const { return zahl(u8("txtErntegüterMax%1").arg(slot)); }

void frmErntegueter::slotsMerken()
{
    for (int i = 0; i < SLOTS; ++i)
        m_slotkriterium[size_t(i)] = m_kriterien[size_t(i)]->tag();
}

void frmErntegueter::datenLaden(Recordset&) { slotsMerken(); }

void frmErntegueter::felderLeeren() { slotsMerken(); }

void frmErntegueter::kriteriumUebernehmen(int slot)
{
    Verweiscombo& v = *m_kriterienverweise[size_t(slot - 1)];
    QString& bisher = m_slotkriterium[size_t(slot - 1)];
    if (v.combo.tag() == bisher)
        return;
    bisher = v.combo.tag();
    const int zeile = v.gewaehlteZeile();
    if (zeile < 0)
        return;
    // A limit of 0 stands for none yet; a Null limit is left alone.
    for (auto [feld, spalte] : {std::pair{&txtErntegueterMin(slot), QStringLiteral("Minimalwert")},
                                std::pair{&txtErntegueterMax(slot), QStringLiteral("Maximalwert")}}) {
        const Variant wert = feld->value();
        if (!wert.isNull() && !wert.isEmpty() && CDbl(wert) == 0)
            feld->setValue(v.zelle(zeile, spalte));
    }
}

} // namespace fq
