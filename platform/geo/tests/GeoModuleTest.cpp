#include "platform/geo/GeoModule.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace fq::geo;

TEST(GeoModule, AGeoErrorRaisedInsideTheModuleIsCaughtByItsKindInTheProgram)
{
    // The function that throws is the module's, not one linked into the test.
    Dl_info where{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(geoFunctions().fromWkt), &where), 0);
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(where.dli_fname)).canonicalFilePath(),
              QFileInfo(QStringLiteral(FQ_GEO_MODULE_FILE)).canonicalFilePath());

    try {
        fromWkt(QStringLiteral("POLYGON ((0 0, 1"), CoordinateSystem::austriaLambert());
        FAIL() << "no GeoError for a broken well-known text";
    } catch (const GeoError& e) {
        EXPECT_EQ(e.problem(), GeoProblem::InvalidGeometry);
        EXPECT_FALSE(e.detail().isEmpty());
    }
}

TEST(GeoModule, AModuleThatCannotBeLoadedIsAMissingModuleNamingItsPathAndTheLoadersReason)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("flurantis-geo.so"));
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no library\n");
    text.close();

    // The loader words its reason in the user's language; the entry point's name stays as it is.
    struct Case {
        QString path;
        QString reason;   // a part of the loader's own message that no language changes; empty: any reason
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing/flurantis-geo.so")), {}},
        {notALibrary, {}},
        // A library of the system that lacks the entry point.
        {QStringLiteral("libm.so.6"), QLatin1String(GeoFunctionsEntryPoint)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            loadGeoModule(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const GeoError& e) {
            EXPECT_EQ(e.problem(), GeoProblem::ModuleMissing);
            EXPECT_EQ(e.file(), c.path);
            EXPECT_FALSE(e.detail().isEmpty()) << "no reason";
            EXPECT_TRUE(e.detail().contains(c.reason)) << e.detail().toStdString();
        }
    }
}
