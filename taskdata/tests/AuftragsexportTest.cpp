// The jobs of a plan and the planned measures as they reach the terminal, judged without the program's reading of
// the file: every set-point worked out again here from the plan's rows (a plot's quantity over the plot's area, the
// unit's factor to the DDI's integer), found through LINKLIST.XML by the farm's own keys; the references and IDs
// read apart; a field piece whose plots differ in rate as one task with a zone per plot, each zone's polygon the
// plot's; and faults planted into a correct export (the dose per plot instead of per hectare, a decimal comma, a
// repeated ID, a wrong DDI) each caught.

#include "platform/os/FileSystem.h"
#include "taskdata/Auftragsexport.h"
#include "taskdata/Taskdatenordner.h"
#include "taskdata/tests/Isoxmlbetrieb.h"
#include "taskdata/tests/Isoxmlorakel.h"

#include <QLocale>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <string_view>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;
using taskdata::Planart;
using taskdata::Version;

// What one unit per hectare is as the DDI's integer, by the unit's short name: 1 l/ha = 100 mm³/m² at 0.01 (DDI 1),
// 1 kg/ha = 100 mg/m² (DDI 6), one seed per hectare 0.0001 per m² at 0.001 (DDI 11).
struct Einheitsfaktor {
    const char* kurz;
    const char* ddi;
    double jeHektar;
};
constexpr Einheitsfaktor Faktoren[] = {{"l", "0001", 10000}, {"kg", "0006", 100}, {"St", "000B", 0.1}};

struct Planzeilenwerte {
    int zeile;
    int anbau;
    int posten;
    double menge;
    int kz;
};

class Auftragsexport : public Isoxmlbetrieb {
protected:
    Auftragsexport()
    {
        auto farm = db.openRecordset(u"Select * from Allgemein"_s);
        farm->Edit();
        farm->Fields(u"Anwender"_s).setValue(u"Huber Josef"_s);
        farm->Fields(u"Sachkundenummer"_s).setValue(u"AT-12345"_s);
        farm->Update();
        liter = einheit(u"l"_s);
        kilo = einheit(u"kg"_s);
        stueck = einheit(u"St"_s);
        packung = einheit(u"Pk"_s);
        mittelA = CLng(anfuegen(u"Pflanzenschutzmittel"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 901}, {u"bezeichnung"_s, u"Testmittel A"_s},
                                                         {u"einheit"_s, liter}, {u"Registernummer"_s, u"3345-0"_s}}));
        mittelB = CLng(anfuegen(u"Pflanzenschutzmittel"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 902}, {u"bezeichnung"_s, u"Testmittel B"_s},
                                                         {u"einheit"_s, kilo}}));
        tankmix = CLng(anfuegen(u"Pflanzenschutzmittel"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 903}, {u"bezeichnung"_s, u"Tankmix"_s},
                                                          {u"einheit"_s, liter}, {u"Mischung"_s, 1}, {u"Mittel1"_s, mittelA},
                                                          {u"Menge1"_s, 1.5}, {u"Mittel2"_s, mittelB}, {u"Menge2"_s, 2.25}}));
        pack = CLng(anfuegen(u"Pflanzenschutzmittel"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 904}, {u"bezeichnung"_s, u"Kombipack"_s},
                                                       {u"einheit"_s, packung}}));
        plan = CLng(anfuegen(u"PSMplan"_s, {{u"Nummer"_s, 9}, {u"Bezeichnung"_s, u"Testplan"_s}, {u"Datum"_s, u"20260401"_s},
                                            {u"Jahr"_s, 2026}}));
    }

    int einheit(const QString& kurz)
    {
        return CLng(wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = ?"_s, u"Lnummer"_s, {Variant(kurz)}));
    }
    // A row of a plan of the kind's tables: a product at `menge` per hectare (kz 0) or for the plot (kz 1).
    int planzeile(Planart art, int planKey, int anbau, int posten, double menge, int kz, const QString& datum = u"20260405"_s)
    {
        static const std::map<Planart, std::pair<QString, QString>> felder{
            {Planart::Pflanzenschutz, {u"PSMplandetails"_s, u"Pflanzenschutzmittel"_s}},
            {Planart::Duenger, {u"Düngerplandetails"_s, u"dünger"_s}},
            {Planart::Saatgut, {u"Saatplandetails"_s, u"Saatgut"_s}}};
        static const std::map<Planart, QString> kopf{
            {Planart::Pflanzenschutz, u"PSMplan"_s}, {Planart::Duenger, u"Düngerplan"_s}, {Planart::Saatgut, u"Saatplan"_s}};
        const auto& [tabelle, postenfeld] = felder.at(art);
        const int zeile = CLng(anfuegen(tabelle, {{kopf.at(art), planKey}, {u"Anbau"_s, anbau}, {postenfeld, posten}, {u"Jahr"_s, 2026},
                                                  {u"Datum"_s, datum}, {u"Menge"_s, menge}, {u"KZ"_s, kz}}));
        zeilen.push_back({zeile, anbau, posten, menge, kz});
        return zeile;
    }

    // The export of the chosen plots and the plan written into a folder of the test; the paths of its two files.
    std::pair<QString, QString> schreiben(Version version, Planart art, int planKey, const std::set<int>& schlaegeDazu = {})
    {
        std::set<int> auswahl = gewaehlt();
        auswahl.insert(schlaegeDazu.begin(), schlaegeDazu.end());
        aus = taskdata::FelderAufbereiten(db, 2026, auswahl, version, u"de"_s);
        auftraege = taskdata::PlanAufbereiten(db, aus, art, planKey);
        return ablegen();
    }
    std::pair<QString, QString> ablegen()
    {
        std::vector<std::pair<QString, QByteArray>> dateien{{u"TASKDATA.XML"_s, taskdata::TaskdataXml(aus.daten)}};
        if (const QByteArray liste = taskdata::LinklistXml(aus.daten); !liste.isEmpty())
            dateien.emplace_back(u"LINKLIST.XML"_s, liste);
        taskdata::OrdnerSchreiben(folders.dataDir(), dateien);
        return {folders.dataDir() + u"/TASKDATA/TASKDATA.XML"_s, folders.dataDir() + u"/TASKDATA/LINKLIST.XML"_s};
    }

    double teilflaeche(int anbau) { return CDbl(wert(u"Select teilfläche from Anbau where Lnummer = ?"_s, u"teilfläche"_s, {Variant(anbau)})); }

    // Every set-point the rows of `zeilen` call for, worked out here: found by the row's link, its product by the
    // product's link, its DDI and value by the unit; the faults, one line each. Rows whose plot was not written or
    // whose unit is none of the three are left to the caller.
    QStringList sollwertFehler(const QString& datei, const QString& liste, Planart art, const QString& tabelle,
                               const std::function<bool(const Planzeilenwerte&)>& erwartet)
    {
        QStringList fehler;
        for (const Planzeilenwerte& z : zeilen) {
            if (!erwartet(z))
                continue;
            const QString kurz = CStr(wert(u"Select e.Kurzbezeichnung from [%1] p inner join Einheiten e on e.Lnummer = p.einheit "
                                           "where p.Lnummer = ?"_s.arg(tabelle),
                                           u"Kurzbezeichnung"_s, {Variant(z.posten)})).trimmed();
            const Einheitsfaktor* f = nullptr;
            for (const Einheitsfaktor& e : Faktoren)
                if (kurz == QLatin1StringView(e.kurz))
                    f = &e;
            if (!f) {
                fehler << u"row %1: unit %2 has no factor here"_s.arg(z.zeile).arg(kurz);
                continue;
            }
            const double jeHektar = z.kz == 0 ? z.menge : z.menge / teilflaeche(z.anbau);
            const QString soll = QString::number(std::llround(jeHektar * f->jeHektar));
            const QStringList tsk = isoxml::Verknuepft(liste, u"Plan/%1/%2"_s.arg(taskdata::PlanartName(art)).arg(z.zeile));
            const QStringList pdt = isoxml::Verknuepft(liste, u"Produkt/%1/%2"_s.arg(tabelle).arg(z.posten));
            if (tsk.size() != 1 || pdt.size() != 1) {
                fehler << u"row %1 names %2 tasks and its product %3 products"_s.arg(z.zeile).arg(tsk.size()).arg(pdt.size());
                continue;
            }
            const QString pdv = u"//TSK[@A='%1']/TZN/PDV[@C='%2']"_s.arg(tsk[0], pdt[0]);
            const QStringList ddi = isoxml::werte(datei, pdv + u"/@A"_s);
            const QStringList wert = isoxml::werte(datei, pdv + u"/@B"_s);
            // A zone task holds each plot's row in its own zone: the one whose value is this plot's.
            if (!ddi.contains(QLatin1StringView(f->ddi)) || !wert.contains(soll))
                fehler << u"row %1: %2 has DDI %3 and values %4, the plan asks for DDI %5 and %6"_s.arg(z.zeile).arg(tsk[0], ddi.join(u','),
                                                                                                         wert.join(u','), QLatin1StringView(f->ddi), soll);
            if (isoxml::anzahl(datei, u"//TSK[@A='%1']/PAN[@A='%2']"_s.arg(tsk[0], pdt[0])) != 1)
                fehler << u"row %1: task %2 allocates no %3"_s.arg(z.zeile).arg(tsk[0], pdt[0]);
        }
        return fehler;
    }
    // Every fault the oracle finds in the written files.
    QStringList alleFehler(const QString& datei, const QString& liste, const std::function<bool(const Planzeilenwerte&)>& erwartet)
    {
        return isoxml::KennungsFehler(datei) + isoxml::FormFehler(datei) + isoxml::LinklistFehler(datei, liste) +
               sollwertFehler(datei, liste, Planart::Pflanzenschutz, u"Pflanzenschutzmittel"_s, erwartet);
    }

    // The plant-protection plan of the tests on the plots the fixture chose: per hectare and per plot, a mixture, a
    // plot without a polygon, one not chosen and a product in packs.
    void pflanzenschutzplan()
    {
        planzeile(Planart::Pflanzenschutz, plan, schlaege[0].anbau, mittelA, 1.25, 0);
        planzeile(Planart::Pflanzenschutz, plan, schlaege[0].anbau, tankmix, 2, 0);
        planzeile(Planart::Pflanzenschutz, plan, schlaege[1].anbau, mittelA, 5, 1);
        planzeile(Planart::Pflanzenschutz, plan, schlaege[2].anbau, mittelB, 0.8, 0);
        planzeile(Planart::Pflanzenschutz, plan, schlaege[3].anbau, mittelA, 1, 0);
        planzeile(Planart::Pflanzenschutz, plan, schlaege[4].anbau, mittelA, 1, 0);
        packzeile = planzeile(Planart::Pflanzenschutz, plan, schlaege[0].anbau, pack, 1, 0, u"20260601"_s);
    }
    // The rows of that plan whose set-points the file holds: those of the three plots written, in l or kg.
    std::function<bool(const Planzeilenwerte&)> geschrieben() const
    {
        return [this](const Planzeilenwerte& z) {
            return z.zeile != packzeile && (z.anbau == schlaege[0].anbau || z.anbau == schlaege[1].anbau || z.anbau == schlaege[2].anbau);
        };
    }

    int liter = 0, kilo = 0, stueck = 0, packung = 0;
    int mittelA = 0, mittelB = 0, tankmix = 0, pack = 0, plan = 0, packzeile = 0;
    std::vector<Planzeilenwerte> zeilen;
    taskdata::Feldexport aus;
    taskdata::Auftragsexport auftraege;
};

TEST_F(Auftragsexport, EachRateIsThePlansRowPerHectareInTheUnitOfItsDdi)
{
    pflanzenschutzplan();
    const auto [datei, liste] = schreiben(Version::V4, Planart::Pflanzenschutz, plan);
    EXPECT_EQ(alleFehler(datei, liste, geschrieben()), QStringList());

    // One task per plot and day: the strip's two lines of one day in one task, each plot's task on its partfield.
    EXPECT_EQ(auftraege.auftraege, 3);
    EXPECT_EQ(isoxml::anzahl(datei, u"//TSK"_s), 3);
    for (int i = 0; i < 3; ++i) {
        const QStringList pfd = isoxml::Verknuepft(liste, u"Schlag/%1"_s.arg(schlaege[size_t(i)].anbau));
        ASSERT_EQ(pfd.size(), 1);
        EXPECT_EQ(isoxml::anzahl(datei, u"//TSK[@E='%1' and @G='1' and @H='1']/TZN[@A='1']"_s.arg(pfd[0])), 1) << pfd[0].toStdString();
    }
    // The plot without a polygon and the one not chosen have no task; the line in packs is named, not written.
    EXPECT_EQ(isoxml::anzahl(datei, u"//PDV[@C='%1']"_s.arg(isoxml::Verknuepft(liste, u"Produkt/Pflanzenschutzmittel/%1"_s.arg(pack)).value(0, u"-"_s))), 0);
    ASSERT_EQ(auftraege.ausgelassen.size(), 1u);
    EXPECT_EQ(auftraege.ausgelassen[0].produkt, u"Kombipack"_s);
    EXPECT_EQ(auftraege.ausgelassen[0].einheit, u"Pk"_s);
    EXPECT_EQ(auftraege.ausgelassen[0].schlag, designator(schlaege[0].anbau));

    // The worker with his certificate, named by every task; the authorisation number beside the product's key.
    ASSERT_EQ(isoxml::anzahl(datei, u"//WKR"_s), 1);
    const QString wkr = isoxml::wert(datei, u"//WKR/@A"_s);
    EXPECT_EQ(isoxml::wert(datei, u"//WKR/@B"_s), u"Huber Josef"_s);
    EXPECT_EQ(isoxml::wert(datei, u"//WKR/@L"_s), u"AT-12345"_s);
    EXPECT_EQ(isoxml::anzahl(datei, u"//TSK[@F='%1' and WAN/@A='%1']"_s.arg(wkr)), 3);
    const QString a = isoxml::Verknuepft(liste, u"Produkt/Pflanzenschutzmittel/%1"_s.arg(mittelA)).value(0);
    EXPECT_EQ(isoxml::Verknuepft(liste, u"Zulassung/3345-0"_s), QStringList{a});
    // The mixture's parts in millilitres and grams, each part with its DDI of content.
    const QString mix = isoxml::Verknuepft(liste, u"Produkt/Pflanzenschutzmittel/%1"_s.arg(tankmix)).value(0);
    const QString b = isoxml::Verknuepft(liste, u"Produkt/Pflanzenschutzmittel/%1"_s.arg(mittelB)).value(0);
    EXPECT_EQ(isoxml::wert(datei, u"//PDT[@A='%1']/@F"_s.arg(mix)), u"2"_s);
    EXPECT_EQ(isoxml::wert(datei, u"//PDT[@A='%1']/PRN[@A='%2']/@B"_s.arg(mix, a)), u"1500"_s);
    EXPECT_EQ(isoxml::wert(datei, u"//PDT[@A='%1']/PRN[@A='%2']/@B"_s.arg(mix, b)), u"2250"_s);
    EXPECT_EQ(isoxml::wert(datei, u"//PDT[@A='%1']/@E"_s.arg(a)), u"0047"_s);
    EXPECT_EQ(isoxml::wert(datei, u"//PDT[@A='%1']/@E"_s.arg(b)), u"004A"_s);
}

// The three kinds of plan, each a row per hectare and one for the whole plot, in the kind's unit.
TEST_F(Auftragsexport, EveryKindOfPlanGivesItsDdi)
{
    const int duenger = CLng(anfuegen(u"Dünger"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 901}, {u"bezeichnung"_s, u"Testdünger"_s}, {u"einheit"_s, kilo}}));
    const int sorte = CLng(anfuegen(u"Sorten"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 901}, {u"bezeichnung"_s, u"Testsorte"_s}, {u"einheit"_s, stueck}}));
    struct Fall {
        Planart art;
        QString kopf;
        QString produkte;
        int posten;
        double jeHektar;
        double jePlot;
    };
    const Fall faelle[] = {
        {Planart::Pflanzenschutz, u"PSMplan"_s, u"Pflanzenschutzmittel"_s, mittelA, 0.75, 3.3},
        {Planart::Duenger, u"Düngerplan"_s, u"Dünger"_s, duenger, 250, 431},
        {Planart::Saatgut, u"Saatplan"_s, u"Sorten"_s, sorte, 350000, 1234567},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(taskdata::PlanartName(f.art).toStdString());
        zeilen.clear();
        const int k = f.art == Planart::Pflanzenschutz ? plan
                                                        : CLng(anfuegen(f.kopf, {{f.art == Planart::Duenger ? u"nummer"_s : u"Nummer"_s, 9},
                                                                                 {f.art == Planart::Duenger ? u"bezeichnung"_s : u"Bezeichnung"_s, u"Plan"_s},
                                                                                 {u"Jahr"_s, 2026}}));
        planzeile(f.art, k, schlaege[0].anbau, f.posten, f.jeHektar, 0);
        planzeile(f.art, k, schlaege[1].anbau, f.posten, f.jePlot, 1);
        const auto [datei, liste] = schreiben(Version::V4, f.art, k);
        EXPECT_EQ(sollwertFehler(datei, liste, f.art, f.produkte, [](const Planzeilenwerte&) { return true; }), QStringList());
        EXPECT_EQ(isoxml::KennungsFehler(datei) + isoxml::FormFehler(datei) + isoxml::LinklistFehler(datei, liste), QStringList());
        EXPECT_EQ(auftraege.auftraege, 2);
    }
}

// A field piece whose plots have different rates on one day: one task on the field piece, a zone per plot with the
// plot's polygon (type 2) and its own rate; with the same rates, a task per plot. Version 3 always a task per plot.
TEST_F(Auftragsexport, PlotsOfOneFieldPieceWithDifferentRatesAreZonesOfOneTask)
{
    // Two plots more on the field piece of the plot the fixture leaves unchosen, given polygons side by side.
    const int stueck = schlaege[4].feldstueck;
    const auto schlagDazu = [&](int teil, double flaeche) {
        auto quelle = db.openRecordset(u"Select * from Anbau where Lnummer = ?"_s, {Variant(schlaege[4].anbau)});
        auto ziel = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
        ziel->AddNew();
        for (int i = 0; i < quelle->FieldCount(); ++i)
            if (quelle->Fields(i).Name().compare(u"Lnummer"_s, Qt::CaseInsensitive) != 0)
                ziel->Fields(i).setValue(quelle->Fields(i).Value());
        ziel->Fields(u"Teil"_s).setValue(teil);
        ziel->Fields(u"Teilbezeichnung"_s).setValue(u"Teil %1"_s.arg(teil));
        ziel->Fields(u"teilfläche"_s).setValue(flaeche);
        ziel->Update();
        ziel->setBookmark(ziel->LastModified());
        return CLng(ziel->Fields(u"Lnummer"_s).Value());
    };
    const int west = schlagDazu(8, 3.0), ost = schlagDazu(9, 2.5);
    const char* wkt[] = {"POLYGON ((610000 400000, 610300 400000, 610300 400100, 610000 400100, 610000 400000))",
                         "POLYGON ((610300 400000, 610400 400000, 610400 400250, 610300 400250, 610300 400000))"};
    auto rs = db.openRecordset(u"Select * from Geometrien where Lnummer = 0"_s);
    for (int i = 0; i < 2; ++i)
        schema::appendGeometry(db, *rs, {2026, stueck, i == 0 ? west : ost,
                                         geo::fromWkt(QString::fromLatin1(wkt[i]), geo::CoordinateSystem::austriaLambert())});
    struct Fall {
        const char* name;
        Version version;
        double ostJeHektar;
        int auftraege;
        int zonen;
    };
    const Fall faelle[] = {{"different rates", Version::V4, 2.5, 1, 2}, {"same rates", Version::V4, 1.5, 2, 1},
                           {"different rates in 3.3", Version::V3, 2.5, 2, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int p = CLng(anfuegen(u"PSMplan"_s, {{u"Nummer"_s, 10}, {u"Bezeichnung"_s, QString::fromLatin1(f.name)}, {u"Jahr"_s, 2026}}));
        zeilen.clear();
        planzeile(Planart::Pflanzenschutz, p, west, mittelA, 1.5, 0);
        planzeile(Planart::Pflanzenschutz, p, ost, mittelA, f.ostJeHektar, 0);
        const auto [datei, liste] = schreiben(f.version, Planart::Pflanzenschutz, p, {west, ost});
        EXPECT_EQ(isoxml::KennungsFehler(datei) + isoxml::FormFehler(datei), QStringList());
        EXPECT_EQ(isoxml::anzahl(datei, u"//TSK"_s), f.auftraege);
        EXPECT_EQ(isoxml::anzahl(datei, u"//TSK[1]/TZN"_s), f.zonen);
        if (f.version == Version::V3)
            continue;
        EXPECT_EQ(sollwertFehler(datei, liste, Planart::Pflanzenschutz, u"Pflanzenschutzmittel"_s, [](const Planzeilenwerte&) { return true; }),
                  QStringList());
        if (f.zonen == 1)
            continue;
        // The task's partfield is the field piece's, made of its plots' boundaries; each zone is its plot's polygon.
        const QString feld = isoxml::wert(datei, u"//TSK/@E"_s);
        EXPECT_TRUE(isoxml::Verknuepft(liste, u"Schlag/%1"_s.arg(west)) != QStringList{feld});
        EXPECT_EQ(isoxml::anzahl(datei, u"//PFD[@A='%1']/PLN[@A='1']"_s.arg(feld)), 2);
        for (int i = 0; i < 2; ++i) {
            const geo::Geometry plot = geo::fromWkt(QString::fromLatin1(wkt[i]), geo::CoordinateSystem::austriaLambert());
            const QString zone = u"//TSK/TZN[@A='%1']"_s.arg(i + 1);
            EXPECT_EQ(isoxml::Abweichungen(geo::polygonParts(isoxml::Polygone(datei, zone)),
                                           geo::polygonParts(geo::transformed(plot, geo::CoordinateSystem::wgs84()))),
                      QStringList());
            EXPECT_EQ(isoxml::wert(datei, zone + u"/PDV/@B"_s), QString::number(std::llround((i == 0 ? 1.5 : f.ostJeHektar) * 10000)));
        }
        EXPECT_NEAR(isoxml::wert(datei, u"//PFD[@A='%1']/@D"_s.arg(feld)).toDouble(), 30000 + 25000, 2.0);
    }
}

// Faults planted into a correct export, under the German locale whose decimal comma a number must never take: the
// oracle finds none in the export itself and one in each planted fault.
TEST_F(Auftragsexport, EachPlantedFaultIsCaught)
{
    const QLocale vorher;
    const std::string cVorher = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    pflanzenschutzplan();
    const int hole = schlaege[1].anbau;
    ASSERT_GT(std::abs(teilflaeche(hole) - 1.0), 0.01) << "a plot of one hectare would hide the dose per plot";
    const auto richtig = [&] {
        aus = taskdata::FelderAufbereiten(db, 2026, gewaehlt(), Version::V4, u"de"_s);
        auftraege = taskdata::PlanAufbereiten(db, aus, Planart::Pflanzenschutz, plan);
    };
    // The set-point of the plot whose row holds its quantity for the whole plot.
    const auto sollwertDesLochs = [&]() -> taskdata::Sollwert& {
        const QString pfd = aus.geschrieben.at(hole).teilfelder.value(0);
        for (taskdata::Auftrag& a : aus.daten.auftraege)
            if (a.teilfeld == pfd)
                return a.zonen[0].sollwerte[0];
        return aus.daten.auftraege[0].zonen[0].sollwerte[0];
    };
    struct Fall {
        const char* name;
        std::function<void()> pflanzen;
        std::function<void(QByteArray&)> text;
    };
    const Fall faelle[] = {
        {"none", [] {}, {}},
        {"the dose per plot", [&] { sollwertDesLochs().wert = std::llround(5 * 10000.0); }, {}},
        {"a wrong DDI", [&] { sollwertDesLochs().ddi = 6; }, {}},
        {"a repeated ID", [&] { aus.daten.auftraege[1].id = aus.daten.auftraege[0].id; }, {}},
        {"a decimal comma", [] {}, [](QByteArray& xml) {
             const qsizetype p = xml.indexOf("<PNT A=\"2\" C=\"");
             const qsizetype punkt = xml.indexOf('.', p);
             xml[punkt] = ',';
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        richtig();
        f.pflanzen();
        const auto [datei, liste] = ablegen();
        if (f.text) {
            QByteArray xml = os::readWholeFile(datei);
            f.text(xml);
            os::writeFileAtomically(datei, xml);
        }
        const QStringList fehler = alleFehler(datei, liste, geschrieben());
        if (std::string_view(f.name) == "none")
            EXPECT_EQ(fehler, QStringList());
        else
            EXPECT_FALSE(fehler.isEmpty());
    }
    std::setlocale(LC_ALL, cVorher.c_str());
    QLocale::setDefault(vorher);
}

// The measures of the year dated from the day given on: one task per plot row, linked to that row; a line for the
// whole treated area over the measure's area, one per hectare as it is; the worker the measure names.
TEST_F(Auftragsexport, PlannedMeasuresFromTheDayOnAreTasks)
{
    const int arbeiter = CLng(anfuegen(u"Arbeitskräfte"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 901}, {u"Name"_s, u"Maier Anna"_s},
                                                           {u"Sachkundenummer"_s, u"SK-77"_s}}));
    struct Zeile {
        int nummer;
        const char* datum;
        size_t schlag;
        double bflaeche;
        double menge;
        int jeHektar;
    };
    const Zeile massnahmen[] = {
        {901, "20260510", 0, 3.0, 2.0, 1},     // 2 l/ha
        {902, "20260511", 0, 3.0, 9.0, 0},     // 9 l over 3 + 1.5 ha: 2 l/ha
        {902, "20260511", 1, 1.5, 9.0, 0},
        {903, "20260101", 2, 1.0, 1.0, 1},     // before the day: no task
    };
    // The sample farm's own measures on these plots taken away, so that the test's are all there are.
    for (size_t i = 0; i < std::size(Isoxmlschlaege); ++i)
        for (auto rs = db.openRecordset(u"Select * from Maßnahmen where anbau = ?"_s, {Variant(schlaege[i].anbau)}); !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
    std::vector<std::pair<QString, double>> erwartet;   // the measure's link, l/ha
    for (const Zeile& m : massnahmen) {
        const int zeile = CLng(anfuegen(u"Maßnahmen"_s, {{u"Nummer"_s, m.nummer}, {u"datum"_s, QString::fromLatin1(m.datum)}, {u"Jahr"_s, 2026},
                                                         {u"anbau"_s, schlaege[m.schlag].anbau}, {u"BFläche"_s, m.bflaeche},
                                                         {u"Maßnahmenartbezeichnung"_s, u"Spritzen"_s}, {u"Anwender"_s, arbeiter}}));
        anfuegen(u"Maßnahmenpflschm"_s, {{u"Maßnahme"_s, zeile}, {u"pflschm"_s, mittelA}, {u"menge"_s, m.menge}, {u"einheit"_s, liter},
                                         {u"Preiseingabe"_s, m.jeHektar}});
        if (std::string_view(m.datum) >= "20260501")
            erwartet.push_back({u"Massnahme/%1/%2"_s.arg(m.nummer).arg(schlaege[m.schlag].anbau), m.jeHektar ? m.menge : m.menge / 4.5});
    }
    aus = taskdata::FelderAufbereiten(db, 2026, gewaehlt(), Version::V4, u"de"_s);
    auftraege = taskdata::MassnahmenAufbereiten(db, aus, 2026, u"20260501"_s);
    const auto [datei, liste] = ablegen();
    EXPECT_EQ(isoxml::KennungsFehler(datei) + isoxml::FormFehler(datei) + isoxml::LinklistFehler(datei, liste), QStringList());
    EXPECT_EQ(auftraege.auftraege, 3);
    EXPECT_EQ(isoxml::anzahl(datei, u"//TSK"_s), 3);
    const QString a = isoxml::Verknuepft(liste, u"Produkt/Pflanzenschutzmittel/%1"_s.arg(mittelA)).value(0);
    for (const auto& [link, jeHektar] : erwartet) {
        const QStringList tsk = isoxml::Verknuepft(liste, link);
        ASSERT_EQ(tsk.size(), 1) << link.toStdString();
        EXPECT_EQ(isoxml::wert(datei, u"//TSK[@A='%1']/TZN/PDV[@C='%2' and @A='0001']/@B"_s.arg(tsk[0], a)),
                  QString::number(std::llround(jeHektar * 10000)));
        EXPECT_EQ(isoxml::wert(datei, u"//WKR[@A=//TSK[@A='%1']/@F]/@L"_s.arg(tsk[0])), u"SK-77"_s);
    }
}

} // namespace
} // namespace fq::test
