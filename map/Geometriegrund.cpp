/*
 * Words a polygon's invalidity for the user: the kind picks a text key, and where a place is
 * known, a second text takes that wording together with the two coordinates.
 */
#include "map/Geometriegrund.h"

#include "ui/Sprachformat.h"
#include "ui/Texte.h"

namespace fq {

using namespace Qt::StringLiterals;

namespace {

QString Art(geo::InvalidityKind art)
{
    using geo::InvalidityKind;
    switch (art) {
    case InvalidityKind::SelfIntersection: return u"selbstschnitt"_s;
    case InvalidityKind::RingSelfIntersection: return u"ringschnitt"_s;
    case InvalidityKind::TooFewPoints: return u"zuwenigpunkte"_s;
    case InvalidityKind::HoleOutsideShell: return u"lochaussen"_s;
    case InvalidityKind::NestedHoles: return u"lochimloch"_s;
    case InvalidityKind::DisconnectedInterior: return u"zerteilt"_s;
    case InvalidityKind::NestedShells: return u"teilinteil"_s;
    case InvalidityKind::DuplicateRings: return u"doppelt"_s;
    case InvalidityKind::InvalidCoordinate: return u"koordinate"_s;
    case InvalidityKind::RingNotClosed: return u"offen"_s;
    case InvalidityKind::Other: break;
    }
    return u"anderer"_s;
}

} // namespace

QString GeometriegrundText(const geo::Invalidity& grund)
{
    // text keys: Geometrie/grund/*/text
    QString text = TextHolen(u"Geometrie"_s, u"grund"_s, Art(grund.kind), u"text"_s);
    // This kind's text carries a placeholder for the detail; the listed kinds' texts are used as
    // they come.
    if (grund.kind == geo::InvalidityKind::Other)
        text = text.arg(grund.detail);
    if (!grund.place)
        return text;
    // A millionth of a degree of latitude is about 11 cm, so degrees need six decimals where
    // metres do with none.
    const int stellen = grund.inDegrees ? 6 : 0;
    // text keys: Geometrie/grund/ort/text
    return TextHolen(u"Geometrie"_s, u"grund"_s, u"ort"_s, u"text"_s)
        .arg(text, SprachZahl(grund.place->x(), stellen), SprachZahl(grund.place->y(), stellen));
}

} // namespace fq
