#include "platform/geo/module/GeoLibraries.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace fq::geo {

void registerDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A GML file never makes GDAL fetch its schema or the elements it links to from the network.
        CPLSetConfigOption("GML_DOWNLOAD_WFS_SCHEMA", "NO");
        CPLSetConfigOption("GML_SKIP_RESOLVE_ELEMS", "ALL");
        GDALAllRegister();
    });
}

Silence::Silence()
{
    CPLPushErrorHandlerEx([](CPLErr level, CPLErrorNum, const char* message) {
        if (level >= CE_Failure) {
            Silence* self = static_cast<Silence*>(CPLGetErrorHandlerUserData());
            self->m_last = QString::fromUtf8(message);
            self->m_all += self->m_last + QLatin1Char('\n');
        }
    }, this);
}

Silence::~Silence()
{
    CPLPopErrorHandler();
}

} // namespace fq::geo
