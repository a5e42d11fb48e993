#pragma once

// The ground of the ranking tests: a report test farm with units, items and measure rows made in one call each,
// and a host form carrying a row store with the evaluation of measure rows into its newest row.

#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "reports/ranking/Hitlistenbericht.h"
#include "reports/tests/support/BerichteTest.h"

namespace fq::test {

class Hitlistenhost : public Form {
public:
    explicit Hitlistenhost(Application& app)
        : Form(app, QStringLiteral("Hitlistenhost")),
          datTemp2(this, QStringLiteral("datTemp2")),
          datTemp3(this, QStringLiteral("datTemp3")),
          zeilen(datTemp2, datTemp3, speicher, [this](const RuntimeError&) { ++fehler; })
    {
    }
    FormDataSource datTemp2;
    FormDataSource datTemp3;
    Hitlistenspeicher speicher;
    Hitlistenzeilen zeilen;
    int fehler = 0;
};

using Werte = std::vector<std::pair<QString, Variant>>;

inline Variant d(double v) { return Variant(v); }
inline Variant i16(int v) { return Variant(std::int16_t(v)); }
inline Variant i32(int v) { return Variant(std::int32_t(v)); }
inline Variant cur(double v) { return Variant(Currency::fromDouble(v)); }

class HitlistenTest : public BerichteTest {
protected:
    using BerichteTest::BerichteTest;
    Hitlistenhost& host() { return app().form<Hitlistenhost>(); }
    Hitlistenspeicher& speicher() { return host().speicher; }

    Variant einheit(double faktor)
    {
        return anfuegen(QStringLiteral("Einheiten"), {{"bezeichnung", Variant(QStringLiteral("kg"))},
                                                       {"Kurzbezeichnung", Variant(QStringLiteral("kg"))},
                                                       {"faktor", cur(faktor)}});
    }
    Variant posten(const QString& tabelle, Werte werte = {}) { return anfuegen(tabelle, werte); }
    Variant massnahme(const Variant& anbau, double bflaeche, const QString& datum = QStringLiteral("20140501"))
    {
        return anfuegen(QStringLiteral("Maßnahmen"), {{"Anbau", anbau},
                                                       {"datum", Variant(datum)},
                                                       {"fläche", cur(bflaeche)},
                                                       {"BFläche", cur(bflaeche)}});
    }
    // An input row, entered per hectare (Preiseingabe or Kosteneingabe 1) unless the values say otherwise.
    Variant eingabe(const QString& tabelle, const Variant& m, const Werte& werte)
    {
        const bool stunden = tabelle == QStringLiteral("Maßnahmenmaschinen") || tabelle == QStringLiteral("Maßnahmenarbeitskräfte");
        return anfuegen(tabelle, ergaenzt({{"Maßnahme", m}, {stunden ? "Kosteneingabe" : "Preiseingabe", i16(1)}}, werte));
    }
    // A new ranking row, by plots.
    void neueZeile()
    {
        speicher().zeileAnfuegen(HitlisteKopfsatz{});
    }
    // Adds the measure row `m` into the newest row.
    void auswerten(const Variant& m)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen where Lnummer = ?"), {m});
        host().zeilen.Zeile(*rs);
    }
    double spalte(int c) { return speicher().zeile()[size_t(c)]; }
};

} // namespace fq::test
