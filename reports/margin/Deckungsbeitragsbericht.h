#pragma once

// The contribution-margin report's own operations behind its window "Auswertung Deckungsbeitrag": the driver that
// forms the evaluation groups (one cropping record, one crop or one variety) from the records the filter window
// admits and has every measure of a group evaluated into the margin buffer; the scheme builder that turns one
// group into its printed lines, from the revenues over the contribution margins I and II to the profit and the
// labour hours; and the field writer that hands each line to the running print job under the 41 names of
// DeckungsbeitragNamen().
//
// The scheme is a table of sections (Deckungsbeitragsschema.cpp): the revenue and cost sections with their
// heading, item lines and sum line, the families of fertiliser kinds and plant-protection groups, the cost
// blocks of the variable and fixed costs, and the summary lines. In list mode (the grouping's list project) each
// section prints one line and the labour-hour line is left out. Fertiliser is valued by allocation (the recorded
// fertiliser lines) or by the nutrients the harvest withdraws at the farm's nutrient prices.
//
// Every line value is stored through the fixed-point type (four decimals, half to even); a step that divides by
// zero or overflows leaves its figure as it was (0 on a fresh line) and the next step runs.

#include "data/Auswahllisten.h"
#include "platform/forms/FormDataSource.h"
#include "reports/margin/Deckungsbeitragspuffer.h"
#include "reports/margin/Deckungsbeitragszeilen.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fq {

class Application;
class Form;
class Recordset;

// What the filter window hands the driver.
struct Deckungsbeitragsauswahl {
    // 1 per cropping record, 2 per crop, 3 per variety.
    std::int16_t gruppierung = 1;
    // The chosen project is the grouping's list project: one line per section.
    bool listenModus = false;
    // Fertiliser by allocation; otherwise by nutrient withdrawal.
    bool zuteilung = true;
    // The condition on Anbau of the chosen years, fields, crops, varieties, crop kinds and codings, without
    // "where", with the values of its placeholders.
    SqlTeil anbau;
    // The keys of the chosen crops (grouping 2) or varieties (grouping 3) in the order of their list.
    std::vector<std::int32_t> gruppen;
    // Whether a cropping record on part `teil` of field piece `feldstueck` passes the field list; without one,
    // every part does.
    std::function<bool(std::int32_t feldstueck, std::int16_t teil)> schlagGewaehlt;
    // The period, both ends included, as the measures store their dates ("yyyymmdd").
    QString datumVon, datumBis;
    // The harvest year the designer's sample header shows.
    int musterjahr = 0;
};

class Deckungsbeitragsbericht {
public:
    // `keineDatenMelden` tells the user that nothing is to be printed (the report window's message).
    Deckungsbeitragsbericht(Form& fenster, std::function<void()> keineDatenMelden);

    Deckungsbeitragspuffer puffer;

    // "TestUebergabe": the sample group (header and the designer's sample line) for the first cropping record
    // that passes; any other mode: every group. Sets `keineDaten` to 1 after telling the user that nothing is to
    // be printed (no cropping record passes the field list) or after a refused cropping-record query. Grouping by
    // field without any cropping record ends silently. A user's abort in the progress box ends the live pass.
    void DatenAufbereiten(const QString& modus, const Deckungsbeitragsauswahl& auswahl, std::int16_t& keineDaten);
    // 1: the sample line only; otherwise the scheme of the current group.
    void DatenUebergabe(int modus);
    // One printed line: the header and line (block, zeile), with the percentage in the progress box; printed
    // again on a new page when it does not fit. `seitenwechsel`: the page ends after this line.
    void DatenSchreiben(int prozentWert, int block, int zeile, bool seitenwechsel);

    // The number of cropping records (grouping by field) or of chosen crops or varieties of the last run.
    std::int32_t AnbauAnzahl = 0;

    // The scheme's sections; public for the table that drives them (Deckungsbeitragsschema.cpp).
    struct Abschnitt;
    struct Summenzeile;

private:
    bool gruppeBeginnen(Recordset& anbau, bool nachFeld);
    void vorfrucht(Recordset& anbau);
    void musterkopf(int jahr);
    bool massnahmen(Recordset& anbau, bool test);
    void listenschritt(Recordset& anbau);
    // The cropping records of the selection and `bedingung`, in `ordnung`: whether there are any; std::nullopt
    // after a refused query, which ends the run (its message, `keineDaten` 1).
    std::optional<bool> anbauOeffnen(const QString& bedingung, const QList<Variant>& werte, const QString& ordnung,
                                     std::int16_t& keineDaten);
    // The current group's scheme; true when the user stopped the job in its progress box.
    bool gruppeDrucken();
    // The two walks; true when no cropping record passed the field list (the caller tells the user).
    bool nachFeld(bool test, std::int16_t& keineDaten);
    bool nachGruppen(bool test, std::int16_t& keineDaten);

    // The scheme (Deckungsbeitragsschema.cpp).
    void abschnitt(const Abschnitt& a);
    void summenzeile(const Summenzeile& s);
    void entzug();
    void kostenzeile(int block, int spalte);
    void zeilenSchreiben(int block);
    double Erntegutpreis = 0;

    Application& m_app;
    std::function<void()> m_keineDatenMelden;
    FormDataSource m_anbau;
    FormDataSource m_vorfrucht;
    FormDataSource m_massnahmen;
    FormDataSource m_eingabe;
    FormDataSource m_stamm;
    FormDataSource m_einstellungen;
    Deckungsbeitragszeilen m_zeilen;
    Deckungsbeitragsauswahl m_auswahl;
    bool m_preiseGemeldet = false;
    // A field's previous crop where it had none: the farm's own "no crop" and "no variety", in its language.
    QString m_keineKultur = QStringLiteral("keine Kultur");
    QString m_keineSorte = QStringLiteral("keine Sorte");
    // Crop or variety grouping: the group's years and fields per year, and where the current year's fields begin.
    QString m_jahre;
    QString m_felder;
    int m_jahresbeginn = 0;
};

// The names every line carries, in the order they are handed over (the contract with the report projects).
QStringList DeckungsbeitragNamen();

} // namespace fq
