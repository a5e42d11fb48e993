/*
 * Finds a row by key in a data source and shows it in a control: the key goes into the Tag, a text
 * built from the row into the Text. AnzeigeTextSetzen drives the search; the display kind picks
 * both the column to compare and the layout of the text, so the two switches over the kind must
 * stay in step. AuswahlUebernehmen takes the same path with the key a combo is bound to. The
 * search moves the source's current row, which the caller shares.
 */
#include "data/Anzeigetext.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/LookupCombo.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

namespace fq {

namespace {

constexpr int ObjektOhneEigenschaft = 438;   // the control has no Text

QString text(Recordset& rs, const char* spalte)
{
    return CStr(rs.Fields(QString::fromUtf8(spalte)).Value());   // Null raises 94
}

QString nummerUndName(Recordset& rs, const char* nummer, const char* name)
{
    // Four blanks go in front before the cut, so even a one-digit number fills its four places: 7
    // and "Weizen " give "   7 Weizen", 12345 gives "2345 Weizen".
    return Right(Space(4) + text(rs, nummer), 4) + QLatin1Char(' ') + Trim(text(rs, name));
}

// Null is ruled out before the comparison, so a row without a key matches nothing, not even key 0.
bool gleich(const Variant& wert, std::int32_t schluessel)
{
    return !wert.isNull() && isTrue(compareValues(wert, Comparison::Equal, Variant(schluessel)));
}

// The column whose value must equal the key, and which Tag receives; nullptr for an unknown kind.
const char* schluesselSpalte(std::int16_t art)
{
    switch (art) {
    case 0: case 2: case 4: case 7: return "lnummer";
    case 1: return "nummer";
    case 3: return "kultur";
    case 5: return "Jahr";
    case 6: return "Teil";
    // With no column nothing can match: the search runs through all rows and returns 0.
    default: return nullptr;
    }
}

QString anzeigeText(Recordset& rs, std::int16_t art)
{
    switch (art) {
    case 0:
    case 1: return nummerUndName(rs, "nummer", "bezeichnung");
    case 2:
        return nummerUndName(rs, "feldstücknummer", "feldstückbezeichnung") + TeilText(Trim(text(rs, "Teil")));
    case 3:
        return nummerUndName(rs, "kulturnummer", "kulturbezeichnung") + QStringLiteral(" / ")
             + nummerUndName(rs, "Sortenummer", "SorteBezeichnung");
    case 4: return nummerUndName(rs, "nummer", "Name");
    case 5: return QStringLiteral("  ") + Trim(text(rs, "Jahr"));
    case 6: return QStringLiteral("      ") + Trim(text(rs, "Teil"));
    // Only kind 7 gets here from AnzeigeTextSetzen, as an unknown kind has no key column and so no
    // match.
    default: return Trim(text(rs, "Kurzbezeichnung"));
    }
}

void textSetzen(Control& ziel, const QString& wert)
{
    // The first class that fits sets the text. A control of another class raises the error, at
    // which point a matching row has already changed its Tag.
    if (auto* combo = dynamic_cast<LookupCombo*>(&ziel))
        combo->setText(wert);
    else if (auto* feld = dynamic_cast<TextBox*>(&ziel))
        feld->setText(wert);
    else if (auto* liste = dynamic_cast<ListControl*>(&ziel))
        liste->setText(wert);
    else
        raise(ObjektOhneEigenschaft);
}

} // namespace

std::int16_t AnzeigeTextSetzen(std::int32_t schluessel, DataSource& quelle, Control& ziel, std::int16_t art,
                               std::int32_t zweiterSchluessel, std::int16_t leeren)
{
    Recordset& rs = quelle.recordset();
    if (rs.RecordCount() < 1)
        return 0;
    // The count for the loop is read after a trip to the last row, since a DAO-style recordset may
    // count only the rows visited so far.
    rs.MoveLast();
    rs.MoveFirst();
    const char* spalte = schluesselSpalte(art);
    const int anzahl = rs.RecordCount();
    for (int i = 1; i <= anzahl; ++i) {
        const bool passt = spalte && gleich(rs.Fields(QString::fromUtf8(spalte)).Value(), schluessel)
                        && (art != 3 || gleich(rs.Fields(QStringLiteral("Sorte")).Value(), zweiterSchluessel));
        if (passt) {
            ziel.setTag(text(rs, spalte));
            const bool leerenGilt = art != 5 && art != 6;
            textSetzen(ziel, leerenGilt && leeren != 0 ? QString() : anzeigeText(rs, art));
            return 1;
        }
        // Tested on the last row inside the loop, so a source without rows, which returned above,
        // leaves the old text standing.
        if (art == 3 && i == anzahl && leeren == -1)
            textSetzen(ziel, QString());
        rs.MoveNext();
    }
    return 0;
}

void AuswahlUebernehmen(DataSource& quelle, LookupCombo& combo, std::int16_t art)
{
    // The Tag is set first because the next line reads the key from it; without a matching row the
    // bound key stays there.
    combo.setTag(combo.boundText());
    AnzeigeTextSetzen(CLng(Variant(combo.tag())), quelle, combo, art);
}

QString TeilText(const QString& teil)
{
    return TextHolen(QStringLiteral("Anzeigetext"), QStringLiteral("Teil"), QString(), QStringLiteral("text")).arg(teil);
}

QString NutzungsartText(std::int32_t nutzungsart)
{
    // Numbers outside 0 to 6 are turned away before the text look-up, which uses the number as
    // part of its key.
    if (nutzungsart < 0 || nutzungsart > 6)
        return QString();
    // text keys: Anzeigetext/Nutzungsart/*/text
    return TextHolen(QStringLiteral("Anzeigetext"), QStringLiteral("Nutzungsart"), QString::number(nutzungsart),
                     QStringLiteral("text"));
}

} // namespace fq
