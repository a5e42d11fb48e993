#pragma once

// The stock movement report "Auswertung Lagerbewegung": every booking of the chosen stores within a date range
// (both days included), one report line each, with its date, text, store, article, quantity and value in or out
// and its price. The range starts as the earliest to the latest booking of the chosen stores. The projects are
// "Lagerbewegung_*.lst".

#include "reports/stock/Lagerbericht.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace fq {

struct LagerBewegungZeile {
    QString Datum;                // stored form YYYYMMDD
    QString Text;
    QString Lagerstelle;
    QString ArtikelBezeichnung;   // kind label, a blank, the booked name
    double MengeZugang = 0;       // rounded to two decimals
    double MengeAbgang = 0;
    double Preis = 0;             // as booked
    double WertZugang = 0;        // rounded to two decimals
    double WertAbgang = 0;
};

class AusLagerBewegung : public Lagerbericht {
public:
    explicit AusLagerBewegung(Application& app);

    Panel panDatum;
    DateBox txtDatum;
    Panel panbis;
    DateBox txtDatumBis;

    void DatenAufbereiten(const QString& modus) override;
    void NeuesObject(std::int32_t zeile);
    void DatenSchreiben(std::int16_t prozentWert, std::int32_t zeile);

    // Line 0 is the sample; the live pass puts booking i at line i.
    std::vector<LagerBewegungZeile> LagerBewegungZeilen;

protected:
    void FormularLaden() override;

private:
    // The range from the earliest to the latest booking of the chosen stores; unchanged when they hold none.
    void zeitraumSetzen();
    bool zeilenAufbereiten(const QString& lager, bool probe);
};

} // namespace fq
