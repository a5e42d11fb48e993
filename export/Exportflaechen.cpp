/*
 * Sums the areas and livestock units of one year from two independent queries, Anbau joined with
 * Kulturen and then Vieh. A raise on the way gives the caller none of the four sums.
 */
#include "export/Exportflaechen.h"

#include "data/Rechenhilfen.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

namespace fq {

using namespace Qt::StringLiterals;

namespace {

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

void addieren(Currency& summe, Currency wert) { summe = Currency::fromScaled(summe.scaled + wert.scaled); }

} // namespace

Exportflaechen ExportflaechenBerechnen(const Database& db, int jahr)
{
    Exportflaechen f;
    auto anbau = db.openRecordset(
        u"Select a.teilfläche AS flaeche, a.kultur AS kultur, k.Lnummer AS gefunden, k.Nutzungsart AS nutzungsart "
        "from Anbau a left join Kulturen k on k.Lnummer = a.kultur "
        "where a.Jahr = ? and a.variante = 0 and a.frucht = 1"_s,
        {Variant(jahr)});
    for (; !anbau->IsEOF(); anbau->MoveNext()) {
        const Variant flaeche = anbau->Fields(0).Value();
        if (leer(flaeche))
            continue;
        // The left join keeps a piece whose crop row is missing: kultur is filled but gefunden is
        // Null. A piece without a crop number passes and counts in nutzflaeche alone.
        if (!leer(anbau->Fields(1).Value()) && leer(anbau->Fields(2).Value()))
            raise(err::DbNoCurrentRecord,
                  TextHolen(u"akexport"_s, u"Allgemein"_s, u"flaechen"_s, u"kulturfehlt"_s).arg(QString::number(jahr)));
        const Currency teil = CCur(flaeche);
        addieren(f.nutzflaeche, teil);
        const Variant art = anbau->Fields(3).Value();
        if (leer(art))
            continue;
        // Pieces of 2.50 with type 0, 1.20 with type 1 and 0.30 with type 5 give 4.00, 2.50 and
        // 1.20, so the two parts need not add up to nutzflaeche.
        if (CDbl(art) == 0)
            addieren(f.ackerflaeche, teil);
        else if (CDbl(art) == 1)
            addieren(f.gruenlandflaeche, teil);
    }

    auto vieh = db.openRecordset(u"Select stück2, GVE1 from Vieh where Jahr = ?"_s, {Variant(jahr)});
    for (; !vieh->IsEOF(); vieh->MoveNext()) {
        const Variant stueck = vieh->Fields(0).Value();
        const Variant gve = vieh->Fields(1).Value();
        if (leer(stueck) || leer(gve))
            continue;
        Currency einheiten = CCur(Variant(CDbl(stueck) * CDbl(gve)));
        // Two rows of 1 head at 0.333 add 0.33 each, so the sum is 0.66 and not 0.67.
        addieren(f.viehbestand, Runden2(einheiten));
    }
    return f;
}

} // namespace fq
