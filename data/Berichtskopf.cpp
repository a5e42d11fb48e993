/*
 * Replaces the farm's name and number in a print job by those of one sub-farm, handing them to the
 * caller's callback. It gives up early unless one code is selected and the settings open.
 */
#include "data/Berichtskopf.h"

#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/Conversions.h"

namespace fq {

void BerichtKopfDaten(const ListControl& codes, DataSource& quelle, const TextvariableDefinieren& definieren)
{
    if (codes.selCount() != 1)
        return;
    if (!DatenOeffnen(QStringLiteral("Einstellungenspeziell"), quelle,
                      QStringLiteral("Select * From Einstellungenspeziell"), QStringLiteral("load"), 0, 0))
        return;
    Recordset& rs = quelle.recordset();
    const QString gewaehlt = codes.list(codes.listIndex());
    for (int i = 1; i <= 10; ++i) {
        const QString nr = QString::number(i);
        const Variant code = rs.Fields(QStringLiteral("TCode") + nr).Value();
        // The Null test comes first because CStr raises an error on Null.
        if (code.isNull() || CStr(code) != gewaehlt)
            continue;
        // The name is already defined if a Null number then raises.
        definieren(QStringLiteral("Allgemein.Betriebname"), CStr(rs.Fields(QStringLiteral("TName") + nr).Value()));
        definieren(QStringLiteral("Allgemein.Betriebsnummer"), CStr(rs.Fields(QStringLiteral("TNummer") + nr).Value()));
        return;
    }
}

} // namespace fq
