#pragma once

// The reports behind the windows "Auswertung Betriebserträge", "Auswertung Betriebsmittel" and "Auswertung
// Einsatzstunden": what the measures of the chosen cropping records on the chosen field parts earned, used and
// took in hours within a period, for the chosen items of one group.
//
// The revenue and the input report print one line per chosen item, in the order of the item list, summed over
// every input line of that item: kilograms (an input line also in the unit it was entered in), amount, the mean
// price and, for harvest goods and residues left on the
// field, the nutrients removed or returned, for fertilisers the nitrogen by its programme factors, phosphate and
// potash. An item without input lines keeps its line with its number, its name and zeros. The working-hour report
// prints one line per input line of the chosen workers or machines, worker by worker in list order, each by date,
// measure type and field.
//
// The input lines are valued by the one valuation step (reports/Mengenberechnung): quantity and amount for the
// plot, kilograms by the unit's factor. Every sum goes through the fixed-point type (four decimals, half to even);
// a step with an empty value leaves its sum as it was. A failing step or query skips that line, with its message
// once per run.

#include "data/Auswahllisten.h"
#include "platform/forms/FormDataSource.h"
#include "reports/Mengenberechnung.h"
#include "reports/filtershell/Filterarten.h"
#include "reports/operating/Betriebszeilen.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

class Form;
class Recordset;

// What a window hands its report.
struct Betriebsauswahl {
    // The condition on Anbau of the chosen years, fields, crops, varieties, crop kinds and codings, without
    // "where", with the values of its placeholders.
    SqlTeil anbau;
    // Whether a measure on part `teil` of field piece `feldstueck` lies on a chosen field part; without one,
    // every part does.
    std::function<bool(std::int32_t feldstueck, std::int16_t teil)> schlagGewaehlt;
    // The period, both ends included, as the measures store their dates ("yyyymmdd").
    QString datumVon, datumBis;
    // The chosen group and the keys of its chosen items in the order of the item list.
    Postengruppe gruppe;
    std::vector<std::int32_t> posten;
};

struct ErtragsZeile {
    QString Bezeichnung;
    Currency kg, Betrag, EntzugKgN, EntzugKgP2O5, EntzugKgK2O;

    static ErtragsZeile Muster();
    void werte(Zeilenschreiber& s) const;
};

struct BetriebsmittelZeile {
    QString Bezeichnung;
    Currency kg, Betrag, NAbLager, NFeldf, NOepul, NCC, P2O5, K2O;
    // The quantity in the unit its input lines were entered in (a seed unit is no weight), while they all name
    // one unit; lines in several units are summed by weight alone, and the line then stands in kilograms.
    QString Einheit;
    Currency Menge;
    bool mengeGezaehlt = false, einheitenGemischt = false;

    static BetriebsmittelZeile Muster();
    void werte(Zeilenschreiber& s) const;
};

struct EinsatzstundenZeile {
    QString Datum;            // the measure's "yyyymmdd"
    QString Taetigkeit;       // its measure type
    double SchlagNr = 0;
    QString SchlagBezeichnung;
    double Teil = 0;
    QString AK_MaschineBezeichnung;
    Currency Stunden, BetragProStunde, Betrag;

    static EinsatzstundenZeile Muster();
    void werte(Zeilenschreiber& s) const;
};

// The input lines of the chosen group's table on the measures of the period, the cropping records and the field
// parts of `auswahl`, into `quelle`, each with its measure's fields MDatum, MArt, MFeldstück, MFeldNr, MFeldName,
// MTeil and MBFläche, in date, measure-type and field order; false without rows.
bool EingabezeilenOeffnen(DataSource& quelle, const Betriebsauswahl& auswahl);

// The run of the two item reports: the lines of the chosen items, named, then every input line of a chosen item
// on a chosen part added into its item's line.
class Postenbericht {
public:
    virtual ~Postenbericht() = default;

    // The line that Zeile adds into.
    std::int32_t ZeilenNummer = 0;

    // "TestUebergabe": the sample line as soon as an input line is found; otherwise every line. Sets `keineDaten`
    // to 1 after telling the user that nothing is to be printed (no input line of the group, or no chosen item).
    void DatenAufbereiten(const QString& modus, const Betriebsauswahl& auswahl, std::int16_t& keineDaten);
    // Adds the input line into line ZeilenNummer.
    virtual void Zeile(Recordset& eingabe) = 0;
    virtual void DatenUebergabe(std::int16_t modus) = 0;

protected:
    Postenbericht(Form& fenster, const QString& fehlertext, std::function<void()> keineDatenMelden);
    virtual void anlegen(std::int32_t anzahl) = 0;
    virtual void benennen(std::int32_t zeile, const QString& bezeichnung) = 0;
    // The input line's unit row; std::nullopt when there is none (the line then adds nothing).
    std::optional<Stammzeilen::Einheit> einheit(Recordset& eingabe);
    void melden(const RuntimeError& fehler);

    Application& m_app;
    Betriebsauswahl m_auswahl;

private:
    QString m_fehlertext;
    std::function<void()> m_keineDatenMelden;
    FormDataSource m_eingabe;
    FormDataSource m_stammquelle;
    Stammzeilen m_stamm;
    bool m_gemeldet = false;
};

class Ertragsbericht : public Postenbericht {
public:
    enum class Art { Erntegut, Ernterueckstand, Nebenleistung, Ausgleichszahlung };

    Ertragsbericht(Form& fenster, std::function<void()> keineDatenMelden);

    Betriebszeilen<ErtragsZeile> ErtragsZeilen;
    // The group of the next run, in the order of the window's group options.
    Art art = Art::Erntegut;

    void Zeile(Recordset& eingabe) override;
    void DatenUebergabe(std::int16_t modus) override { ErtragsZeilen.DatenUebergabe(modus); }

private:
    void anlegen(std::int32_t anzahl) override { ErtragsZeilen.anlegen(anzahl); }
    void benennen(std::int32_t zeile, const QString& b) override { ErtragsZeilen(1, zeile).Bezeichnung = b; }
};

class Betriebsmittelbericht : public Postenbericht {
public:
    Betriebsmittelbericht(Form& fenster, std::function<void()> keineDatenMelden);

    Betriebszeilen<BetriebsmittelZeile> BetriebsmittelZeilen;
    // Fertilisers: the nutrient columns are summed too.
    bool duenger = false;

    void Zeile(Recordset& eingabe) override;
    void DatenUebergabe(std::int16_t modus) override { BetriebsmittelZeilen.DatenUebergabe(modus); }

private:
    void anlegen(std::int32_t anzahl) override { BetriebsmittelZeilen.anlegen(anzahl); }
    void benennen(std::int32_t zeile, const QString& b) override { BetriebsmittelZeilen(1, zeile).Bezeichnung = b; }
};

class Einsatzstundenbericht {
public:
    Einsatzstundenbericht(Form& fenster, std::function<void()> keineDatenMelden);

    Betriebszeilen<EinsatzstundenZeile> Auswertungszeilen;

    // "TestUebergabe": the sample line as soon as an input line is found; otherwise every line of the chosen
    // workers or machines. Sets `keineDaten` to 1 after telling the user that nothing is to be printed (no input
    // line of the group in the period, or no chosen entry).
    void DatenAufbereiten(const QString& modus, const Betriebsauswahl& auswahl, std::int16_t& keineDaten);
    // The line of the input line for the worker or machine named `name`.
    static EinsatzstundenZeile Zeile(Recordset& eingabe, const QString& name);

private:
    Application& m_app;
    std::function<void()> m_keineDatenMelden;
    FormDataSource m_eingabe;
    FormDataSource m_stammquelle;
    Stammzeilen m_stamm;
};

} // namespace fq
