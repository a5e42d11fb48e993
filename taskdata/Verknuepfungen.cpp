/*
 * Builds the link values as text; the overload with a table joins table and number, then passes
 * through the two-part one, so both get the same blank handling.
 */
#include "taskdata/Verknuepfungen.h"

namespace fq::taskdata {

using namespace Qt::StringLiterals;

QString PlanartName(Planart art)
{
    switch (art) {
    case Planart::Pflanzenschutz: return u"Pflanzenschutz"_s;
    case Planart::Duenger: return u"Duenger"_s;
    case Planart::Saatgut: return u"Saatgut"_s;
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

QString Verknuepfungswert(const QString& art, const QString& schluessel)
{
    // The joined text is simplified, not each part: a key " 12" still leaves one blank after the
    // slash.
    return (art + u'/' + schluessel).simplified();
}

QString Verknuepfungswert(const QString& art, const QString& tabelle, int schluessel)
{
    return Verknuepfungswert(art, tabelle + u'/' + QString::number(schluessel));
}

} // namespace fq::taskdata
