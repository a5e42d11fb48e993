// The field-level nitrogen balance: the annual-effective N of a plot's dressings against the removal of its
// harvest, the surplus carried into the plot's next crop, the plots the balance names instead of reckoning, the
// shipped rules of the years, and the CSV and JSON files against the schema.

#include "reports/records/Stickstoffbilanz.h"
#include "reports/records/tests/Schemapruefer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Two field pieces: piece 1 holds wheat in 2023 and rape in 2024 (60 % of the wheat's surplus over 10 kg/ha is
// carried into the rape, by the rules to 2024) and a catch crop after the rape; piece 2 holds a pea in 2024, unfertilised, without a harvest line, and a
// crop without a removal factor. The dressings are 100 kg N ex store per hectare at 90 % field-applied and 70 %
// annual-effective: 63 kg.
NbBestand kleinerBetrieb()
{
    NbBestand b;
    b.betrieb = u"Hof, \"Am Bach\""_s;
    b.betriebsnummer = u"1234567"_s;
    b.bio = true;
    b.kulturen = {{1, {u"Winterweizen"_s, u"TRZAW"_s, false}},
                  {2, {u"Winterraps"_s, u"BRSNW"_s, false}},
                  {3, {u"Körnererbse"_s, u"PIBSX"_s, true}},
                  {4, {u"Zwischenfrucht"_s, QString(), false}}};
    b.feldstuecke = {{10, {1, u"Lange Breite"_s}}, {20, {2, u"Sandgrube"_s}}};
    b.schlaege = {
        {101, 2023, 10, 0, QString(), 1, true, 2.0},
        {102, 2024, 10, 0, QString(), 2, true, 2.0},
        {103, 2024, 10, 0, QString(), 4, false, 2.0, true},
        {201, 2024, 20, 0, QString(), 3, true, 1.5},
        {202, 2024, 20, 1, u"Nord"_s, 4, true, 0.5},
    };
    const auto gabe = [](std::int32_t anbau) { return NbDuengung{anbau, Variant(100.0), Variant(90.0), Variant(70.0)}; };
    b.duengungen = {gabe(101), gabe(101), gabe(102), gabe(202)};
    // Wheat: 12,000 kg on 2 ha, 60 dt/ha; rape: 6,000 kg, 30 dt/ha; the catch crop's harvest is a unit without weight.
    b.ernten = {{101, 12000.0}, {102, 6000.0}, {103, std::nullopt}, {202, 1000.0}};
    return b;
}

std::map<int, NbRegeln> regeln(const NbBestand& b)
{
    return {{2022, StickstoffbilanzRegeln(2022, b.kulturen)}, {2023, StickstoffbilanzRegeln(2023, b.kulturen)},
            {2024, StickstoffbilanzRegeln(2024, b.kulturen)}};
}

const NbEintrag& eintrag(const std::vector<NbEintrag>& e, std::int32_t anbau)
{
    const auto it = std::find_if(e.begin(), e.end(), [&](const NbEintrag& x) { return x.anbau == anbau; });
    EXPECT_NE(it, e.end()) << anbau;
    return *it;
}

TEST(Stickstoffbilanz, TheShippedRulesHoldFrom2023WithTheCropsRemovalFactors)
{
    const NbBestand b = kleinerBetrieb();
    const auto r = regeln(b);
    EXPECT_FALSE(r.at(2022).gilt);
    ASSERT_TRUE(r.at(2023).gilt);
    EXPECT_DOUBLE_EQ(r.at(2023).uebertragProzent, 60);
    EXPECT_DOUBLE_EQ(r.at(2023).uebertragUeber, 10);
    EXPECT_FALSE(r.at(2024).uebertragHoechstens.has_value());
    EXPECT_TRUE(r.at(2023).uebertragQuelle.startsWith(u"Sonderrichtlinie ÖPUL 2023"_s));
    EXPECT_DOUBLE_EQ(r.at(2023).entzug.at(u"TRZAW"_s), 1.9);
    EXPECT_DOUBLE_EQ(r.at(2024).entzug.at(u"BRSNW"_s), 3.3);
    EXPECT_EQ(r.at(2024).entzug.count(QString()), 0u);
    EXPECT_TRUE(r.at(2023).entzugQuelle.at(u"TRZAW"_s).startsWith(u"BGBl. II Nr. 495/2022"_s));
    EXPECT_EQ(StickstoffbilanzErstesJahr(), 2023);
}

TEST(Stickstoffbilanz, ASurplusIsCarriedIntoThePlotsNextCrop)
{
    const NbBestand b = kleinerBetrieb();
    const auto r = regeln(b);
    const std::vector<NbEintrag> j2023 = StickstoffbilanzRechnen(b, 2023, r);
    ASSERT_EQ(j2023.size(), 1u);
    const NbEintrag& weizen = j2023.front();
    EXPECT_DOUBLE_EQ(*weizen.ausgebracht, 126);   // two dressings of 63 kg
    EXPECT_DOUBLE_EQ(*weizen.ernte, 60);
    EXPECT_DOUBLE_EQ(*weizen.entzug, 114);        // 60 dt × 1.9 kg
    EXPECT_DOUBLE_EQ(*weizen.uebertragVorkultur, 0);
    EXPECT_DOUBLE_EQ(*weizen.saldo, 12);
    EXPECT_NEAR(*weizen.uebertragFolgekultur, 7.2, 1e-9);
    EXPECT_EQ(weizen.hinweise, 0u);

    const std::vector<NbEintrag> j2024 = StickstoffbilanzRechnen(b, 2024, r);
    ASSERT_EQ(j2024.size(), 4u);
    // The rape takes the wheat's 7.2 kg: 63 + 7.2 - 30 × 3.3 = -28.8, nothing carried on.
    const NbEintrag& raps = eintrag(j2024, 102);
    EXPECT_NEAR(*raps.uebertragVorkultur, 7.2, 1e-9);
    EXPECT_DOUBLE_EQ(*raps.entzug, 99);
    EXPECT_NEAR(*raps.saldo, -28.8, 1e-9);
    EXPECT_DOUBLE_EQ(*raps.uebertragFolgekultur, 0);
    // The catch crop after it gets nothing carried in, and its harvest has no weight.
    const NbEintrag& zwischenfrucht = eintrag(j2024, 103);
    EXPECT_DOUBLE_EQ(*zwischenfrucht.uebertragVorkultur, 0);
    EXPECT_EQ(zwischenfrucht.hinweise, nbhinweis::KeineErntemenge | nbhinweis::KeinEntzugsfaktor | nbhinweis::UnbeduengtBio);
    // Ordered by field piece and part.
    EXPECT_EQ(j2024.front().feldstuecknummer, 1);
    EXPECT_EQ(j2024.back().schlag, u"Nord"_s);
}

// The groundwater measure's rule from 2025: a surplus over 20 kg N/ha counts with at most 100 kg N/ha, 80 % of it
// carried; before, a surplus over 10 kg N/ha at 60 % without a bound.
TEST(Stickstoffbilanz, TheCarryCountsASurplusOverItsThresholdUpToItsBoundAtItsShare)
{
    const std::map<std::int32_t, NbKultur> keine;
    const NbRegeln ab2025 = StickstoffbilanzRegeln(2025, keine);
    const NbRegeln bis2024 = StickstoffbilanzRegeln(2024, keine);
    const struct {
        const NbRegeln& regeln;
        double saldo, uebertrag;
    } faelle[] = {
        {ab2025, -30, 0}, {ab2025, 15, 0},  {ab2025, 20, 0},    {ab2025, 20.5, 16.4}, {ab2025, 60, 48},
        {ab2025, 100, 80}, {ab2025, 200, 80}, {bis2024, 10, 0}, {bis2024, 12, 7.2},   {bis2024, 200, 120},
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(Uebertrag(f.regeln, f.saldo), f.uebertrag, 1e-9) << f.saldo;
    EXPECT_TRUE(ab2025.uebertragQuelle.contains(u"Grundwasserschutz"_s));
}

// Three field pieces with wheat in 2025 and maize in 2026, a catch crop between on the second: the wheat's surplus
// of 15, 60 and 200 kg N/ha reaches the maize as 0, 48 and 80 kg; the catch crop takes none and passes it on.
TEST(Stickstoffbilanz, TheSurplusReachesTheNextMainCropPastACatchCrop)
{
    NbBestand b;
    b.kulturen = {{1, {u"Winterweizen"_s, u"TRZAW"_s, false}},
                  {2, {u"Körnermais"_s, u"ZEAMX"_s, false}},
                  {3, {u"Zwischenfrucht"_s, QString(), false}}};
    b.feldstuecke = {{10, {1, u"Eins"_s}}, {20, {2, u"Zwei"_s}}, {30, {3, u"Drei"_s}}};
    b.schlaege = {
        {101, 2025, 10, 0, QString(), 1, true, 2.0}, {102, 2026, 10, 0, QString(), 2, true, 2.0},
        {201, 2025, 20, 0, QString(), 1, true, 2.0}, {202, 2025, 20, 0, QString(), 3, false, 2.0, true},
        {203, 2026, 20, 0, QString(), 2, true, 2.0}, {301, 2025, 30, 0, QString(), 1, true, 2.0},
        {302, 2026, 30, 0, QString(), 2, true, 2.0},
    };
    // 60 dt/ha of wheat remove 114 kg N/ha; the dressings count whole.
    const auto gabe = [](std::int32_t anbau, double kg) {
        return NbDuengung{anbau, Variant(kg), Variant(100.0), Variant(100.0)};
    };
    b.duengungen = {gabe(101, 129), gabe(201, 174), gabe(202, 40), gabe(301, 314)};
    b.ernten = {{101, 12000.0}, {201, 12000.0}, {301, 12000.0}};
    const std::map<int, NbRegeln> r{{2025, StickstoffbilanzRegeln(2025, b.kulturen)},
                                    {2026, StickstoffbilanzRegeln(2026, b.kulturen)}};
    const std::vector<NbEintrag> j2025 = StickstoffbilanzRechnen(b, 2025, r);
    EXPECT_NEAR(*eintrag(j2025, 101).saldo, 15, 1e-9);
    EXPECT_NEAR(*eintrag(j2025, 201).saldo, 60, 1e-9);
    EXPECT_NEAR(*eintrag(j2025, 301).saldo, 200, 1e-9);
    EXPECT_DOUBLE_EQ(*eintrag(j2025, 202).uebertragVorkultur, 0);
    const std::vector<NbEintrag> j2026 = StickstoffbilanzRechnen(b, 2026, r);
    EXPECT_NEAR(*eintrag(j2026, 102).uebertragVorkultur, 0, 1e-9);
    EXPECT_NEAR(*eintrag(j2026, 203).uebertragVorkultur, 48, 1e-9);
    EXPECT_NEAR(*eintrag(j2026, 302).uebertragVorkultur, 80, 1e-9);
}

TEST(Stickstoffbilanz, PlotsWithoutHarvestOrFactorAndUnfertilisedOrganicAndLegumePlotsAreNamed)
{
    const NbBestand b = kleinerBetrieb();
    const std::vector<NbEintrag> j2024 = StickstoffbilanzRechnen(b, 2024, regeln(b));
    const struct {
        std::int32_t anbau;
        unsigned hinweise;
        bool saldo;
    } faelle[] = {
        {102, 0, true},
        {201, nbhinweis::KeineErntemenge | nbhinweis::UnbeduengtBio | nbhinweis::Leguminose, false},
        {202, nbhinweis::KeinEntzugsfaktor, false},
    };
    for (const auto& f : faelle) {
        const NbEintrag& e = eintrag(j2024, f.anbau);
        EXPECT_EQ(e.hinweise, f.hinweise) << f.anbau;
        EXPECT_EQ(e.saldo.has_value(), f.saldo) << f.anbau;
        EXPECT_EQ(e.uebertragFolgekultur.has_value(), f.saldo) << f.anbau;
        EXPECT_TRUE(e.ausgebracht.has_value()) << f.anbau;
    }
    EXPECT_DOUBLE_EQ(*eintrag(j2024, 202).ernte, 20);
    EXPECT_EQ(StickstoffbilanzHinweisNamen(nbhinweis::KeineErntemenge | nbhinweis::Leguminose),
              u"no_harvest_quantity;legume"_s);
}

TEST(Stickstoffbilanz, TheCsvAndJsonFilesSayTheSameAndValidate)
{
    const NbBestand b = kleinerBetrieb();
    const std::vector<NbEintrag> eintraege = StickstoffbilanzRechnen(b, 2024, regeln(b));
    const QString csv = QString::fromUtf8(StickstoffbilanzCsv(eintraege));
    const QStringList zeilen = csv.split(u"\r\n"_s);
    ASSERT_EQ(zeilen.size(), qsizetype(eintraege.size()) + 2);   // header, plots, the empty rest after the last CR LF
    EXPECT_EQ(zeilen.front(), StickstoffbilanzFeldnamen().join(u','));
    EXPECT_TRUE(zeilen.last().isEmpty());
    EXPECT_TRUE(zeilen.at(1).startsWith(u"2024,1,Lange Breite,0,,Winterraps,BRSNW,2,63,30,3.3,99,7.2,-28.8,0,"_s))
        << zeilen.at(1).toStdString();

    const QJsonObject o =
        QJsonDocument::fromJson(StickstoffbilanzJson(eintraege, 2024, b.betrieb, b.betriebsnummer)).object();
    EXPECT_EQ(o.value(u"farm_name"_s).toString(), b.betrieb);
    const QJsonArray plots = o.value(u"plots"_s).toArray();
    ASSERT_EQ(plots.size(), qsizetype(eintraege.size()));
    EXPECT_TRUE(plots.at(1).toObject().value(u"n_balance_kg_ha"_s).isNull());
    EXPECT_EQ(plots.at(1).toObject().value(u"notes"_s).toArray().size(), 3);
    const Schemapruefer pruefer = SchemaLesen(u"n-balance.schema.json"_s);
    QStringList verstoesse = pruefer.verstoesse(o);
    EXPECT_TRUE(verstoesse.isEmpty()) << verstoesse.join(u'\n').toStdString();

    // A file that breaks the schema does not validate: the check above proves something.
    QJsonObject falsch = o;
    QJsonArray liste = plots;
    QJsonObject erster = liste.at(0).toObject();
    erster.insert(u"notes"_s, QJsonArray{u"guess"_s});
    liste.replace(0, erster);
    falsch.insert(u"plots"_s, liste);
    EXPECT_FALSE(pruefer.verstoesse(falsch).isEmpty());
    EXPECT_EQ(StickstoffbilanzDateiname(u"Hof Am Bach"_s, u"/daten/Hof.0801"_s, 2024), u"Stickstoffbilanz_Hof_Am_Bach_Hof_2024"_s);
}

// The sample farm as the export reads it: every plot of the actual plan of 2026 stands in the balance, the
// dressings of the sample farm's measures bring nitrogen, and the file validates.
class StickstoffbilanzDemobetrieb : public BerichteTest {
protected:
    StickstoffbilanzDemobetrieb() : BerichteTest(Vorlage::Demobetrieb) {}
};

TEST_F(StickstoffbilanzDemobetrieb, EveryPlotOf2026StandsInTheBalanceAndTheFileValidates)
{
    const int erstes = StickstoffbilanzErstesJahr();
    const NbBestand b = StickstoffbilanzBestandLesen(db, erstes, 2026);
    std::map<int, NbRegeln> r;
    for (int jahr = erstes; jahr <= 2026; ++jahr)
        r[jahr] = StickstoffbilanzRegeln(jahr, b.kulturen);
    const std::vector<NbEintrag> eintraege = StickstoffbilanzRechnen(b, 2026, r);
    auto plots = db.openRecordset(u"SELECT Count(*) FROM Anbau WHERE Variante = 0 AND Jahr = 2026"_s);
    ASSERT_GT(plots->Fields(0).Value().toLong(), 0);
    EXPECT_EQ(qsizetype(eintraege.size()), plots->Fields(0).Value().toLong());
    EXPECT_TRUE(std::any_of(eintraege.begin(), eintraege.end(), [](const NbEintrag& e) { return *e.ausgebracht > 0; }));
    EXPECT_TRUE(std::any_of(eintraege.begin(), eintraege.end(), [](const NbEintrag& e) { return e.saldo.has_value(); }));
    const QJsonObject o =
        QJsonDocument::fromJson(StickstoffbilanzJson(eintraege, 2026, b.betrieb, b.betriebsnummer)).object();
    const QStringList verstoesse = SchemaLesen(u"n-balance.schema.json"_s).verstoesse(o);
    EXPECT_TRUE(verstoesse.isEmpty()) << verstoesse.join(u'\n').toStdString();
}

// A catch crop stands among the plot's records in the autumn it is sown in: the sample farm's, recorded in 2025
// and sown on 8 August 2025, in 2025; the same recorded in the crop year after, known by its sowing, in 2025 too.
TEST_F(StickstoffbilanzDemobetrieb, ACatchCropStandsInTheAutumnItIsSownIn)
{
    const auto reihenjahr = [&] {
        const NbBestand b = StickstoffbilanzBestandLesen(db, 2025, 2026);
        const auto z = std::find_if(b.schlaege.begin(), b.schlaege.end(),
                                    [](const NbSchlag& s) { return s.kultur != 0 && !s.hauptfrucht && s.reihenjahr; });
        return z == b.schlaege.end() ? std::pair{0, 0} : std::pair{z->jahr, z->reihenjahr};
    };
    EXPECT_EQ(reihenjahr(), (std::pair{2025, 2025}));
    auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Variante = 0 AND frucht = 3"_s);
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->Edit();
    rs->Fields(u"Jahr"_s).setValue(Variant(std::int16_t(2026)));
    rs->Update();
    EXPECT_EQ(reihenjahr(), (std::pair{2026, 2025}));
}

} // namespace
} // namespace fq::test
