#pragma once

// The ranking list's own operations behind its window "Auswertung Hitliste": the preparation that forms the
// ranking rows (one cropping record, one crop or one variety) from the records the filter window admits, adds
// each record's area and site and programme values (AllgemeinWerte) and every measure of the period (Zeile) into
// its row and closes the list with totals, ratios and order (Summen); the loading of the rows' cropping records
// into the report host's datLL1, whose walk the print run follows; and the hand-over of row after row under the
// head names and "Spalten."/"Gesamt." and the column names.
//
// The preparation tells the user once per run of a failure it passes over (a measure's line, a record's values);
// a cropping-record query the database refuses ends the run with its message and the no-data message.

#include "platform/forms/FormDataSource.h"
#include "reports/ranking/Hitlistenspeicher.h"
#include "reports/ranking/Hitlistenzeilen.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fq {

class Application;
class Form;
class Recordset;
class RuntimeError;

// What the filter window hands the preparation.
struct Hitlistenauswahl {
    // 1 per cropping record, 2 per crop, 3 per variety.
    std::int16_t gruppierung = 1;
    // The keys of the chosen years, plots, crops and varieties, joined by "," (AuswahlListe), and the crop-kind
    // clause (AuswahlFrucht).
    QString jahre, schlaege, kulturen, sorten;
    QString fruchtart;
    // The keys of the chosen crops (grouping 2) or varieties (grouping 3) in the order of their list.
    std::vector<std::int32_t> gruppen;
    // Whether a cropping record on part `teil` of field piece `feldstueck` passes the plot list.
    std::function<bool(std::int32_t feldstueck, std::int16_t teil)> schlagGewaehlt;
    // The period, both ends included, as the measures store their dates ("yyyymmdd").
    QString datumVon, datumBis;
    // The chosen project: the two year charts of crops and varieties make one row per cropping record.
    QString projekt;
    // The sort entry's position and direction.
    int sortierung = 0;
    bool aufsteigend = true;
};

// The texts the hand-over makes of a row's codes (area-weighted means by crops or varieties): the yield level
// "niedrig", "mittel" or "hoch"; the premium status of the cropping record ("A" for 0 up to "S" for 10, " "
// outside); a stored date yyyymmdd as "dd.mm.yyyy" by plots (" " otherwise and for no date); a catch-crop
// component ("keine", "Senf", ..., "andere") by plots, empty otherwise; the sowing type and form.
QString Ertragserwartungstext(double v);
QString Praemienstatustext(double v);
QString Datumstext(double v, std::int16_t gruppierung);
QString Zwischenfruchttext(double v, std::int16_t gruppierung);
QString Saatarttext(double v);
QString Saatformtext(double v);

class Hitlistenbericht {
public:
    // `keineDatenMelden` tells the user that nothing is to be printed (the report window's message).
    Hitlistenbericht(Form& fenster, std::function<void()> keineDatenMelden);

    Hitlistenspeicher speicher;
    // The keys of the cropping records that opened the rows, in the order the rows were opened, each with ",".
    QString HitlisteAnbauListe;

    // Builds the list; sets `keineDaten` to 1 after telling the user that nothing is to be printed.
    void DatenAufbereiten(const Hitlistenauswahl& auswahl, std::int16_t& keineDaten);
    // The rows' cropping records into the host's datLL1, one per ranking row; the query text. Sets `keineDaten`
    // to 1 after the no-data message when there is none.
    QString GlobalerFilter(std::int16_t& keineDaten);
    // Hands ranking row `zeile` (1 to n) over to the running job; row 1 with the list's totals. Another number
    // raises 9.
    void UebergabeSpalten(int zeile);

    // The steps of one cropping record, current in `anbau`: a new ranking row with its head, the record's area
    // and site and programme values into the newest row, its measures of the period.
    void Variablen(Recordset& anbau);
    void AllgemeinWerte(Recordset& anbau);
    void Massnahmen(Recordset& anbau);

private:
    std::optional<bool> anbauOeffnen(const QString& bedingung, const QList<Variant>& werte, const QString& ordnung);
    void datensatzAufnehmen(Recordset& anbau, bool zeileFaellig);
    void melden(const RuntimeError& fehler);
    void allgemeinLesen();

    Application& m_app;
    std::function<void()> m_keineDatenMelden;
    FormDataSource m_anbau;
    FormDataSource m_massnahmen;
    FormDataSource m_eingabe;
    FormDataSource m_stammquelle;
    Hitlistenzeilen m_zeilen;
    Hitlistenauswahl m_auswahl;
    // The farm record "Allgemein" of the run, its fields by name in lower case; empty when the farm has none.
    QHash<QString, Variant> m_allgemein;
    bool m_gemeldet = false;
};

} // namespace fq
