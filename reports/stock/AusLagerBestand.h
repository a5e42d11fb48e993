#pragma once

// The stock level report "Auswertung Lagerbestand": the stock of every article in each chosen store on a reference
// date (incoming minus outgoing quantities of the bookings dated on or before it), one report line per store,
// article kind and article, with the unit and its factor, the article's rate per hectare and the area the stock
// covers at that rate. The projects are "Lagerbestand_*.lst".

#include "reports/stock/Lagerbericht.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace fq {

struct LagerBestandZeile {
    QString LagerstelleBezeichnung;
    QString ArtikelBezeichnung;   // kind label, a blank, the booked name
    double Menge = 0;             // in the article's unit
    QString Einheit;
    std::optional<double> Faktor; // kilograms per unit; none for a count unit
    double EinheitProHa = 0;
    double Ha = 0;
};

class AusLagerBestand : public Lagerbericht {
public:
    explicit AusLagerBestand(Application& app);

    Panel panDatum;
    DateBox txtDatum;

    // "TestUebergabe": the sample line once the chosen stores hold bookings up to the date; any other: every line.
    void DatenAufbereiten(const QString& modus) override;
    // 0: the sample line; any other: an empty line at that index.
    void NeuesObject(std::int32_t zeile);
    void DatenSchreiben(std::int16_t prozentWert, std::int32_t zeile);

    // Line 0 is the sample; the live pass appends its lines in print order.
    std::vector<LagerBestandZeile> LagerBestandZeilen;

protected:
    void FormularLaden() override;

private:
    bool zeilenAufbereiten(const QString& lager, bool probe);
};

} // namespace fq
