#pragma once

// The map tests' farm: the plots of the sample farm's actual plan of 2026, its shipped polygons taken away, and square
// polygons stored for them as an import stores them (a row of `Geometrien` in Austria's Lambert projection with its WKB).

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/GeoFile.h"
#include "platform/geo/Geometry.h"
#include "map/tests/Zipdatei.h"
#include "platform/runtime/Conversions.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cmath>
#include <vector>

namespace fq::test {

struct Kartenschlag {
    int anbau = 0;
    int feldstueck = 0;
    int kultur = 0;
    QString name;
};

// The polygons the sample farm ships removed, so that a test's own squares are all its map holds.
inline void KartengeometrieLeeren(Database& db)
{
    Transaction loeschen(db);
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Geometrien"));
        for (; !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
    }
    loeschen.commit();
}

// The main-crop plots of the actual plan of 2026, in the plan's order.
inline std::vector<Kartenschlag> Kartenschlaege(Database& db)
{
    std::vector<Kartenschlag> s;
    auto rs = db.openRecordset(QStringLiteral("Select Lnummer, feldstück, kultur, feldstückbezeichnung from Anbau where "
                                              "Jahr = 2026 and Variante = 0 and frucht = 1 order by feldstücknummer, Teil"));
    for (; !rs->IsEOF(); rs->MoveNext())
        s.push_back({CLng(rs->Fields(0).Value()), CLng(rs->Fields(1).Value()), CLng(rs->Fields(2).Value()),
                     Trim(CStr(rs->Fields(3).Value()))});
    return s;
}

// A square of `seite` metres with its south-west corner at (x, y), for the plot `anbau` of 2026 (0: the field
// piece's own geometry).
inline void Kartengeometrie(Database& db, int anbau, int feldstueck, double x, double y, double seite = 200)
{
    const QString wkt = QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
                            .arg(x, 0, 'f', 1)
                            .arg(y, 0, 'f', 1)
                            .arg(x + seite, 0, 'f', 1)
                            .arg(y + seite, 0, 'f', 1);
    const geo::Geometry g = geo::fromWkt(wkt, geo::CoordinateSystem::austriaLambert());
    // The row and its bytes together, as an import writes them.
    Transaction schreiben(db);
    auto rs = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Jahr")).setValue(Variant(std::int16_t(2026)));
    rs->Fields(QStringLiteral("Feldstück")).setValue(Variant(feldstueck));
    rs->Fields(QStringLiteral("Anbau")).setValue(Variant(anbau));
    rs->Fields(QStringLiteral("EPSG")).setValue(Variant(geo::CoordinateSystem::austriaLambert().epsg()));
    rs->Update();
    auto neu = db.openRecordset(QStringLiteral("Select max(Lnummer) from Geometrien"));
    db.setBinary(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"), neu->Fields(0).Value(),
                 g.wkb);
    rs.reset();
    neu.reset();
    schreiben.commit();
}

// The polygon stored for the plot `anbau` (0: none found), with its system.
inline geo::Geometry GespeichertesPolygon(Database& db, int anbau)
{
    for (const auto& [schluessel, wkb] :
         db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"), QStringLiteral("Anbau"), Variant(anbau)))
        return {wkb, geo::CoordinateSystem(CLng(db.openRecordset(QStringLiteral("Select EPSG from Geometrien where Lnummer = ?"), {schluessel})
                                                     ->Fields(0).Value()))};
    return {};
}

// A plot of the actual plan of 2026 with its aid-application numbers.
struct Antragsschlag {
    int anbau = 0;
    int feldstueck = 0;
    int mfa = 0;
    int schlag = 0;
    double flaeche = 0;
    double feldstueckflaeche = 0;
};

// The main-crop plots of 2026 whose field piece and plot carry aid-application numbers, in the plan's order.
inline std::vector<Antragsschlag> Antragsschlaege(Database& db)
{
    std::vector<Antragsschlag> s;
    auto rs = db.openRecordset(QStringLiteral(
        "Select a.Lnummer, a.feldstück, f.MFANummer, a.MFASchlagnummer, a.teilfläche, f.fläche from Anbau a inner join Feldstücke f "
        "on f.Lnummer = a.feldstück where a.Jahr = 2026 and a.Variante = 0 and a.frucht = 1 and f.MFANummer > 0 and "
        "a.MFASchlagnummer > 0 order by f.nummer, a.Teil"));
    for (; !rs->IsEOF(); rs->MoveNext())
        s.push_back({CLng(rs->Fields(0).Value()), CLng(rs->Fields(1).Value()), CLng(rs->Fields(2).Value()),
                     CLng(rs->Fields(3).Value()), CDbl(rs->Fields(4).Value()), CDbl(rs->Fields(5).Value())});
    return s;
}

// A square of `hektar` hectares with its south-west corner at (x, 400000), in Austria's Lambert projection.
inline geo::Geometry Antragsquadrat(double x, double hektar)
{
    const double seite = std::sqrt(hektar * 10000.0);
    return geo::fromWkt(QStringLiteral("POLYGON ((%1 400000, %2 400000, %2 %3, %1 %3, %1 400000))")
                            .arg(x, 0, 'f', 3)
                            .arg(x + seite, 0, 'f', 3)
                            .arg(400000 + seite, 0, 'f', 3),
                        geo::CoordinateSystem::austriaLambert());
}

// A recorded area as the agency draws it: 2 % larger.
inline double Antragsflaeche(double erfasst)
{
    return erfasst * 1.02;
}

// An eAMA plots' shapefile `pfad` with the first two of `schlaege` as squares 2 % larger than their recorded areas
// (as a drawing is, within what a number's match takes for the same plot) and a plot of numbers no farm holds;
// `mitSystem` false leaves its .prj out.
inline void Antragsdatei(const QString& pfad, const std::vector<Antragsschlag>& schlaege, bool mitSystem = true)
{
    const QStringList felder{QStringLiteral("FS_KENNUNG"), QStringLiteral("FS_NR"), QStringLiteral("SL_NR"),
                             QStringLiteral("SNAR_CODE"), QStringLiteral("SL_FLAECHE")};
    QList<geo::Feature> objekte;
    for (int i = 0; i < 2; ++i) {
        const Antragsschlag& s = schlaege[size_t(i)];
        objekte.append({i,
                        {QStringLiteral("AT-%1").arg(s.mfa), QString::number(s.mfa), QString::number(s.schlag),
                         QStringLiteral("110"), QStringLiteral("1.0")},
                        Antragsquadrat(600000 + 500 * i, Antragsflaeche(s.flaeche))});
    }
    objekte.append({2,
                    {QStringLiteral("AT-9"), QStringLiteral("9999"), QStringLiteral("77"), QStringLiteral("110"),
                     QStringLiteral("1.0")},
                    Antragsquadrat(602000, 1.0)});
    geo::WriteOptions o;
    o.withSystem = mitSystem;
    geo::writeLayer(pfad, QStringLiteral("ESRI Shapefile"), QStringLiteral("schlaege"), geo::CoordinateSystem::austriaLambert(), felder, objekte, o);
}

// The eAMA download as it comes: "eama.zip" in `ordner`, the shapefile sets FELDSTUECKE_2026 (FS_KENNUNG, FS_NR;
// squares of the field piece's area) and SCHLAEGE_2026 (FS_KENNUNG, SL_NR; squares of the plot's inside them) of two of `schlaege` on
// different field pieces, which it gives back; the plots name their field piece by its identifier only.
inline std::vector<Antragsschlag> Antragsarchiv(const QString& ordner, const std::vector<Antragsschlag>& schlaege)
{
    std::vector<Antragsschlag> zwei;
    for (const Antragsschlag& s : schlaege)
        if (zwei.empty() || (zwei.size() == 1 && s.mfa != zwei[0].mfa))
            zwei.push_back(s);
    QList<geo::Feature> stuecke, plots;
    for (int i = 0; i < int(zwei.size()); ++i) {
        const QString kennung = QStringLiteral("AT-%1").arg(zwei[size_t(i)].mfa);
        stuecke.append({i, {kennung, QString::number(zwei[size_t(i)].mfa)},
                        Antragsquadrat(600000 + 1000 * i, Antragsflaeche(zwei[size_t(i)].feldstueckflaeche))});
        plots.append({i, {kennung, QString::number(zwei[size_t(i)].schlag)}, Antragsquadrat(600000 + 1000 * i, Antragsflaeche(zwei[size_t(i)].flaeche))});
    }
    QDir(ordner).mkdir(QStringLiteral("satz"));
    const QString satz = ordner + QStringLiteral("/satz/");
    geo::writeLayer(satz + QStringLiteral("FELDSTUECKE_2026.shp"), QStringLiteral("ESRI Shapefile"), QStringLiteral("FELDSTUECKE_2026"),
                    geo::CoordinateSystem::austriaLambert(), {QStringLiteral("FS_KENNUNG"), QStringLiteral("FS_NR")}, stuecke);
    geo::writeLayer(satz + QStringLiteral("SCHLAEGE_2026.shp"), QStringLiteral("ESRI Shapefile"), QStringLiteral("SCHLAEGE_2026"),
                    geo::CoordinateSystem::austriaLambert(), {QStringLiteral("FS_KENNUNG"), QStringLiteral("SL_NR")}, plots);
    QList<std::pair<QByteArray, QByteArray>> eintraege;
    for (const QString& name : QDir(satz).entryList(QDir::Files, QDir::Name)) {
        QFile teil(satz + name);
        if (teil.open(QIODevice::ReadOnly))
            eintraege.append({name.toUtf8(), teil.readAll()});
    }
    if (!ZipSchreiben(ordner + QStringLiteral("/eama.zip"), eintraege))
        return {};
    return zwei;
}

} // namespace fq::test
