#pragma once

// The ground of the field-sheet tests: a report test farm with units, items, cropping records and measures made
// in one call each, and a host form carrying the field sheet's operations.

#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/fieldsheet/Schlagblatt.h"
#include "reports/tests/support/BerichteTest.h"

#include <memory>

namespace fq::test {

// A report form that prints the field sheet of `auswahl`; it tells of nothing to print with "keine Daten".
class Schlagblatthost : public Form, public Berichtsformular {
public:
    explicit Schlagblatthost(Application& app)
        : Form(app, QStringLiteral("Schlagblatthost")), sb(*this, [this] { this->app().MsgBox(QStringLiteral("keine Daten")); })
    {
    }
    Schlagblatt sb;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { sb.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

using Werte = std::vector<std::pair<QString, Variant>>;

class SchlagblattTest : public BerichteTest {
protected:
    using BerichteTest::BerichteTest;
    Schlagblatt& sb() { return app().form<Schlagblatthost>().sb; }
    Schlagblattpuffer& puffer() { return sb().puffer; }

    Variant einheit(const QString& kurz, double faktor)
    {
        return anfuegen(QStringLiteral("Einheiten"), {{"bezeichnung", Variant(kurz)}, {"Kurzbezeichnung", Variant(kurz)},
                                                       {"faktor", Variant(Currency::fromDouble(faktor))}});
    }
    Variant posten(const QString& tabelle, const QString& bezeichnung, Werte weitere = {})
    {
        weitere.push_back({QStringLiteral("bezeichnung"), Variant(bezeichnung)});
        return anfuegen(tabelle, weitere);
    }
    Variant anbau(int jahr, int feldstueck, int teil, double ha, Werte weitere = {})
    {
        Werte w{{"Jahr", Variant(std::int16_t(jahr))},
                {"Variante", Variant(std::int16_t(0))},
                {"feldstück", Variant(std::int32_t(feldstueck))},
                {"feldstücknummer", Variant(std::int16_t(feldstueck))},
                {"feldstückbezeichnung", Variant(QStringLiteral("Feld %1").arg(feldstueck))},
                {"Teil", Variant(std::int16_t(teil))},
                {"frucht", Variant(std::int16_t(1))},
                {"teilfläche", Variant(Currency::fromDouble(ha))},
                {"kultur", Variant(std::int32_t(0))},
                {"Sorte", Variant(std::int32_t(0))},
                {"kulturnummer", Variant(std::int16_t(1))},
                {"kulturbezeichnung", Variant(QStringLiteral("Weizen"))}};
        for (auto& x : weitere)
            w.push_back(x);
        return anfuegen(QStringLiteral("Anbau"), w);
    }
    Variant massnahme(const Variant& anbauKey, const QString& datum, double bflaeche, Werte weitere = {})
    {
        Werte w{{"anbau", anbauKey},
                {"datum", Variant(datum)},
                {"Maßnahmenartbezeichnung", Variant(QStringLiteral("Düngung"))},
                {"fläche", Variant(Currency::fromDouble(bflaeche))},
                {"BFläche", Variant(Currency::fromDouble(bflaeche))}};
        for (auto& x : weitere)
            w.push_back(x);
        return anfuegen(QStringLiteral("Maßnahmen"), w);
    }
    // An input row; quantities entered per hectare (Preiseingabe 1) unless the values say otherwise.
    Variant eingabe(const QString& tabelle, const Variant& m, Werte werte)
    {
        const bool jeHektar = !tabelle.startsWith(QStringLiteral("Maßnahmenmaschinen"))
            && !tabelle.startsWith(QStringLiteral("Maßnahmenarbeit"));
        const Werte w = jeHektar ? Werte{{"Maßnahme", m}, {"Preiseingabe", Variant(std::int16_t(1))}} : Werte{{"Maßnahme", m}};
        return anfuegen(tabelle, ergaenzt(w, werte));
    }

    // The first column of the first row `sql` finds; a query that finds nothing fails the test.
    Variant schluessel(const QString& sql)
    {
        auto rs = db.openRecordset(sql);
        EXPECT_FALSE(rs->IsEOF()) << sql.toStdString();
        return rs->IsEOF() ? Variant() : rs->Fields(0).Value();
    }
    // The sample farm's manure dressing of the Hausacker 2026 (of its year after a shift).
    Variant hausackerDuengung()
    {
        return schluessel(
            QStringLiteral("Select Maßnahmen.lnummer from Maßnahmen inner join Anbau on Maßnahmen.anbau = Anbau.lnummer "
                           "where Anbau.Jahr = %1 and Anbau.Variante = 0 and Anbau.feldstückbezeichnung = 'Hausacker' "
                           "and Maßnahmen.datum = '%2'")
                .arg(2026 + verschoben)
                .arg(QString::number(2026 + verschoben) + QStringLiteral("0415")));
    }

    // A fertiliser line of `menge` packs (Pk, at the factor 1 they are delivered with) per hectare with the contents
    // `n` and `p` on the measure `massnahme`. A pack has no weight: the line adds no nutrient to a sheet's figures.
    void packungen(const Variant& massnahme, const Variant& duenger, double menge, double n, double p)
    {
        const Variant pk = schluessel(QStringLiteral("Select lnummer from Einheiten where Kurzbezeichnung = 'Pk'"));
        eingabe(QStringLiteral("Maßnahmendünger"), massnahme,
                {{"dünger", duenger}, {"einheit", pk}, {"menge", Variant(menge)}, {"N", Variant(n)}, {"p", Variant(p)},
                 {"k", Variant(0.0)}, {"FaktorAÖPUL2007", Variant(std::int16_t(100))},
                 {"FaktorJÖPUL2007", Variant(std::int16_t(100))}, {"FaktorCC", Variant(std::int16_t(100))}});
    }
    // The sample farm with one line more: 150 packs of Diammonphosphat 18/46 per hectare on the Hausacker's manure
    // dressing of 2026.
    void packungenAufDemHausacker()
    {
        packungen(hausackerDuengung(),
                  schluessel(QStringLiteral("Select lnummer from Dünger where bezeichnung = 'Diammonphosphat 18/46'")),
                  150, 18, 46);
    }

    // The findings of the nitrogen check are shown; the crop of the records `ueberduengt` makes.
    Variant stickstoffpruefungEinschalten()
    {
        auto allgemein = db.openRecordset(QStringLiteral("Select * from Allgemein"));
        allgemein->MoveFirst();
        allgemein->Edit();
        allgemein->Fields(QStringLiteral("Kontrolle1")).setValue(Variant(std::int16_t(-1)));
        allgemein->Update();
        return anfuegen(QStringLiteral("Kulturen"), {{"bezeichnung", Variant(QStringLiteral("Winterweizen"))},
                                                     {"Nutzungsart", Variant(std::int16_t(0))},
                                                     {"NCC3", Variant(std::int16_t(999))}});
    }
    // A cropping record of `kultur` allowed 150 kg N / ha, with a measure on `datum` that spreads 162,5 kg N / ha.
    Variant ueberduengt(const Variant& kultur, int jahr, int feldstueck, int teil, const QString& datum)
    {
        const Variant a = anbau(jahr, feldstueck, teil, 2,
                                {{"kultur", kultur}, {"Stickstoffmenge3", Variant(std::int16_t(150))},
                                 {"Ertragserwartung", Variant(std::int16_t(3))}});
        const Variant m = massnahme(a, datum, 2, {{"kultur", kultur}});
        eingabe(QStringLiteral("Maßnahmendünger"), m,
                {{"dünger", posten(QStringLiteral("Dünger"), QStringLiteral("NAC"), {{"Art", Variant(std::int16_t(0))}})},
                 {"einheit", einheit(QStringLiteral("kg"), 1)}, {"menge", Variant(812.5)}, {"N", Variant(20.0)},
                 {"FaktorAÖPUL2007", Variant(std::int16_t(100))}, {"FaktorCC", Variant(std::int16_t(100))},
                 {"FaktorJÖPUL2007", Variant(std::int16_t(100))}});
        return a;
    }

    // Evaluates one measure with the given boxes ticked (0 to 9), in the crop year of its record.
    void auswerten(const Variant& m, std::initializer_list<int> boxen)
    {
        sb().schreiber.Gruppen.fill(false);
        for (int b : boxen)
            sb().schreiber.Gruppen[size_t(b)] = true;
        auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen where lnummer = ?"), {m});
        const auto vomAnbau = [&](const char* spalte) {
            return schluessel(QStringLiteral("Select Anbau.%1 from Anbau inner join Maßnahmen on "
                                             "Maßnahmen.anbau = Anbau.lnummer where Maßnahmen.lnummer = %2")
                                  .arg(QString::fromUtf8(spalte), CStr(m)));
        };
        sb().schreiber.Zeile(*rs, CInt(vomAnbau("Jahr")), vomAnbau("Kultur"));
    }
    const SchlagblattZeile& zeile(int block, int nr) { return puffer().zeile(block, nr); }
    double summe(int block, int i) { return puffer().Summen[size_t(block)].Summe[size_t(i)]; }
};

} // namespace fq::test
