#pragma once

// The windows of the revenue, input and working-hour reports: the filter window in its settings
// filterarten::Betriebsertraege, Betriebsmittel and Einsatzstunden, whose cascade ends in the list of the items of
// the chosen group (revenue groups, article groups, workers or machines). Each hands its report the chosen
// cropping records, field parts, period, group and items (reports/operating/Betriebsberichte).

#include "reports/filtershell/Berichtsfilter.h"
#include "reports/operating/Betriebsberichte.h"

#include <optional>

namespace fq {

// What the three windows share: the choice they hand their report.
class Betriebsauswertung : public Berichtsfilter {
protected:
    using Berichtsfilter::Berichtsfilter;
    // The chosen cropping records, parts, period, group and items; std::nullopt after the no-data message when a
    // list has nothing chosen.
    std::optional<Betriebsauswahl> Auswahl();
};

class AusBetriebsertraege : public Betriebsauswertung {
public:
    explicit AusBetriebsertraege(Application& app);
    Ertragsbericht Bericht;
    void DatenAufbereiten(const QString& modus) override;
};

class AusBetriebsmittel : public Betriebsauswertung {
public:
    explicit AusBetriebsmittel(Application& app);
    Betriebsmittelbericht Bericht;
    void DatenAufbereiten(const QString& modus) override;
};

class AusEinsatzstunden : public Betriebsauswertung {
public:
    explicit AusEinsatzstunden(Application& app);
    Einsatzstundenbericht Bericht;
    void DatenAufbereiten(const QString& modus) override;
};

// Announces the three windows to the report tree, whose nodes "Betriebserträge1", "Betriebsmittel1" and
// "Einsatzstunden" and the main window's entries open them.
void BetriebsauswertungenEinrichten();

} // namespace fq
