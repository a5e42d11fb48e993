/*
 * Builds the message shown for a geometry error from up to three pieces: a text chosen by the kind
 * of problem, the feature it concerns, and the library's detail. Art turns the problem into the
 * middle part of the text key; GeofehlerText fills in the names and joins the pieces. A module
 * that could not be loaded leaves early with a message of its own.
 */
#include "map/Geofehler.h"

#include "ui/Texte.h"

#include <QFileInfo>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

QString Art(geo::GeoProblem problem)
{
    using geo::GeoProblem;
    switch (problem) {
    case GeoProblem::FileUnreadable: return u"unlesbar"_s;
    case GeoProblem::MissingPart: return u"teilfehlt"_s;
    case GeoProblem::RecordCountsDiffer: return u"teilezahl"_s;
    case GeoProblem::UnsafeArchive: return u"archiv"_s;
    case GeoProblem::NoLayer: return u"ebene"_s;
    case GeoProblem::NoAreas: return u"keineflaechen"_s;
    case GeoProblem::MixedSystems: return u"systeme"_s;
    case GeoProblem::UnknownSystem: return u"system"_s;
    case GeoProblem::TooLarge: return u"zugross"_s;
    case GeoProblem::TooManyLayers: return u"ebenen"_s;
    case GeoProblem::BadCoordinates: return u"koordinaten"_s;
    case GeoProblem::MetresAsDegrees: return u"meter"_s;
    case GeoProblem::InvalidGeometry: return u"geometrie"_s;
    case GeoProblem::TransformFailed: return u"umrechnung"_s;
    case GeoProblem::WriteFailed: return u"schreiben"_s;
    case GeoProblem::ModuleMissing: return u"modul"_s;
    case GeoProblem::Cancelled: return u"abgebrochen"_s;
    }
    // Reached by a value that no case above names; it then reads as an unreadable file, so that
    // the key is not left empty.
    return u"unlesbar"_s;
}

} // namespace

QString GeofehlerText(const geo::GeoError& fehler)
{
    // The module is named with the whole path it was looked for under, and the package that installs it.
    // text keys: Geometrie/fehler/modul/text, Geometrie/fehler/lader/text
    if (fehler.problem() == geo::GeoProblem::ModuleMissing)
        return TextHolen(u"Geometrie"_s, u"fehler"_s, u"modul"_s, u"text"_s)
                   .arg(fehler.file(), QString::fromLatin1(geo::GeoModulePackage))
               + u"\n\n"_s + TextHolen(u"Geometrie"_s, u"fehler"_s, u"lader"_s, u"text"_s).arg(fehler.detail());
    const QString datei = fehler.file().isEmpty() ? QString() : QFileInfo(fehler.file()).fileName();
    // text keys: Geometrie/fehler/*/text
    QString text = TextHolen(u"Geometrie"_s, u"fehler"_s, Art(fehler.problem()), u"text"_s).arg(datei);
    // arg fills the lowest placeholder still open: the file name took %1 above, so the first name
    // goes to %2 and the second to %3.
    for (const QString& genannt : fehler.named())
        text = text.arg(genannt);
    // Feature 0 counts as a feature; a negative number means that none is to blame.
    if (fehler.feature() >= 0)
        text += u' ' + TextHolen(u"Geometrie"_s, u"fehler"_s, u"objekt"_s, u"text"_s).arg(fehler.feature());
    if (!fehler.detail().isEmpty())
        text += u"\n\n"_s + TextHolen(u"Geometrie"_s, u"fehler"_s, u"detail"_s, u"text"_s).arg(fehler.detail());
    return text;
}

} // namespace fq
