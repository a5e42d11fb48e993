/*
 * Merges the restrictions of a field piece and a crop into those of a cropping record.
 * BeschraenkungenLesen fills one set from the current row of a recordset,
 * BeschraenkungenKombinieren merges two such sets without touching the database, and
 * BeschraenkungenSchreiben puts the result into a record. Reading and writing share feldname, so
 * array positions and column names stay in step.
 */
#include "data/Beschraenkungen.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace fq {

namespace {

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

// The empty test runs first, so a missing value counts as allowed and is never converted to a
// number.
bool verboten(const Variant& v) { return !leer(v) && v.toDouble() == 0.0; }

// The first nitrogen column has no number: position 0 gives "Stickstoffmenge" but "Düngerart1",
// position 1 gives "Stickstoffmenge2".
QString feldname(const char* stamm, size_t i)
{
    return QString::fromUtf8(stamm) + (i == 0 && QByteArray(stamm) == "Stickstoffmenge" ? QString()
                                                                                          : QString::number(i + 1));
}

} // namespace

KombinierteBeschraenkungen BeschraenkungenKombinieren(const Beschraenkungen& feld, const Beschraenkungen& kultur)
{
    KombinierteBeschraenkungen k;
    // Limits of 170 and 120 give 120, Null and 120 also give 120. A limit of 0 is a value, not an
    // empty one, and so beats 120.
    for (size_t i = 0; i < k.stickstoff.size(); ++i) {
        const Variant& f = feld.stickstoff[i];
        const Variant& c = kultur.stickstoff[i];
        if (leer(f))
            k.stickstoff[i] = leer(c) ? Variant::null() : c;
        else if (leer(c))
            k.stickstoff[i] = f;
        else
            k.stickstoff[i] = f.toDouble() < c.toDouble() ? f : c;
    }
    for (size_t i = 0; i < k.duengerart.size(); ++i)
        k.duengerart[i] = verboten(feld.duengerart[i]) || verboten(kultur.duengerart[i]) ? 0 : 1;
    for (size_t i = 0; i < k.pflschmgruppe.size(); ++i)
        k.pflschmgruppe[i] = verboten(feld.pflschmgruppe[i]) || verboten(kultur.pflschmgruppe[i]) ? 0 : 1;

    // Three codes from each side fill at most the six slots, so frei cannot run past the array.
    size_t frei = 0;
    const auto sammeln = [&](const Variant& code, bool blankIstLeer) {
        if (leer(code))
            return;
        const QString text = CStr(code);
        if (text.isEmpty() || (blankIstLeer && Trim(text).isEmpty()))
            return;
        k.codierung[frei++] = text;
    };
    // The field piece's "A", Null, "B" and the crop's "C" fill the slots as "A", "B", "C"; a code
    // present on both sides is kept twice.
    for (size_t i = 0; i < feld.codierung.size(); ++i)
        sammeln(feld.codierung[i], i == 0);
    for (const Variant& code : kultur.codierung)
        sammeln(code, false);
    return k;
}

Beschraenkungen BeschraenkungenLesen(Recordset& rs)
{
    Beschraenkungen b;
    for (size_t i = 0; i < b.stickstoff.size(); ++i)
        b.stickstoff[i] = rs.Fields(feldname("Stickstoffmenge", i)).Value();
    for (size_t i = 0; i < b.duengerart.size(); ++i)
        b.duengerart[i] = rs.Fields(feldname("Düngerart", i)).Value();
    for (size_t i = 0; i < b.pflschmgruppe.size(); ++i)
        b.pflschmgruppe[i] = rs.Fields(feldname("Pflschmgruppe", i)).Value();
    for (size_t i = 0; i < b.codierung.size(); ++i)
        b.codierung[i] = rs.Fields(feldname("Codierung", i)).Value();
    return b;
}

void BeschraenkungenSchreiben(Recordset& rs, const KombinierteBeschraenkungen& b)
{
    // An empty limit is written as Null and so clears an older one in the record, unlike an empty
    // code slot below.
    for (size_t i = 0; i < b.stickstoff.size(); ++i)
        rs.Fields(feldname("Stickstoffmenge", i)).setValue(b.stickstoff[i]);
    for (size_t i = 0; i < b.duengerart.size(); ++i)
        rs.Fields(feldname("Düngerart", i)).setValue(Variant::integer(b.duengerart[i]));
    for (size_t i = 0; i < b.pflschmgruppe.size(); ++i)
        rs.Fields(feldname("Pflschmgruppe", i)).setValue(Variant::integer(b.pflschmgruppe[i]));
    for (size_t i = 0; i < b.codierung.size(); ++i)
        if (b.codierung[i] && !b.codierung[i]->isEmpty())
            rs.Fields(feldname("Codierung", i)).setValue(Variant(*b.codierung[i]));
}

} // namespace fq
