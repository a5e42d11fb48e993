/*
 * Writes one year's plots as a GIS layer and proposes a file name for it. SchlaegeExportieren
 * reads the geometries by cropping record key, walks the year's records, pairs the two by that key
 * and hands the features to the GDAL writer in one coordinate system. Each feature's values stand
 * in the order of Exportfelder, which also gives their names and types.
 */
#include "map/Kartenexport.h"

#include "data/Datenpfad.h"
#include "data/Schlaggeometrien.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/GeoFile.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// A Null field becomes an empty string, and blanks around the text are dropped.
QString text(Recordset& rs, const QString& name) { return Trim(CStr(Nz(rs.Fields(name).Value(), QString()))); }

} // namespace

QString Exportvorschlag(int jahr)
{
    auto rs = Database::open(Betriebspfad()).openRecordset(u"Select Betriebname from Allgemein"_s);
    const QString betrieb = rs->IsEOF() ? QString() : text(*rs, u"Betriebname"_s);
    return u"%1_Schlaege_%2.gpkg"_s.arg(ExportNamensteil(betrieb, QFileInfo(BetriebDatei).completeBaseName()),
                                        QString::number(jahr));
}

int SchlaegeExportieren(const QString& pfad, Kartenformat format, int jahr)
{
    Database db = Database::open(Betriebspfad());
    const Variant j{std::int16_t(jahr)};
    const std::map<int, geo::Geometry> geometrien = SchlaggeometrienLesen(db, jahr);   // by the cropping record's key
    // GeoJSON is WGS 84 by its standard; a GeoPackage keeps the system of the farm's first geometry.
    const geo::CoordinateSystem system = format == Kartenformat::GeoJson || geometrien.empty()
                                             ? geo::CoordinateSystem::wgs84()
                                             : geometrien.begin()->second.system;

    QList<geo::Feature> features;
    // The left join keeps a plot whose crop key has no row in Kulturen; its EPPO code is then
    // empty.
    auto rs = db.openRecordset(
        u"Select a.Lnummer, a.feldstücknummer, a.MFASchlagnummer, a.feldstückbezeichnung, a.Teilbezeichnung, "
        "a.kulturbezeichnung, k.EPPOCode, a.teilfläche from Anbau a left join Kulturen k on k.Lnummer = a.kultur "
        "where a.Jahr = ? and a.Variante = 0 and a.frucht = 1 order by a.feldstücknummer, a.Teil"_s,
        {j});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A plot without a geometry is passed over, so it is missing from the returned count too.
        const auto g = geometrien.find(CLng(rs->Fields(u"Lnummer"_s).Value()));
        if (g == geometrien.end())
            continue;
        QString name = text(*rs, u"feldstückbezeichnung"_s);
        if (const QString teil = text(*rs, u"Teilbezeichnung"_s); !teil.isEmpty())
            name += u" "_s + teil;
        geo::Feature f;
        // Same order as Exportfelder: a field added or moved there has to follow here. An area of
        // 1.25 becomes "1.2500", a missing one "0.0000".
        f.values = {QString::number(jahr), text(*rs, u"feldstücknummer"_s), text(*rs, u"MFASchlagnummer"_s), name,
                    text(*rs, u"kulturbezeichnung"_s), text(*rs, u"EPPOCode"_s),
                    QString::number(CDbl(Nz(rs->Fields(u"teilfläche"_s).Value(), 0)), 'f', 4)};
        // The layer is written in one system, while each geometry carries its own.
        f.geometry = geo::transformed(g->second, system);
        features.push_back(std::move(f));
    }

    QStringList felder;
    geo::WriteOptions optionen;
    for (const Kartenexportfeld& feld : Exportfelder) {
        felder << QString::fromLatin1(feld.name);
        optionen.fieldTypes << QString::fromLatin1(feld.typ);
    }
    // GDAL writes its file in a folder of its own; the program's safe write then puts it in place, so that the old
    // file stays until the new one is whole and a killed export leaves only what the start clears.
    const QTemporaryDir ordner;
    if (!ordner.isValid())
        throw geo::GeoError(geo::GeoProblem::WriteFailed, pfad, ordner.errorString());
    const QString neu = ordner.filePath(QFileInfo(pfad).fileName());
    geo::writeLayer(neu, format == Kartenformat::GeoJson ? u"GeoJSON"_s : u"GPKG"_s, u"schlaege_%1"_s.arg(jahr), system,
                    felder, features, optionen);
    // The temporary folder is deleted when ordner goes out of scope, so its file is read back
    // before the return.
    os::writeFileAtomically(pfad, os::readWholeFile(neu));
    return int(features.size());
}

} // namespace fq
