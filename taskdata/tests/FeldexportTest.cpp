// The plots of a year as they reach the terminal, judged without the program's reading of the file: each
// partfield's polygon rebuilt from the points xmllint reads out of TASKDATA.XML and compared with the farm's polygon
// of the plot in WGS 84 (every vertex within 1e-7°, the area in the farm's projected system within 1 m², the
// partfield's area too), its IDs and references read apart, its form held to what the schema allows; in version
// 4.3 and 3.3, and under the German locale, whose decimal comma a coordinate must never take.

#include "taskdata/Feldexport.h"
#include "taskdata/Taskdatenordner.h"
#include "taskdata/tests/Isoxmlbetrieb.h"
#include "taskdata/tests/Isoxmlorakel.h"

#include <QLocale>
#include <clocale>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;
using taskdata::Version;

class Feldexport : public Isoxmlbetrieb {
protected:
    // The export of the chosen plots written into a folder of the test; the path of its TASKDATA.XML.
    QString schreiben(Version version)
    {
        aus = taskdata::FelderAufbereiten(db, 2026, gewaehlt(), version, u"de"_s);
        taskdata::OrdnerSchreiben(folders.dataDir(), {{u"TASKDATA.XML"_s, taskdata::TaskdataXml(aus.daten)}});
        return folders.dataDir() + u"/TASKDATA/TASKDATA.XML"_s;
    }
    taskdata::Feldexport aus;
};

// One part of a polygon as a polygon of its own, to be measured alone.
geo::Geometry AlsPolygon(const QList<QList<QPointF>>& ringe, geo::CoordinateSystem system)
{
    QStringList teile;
    for (const QList<QPointF>& ring : ringe) {
        QStringList punkte;
        for (const QPointF& p : ring)
            punkte << u"%1 %2"_s.arg(p.x(), 0, 'f', 6).arg(p.y(), 0, 'f', 6);
        teile << u"("_s + punkte.join(u", "_s) + u")"_s;
    }
    return geo::fromWkt(u"POLYGON (%1)"_s.arg(teile.join(u", "_s)), system);
}

TEST_F(Feldexport, EachPartfieldIsTheFarmsPolygonRebuiltFromItsPoints)
{
    ASSERT_EQ(schlaege.size(), std::size(Isoxmlschlaege));
    const geo::CoordinateSystem lambert = geo::CoordinateSystem::austriaLambert();
    for (const Version version : {Version::V4, Version::V3}) {
        SCOPED_TRACE(version == Version::V4 ? "4.3" : "3.3");
        const QString datei = schreiben(version);
        int teilfelder = 0;
        for (int i = 0; i < Gewaehlte; ++i) {
            SCOPED_TRACE(Isoxmlschlaege[i].rolle);
            if (!Isoxmlschlaege[i].wkt)
                continue;
            const geo::Geometry farm = farmPolygon(size_t(i));
            const QList<QList<QList<QPointF>>> farmTeile = geo::polygonParts(farm);
            const QList<QList<QList<QPointF>>> farmWgs84 =
                geo::polygonParts(geo::transformed(farm, geo::CoordinateSystem::wgs84()));
            // Version 4 keeps the parts in one partfield; version 3 gives each part a partfield of its own.
            const bool jeTeil = version == Version::V3 && farmTeile.size() > 1;
            for (qsizetype t = 0; t < (jeTeil ? farmTeile.size() : 1); ++t) {
                ++teilfelder;
                const QString name = designator(schlaege[size_t(i)].anbau) + (jeTeil ? u" (%1)"_s.arg(t + 1) : QString());
                const QStringList ids = isoxml::werte(datei, u"//PFD[@C='%1']/@A"_s.arg(name));
                ASSERT_EQ(ids.size(), 1) << name.toStdString();
                const geo::Geometry gelesen = isoxml::Teilfeldpolygon(datei, ids[0]);
                EXPECT_EQ(isoxml::Abweichungen(geo::polygonParts(gelesen), jeTeil ? decltype(farmWgs84){farmWgs84[t]} : farmWgs84),
                          QStringList());
                const double flaeche = geo::areaSquareMetres(jeTeil ? AlsPolygon(farmTeile[t], lambert) : farm);
                EXPECT_NEAR(geo::areaSquareMetres(gelesen, lambert), flaeche, 1.0);
                EXPECT_NEAR(isoxml::wert(datei, u"//PFD[@A='%1']/@D"_s.arg(ids[0])).toDouble(), flaeche, 1.0);
                // Each ring in its place: the outer one type 1, its holes type 2.
                for (qsizetype r = 0; r < (jeTeil ? farmTeile[t] : farmTeile[0]).size(); ++r)
                    EXPECT_EQ(isoxml::wert(datei, u"//PFD[@A='%1']/PLN[1]/LSG[%2]/@A"_s.arg(ids[0]).arg(r + 1)),
                              r == 0 ? u"1"_s : u"2"_s);
            }
        }
        // The plot without a polygon is named, the one not chosen is not written.
        EXPECT_EQ(isoxml::anzahl(datei, u"//PFD"_s), teilfelder);
        EXPECT_EQ(aus.ohneGeometrie.size(), 1);
        EXPECT_TRUE(aus.ohneGeometrie.value(0).contains(designator(schlaege[3].anbau))) << aus.ohneGeometrie.join(u", "_s).toStdString();
        EXPECT_EQ(isoxml::anzahl(datei, u"//PFD[@C='%1']"_s.arg(designator(schlaege[4].anbau))), 0);
        EXPECT_EQ(aus.schlaege, 3);
    }
}

// What the farm holds of each plot, read out of the file apart: its code the aid application's numbers, its crop
// and variety by name; the root names the version, the program and, in version 4 only, the language.
TEST_F(Feldexport, ThePartfieldsCarryTheFarmsNumbersCropsAndVarieties)
{
    for (const Version version : {Version::V4, Version::V3}) {
        SCOPED_TRACE(version == Version::V4 ? "4.3" : "3.3");
        const QString datei = schreiben(version);
        const QString wurzel = u"/ISO11783_TaskData"_s;
        EXPECT_EQ(isoxml::wert(datei, wurzel + u"/@VersionMajor"_s), version == Version::V4 ? u"4"_s : u"3"_s);
        EXPECT_EQ(isoxml::wert(datei, wurzel + u"/@VersionMinor"_s), u"3"_s);
        EXPECT_EQ(isoxml::wert(datei, wurzel + u"/@DataTransferOrigin"_s), u"1"_s);
        EXPECT_EQ(isoxml::wert(datei, wurzel + u"/@ManagementSoftwareManufacturer"_s), u"Flurantis"_s);
        EXPECT_EQ(isoxml::wert(datei, wurzel + u"/@lang"_s), version == Version::V4 ? u"de"_s : QString());
        EXPECT_EQ(isoxml::anzahl(datei, u"//CTR"_s), 1);
        EXPECT_EQ(isoxml::anzahl(datei, u"//FRM"_s), 1);
        auto betrieb = db.openRecordset(u"Select Betriebname from Allgemein"_s);
        EXPECT_EQ(isoxml::wert(datei, u"//FRM/@B"_s), Trim(CStr(betrieb->Fields(0).Value())));
        for (int i = 0; i < 2; ++i) {
            const int anbau = schlaege[size_t(i)].anbau;
            const QString pfd = u"//PFD[@C='%1']"_s.arg(designator(anbau));
            auto nummern = db.openRecordset(u"Select f.MFANummer, a.MFASchlagnummer from Anbau a inner join Feldstücke f on "
                                            "f.Lnummer = a.feldstück where a.Lnummer = ?"_s,
                                            {Variant(anbau)});
            const int mfa = CLng(Nz(nummern->Fields(0).Value(), 0)), mfaSchlag = CLng(Nz(nummern->Fields(1).Value(), 0));
            EXPECT_EQ(isoxml::wert(datei, pfd + u"/@B"_s),
                      mfa > 0 ? (mfaSchlag > 0 ? u"%1/%2"_s.arg(mfa).arg(mfaSchlag) : QString::number(mfa)) : QString());
            const QString ctp = isoxml::wert(datei, pfd + u"/@G"_s);
            EXPECT_EQ(isoxml::wert(datei, u"//CTP[@A='%1']/@B"_s.arg(ctp)), feld(anbau, u"kulturbezeichnung"_s));
            const QString sorte = feld(anbau, u"SorteBezeichnung"_s);
            if (CLng(Nz(Val(feld(anbau, u"Sorte"_s)), 0)) > 0)
                EXPECT_EQ(isoxml::wert(datei, u"//CVT[@A='%1']/@B"_s.arg(isoxml::wert(datei, pfd + u"/@H"_s))), sorte);
            else
                EXPECT_EQ(isoxml::wert(datei, pfd + u"/@H"_s), QString());
        }
    }
}

// Every ID of its kind, unique and positive, every reference naming one, and the form the schema asks, under the
// German locale too: a coordinate written by the locale's rules would take a decimal comma there.
TEST_F(Feldexport, IdsReferencesAndFormHoldUnderTheGermanLocale)
{
    const QLocale vorher;
    const std::string cVorher = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (const Version version : {Version::V4, Version::V3}) {
        SCOPED_TRACE(version == Version::V4 ? "4.3" : "3.3");
        const QString datei = schreiben(version);
        EXPECT_EQ(isoxml::KennungsFehler(datei), QStringList());
        EXPECT_EQ(isoxml::FormFehler(datei), QStringList());
        EXPECT_GT(isoxml::anzahl(datei, u"//PNT"_s), 20);
        EXPECT_GT(isoxml::anzahl(datei, u"//PFD[@G]"_s), 0);
    }
    std::setlocale(LC_ALL, cVorher.c_str());
    QLocale::setDefault(vorher);
}

} // namespace
} // namespace fq::test
