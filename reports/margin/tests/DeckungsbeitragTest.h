#pragma once

// The ground of the margin tests: a report test farm with units, items and measure rows made in one call each, and
// a host form carrying the margin buffer and the evaluation of measure rows into it.

#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "reports/margin/Deckungsbeitragspuffer.h"
#include "reports/margin/Deckungsbeitragszeilen.h"
#include "reports/tests/support/BerichteTest.h"

namespace fq::test {

class Deckungsbeitragshost : public Form {
public:
    explicit Deckungsbeitragshost(Application& app)
        : Form(app, QStringLiteral("Deckungsbeitragshost")),
          datTemp2(this, QStringLiteral("datTemp2")),
          datTemp3(this, QStringLiteral("datTemp3")),
          zeilen(app, datTemp2, datTemp3, puffer, QStringLiteral("Auswertung Deckungsbeitrag"))
    {
    }
    FormDataSource datTemp2;
    FormDataSource datTemp3;
    Deckungsbeitragspuffer puffer;
    Deckungsbeitragszeilen zeilen;
};

using Werte = std::vector<std::pair<QString, Variant>>;

inline Variant d(double v) { return Variant(v); }
inline Variant i16(int v) { return Variant(std::int16_t(v)); }
inline Variant i32(int v) { return Variant(std::int32_t(v)); }
inline Variant cur(double v) { return Variant(Currency::fromDouble(v)); }

class DeckungsbeitragTest : public BerichteTest {
protected:
    using BerichteTest::BerichteTest;
    Deckungsbeitragshost& host() { return app().form<Deckungsbeitragshost>(); }
    Deckungsbeitragspuffer& puffer() { return host().puffer; }

    Variant einheit(const QString& kurz, double faktor)
    {
        return anfuegen(QStringLiteral("Einheiten"), {{"bezeichnung", Variant(kurz)}, {"Kurzbezeichnung", Variant(kurz)},
                                                       {"faktor", cur(faktor)}});
    }
    Variant posten(const QString& tabelle, const QString& bezeichnung, Werte weitere = {})
    {
        weitere.push_back({QStringLiteral("bezeichnung"), Variant(bezeichnung)});
        return anfuegen(tabelle, weitere);
    }
    Variant massnahme(double bflaeche, const Variant& art = i32(0))
    {
        return anfuegen(QStringLiteral("Maßnahmen"), {{"datum", Variant(QStringLiteral("20140501"))},
                                                       {"MaßnahmenArt", art},
                                                       {"fläche", cur(bflaeche)},
                                                       {"BFläche", cur(bflaeche)}});
    }
    // An input row, entered per hectare (Preiseingabe or Kosteneingabe 1) unless the values say otherwise.
    Variant eingabe(const QString& tabelle, const Variant& m, const Werte& werte)
    {
        const bool stunden = tabelle == QStringLiteral("Maßnahmenmaschinen") || tabelle == QStringLiteral("Maßnahmenarbeitskräfte");
        return anfuegen(tabelle, ergaenzt({{"Maßnahme", m}, {stunden ? "Kosteneingabe" : "Preiseingabe", i16(1)}}, werte));
    }

    // A new group on a cropping record of `ha` (an empty area for a negative one).
    void neueGruppe(double ha = 1)
    {
        const Variant a = anfuegen(QStringLiteral("Anbau"), {{"teilfläche", ha < 0 ? Variant::null() : cur(ha)}});
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {a});
        puffer().Variablen(*rs);
    }
    void auswerten(const Variant& m)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen where Lnummer = ?"), {m});
        host().zeilen.Zeile(*rs);
    }
    const DBZeile& zeile(int block, int nr) { return puffer().DBZeilen(block, nr); }
    int anzahl(int block) { return puffer().DBZeilenAnzahl[size_t(block)]; }
    double g1(int spalte) { return puffer().DBGruppenwerte1[size_t(spalte)]; }
    double g2(int spalte) { return puffer().DBGruppenwerte2[size_t(spalte)]; }
};

inline double wert(Currency c) { return c.toDouble(); }

} // namespace fq::test
