#pragma once

// The open measure of the measure editor, in memory: one plot row per stored Maßnahmen row, and one set of
// machine, worker and input lines for the whole measure (the lines are the same on every plot; quantities and
// hours are held per hectare or for the whole treated area, never per plot). Laden builds it from the farm
// database, Neu for a new measure; speichern writes it back as one Maßnahmen row per plot row with the child
// rows of every line and the automatic stock bookings, DatensatzLoeschen removes all of that again.
//
// Arrays keep the classic numbering: element 0 is never used, row n is element n, and the counters bound them.

#include "measures/Pflanzenschutzauflagen.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace fq {

class Application;
class DataSource;

struct Schlagzeile {
    std::int32_t Jahr = 0;
    std::int32_t Feldstueck = 0;
    std::int16_t Feldstuecknummer = 0;
    QString Feldstueckbezeichnung;
    std::int32_t Teil = 0;
    std::int32_t Kultur = 0;
    std::int32_t Sorte = 0;
    std::int32_t EC = 0;          // growth stage number within the crop's group; 0 none
    Currency BFlaeche;            // treated area of the plot in this measure, ha
    Currency Flaeche;             // area of the plot, ha
    Currency Quadratmeter;
    std::int32_t Anbau = 0;       // cropping record; 0 none
    Currency Faktor;              // the cropping record's working-time factor; 0 without record
};

struct Maschinenzeile {
    std::int16_t Art = 0;         // 1 machine, 2 worker
    std::int16_t ZeileInArt = 0;
    std::int32_t Posten = 0;      // Maschinen or Arbeitskräfte
    std::int16_t Kosteneingabe = 0;  // 0 hours for the whole treated area, otherwise per hectare
    Currency Stunden;
    Currency Kosten;              // per working hour
};

struct Bonitureintrag {
    std::int32_t Bonitur = 0;
    QString Boniturwert;          // always 20 characters
};

// Blocks 1 to 4 of a cost measure: seed, fertiliser, plant protection, other articles; 5 to 8 of a revenue
// measure: harvest goods, crop residues, side services, compensation payments.
struct Kostenzeile {
    std::int16_t Block = 0;
    std::int16_t ZeileImBlock = 0;
    std::int32_t Artikel = 0;
    std::int16_t Artikelnummer = 0;
    QString ArtikelBezeichnung;
    std::int32_t Stufe = 0;       // seed grade; crop residue: 1 carried off the field
    std::int32_t Einheit = 0;
    QString EinheitKurz;          // 15 characters, never stored
    std::int16_t Preiseingabe = 0;   // 1 per hectare, 0 for the whole area of the measure
    double Menge = 0.0;
    double Preis = 0.0;
    std::int32_t Lagerstelle = 0;
    std::int16_t Strohrotte = 0;
    std::int16_t Zwischenfrucht = 0;
    std::int16_t Ausbringungsform = 0;  // seed: Saatform; fertiliser: application kind (WirkungNÖPUL)
    std::int16_t Saatart = 0;
    Currency TKGewicht;
    QString Renummer;             // 15 characters
    QString Lfsnummer;            // 15 characters
    std::array<std::int32_t, 11> Qual{};     // 1 to 10
    std::array<Currency, 11> Qualwert{};     // 1 to 10
    std::int16_t FaktorAOEPUL2007 = 0;
    std::int16_t FaktorJOEPUL2007 = 0;
    std::int16_t FaktorCC = 0;

    // Takes the item chosen in the line's row. The unit follows the item only when another item is chosen or the
    // line has no unit yet: a recorded quantity keeps the unit it was entered in, also when the item's own unit
    // has changed since, so that opening and saving a measure never changes what its quantities mean.
    void postenNehmen(std::int32_t artikel, std::int32_t artikelEinheit);
};

// A text padded with blanks on the right and cut to its width, as the fixed texts of the line records hold it.
QString FesterText(const QString& text, int breite);

class Massnahme {
public:
    // --- state ----------------------------------------------------------------------------------
    std::vector<Schlagzeile> Schlagzeilen{1};
    std::int16_t SchlagAnzahl = 0;
    std::int16_t SchlagErsteZeile = 1;

    std::vector<Maschinenzeile> Maschinenzeilen{1};
    std::int16_t MaschinenzeilenAnzahl = 0;
    std::int16_t MaschinenAnzahl = 0;
    std::int16_t ArbeitskraefteAnzahl = 0;
    std::int16_t MaschinenErsteZeile = 1;

    std::vector<Kostenzeile> Kostenzeilen{1};
    std::array<std::int16_t, 5> KostenzeilenAnzahl{};   // 0 all lines, 1 to 4 the blocks of the kind
    std::int16_t KostenErsteZeile = 1;

    std::array<Bonitureintrag, 6> Boniturdaten{};

    // Header values.
    std::int16_t MassnahmeNummer = 0;
    std::int32_t MassnahmenartSchluessel = 0;
    std::int16_t Kostenmassnahme = 0;    // -1 cost measure, 0 revenue measure
    std::int16_t LadenAktiv = 0;
    double Gesamtflaeche = 0.0;
    QString Datum;                       // eight characters, year, month, day
    QString Text;
    QString Anmerkung;
    QString Uhrzeit;                     // start time "hh:mm" of the use; empty: none (every measure before it)
    std::int32_t Anwender = 0;           // the worker who applied (Arbeitskräfte); 0: the farm's default user
    Variant UhrzeitGeladen = QString();  // the two as the measure's row held them: an unchanged save keeps them,
    Variant AnwenderGeladen = 0;         // so a measure made before the fields stays as it was
    Variant Wassermenge = Variant::null();    // an irrigation measure's water, m³/ha; null: none
    Variant Nitratgehalt = Variant::null();   // the water's nitrate, mg NO₃/l; null: not measured
    // A German farm's confirmation that the ground was not flooded, water-saturated, frozen or snow-covered (DüV
    // § 5 Abs. 1): -1 confirmed, 0 not; null: never asked.
    Variant Bodenzustand = Variant::null();
    // The time the measure was first saved (`Maßnahmen.Erfasst`, ErfassungszeitText): a new measure gets it at its
    // first save, a loaded one keeps what its rows hold (none for a measure saved before the field).
    Variant Erfasst = Variant::null();
    bool ErfasstBeimSpeichern = false;   // a new measure not yet saved
    std::int16_t Geaendert = 0;          // 1: changed and to be saved
    std::int32_t MassnahmeLnummer = 0;   // after a save: the key of the last plot row's Maßnahmen row

    std::array<std::int16_t, 6> SchlagZeileGeaendert{};      // 1 to 5
    std::array<std::int16_t, 6> MaschinenZeileGeaendert{};   // 1 to 5
    std::array<std::int16_t, 9> KostenZeileGeaendert{};      // 1 to 8

    // --- operations -----------------------------------------------------------------------------
    // Clears the touched-row flags of the three blocks.
    void DefaultSetting();
    // Empties the arrays and counters for a load or a new measure.
    void zuruecksetzen();

    // Each grows its array by one row that starts empty; beyond 32767 rows error 6.
    Schlagzeile& schlagzeileAnfuegen();
    Maschinenzeile& maschinenzeileAnfuegen();     // machine lines come before the first worker line
    Maschinenzeile& arbeitskraftzeileAnfuegen();
    // A line of the default machine or worker in the hectare-entry setting, no hours, no cost.
    void standardMaschinenzeileAnfuegen(std::int16_t art);
    // A line of the block's default item; number and name of the item are read from its table.
    Kostenzeile& platzhalterAnfuegen(Application& app, std::int16_t block);

    // The sum of the plot rows' treated areas (four decimals) into Gesamtflaeche.
    void FlaecheSummieren();

    // Loads the measure of the Maßnahmen row with the key `lnummer`: its header from that row, all plot rows of
    // its Nummer in key order and the lines from the first of them. A failed step shows the load message for
    // "MaßnahmenDetails" (nothing for an empty value) and the load goes on with the next one.
    void Laden(Application& app, std::int32_t lnummer);

    // A new measure: the next number, the last measure's date and type (today and the first active type on an
    // empty farm), the default assessments, one plot row for the year and plot given (field 0: not assigned),
    // one default machine and worker line and one default line per input block. A failure shows the load
    // message for "Maßnahmen" and ends it.
    void Neu(Application& app, std::int32_t jahr, std::int32_t feldstueck, std::int32_t teil);

    // The products of the plant-protection lines, in line order, with what their authorisations restrict.
    std::vector<Mittelauflage> Mittelauflagen() const;

    // Who may be named as the professional user: the farm's default user (key 0; `betrieb` is its entry's text,
    // followed by the name and certificate number the farm record holds), then every active worker and the one
    // the measure names, in number order, each with the number of his certificate where entered.
    struct Anwenderangebot {
        std::int32_t schluessel = 0;
        QString text;
    };
    std::vector<Anwenderangebot> Anwenderliste(const QString& betrieb) const;

    // Whether the measure's kind is of BALIS category 10 ("Beregnung"): only then does it record water.
    bool Beregnung() const;

    // Writes the measure when it was changed: the stored rows of its number are replaced by one Maßnahmen row
    // per plot row, its child rows and the automatic stock bookings, all in one transaction. False after a
    // refusal or failure (shown, KontrolleFehler 1, nothing changed in the database, Geaendert stays 1). After
    // the commit the nitrogen check of every plot row runs and shows its findings.
    bool speichern(Application& app);

    // Deletes every stored row of the measure number: the plot rows, their rows in the ten input tables and
    // their automatic stock bookings. The caller holds the transaction; a failure raises.
    static void DatensatzLoeschen(std::int16_t nummer);

    // The hours and factor that a machine or worker line stores on one plot row. `w` is the sum of the plot
    // rows' BFlaeche × Faktor; `haEinstellung` the farm setting EinstellungHaEingabe.
    struct StundenAnteil {
        double stunden;
        double faktor;
    };
    static StundenAnteil stundenJeSchlag(const Maschinenzeile& zeile, const Schlagzeile& schlag, double gesamt,
                                         double w, std::int16_t haEinstellung);
    // The quantity an input line stores on one plot row: per hectare unchanged, a whole-area quantity as the
    // plot's share by treated area.
    static double mengeJeSchlag(const Kostenzeile& zeile, const Schlagzeile& schlag, double gesamt);

private:
    Maschinenzeile& zeileDerArtAnfuegen(std::int16_t art, std::int16_t& zaehler);
    void kostenzeilenLaden(Application& app, const std::vector<std::int32_t>& schluessel,
                           const std::vector<Currency>& flaechen, bool kosten);
    void artikelangabenLesen(Kostenzeile& zeile);
    void schreiben();
};

// The block of an input table and its data: 1 to 8.
struct Eingabeblock {
    std::int16_t block;
    const char* tabelle;       // the input table
    const char* artikelfeld;   // its item column
    const char* stammtabelle;  // the item table
    std::int32_t* standard;    // the default item
};
const Eingabeblock& EingabeblockVon(std::int16_t block);

} // namespace fq
