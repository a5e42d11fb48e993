#include "data/Betriebslage.h"

#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace fq {

Betriebslage BetriebslageLesen()
{
    Betriebslage lage;
    DataSource quelle(QStringLiteral("datlage"));
    if (DatenOeffnen(QStringLiteral("Allgemein"), quelle, QStringLiteral("Select Bezirk from Allgemein"),
                     OeffnenOptionen{})) {
        const Variant bezirk = quelle.recordset().Fields(QStringLiteral("Bezirk")).Value();
        if (!bezirk.isNull())
            lage.bezirk = CStr(bezirk).simplified();
    }
    quelle.release();
    return lage;
}

} // namespace fq
