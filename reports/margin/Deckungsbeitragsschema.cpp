// The scheme of one margin group: the table of its steps and the routines that build each kind of step.

#include "reports/margin/Deckungsbeitragsbericht.h"

#include "data/Datenzugriff.h"
#include "data/Deckungsbeitrag.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtssprache.h"
#include "reports/Mengenberechnung.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <array>
#include <cmath>
#include <variant>

namespace fq {

namespace {

// One figure of a line: a division by zero or an overflow leaves it as it was, and the scheme goes on.
void setzen(Currency& ziel, double zaehler, double nenner = 1)
{
    if (nenner == 0)
        return;
    try {
        ziel = Currency::fromDouble(zaehler / nenner);
    } catch (const RuntimeError& e) {
        if (e.number() != err::Overflow)
            throw;
    }
}

// How a section's sum line (or its only line in list mode) is filled from its group columns.
enum class Summe {
    Ertrag,        // unit "kg" and price per kg, quantities, amounts
    Betraege,      // amounts only
    Kosten,        // the cost per hectare in kg of harvest good first, then as Ertrag
    Kostenblock,   // amounts and the cost per hectare in kg of harvest good
};

// What is done to an item line before it is handed over.
enum class Detail {
    Keine,         // as the evaluation left it
    Kosten,        // k: the cost per hectare in kg of harvest good from its own amount per hectare
    ProGruppeKosten, // a, then k: the amount per hectare of the group, and the kg from it
    KostenProGruppe, // k, then a: the kg from the amount per treated hectare, then the amount per group hectare
    ProGruppeVerdeckt, // hidden, a, then the kg from the unrounded amount per group hectare
};

// When the heading's amounts are marked hidden.
enum class Kopf { Sichtbar, MitZeilenVerdeckt, Verdeckt };

// A member of a family (a fertiliser kind, a plant-protection group): sub-heading, lines and sum of its own.
struct Glied {
    int block;
    int spalte;
    const char* ueberschrift;
    const char* summentext;
};

} // namespace

// One section: heading H, its item lines, its sum line T; in list mode one line with H.
struct Deckungsbeitragsbericht::Abschnitt {
    int block = 0;
    int spalte = 0;
    const char* ueberschrift = "";   // Bezeichnung2
    const char* summentext = "";
    Summe summe = Summe::Ertrag;
    Detail detail = Detail::Keine;
    Kopf kopf = Kopf::MitZeilenVerdeckt;
    int summeAb = 2;                 // the sum line from this many item lines on (0: always)
    bool summeInBezeichnung3 = false;
    bool nurMitZeilen = false;       // normal mode without item lines: the total line alone, carrying H
    std::vector<Glied> glieder;      // a family: the members' lines in place of the section's own
    int gesamtblock = 0;             // a family: the block of its total line
};

// A line of the scheme's overall figures: its label, the run marker and the figure from the group's margins.
struct Deckungsbeitragsbericht::Summenzeile {
    enum class Art { Marge, Kosten };
    int block;
    int zeile;
    const char* bezeichnung;         // Bezeichnung1
    const char* status;              // StatusAusgabeDatenblock1
    Art art;
    double (*wert)(const Deckungsbeitrag& d, const std::array<double, dbspalte::Anzahl>& g1);
    bool strikt = false;             // per hour, per kg and kg of harvest only for positive divisors
};

namespace {

using Abschnitt = Deckungsbeitragsbericht::Abschnitt;
using Summenzeile = Deckungsbeitragsbericht::Summenzeile;
using Art = Summenzeile::Art;
using G1 = std::array<double, dbspalte::Anzahl>;

double fixeKosten(const G1& g) { return g[dbspalte::FixeMaschinen] + g[dbspalte::SonstigeFixe]; }

struct Duengerwahl {};       // allocation or withdrawal, as the window chose
struct Arbeitsstunden {};    // the labour hours, the page's last line

using Schritt = std::variant<Abschnitt, Summenzeile, Duengerwahl, Arbeitsstunden>;

Abschnitt grund(int block, int spalte, const char* h, const char* t, Summe s, Detail d = Detail::Keine,
                Kopf k = Kopf::MitZeilenVerdeckt, int summeAb = 2)
{
    Abschnitt a;
    a.block = block;
    a.spalte = spalte;
    a.ueberschrift = h;
    a.summentext = t;
    a.summe = s;
    a.detail = d;
    a.kopf = k;
    a.summeAb = summeAb;
    return a;
}

Abschnitt ertrag(int block, const char* h, const char* t, bool inBez3, Summe s = Summe::Ertrag)
{
    Abschnitt a = grund(block, block, h, t, s);
    a.summeInBezeichnung3 = inBez3;
    return a;
}

Abschnitt kostenblock(int block, int spalte, const char* h, const char* t, Detail d, bool nurMitZeilen)
{
    Abschnitt a = grund(block, spalte, h, t, Summe::Kostenblock, d, Kopf::Verdeckt, 0);
    a.nurMitZeilen = nurMitZeilen;
    return a;
}

const std::vector<Schritt>& Schema()
{
    static const std::vector<Schritt> schema = [] {
        std::vector<Schritt> s;
        s.push_back(ertrag(dbblock::Erntegut, "Erntegut", "Summe Erntegut", false));
        s.push_back(ertrag(dbblock::Ernterueckstand, "Ernterückstand", "Summe Ernterückstand", true));
        s.push_back(ertrag(dbblock::Nebenleistung, "Nebenleistung", "Summe Nebenleistung", true));
        s.push_back(ertrag(dbblock::Ausgleichszahlung, "Ausgleichszahlung", "Summe Ausgleichszahlung", false,
                           Summe::Betraege));
        s.push_back(Summenzeile{0, 1, "Produktions-Rohertrag", "Anfang", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1&) { return d.rohertrag - d.ausgleichszahlungen; }, true});
        s.push_back(Summenzeile{0, 1, "Rohertrag", "Ende", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1&) { return d.rohertrag; }, true});

        Abschnitt saat = grund(dbblock::Saatgut, dbspalte::Saatgut, "Saatgutkosten", "Summe Saatgutkosten",
                               Summe::Kosten, Detail::Kosten, Kopf::Sichtbar);
        saat.summeInBezeichnung3 = true;
        s.push_back(saat);
        s.push_back(Duengerwahl{});

        Abschnitt psm = grund(dbblock::Herbizide, dbspalte::Pflanzenschutz, "Pflanzenschutzmittelkosten",
                              "Summe Pfl.Schutzm.", Summe::Kosten, Detail::Kosten, Kopf::Verdeckt, 0);
        psm.glieder = {{10, 12, "Herbizide", "Summe Herbizide"},
                       {11, 13, "Insektizide", "Summe Insektizide"},
                       {12, 14, "Fungizide", "Summe Fungizide"},
                       {13, 15, "Wachstumsregler", "Summe Wachstumsregler"},
                       {14, 16, "Beizmittel", "Summe Beizmittel"},
                       {15, 17, "Netzmittel", "Summe Netzmittel"},
                       {16, 18, "Sonst.Pfl.Schutzm.", "Summe Sonst.Pfl.Schutzm."}};
        psm.gesamtblock = dbblock::SonstigePflanzenschutzmittel;
        s.push_back(psm);
        s.push_back(Summenzeile{0, 1, "Summe Betriebsmittelkosten", "Anfang", Art::Kosten,
                                [](const Deckungsbeitrag& d, const G1&) { return d.betriebsmittel; }, true});
        s.push_back(Summenzeile{0, 1, "Produktions-DB I", "Anfang", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1&) { return d.produktionsDb1; }, true});
        s.push_back(Summenzeile{0, 1, "Deckungsbeitrag I", "Ende", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1&) { return d.db1; }, true});

        s.push_back(kostenblock(dbblock::VariableMaschinen, dbspalte::VariableMaschinen, "Variable Maschinenkosten",
                                "Summe Variable Maschinenkosten", Detail::ProGruppeKosten, false));
        s.push_back(kostenblock(dbblock::VariableLohn, dbspalte::VariableLohn, "Variable Lohnkosten",
                                "Summe Variable Lohnkosten", Detail::KostenProGruppe, true));
        s.push_back(kostenblock(dbblock::SonstigeVariable, dbspalte::SonstigeVariable, "Sonstige variable Kosten",
                                "Summe Sonstige variable Kosten", Detail::ProGruppeKosten, true));
        s.push_back(Summenzeile{19, 0, "Summe Variable Kosten", "Anfang", Art::Kosten,
                                [](const Deckungsbeitrag& d, const G1&) { return d.variableKosten; }});
        s.push_back(Summenzeile{19, 0, "Produktions-DB II", "Anfang", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1&) { return d.produktionsDb2; }});
        s.push_back(Summenzeile{19, 0, "Deckungsbeitrag II", "Ende", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1&) { return d.db2; }});

        s.push_back(kostenblock(dbblock::FixeMaschinen, dbspalte::FixeMaschinen, "Fixe Maschinenkosten",
                                "Summe Fixe Maschinenkosten", Detail::ProGruppeVerdeckt, true));
        s.push_back(kostenblock(dbblock::SonstigeFixe, dbspalte::SonstigeFixe, "Sonstige fixe Kosten",
                                "Summe Sonstige fixe Kosten", Detail::ProGruppeKosten, true));
        s.push_back(Summenzeile{19, 0, "Summe Fixe Kosten", "Anfang", Art::Kosten,
                                [](const Deckungsbeitrag&, const G1& g) { return fixeKosten(g); }});
        s.push_back(Summenzeile{19, 0, "Produktions-Gewinn", "Anfang", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1& g) { return d.produktionsDb2 - fixeKosten(g); }});
        s.push_back(Summenzeile{19, 0, "Gewinn", "Ende", Art::Marge,
                                [](const Deckungsbeitrag& d, const G1& g) { return d.db2 - fixeKosten(g); }});
        s.push_back(Arbeitsstunden{});
        return s;
    }();
    return schema;
}

Abschnitt Duengerabschnitt()
{
    Abschnitt a = grund(dbblock::Mineralduenger, dbspalte::Duenger, "Düngerkosten nach Zuteilung",
                        "Summe Düngerkosten", Summe::Kosten, Detail::Kosten, Kopf::Verdeckt, 0);
    a.glieder = {{6, 7, "Mineraldünger", "Summe Mineraldünger"},
                 {7, 8, "Wirtschaftsdünger", "Summe Wirtschaftsdünger"},
                 {8, 9, "Ernterückstände", "Summe Ernterückstände"},
                 {9, 10, "Sonstige Dünger", "Summe Sonstige Dünger"}};
    a.gesamtblock = dbblock::Mineralduenger;
    return a;
}

// The margins of the group's sums, by the formulas the crop and cropping-record windows share.
Deckungsbeitrag margen(const G1& g)
{
    DeckungsbeitragEingaben e;
    e.erntegutMenge = 1;
    e.erntegutPreis = g[dbspalte::Erntegut];
    e.rueckstandMenge = 1;
    e.rueckstandPreis = g[dbblock::Ernterueckstand];
    e.sonstigeErloese = g[dbblock::Nebenleistung];
    e.ausgleichszahlungen[0] = g[dbspalte::Ausgleichszahlung];
    e.saatgut = g[dbspalte::Saatgut];
    e.duenger = g[dbspalte::Duenger];
    e.pflanzenschutz = g[dbspalte::Pflanzenschutz];
    e.maschinen = g[dbspalte::VariableMaschinen];
    e.arbeitskraefte = g[dbspalte::VariableLohn];
    e.sonstigeKosten = g[dbspalte::SonstigeVariable];
    return DeckungsbeitragRechnen(e, false);
}

// The nutrient prices of the farm's settings, in the order of the withdrawal columns, with the names the settings
// window shows them by.
struct Naehrstoff {
    const char* preisfeld;
    const char* name;
};
constexpr std::array<Naehrstoff, 11> Naehrstoffe{{{"PreisN", "N"},
                                                  {"PreisP", "P2O5"},
                                                  {"PreisK", "K2O"},
                                                  {"PreisC", "CaO"},
                                                  {"PreisM", "Mg"},
                                                  {"PreisS", "S"},
                                                  {"PreisB", "Bor"},
                                                  {"PreisCu", "Cu"},
                                                  {"PreisZN", "Zn"},
                                                  {"PreisMN", "Mn"},
                                                  {"PreisFE", "Fe"}}};

} // namespace

void Deckungsbeitragsbericht::zeilenSchreiben(int block)
{
    DatenSchreiben(50, block, 0, false);
}

// A sum or total line for column `spalte` in line (block, 0), its text already set.
void Deckungsbeitragsbericht::kostenzeile(int block, int spalte)
{
    const double a = puffer.Flaeche;
    const double g1 = puffer.DBGruppenwerte1[size_t(spalte)];
    const double g2 = puffer.DBGruppenwerte2[size_t(spalte)];
    DBZeile& z = puffer.DBZeilen(block, 0);
    if (Erntegutpreis != 0 && a != 0)
        setzen(z.KostenProHaInKgErntegut, g1 / a, Erntegutpreis);
    if (g2 > 0) {
        z.Einheit = QStringLiteral("kg");
        setzen(z.PreisProEinheit, g1, g2);
    }
    setzen(z.MengeEinheitProHa, g2, a);
    setzen(z.MengeEinheitProSchlag, g2);
    setzen(z.BetragProHa, g1, a);
    setzen(z.BetragProSchlag, g1);
}

void Deckungsbeitragsbericht::abschnitt(const Abschnitt& s)
{
    const double a = puffer.Flaeche;
    const bool liste = m_auswahl.listenModus;
    const auto summe = [&](int block, int spalte, Summe art) {
        const double g1 = puffer.DBGruppenwerte1[size_t(spalte)];
        const double g2 = puffer.DBGruppenwerte2[size_t(spalte)];
        DBZeile& z = puffer.DBZeilen(block, 0);
        switch (art) {
        case Summe::Ertrag:
            if (g2 > 0) {
                z.Einheit = QStringLiteral("kg");
                setzen(z.PreisProEinheit, g1, g2);
            }
            setzen(z.MengeEinheitProHa, g2, a);
            setzen(z.MengeEinheitProSchlag, g2);
            [[fallthrough]];
        case Summe::Betraege:
            setzen(z.BetragProHa, g1, a);
            setzen(z.BetragProSchlag, g1);
            break;
        case Summe::Kosten:
            kostenzeile(block, spalte);
            break;
        case Summe::Kostenblock:
            setzen(z.BetragProHa, g1, a);
            setzen(z.BetragProSchlag, g1);
            if (Erntegutpreis != 0 && a != 0)
                setzen(z.KostenProHaInKgErntegut, g1 / a, Erntegutpreis);
            break;
        }
        zeilenSchreiben(block);
    };
    const auto zeilen = [&](int block) {
        for (int i = 1; i <= puffer.DBZeilenAnzahl[size_t(block)]; ++i) {
            DBZeile& z = puffer.DBZeilen(block, i);
            const double schlag = z.BetragProSchlag.toDouble();
            switch (s.detail) {
            case Detail::Keine:
                break;
            case Detail::Kosten:
                if (Erntegutpreis != 0)
                    setzen(z.KostenProHaInKgErntegut, z.BetragProHa.toDouble(), Erntegutpreis);
                break;
            case Detail::ProGruppeKosten:
                setzen(z.BetragProHa, schlag, a);
                if (Erntegutpreis != 0)
                    setzen(z.KostenProHaInKgErntegut, z.BetragProHa.toDouble(), Erntegutpreis);
                break;
            case Detail::KostenProGruppe:
                if (Erntegutpreis != 0)
                    setzen(z.KostenProHaInKgErntegut, z.BetragProHa.toDouble(), Erntegutpreis);
                setzen(z.BetragProHa, schlag, a);
                break;
            case Detail::ProGruppeVerdeckt:
                z.FelderAusblenden = -1;
                setzen(z.BetragProHa, schlag, a);
                if (Erntegutpreis != 0 && a != 0)
                    setzen(z.KostenProHaInKgErntegut, schlag / a, Erntegutpreis);
                break;
            }
            DatenSchreiben(50, block, i, false);
        }
    };
    const auto text = [&](int block, const char* t, bool bezeichnung3) {
        puffer.NeuesObject(block, 0);
        DBZeile& z = puffer.DBZeilen(block, 0);
        (bezeichnung3 ? z.Bezeichnung3 : z.Bezeichnung2) = BerichtsWort(QString::fromUtf8(t));
        return &z;
    };

    const int ende = s.glieder.empty() ? s.block : s.gesamtblock;
    const int n = puffer.DBZeilenAnzahl[size_t(s.block)];
    if (liste || (s.nurMitZeilen && n == 0)) {
        text(ende, s.ueberschrift, false);
        summe(ende, s.spalte, s.summe);
        return;
    }
    DBZeile* kopf = text(s.block, s.ueberschrift, false);
    if (s.kopf == Kopf::Verdeckt || (s.kopf == Kopf::MitZeilenVerdeckt && n > 0))
        kopf->FelderAusblenden = -1;
    zeilenSchreiben(s.block);
    if (s.glieder.empty()) {
        zeilen(s.block);
        if (n < s.summeAb)
            return;
    } else {
        for (const Glied& g : s.glieder) {
            if (puffer.DBZeilenAnzahl[size_t(g.block)] < 1)
                continue;
            text(g.block, g.ueberschrift, true)->FelderAusblenden = -1;
            zeilenSchreiben(g.block);
            zeilen(g.block);
            text(g.block, g.summentext, true);
            summe(g.block, g.spalte, s.summe);
        }
    }
    text(ende, s.summentext, s.summeInBezeichnung3);
    summe(ende, s.spalte, s.summe);
}

void Deckungsbeitragsbericht::summenzeile(const Summenzeile& s)
{
    const auto& g1 = puffer.DBGruppenwerte1;
    const auto& g2 = puffer.DBGruppenwerte2;
    const double a = puffer.Flaeche;
    puffer.NeuesObject(s.block, s.zeile);
    DBZeile& z = puffer.DBZeilen(s.block, s.zeile);
    z.Bezeichnung1 = BerichtsWort(QString::fromUtf8(s.bezeichnung));
    z.StatusAusgabeDatenblock1 = QString::fromUtf8(s.status);
    const double x = s.wert(margen(g1), g1);
    // The unguarded divisions of the lower lines fail on 0 alone, and a failing step leaves its figure 0.
    const auto teiler = [&](double t) { return s.strikt ? t > 0 : t != 0; };
    setzen(z.BetragProHa, x, a);
    setzen(z.BetragProSchlag, x);
    if (s.art == Art::Marge && teiler(g1[dbspalte::Arbeitsstunden]))
        setzen(z.BetragProAKH, x, g1[dbspalte::Arbeitsstunden]);
    if (teiler(g2[dbspalte::Erntegut]))
        setzen(z.BetragProKgErntegut, x, g2[dbspalte::Erntegut]);
    if (s.art == Art::Kosten) {
        if (s.strikt ? a > 0 && Erntegutpreis > 0 : a != 0 && Erntegutpreis != 0)
            setzen(z.KostenProHaInKgErntegut, x / a, Erntegutpreis);
        for (const auto& [spalte, ziel] : {std::pair{dbspalte::Trockenmasse, &z.KostenProKgTM},
                                           std::pair{dbspalte::MjMe, &z.KostenProMjMe},
                                           std::pair{dbspalte::MjNel, &z.KostenProMjNel}})
            if (g2[size_t(spalte)] > 0)
                setzen(*ziel, x, g2[size_t(spalte)]);
    }
    DatenSchreiben(50, s.block, s.zeile, false);
}

// Fertiliser valued by the nutrients the harvest withdraws, at the farm's prices per kilogram of nutrient. A
// price that is not set counts as 0, and the run tells once which are missing; the one line is always printed
// and column 6 always holds what it shows, so that no margin holds a cost the scheme does not print.
void Deckungsbeitragsbericht::entzug()
{
    puffer.NeuesObject(dbblock::Mineralduenger, 0);
    DBZeile& z = puffer.DBZeilen(dbblock::Mineralduenger, 0);
    z.Bezeichnung2 = BerichtsWort(QStringLiteral("Düngerkosten nach Entzug"));
    const bool einstellungen = DatenOeffnen(QStringLiteral("Einstellungenspeziell"), m_einstellungen,
                                            QStringLiteral("Select * from Einstellungenspeziell"), OeffnenOptionen{});
    auto& g1 = puffer.DBGruppenwerte1;
    double kosten = 0;
    QStringList fehlend;
    for (size_t i = 0; i < Naehrstoffe.size(); ++i) {
        Zahl preis;
        if (einstellungen)
            preis = Zahlwert(Feldwert(m_einstellungen.recordset(), QString::fromUtf8(Naehrstoffe[i].preisfeld)));
        if (!preis)
            fehlend << QString::fromUtf8(Naehrstoffe[i].name);
        kosten += g1[size_t(dbspalte::EntzugN) + i] * preis.value_or(0);
    }
    g1[dbspalte::Duenger] = kosten;
    if (!fehlend.isEmpty() && !m_preiseGemeldet) {
        m_preiseGemeldet = true;
        m_app.MsgBox(TextHolen(QStringLiteral("AusDB"), QStringLiteral("Allgemein"), QString(),
                               QStringLiteral("Nährstoffpreise"))
                         .replace(QStringLiteral("%1"), fehlend.join(QStringLiteral(", "))),
                     msg::Exclamation, HinweisTitel);
    }
    const double a = puffer.Flaeche;
    if (Erntegutpreis != 0 && a != 0)
        setzen(z.KostenProHaInKgErntegut, kosten / a, Erntegutpreis);
    setzen(z.BetragProHa, kosten, a);
    setzen(z.BetragProSchlag, kosten);
    zeilenSchreiben(dbblock::Mineralduenger);
}

void Deckungsbeitragsbericht::DatenUebergabe(int modus)
{
    try {
        if (modus == 1) {
            puffer.NeuesObject(0, 0);
            DatenSchreiben(100, 0, 0, false);
            return;
        }
        const double g1 = puffer.DBGruppenwerte1[dbspalte::Erntegut];
        const double g2 = puffer.DBGruppenwerte2[dbspalte::Erntegut];
        Erntegutpreis = 0;
        if (g2 != 0) {
            Currency preis;
            setzen(preis, g1, g2);
            Erntegutpreis = preis.toDouble();
        }
        for (const Schritt& schritt : Schema()) {
            if (const auto* a = std::get_if<Abschnitt>(&schritt)) {
                abschnitt(*a);
            } else if (const auto* s = std::get_if<Summenzeile>(&schritt)) {
                summenzeile(*s);
            } else if (std::holds_alternative<Duengerwahl>(schritt)) {
                if (m_auswahl.zuteilung)
                    abschnitt(Duengerabschnitt());
                else
                    entzug();
            } else if (std::holds_alternative<Arbeitsstunden>(schritt) && !m_auswahl.listenModus) {
                // The labour hours end the group's page.
                puffer.NeuesObject(dbblock::SonstigeVariable, 0);
                DBZeile& z = puffer.DBZeilen(dbblock::SonstigeVariable, 0);
                z.Bezeichnung1 = BerichtsWort(QStringLiteral("Arbeitskraftstunden"));
                const double stunden = puffer.DBGruppenwerte1[dbspalte::Arbeitsstunden];
                setzen(z.BetragProHa, stunden, puffer.Flaeche);
                setzen(z.BetragProSchlag, stunden);
                DatenSchreiben(50, dbblock::SonstigeVariable, 0, true);
            }
        }
    } catch (const RuntimeError& e) {
        // The rest of this group's scheme is not printed; the driver goes on with the next group.
        m_app.MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), msg::OKOnly);
    }
}

} // namespace fq
