#include "data/Buchungsnummer.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace fq {

std::int32_t NaechsteBuchungsnummer()
{
    // The highest number, not the number of the row the table yields last: a booking deleted or entered out
    // of order must not make two bookings share a number.
    Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(QStringLiteral("Select Max(Nummer) As Hoechste from Lagerbuchungen"));
    if (rs->RecordCount() == 0)
        return 1;
    rs->MoveFirst();
    return CLng(Nz(rs->Fields(0).Value(), 0)) + 1;
}

} // namespace fq
