/*
 * Collects the ranking's amounts in the newest row and turns them into the finished list. Four
 * vectors run in parallel under the same row number, with element 0 kept for the totals, so they
 * have to grow and change places together. A run goes through leeren, then zeileAnfuegen with the
 * additions into the row just opened, then Summen once, and then the reading through wert. Summen
 * divides the rows in place, so a second call on the same rows would divide them by their area
 * again.
 */
#include "reports/ranking/Hitlistenspeicher.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace fq {

namespace {

// The position in this table is the column number of hl::, so a name inserted or moved shifts the
// names after it to other columns. The empty first entry keeps column 1 at index 1.
const char* const Spaltennamen[hl::Spalten] = {
    "",
    "Erntegut Erlös", "Erntegut Menge", "Erntegut Preis", "Ernterückstand Erlös", "Ernterückstand Menge",
    "Ernterückstand Preis", "Nebenleistung Erlös", "Nebenleistung Menge", "Nebenleistung Preis",
    "Ausgleichszahlung", "Prod_Rohertrag", "Prod_Rohertrag/Akh", "Rohertrag", "Rohertrag/Akh", "Saatgutkosten",
    "Düngerkosten", "Handelsdüngerkosten", "Wirtschdüngerkosten", "Ernterückstandskosten", "Sonstige Düngerkosten",
    "Pflanzenschutzmittelkosten", "Herbizidkosten", "Insektizidkosten", "Fungizidkosten", "Wachst_regulat_kosten",
    "Beizmittelkosten", "Netzmittelkosten", "SonstigePfl_Schm_kosten", "SummeBetr_Mittelkosten", "Prod_DB I",
    "Prod_DB I/Akh", "DB I", "DB I/Akh", "VariableMasch_kosten", "VariableLohnkosten", "SonstigeVariableKosten",
    "SummeVariableKosten", "Prod_DB II", "Prod_DB II/Akh", "DB II", "DB II/Akh", "Arbeitskraftstunden",
    "FixeMasch_kosten", "SonstigeFixeKosten", "SummeFixeKosten", "Prod_Gewinn", "Prod_Gewinn/Akh", "Gewinn",
    "Gewinn/Akh", "FeldHofEntfernung", "Höhenlage", "Niederschläge", "BKZ", "ÖPUL", "BIO", "Reduktion",
    "Arbeitszeitfaktor", "Ertragserwartung", "Prämienstatus", "Stilllegung", "anrechenbarer N",
    "direkt wirkender N", "P", "K", "Ca", "Mg", "S", "Saatmenge", "Saatdatum", "Saatstufe", "Saatart", "Saatform",
    "TKG", "Erntedatum", "Zw_fruchtKomp_1", "Zw_fruchtKomp_2", "Betriebsnummer", "Betrieb Name", "Telefon",
    "Erntegut Feuchtigkeit", "Erntegut Hektolitergewicht", "Erntegut Siebung", "Erntegut Protein",
    "Erntegut Fallzahl", "Erntegut Stärke", "Vorfrucht"};

// A denominator of 0 gives 0, so a row without hours, quantity or area shows 0 instead of an
// infinite value.
double quotient(double a, double b) { return b == 0 ? 0 : a / b; }

// The place of a column of kilograms of items among the row's weights, a price per kilogram taking its
// quantity's; -1 for any other column.
int gewichtsplatz(int spalte)
{
    switch (spalte) {
    case hl::ErnteMenge: case hl::ErntePreis: return 0;
    case hl::RueckstandMenge: case hl::RueckstandPreis: return 1;
    case hl::NebenMenge: case hl::NebenPreis: return 2;
    case hl::Saatmenge: return 3;
    default: return -1;
    }
}

// The seeding and harvest data are set, not collected: they are never divided by the area.
bool gesetzt(int spalte) { return spalte >= hl::Saatdatum && spalte <= hl::Erntedatum; }
bool qualitaet(int spalte) { return spalte >= hl::Feuchtigkeit && spalte <= hl::Staerke; }

} // namespace

QString SpaltenTextSetzen(int spalte)
{
    return spalte >= 1 && spalte < hl::Spalten ? QString::fromUtf8(Spaltennamen[spalte]) : QString();
}

// Later figures read earlier ones, so the order of the lines matters; old contents of the
// dependent columns are overwritten. With 1000 in column 1, 300 in column 10, costs of 100, 150
// and 50 in columns 15, 16 and 21 and 10 hours in column 42, column 11 becomes 1000, 13 becomes
// 1300, 29 becomes 300, 30 becomes 700, 31 becomes 70 and 32 becomes 1000.
void AbhaengigeSpalten(Hitlistenwerte& w)
{
    w[3] = quotient(w[1], w[2]);
    w[6] = quotient(w[4], w[5]);
    w[9] = quotient(w[7], w[8]);
    w[11] = w[1] + w[4] + w[7];
    w[12] = quotient(w[11], w[42]);
    w[13] = w[1] + w[4] + w[7] + w[10];
    w[14] = quotient(w[13], w[42]);
    // Columns 17 to 20 and 22 to 28 split up the costs that 16 and 21 already hold; adding them
    // here would count those costs twice.
    w[29] = w[15] + w[16] + w[21];
    w[30] = w[11] - w[29];
    w[31] = quotient(w[30], w[42]);
    w[32] = w[13] - w[29];
    w[33] = quotient(w[32], w[42]);
    w[37] = w[29] + w[34] + w[35] + w[36];
    w[38] = w[11] - w[37];
    w[39] = quotient(w[38], w[42]);
    w[40] = w[13] - w[37];
    w[41] = quotient(w[40], w[42]);
    w[45] = w[43] + w[44];
    w[46] = w[38] - w[45];
    w[47] = quotient(w[46], w[42]);
    w[48] = w[40] - w[45];
    w[49] = quotient(w[48], w[42]);
}

void Hitlistenspeicher::leeren()
{
    // Element 0 stays as the totals row, which is why HitlisteAnzahl is the size less one.
    HitlisteKopf.assign(1, HitlisteKopfsatz{});
    HitlisteWerte.assign(1, Hitlistenwerte{});
    Qualitaetsflaechen.assign(1, {});
    Gewichte.assign(1, {});
    HitlisteGesamt = {};
}

void Hitlistenspeicher::zeileAnfuegen(const HitlisteKopfsatz& kopf)
{
    // Growing may move the storage, so a reference taken from zeile() or kopf() before this call
    // must not be used after it.
    HitlisteKopf.push_back(kopf);
    HitlisteWerte.push_back(Hitlistenwerte{});
    Qualitaetsflaechen.push_back({});
    Gewichte.push_back({});
}

void Hitlistenspeicher::addieren(int spalte, const std::optional<double>& wert)
{
    if (wert)
        zeile()[size_t(spalte)] += *wert;
}

void Hitlistenspeicher::kilogrammAddieren(int spalte, const std::optional<double>& kilogrammJeEinheit,
                                          const std::optional<double>& kg)
{
    addieren(spalte, kg);
    // The column must be one that gewichtsplatz knows, because its -1 for others is no valid
    // index. The unit's weight is noted even when the line has no kilograms.
    Gewichte.back()[size_t(gewichtsplatz(spalte))].zeile(kilogrammJeEinheit);
}

std::optional<double> Hitlistenspeicher::wert(int zeile, int spalte) const
{
    const double w = zeile < 0 ? HitlisteGesamt[size_t(spalte)] : HitlisteWerte[size_t(zeile)][size_t(spalte)];
    const int platz = gewichtsplatz(spalte);
    // The absolute totals (zeile -1) share the weight notes of row 0, hence the lower bound of 0.
    return platz < 0 ? w : Gewichte[size_t(std::max(zeile, 0))][size_t(platz)].kilogramm(w);
}

void Hitlistenspeicher::qualitaetAddieren(int spalte, double wert, double flaeche)
{
    // Summen later divides by the collected area: 12 measured on 3 hectares and 14 on 1 hectare
    // give 50 over 4, a mean of 12.5.
    zeile()[size_t(spalte)] += wert * flaeche;
    Qualitaetsflaechen.back()[size_t(spalte - hl::Feuchtigkeit)] += flaeche;
}

void Hitlistenspeicher::Summen(int sortierung, bool aufsteigend)
{
    HitlisteGesamt = {};
    const int n = HitlisteAnzahl();
    if (n < 1)
        return;
    Hitlistenwerte& summe = HitlisteWerte[0];
    summe = {};
    HitlisteKopfsatz& gesamt = HitlisteKopf[0];
    gesamt.Flaeche = {};
    gesamt.Hauptfruchtflaeche = {};
    std::array<double, hl::Qualitaeten> qualitaetsflaeche{};
    Gewichte[0] = {};
    for (int r = 1; r <= n; ++r) {
        for (int g = 0; g < hl::Kilogrammspalten; ++g)
            Gewichte[0][size_t(g)].dazu(Gewichte[size_t(r)][size_t(g)]);
        Hitlistenwerte& w = HitlisteWerte[size_t(r)];
        const HitlisteKopfsatz& k = HitlisteKopf[size_t(r)];
        const double flaeche = k.Flaeche.toDouble();
        // The loop ends at column 85, so the pre-crop key in column 86 is neither summed nor
        // divided.
        for (int c = 1; c <= hl::Staerke; ++c) {
            // The amount goes into the total before the row is divided. Rows of 5000 on 10
            // hectares and 3000 on 5 become 500 and 600, while the total keeps 8000 for its own
            // division.
            summe[size_t(c)] += w[size_t(c)];
            if (qualitaet(c)) {
                const double gewicht = Qualitaetsflaechen[size_t(r)][size_t(c - hl::Feuchtigkeit)];
                qualitaetsflaeche[size_t(c - hl::Feuchtigkeit)] += gewicht;
                w[size_t(c)] = quotient(w[size_t(c)], gewicht);
            } else if (!gesetzt(c)) {
                w[size_t(c)] = quotient(w[size_t(c)], flaeche);
            }
        }
        gesamt.Flaeche.scaled += k.Flaeche.scaled;
        gesamt.Hauptfruchtflaeche.scaled += k.Hauptfruchtflaeche.scaled;
        AbhaengigeSpalten(w);
    }
    // The totals per hectare relate to the main crops whenever the list holds any, else to the whole area.
    const double bezug = gesamt.Hauptfruchtflaeche.scaled != 0 ? gesamt.Hauptfruchtflaeche.toDouble()
                                                                 : gesamt.Flaeche.toDouble();
    for (int c = 1; c <= hl::Staerke; ++c) {
        if (qualitaet(c)) {
            const double mittel = quotient(summe[size_t(c)], qualitaetsflaeche[size_t(c - hl::Feuchtigkeit)]);
            HitlisteGesamt[size_t(c)] = mittel;
            // A quality is already a mean, so both totals take the same value and the division by
            // the area is skipped.
            summe[size_t(c)] = mittel;
            continue;
        }
        HitlisteGesamt[size_t(c)] = summe[size_t(c)];
        // With 20000 collected on 50 hectares, 40 of them under main crops, the total per hectare
        // is 500, not 400.
        summe[size_t(c)] = quotient(summe[size_t(c)], bezug);
    }
    // Prices and ratios of the totals are derived anew from the summed amounts, because the sum of
    // the rows' ratios would be no ratio of the list.
    AbhaengigeSpalten(summe);
    AbhaengigeSpalten(HitlisteGesamt);
    // Ordering comes last, since entries 1 to 49 compare the finished per-hectare values,
    // dependent columns included.
    ordnen(sortierung, aufsteigend);
}

void Hitlistenspeicher::ordnen(int sortierung, bool aufsteigend)
{
    // -1, 0, 1 as row a's key is below, equal to or above row b's.
    std::function<int(int, int)> vergleich;
    const auto zahl = [](auto a, auto b) { return a < b ? -1 : b < a ? 1 : 0; };
    const auto kopf = [this](int r) -> const HitlisteKopfsatz& { return HitlisteKopf[size_t(r)]; };
    // Entry 0 becomes year, crop or variety by the grouping; another grouping gives -1, which
    // finds no comparison and keeps the order of building.
    if (sortierung == 0)
        sortierung = Gruppierung == 1 ? 51 : Gruppierung == 2 ? 53 : Gruppierung == 3 ? 54 : -1;
    if (sortierung >= 1 && sortierung <= 49)
        vergleich = [=, this](int a, int b) {
            return zahl(HitlisteWerte[size_t(a)][size_t(sortierung)], HitlisteWerte[size_t(b)][size_t(sortierung)]);
        };
    else if (sortierung == 50)
        vergleich = [=](int a, int b) { return zahl(kopf(a).Flaeche.scaled, kopf(b).Flaeche.scaled); };
    else if (sortierung == 51)
        vergleich = [=](int a, int b) { return zahl(kopf(a).Jahr, kopf(b).Jahr); };
    else if (sortierung == 52)
        vergleich = [=](int a, int b) { return zahl(kopf(a).FeldstueckNummer, kopf(b).FeldstueckNummer); };
    else if (sortierung == 53)
        vergleich = [=](int a, int b) {
            return zahl(dbdetail::compareText(kopf(a).KulturBezeichnung, kopf(b).KulturBezeichnung), 0);
        };
    else if (sortierung == 54)
        vergleich = [=](int a, int b) {
            return zahl(dbdetail::compareText(kopf(a).SorteBezeichnung, kopf(b).SorteBezeichnung), 0);
        };
    if (!vergleich)
        return;
    // An exchange sort: rows of equal keys are never exchanged, but their order follows from the exchanges.
    const int n = HitlisteAnzahl();
    // Starting at 1 leaves the totals in place. Keys 2a, 2b, 1 ascending show how equal rows can
    // change order: 2a and 1 are exchanged first, which gives 1, 2b, 2a.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const int v = vergleich(i, j);
            if (aufsteigend ? v > 0 : v < 0) {
                // The four vectors are exchanged together; otherwise a row would be read with
                // another row's head or weight notes.
                std::swap(HitlisteWerte[size_t(i)], HitlisteWerte[size_t(j)]);
                std::swap(HitlisteKopf[size_t(i)], HitlisteKopf[size_t(j)]);
                std::swap(Qualitaetsflaechen[size_t(i)], Qualitaetsflaechen[size_t(j)]);
                std::swap(Gewichte[size_t(i)], Gewichte[size_t(j)]);
            }
        }
}

} // namespace fq
