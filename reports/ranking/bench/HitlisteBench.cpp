// The ranking list on the bench farm, from the preparation to the finished preview: 300 fields over 20 years
// (6,000 cropping records of three crops), 20,000 measures and 80,000 input lines (seed, fertiliser or harvest,
// plant protection, a machine and a worker per measure). By plots for one year, 300 rows (aim 2 s); by crops over
// five years (aim 3 s); a chart project's 13 passes over one year by plots (aim 4 s). With "--klein" the farm holds
// 20 fields over the five years ranked.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/ranking/Hitlistenbericht.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

class Bericht : public Form, public Berichtsformular {
public:
    explicit Bericht(Application& app) : Form(app, QStringLiteral("HitlisteBench")), hitliste(*this, [] {}) {}
    Hitlistenbericht hitliste;
    bool Zeilenspalten() const override { return false; }
    void Zeilenwerte(int zeile) override { hitliste.UebergabeSpalten(zeile); }
};

Variant zeile(Recordset& rs, const bench::Werte& werte) { return Variant(bench::anfuegen(rs, werte)); }

// Read when the farm is filled, after the arguments are read. The years end with 2026.
int felderZahl() { return bench::umfang(300, 20); }
int jahreZahl() { return bench::umfang(20, 5); }
int massnahmenZahl() { return bench::umfang(20000, 350); }

struct Betrieb {
    std::vector<std::int32_t> kulturen;
    QString felder;
};

Betrieb betriebFuellen(Database& db)
{
    const int Felder = felderZahl();
    const int Jahre = jahreZahl();
    const int Massnahmen = massnahmenZahl();
    const int erstesJahr = 2027 - Jahre;
    Betrieb b;
    const auto tabelle = [&](const char* name) { return db.openRecordset(QStringLiteral("Select * from [%1]").arg(QString::fromUtf8(name))); };
    const Variant kg = zeile(*tabelle("Einheiten"), {{"bezeichnung", Variant(QStringLiteral("Kilo"))}, {"Kurzbezeichnung", Variant(QStringLiteral("kg"))},
                                                     {"faktor", Variant(Currency::fromDouble(1))}});
    const Variant duenger = zeile(*tabelle("Dünger"), {{"bezeichnung", Variant(QStringLiteral("NAC"))}, {"Art", Variant(std::int16_t(0))}});
    const Variant mittel = zeile(*tabelle("Pflanzenschutzmittel"), {{"bezeichnung", Variant(QStringLiteral("Fungi"))}, {"gruppe", Variant(std::int16_t(2))}});
    const Variant sorte = zeile(*tabelle("Sorten"), {{"bezeichnung", Variant(QStringLiteral("Capo"))}});
    const Variant ernte = zeile(*tabelle("Erntegüter"), {{"bezeichnung", Variant(QStringLiteral("Korn"))}});
    const Variant maschine = zeile(*tabelle("Maschinen"), {{"bezeichnung", Variant(QStringLiteral("Traktor"))}, {"FKosten", Variant(Currency::fromDouble(8))}});
    auto kultur = tabelle("Kulturen");
    for (int k = 1; k <= 3; ++k)
        b.kulturen.push_back(CLng(zeile(*kultur, {{"Nummer", Variant(std::int16_t(900 + k))}, {"bezeichnung", Variant(QStringLiteral("Kultur %1").arg(k))}})));
    auto feldstuecke = tabelle("Feldstücke");
    QStringList felder;
    std::vector<Variant> feldschluessel;
    for (int f = 1; f <= Felder; ++f) {
        feldschluessel.push_back(zeile(*feldstuecke, {{"nummer", Variant(std::int16_t(f))}, {"bezeichnung", Variant(QStringLiteral("Feld %1").arg(f))},
                                                      {"Entfernung", Variant(std::int32_t(100 + f))}}));
        felder << CStr(feldschluessel.back());
    }
    b.felder = felder.join(QLatin1Char(','));
    auto anbau = tabelle("Anbau");
    auto massnahmen = tabelle("Maßnahmen");
    auto saat = tabelle("Maßnahmensaatgut");
    auto dung = tabelle("Maßnahmendünger");
    auto psm = tabelle("Maßnahmenpflschm");
    auto ern = tabelle("Maßnahmenerntegüter");
    auto masch = tabelle("Maßnahmenmaschinen");
    auto arbeit = tabelle("Maßnahmenarbeitskräfte");
    int m = 0;
    int satz = 0;
    for (int jahr = 0; jahr < Jahre; ++jahr)
        for (int f = 1; f <= Felder; ++f, ++satz) {
            const int k = (f + jahr) % 3;
            const Variant a = zeile(*anbau, {{"Jahr", Variant(std::int16_t(erstesJahr + jahr))}, {"Variante", Variant(std::int16_t(0))},
                                             {"feldstück", feldschluessel[size_t(f - 1)]}, {"feldstücknummer", Variant(std::int16_t(f))},
                                             {"feldstückbezeichnung", Variant(QStringLiteral("Feld %1").arg(f))},
                                             {"Teil", Variant(std::int16_t(0))}, {"frucht", Variant(std::int16_t(1))},
                                             {"teilfläche", Variant(Currency::fromDouble(2.5))}, {"kultur", Variant(b.kulturen[size_t(k)])},
                                             {"kulturnummer", Variant(std::int16_t(901 + k))},
                                             {"kulturbezeichnung", Variant(QStringLiteral("Kultur %1").arg(k + 1))},
                                             {"Sorte", Variant(std::int32_t(0))}, {"Sortenummer", Variant(std::int16_t(0))}});
            // 20,000 measures over 6,000 records: three or four each, four input lines a measure.
            const int bis = int(std::int64_t(Massnahmen) * (satz + 1) / (Felder * Jahre));
            for (int i = 0; m < bis; ++m, ++i) {
                const Variant id = zeile(*massnahmen, {{"anbau", a}, {"datum", Variant(QStringLiteral("%1%2%3").arg(erstesJahr + jahr).arg(i + 3, 2, 10, QLatin1Char('0')).arg(10))},
                                                       {"MaßnahmenArt", Variant(std::int32_t(0))},
                                                       {"fläche", Variant(Currency::fromDouble(2.5))}, {"BFläche", Variant(Currency::fromDouble(2.5))}});
                const auto menge = bench::Werte{{"Maßnahme", id}, {"einheit", kg}, {"menge", Variant(100.0)},
                                                {"preis", Variant(1.0)}, {"Preiseingabe", Variant(std::int16_t(1))}};
                auto mit = [&](const char* feldname, const Variant& wert) {
                    auto w = menge;
                    w.push_back({feldname, wert});
                    return w;
                };
                if (i == 0)
                    zeile(*saat, mit("Saatgut", sorte));
                else if (m + 1 == bis)
                    zeile(*ern, mit("Erntegut", ernte));
                else
                    zeile(*dung, mit("dünger", duenger));
                zeile(*psm, mit("pflschm", mittel));
                const auto stunden = bench::Werte{{"Maßnahme", id}, {"Stunden", Variant(1.0)}, {"Kosten", Variant(Currency::fromDouble(30))},
                                                  {"Kosteneingabe", Variant(std::int16_t(1))}};
                auto mitMaschine = stunden;
                mitMaschine.push_back({"maschine", maschine});
                zeile(*masch, mitMaschine);
                zeile(*arbeit, stunden);
            }
        }
    return b;
}

struct Lauf {
    TestDriver* driver = nullptr;
    Betrieb betrieb;

    Lauf()
    {
        // The farm is filled once per process, so that every repetition ranks the same rows.
        bench::berichtsbetrieb(QStringLiteral("Hitliste.0801"), [this](Database& db) { betrieb = betriebFuellen(db); });
        driver = new TestDriver;
        LLFortschrittText = QStringLiteral("Drucken");
    }
};

Lauf& lauf()
{
    static Lauf l;
    return l;
}

void drucken(benchmark::State& state, std::int16_t gruppierung, const QString& jahre, const QString& projekt)
{
    Lauf& l = lauf();
    Application& app = l.driver->app();
    Bericht& b = app.form<Bericht>();
    Hitlistenauswahl w;
    w.gruppierung = gruppierung;
    w.jahre = jahre;
    w.schlaege = l.betrieb.felder;
    QStringList kulturen;
    for (std::int32_t k : l.betrieb.kulturen)
        kulturen << QString::number(k);
    w.kulturen = kulturen.join(QLatin1Char(','));
    w.sorten = QStringLiteral("0");
    w.gruppen = l.betrieb.kulturen;
    w.schlagGewaehlt = [](std::int32_t, std::int16_t) { return true; };
    w.datumVon = QStringLiteral("20000101");
    w.datumBis = QStringLiteral("20301231");
    w.projekt = projekt;
    LLProjektPfad = bench::berichtsdatei(QStringLiteral("Reporte/") + projekt + QStringLiteral(".lst"));
    std::int16_t durchlaeufe = projekt.contains(QStringLiteral("Grafik")) ? 13 : 0;
    int zeilen = 0;
    for (auto _ : state) {
        LLTabelleUebergeben(app, 0, QStringLiteral("Allgemein"));
        b.KeineDaten = 0;
        b.hitliste.DatenAufbereiten(w, b.KeineDaten);
        b.hitliste.GlobalerFilter(b.KeineDaten);
        LLDruckenAnbauplanHitliste(app, b, 0, QStringLiteral("Hitliste_Bench"), durchlaeufe);
        zeilen = b.hitliste.speicher.HitlisteAnzahl();
    }
    if (!l.driver->boxes().empty() || b.KeineDaten != 0)
        state.SkipWithError("a message box was shown");
    state.counters["Zeilen"] = zeilen;
}

const QString FuenfJahre = QStringLiteral("2022,2023,2024,2025,2026");

void BM_NachSchlaegenEinJahr(benchmark::State& state) { drucken(state, 1, QStringLiteral("2026"), QStringLiteral("Hitliste_Liste_Schläge")); }
void BM_NachKulturenFuenfJahre(benchmark::State& state) { drucken(state, 2, FuenfJahre, QStringLiteral("Hitliste_Liste_Kulturen")); }
void BM_GrafikDreizehnDurchlaeufe(benchmark::State& state)
{
    drucken(state, 1, QStringLiteral("2026"), QStringLiteral("Hitliste_Grafik_Schläge_Schlag"));
}
BENCHMARK(BM_NachSchlaegenEinJahr)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NachKulturenFuenfJahre)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GrafikDreizehnDurchlaeufe)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
