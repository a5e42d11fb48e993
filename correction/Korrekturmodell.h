#pragma once

// The price and cost correction without its window: the items of one category as correction rows, the rows the
// user chose, their counts, quantities and average prices over recorded measures, the thinning out of rows
// without measure lines, and the one save that writes the corrected prices into the master rows and into the
// input lines (and the automatic stock bookings) of chosen measures.
//
// The window `Korrektur` (correction/Korrektur.h) calls the same things by other names in places:
//   Korrekturposition = Korrekturdatensatz, Auswahlpositionen = Korrekturliste,
//   Korrekturpositionen = Korrekturauswahl, Anzahl = AnzahlAuswahl(), NeuerPreis = Preis,
//   Seitenanfang = ErsteZeile, Preisfehler = FeldFehler, PreisPruefen = PruefungAktiv,
//   FeldGeaendert = ZeileGeaendert, Listensperre / Listensperre2 = Sperre1 / Sperre2,
//   listenladen / listenladen2 = FilterLaden / FilterLaden2.

#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

// One item whose price is corrected; for seed one variety in one seed grade.
struct Korrekturdatensatz {
    std::int32_t Lnummer = 0;               // key of the item's master row
    std::int16_t Nummer = 0;
    QString Bezeichnung;                    // as stored, at most 36 characters
    std::int32_t Saatstufe = 0;             // seed: key of the grade
    std::int16_t SaatstufeNummer = 0;
    QString SaatstufeBezeichnung;
    QString SaatstufeKurz;                  // shown after the name
    std::int32_t AnzahlBerechnung = 0;      // lines found for computing (first filter side)
    Currency MengeBerechnung;
    std::int32_t AnzahlKorrektur = 0;       // lines found for correcting (second filter side)
    Currency MengeKorrektur;
    std::int32_t Einheit = 0;
    std::int16_t EinheitNummer = 0;
    QString EinheitBezeichnung;
    QString EinheitKurz;                    // the price unit: "h" for machines and workers
    Currency Faktor;                        // the unit's factor to kilograms, 0 read as 1; machines and workers 0
    Currency SummeKosten;
    Currency SummeMenge;
    Currency SummeMengeKorrektur;
    Currency Preis;                         // the price that is shown, edited and saved
    Currency Stammpreis;                    // the master price as loaded
    // The average was asked for but no computing line had a quantity: the row keeps its master price and is
    // written only when the user types a price.
    bool OhneDurchschnitt = false;
    bool Bearbeitet = false;                // the user typed a price into the row
};

// The measures of one filter side: those of the chosen cropping records dated from `von` to `bis` (both
// "YYYYMMDD", both included). No cropping record chosen: no measure.
struct Massnahmenwahl {
    QList<std::int32_t> anbau;
    QString von;
    QString bis;
};

// What a long run shows: a status text (" Analysieren Datensatz: 7 Pflug") and the percentage of the row's lines.
struct Korrekturfortschritt {
    std::function<void(const QString& text)> status;
    std::function<void(int prozent)> prozent;
};

class Korrekturmodell {
public:
    // Categories (`Modus`): 1 machines, 2 workers, 3 seed, 4 fertilisers, 5 plant-protection products, 6 other
    // articles, 7 harvest goods, 8 crop residues, 9 side services, 10 compensation payments.
    static constexpr std::int16_t Kategorien = 10;
    static QString Stammtabelle(std::int16_t modus);
    static QString Eingabetabelle(std::int16_t modus);
    // The quantity heading of the grid: "h", "kg" or "Eh".
    static QString Mengenwort(std::int16_t modus);
    // The list entry: number right-aligned in five places, a blank, the trimmed name, for seed a blank and the
    // grade's short name.
    static QString Eintragstext(const Korrekturdatensatz& z, std::int16_t modus);
    // The grid's item caption: the same with a blank and the trimmed short grade name always (so a row that is
    // no seed ends in a blank).
    static QString Zeilentext(const Korrekturdatensatz& z);

    std::int16_t Modus = 1;
    // Both 1-based: element 0 stays empty.
    std::vector<Korrekturdatensatz> Korrekturliste{1};
    std::vector<Korrekturdatensatz> Korrekturauswahl{1};
    int AnzahlListe() const { return int(Korrekturliste.size()) - 1; }
    int AnzahlAuswahl() const { return int(Korrekturauswahl.size()) - 1; }

    // Loads the active items of the category in number order, seed one row per grade other than the built-in
    // one. An item without its unit row, a grade without its grade row, is left out; a unit factor of 0 counts
    // as 1. A failing query raises its error with the list left empty.
    void modusladen(std::int16_t modus);
    // The rows of the chosen list entries (0-based, in list order) become the selection.
    void auswaehlen(const std::vector<int>& eintraege);
    // Counts the lines of every selected row: on the computing side (when given) with their money, setting the
    // average price; on the correcting side (when given) their quantity only, over the whole measures that the
    // save writes, each measure's lines counted once however many plots it has. Reads only.
    void massnahmenberechnen(const Massnahmenwahl* berechnung, const Massnahmenwahl* korrektur,
                             const Korrekturfortschritt& fortschritt = {});
    // Drops the rows for which no measure line was found on either side.
    void komprimieren();
    // Whether the save writes the row (a row without an average that the user left alone keeps its price).
    static bool zuSchreiben(const Korrekturdatensatz& z) { return !z.OhneDurchschnitt || z.Bearbeitet; }
    // Writes the prices of the rows to write: into the master rows when asked, into the lines of the measures
    // of `massnahmen` when given, with the automatic stock bookings of those lines; all in one transaction, so a
    // failure raises its error and leaves every row as it was. A measure of several plots is written whole when
    // one of its plot rows passes: every row of its number, so that the measure keeps one price. Gives the
    // tables written.
    QStringList speichern(bool stammdaten, const Massnahmenwahl* massnahmen, const Korrekturfortschritt& fortschritt = {});

    // The percentage after line j of n: 100 / n * j rounded half to even, within 0 to 100.
    static int Prozent(int j, int n);
};

} // namespace fq
