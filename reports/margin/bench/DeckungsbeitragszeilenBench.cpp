// The evaluation of a farm year's measures into one contribution-margin group: 300 measures with 3,000 revenue,
// input and cost lines (harvest, seed, two fertilisers, two plant-protection products, two machines, a worker, an
// article each), master rows read once per run, the input lines once per table as the report reads them (aim:
// 300 ms). With "--klein" 20 measures.

#include "data/Datenzugriff.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "reports/margin/Deckungsbeitragspuffer.h"
#include "reports/margin/Deckungsbeitragszeilen.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

// Holds what one evaluation needs: the two data sources lent to the line evaluation and the buffer
// it writes to, which the benchmark reads afterwards.
class Auswertung : public Form {
public:
    explicit Auswertung(Application& app)
        : Form(app, u"DeckungsbeitragBench"_s),
          datTemp2(this, u"datTemp2"_s),
          datTemp3(this, u"datTemp3"_s),
          zeilen(app, datTemp2, datTemp3, puffer, u"Auswertung Deckungsbeitrag"_s)
    {
    }
    FormDataSource datTemp2;
    FormDataSource datTemp3;
    Deckungsbeitragspuffer puffer;
    // Declared last on purpose: it keeps references to the two data sources and the buffer, so
    // they must be constructed before it and destroyed after it.
    Deckungsbeitragszeilen zeilen;
};

// The filled farm together with the driver whose application reads it. All measures belong to the
// one cropping record whose key is kept in anbau, so that a single key selects the whole group.
struct Betrieb : bench::Benchordner {
    TestDriver driver;
    std::int32_t anbau = 0;

    Betrieb()
    {
        anlegen();
        db = Database::open(datei());
        // One transaction spans every insert down to the commit at the end: 35 master rows, 1
        // cropping record, 300 measures and 3,000 input lines.
        Transaction zusammen(db);
        const auto tabelle = [&](const QString& name) { return db.openRecordset(u"Select * from [%1]"_s.arg(name)); };
        // Appends anzahl rows that share werte and differ in their numbered name, and returns
        // their keys in order. The modulo picks further down rely on the counts given here, such
        // as 5 fertilisers for % 5.
        const auto posten = [&](const QString& name, bench::Werte werte, int anzahl) {
            auto rs = tabelle(name);
            std::vector<std::int32_t> keys;
            for (int i = 1; i <= anzahl; ++i) {
                // A fresh copy for each row; appending to werte itself would leave the third row
                // with three bezeichnung entries.
                bench::Werte w = werte;
                w.push_back({u"bezeichnung"_s, u"%1 %2"_s.arg(name).arg(i)});
                keys.push_back(anfuegen(*rs, w));
            }
            return keys;
        };
        // Three units with the same factor 1: the measures refer to different unit rows while the
        // quantities stay comparable.
        const auto kg = posten(u"Einheiten"_s, {{u"Kurzbezeichnung"_s, u"kg"_s}, {u"faktor"_s, Currency::fromDouble(1)}}, 3);
        const auto duenger = posten(u"Dünger"_s, {{u"Art"_s, 0}}, 5);
        const auto mittel = posten(u"Pflanzenschutzmittel"_s, {{u"gruppe"_s, 2}}, 5);
        const auto sorten = posten(u"Sorten"_s, {}, 3);
        const auto ernte = posten(u"Erntegüter"_s, {{u"TM"_s, 860.0}}, 3);
        const auto maschinen = posten(u"Maschinen"_s, {{u"FKosten"_s, Currency::fromDouble(5)}}, 5);
        const auto artikel = posten(u"Artikel"_s, {{u"Kostenart"_s, 0}}, 3);
        const auto arten = posten(u"Maßnahmenarten"_s, {}, 8);
        anbau = anfuegen(*tabelle(u"Anbau"_s), {{u"Jahr"_s, 2015}, {u"Variante"_s, 0}, {u"teilfläche"_s, Currency::fromDouble(2.5)}});
        auto massnahmen = tabelle(u"Maßnahmen"_s);
        auto eingaben = [&](const QString& name) { return tabelle(name); };
        auto ern = eingaben(u"Maßnahmenerntegüter"_s), saat = eingaben(u"Maßnahmensaatgut"_s), dung = eingaben(u"Maßnahmendünger"_s),
             psm = eingaben(u"Maßnahmenpflschm"_s), masch = eingaben(u"Maßnahmenmaschinen"_s),
             ak = eingaben(u"Maßnahmenarbeitskräfte"_s), art = eingaben(u"Maßnahmenartikel"_s);
        const int anzahl = bench::umfang(300, 20);
        for (int m = 0; m < anzahl; ++m) {
            const std::int32_t id = anfuegen(*massnahmen, {{u"Anbau"_s, anbau}, {u"Datum"_s, u"20150401"_s},
                                                           {u"MaßnahmenArt"_s, arten[size_t(m % 8)]},
                                                           {u"BFläche"_s, Currency::fromDouble(2.5)}});
            // Builds the values common to the quantity tables; verweis names the column that holds
            // the master key. Unit and Preiseingabe depend on m alone, so all lines of a measure
            // share them: measure 4 gets kg[1] and Preiseingabe 0. Six successive measures cover
            // all combinations.
            const auto menge = [&](const QString& verweis, std::int32_t key) {
                return bench::Werte{{u"Maßnahme"_s, id}, {verweis, key}, {u"einheit"_s, kg[size_t(m % 3)]},
                                    {u"menge"_s, 100.0}, {u"preis"_s, 0.5}, {u"Preiseingabe"_s, m % 2}};
            };
            anfuegen(*ern, menge(u"Erntegut"_s, ernte[size_t(m % 3)]));
            anfuegen(*saat, menge(u"Saatgut"_s, sorten[size_t(m % 3)]));
            // Neighbouring master rows, wrapping at the end: measure 4 takes indices 4 and 0, so
            // no measure has the same product or machine twice.
            for (int i = 0; i < 2; ++i) {
                anfuegen(*dung, menge(u"dünger"_s, duenger[size_t((m + i) % 5)]));
                anfuegen(*psm, menge(u"pflschm"_s, mittel[size_t((m + i) % 5)]));
                anfuegen(*masch, {{u"Maßnahme"_s, id}, {u"maschine"_s, maschinen[size_t((m + i) % 5)]}, {u"Stunden"_s, 1.5},
                                  {u"Kosten"_s, Currency::fromDouble(30)}, {u"Kosteneingabe"_s, 1}});
            }
            anfuegen(*ak, {{u"Maßnahme"_s, id}, {u"Stunden"_s, 2.0}, {u"Kosten"_s, Currency::fromDouble(15)}, {u"Kosteneingabe"_s, 1}});
            anfuegen(*art, menge(u"Artikel"_s, artikel[size_t(m % 3)]));
        }
        zusammen.commit();
    }
    // Runs before the members are destroyed, so driver.app() is still valid here.
    ~Betrieb() { DatenbankFreigeben(driver.app()); }
};

Betrieb& betrieb() { return bench::einmalig<Betrieb>(); }

// Times the whole path of one group: opening the records, reading the input lines ahead and
// evaluating each measure into the buffer.
void BM_MassnahmenEinerGruppe(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Application& app = b.driver.app();
    Auswertung& a = app.form<Auswertung>();
    DataSource massnahmen;
    for (auto _ : state) {
        // Makes every iteration read master rows and input lines again; otherwise later iterations
        // would profit from what the first had read.
        a.zeilen.neuerLauf();
        OeffnenOptionen o;
        o.werte = {Variant(b.anbau)};
        DatenOeffnen(u"Anbau"_s, massnahmen, u"Select * from Anbau where Lnummer = ?"_s, o);
        // The cropping record must reach the buffer now, since the same data source is opened on
        // the measures next.
        a.puffer.Variablen(massnahmen.recordset());
        DatenOeffnen(u"Maßnahmen"_s, massnahmen, u"Select * from Maßnahmen where Anbau = ? order by Maßnahmenartbezeichnung"_s, o);
        // Uses the same condition and value as the measure query, so the lines read ahead are
        // those of the measures walked next.
        a.zeilen.vorlesen(u"Anbau = ?"_s, o.werte);
        // Zeile includes the cost tables; calling Zeile1 as well would count the costs twice.
        for (Recordset& rs = massnahmen.recordset(); !rs.IsEOF(); rs.MoveNext())
            a.zeilen.Zeile(rs);
        benchmark::DoNotOptimize(a.puffer.DBGruppenwerte1[1]);
    }
    // A failing input line is left out with a message and does not stop the run, so without this
    // check a run over fewer lines would pass as a faster one.
    if (!b.driver.boxes().empty())
        state.SkipWithError("a message box was shown");
    state.counters["Zeilen"] = 0;
    // Adds up the line counts of the blocks as the buffer holds them after the last iteration.
    for (int n : a.puffer.DBZeilenAnzahl)
        state.counters["Zeilen"] += n;
}
BENCHMARK(BM_MassnahmenEinerGruppe)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
