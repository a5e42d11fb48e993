/*
 * Checks a use against what its products demand and brings a typed start time into the stored
 * form. Both functions work on their arguments alone. Their empty results mean opposite things:
 * from AuflagenPruefen that nothing is lacking, from UhrzeitAusEingabe that the entry is unusable.
 */
#include "measures/Pflanzenschutzauflagen.h"

#include <algorithm>

namespace fq {

std::optional<Auflagenmangel> AuflagenPruefen(const std::vector<Mittelauflage>& mittel, const QString& uhrzeit,
                                              const std::vector<int>& stadien)
{
    for (const Mittelauflage& m : mittel) {
        if (m.zeit && uhrzeit.trimmed().isEmpty())
            return Auflagenmangel{Auflagenmangel::Art::Uhrzeit, m.bezeichnung, 0};
    }
    // A second pass, so a missing time asked for by a later product is reported before a missing
    // stage asked for by an earlier one.
    for (const Mittelauflage& m : mittel) {
        if (!m.stadium)
            continue;
        for (std::size_t i = 0; i < stadien.size(); ++i) {
            if (stadien[i] <= 0)
                return Auflagenmangel{Auflagenmangel::Art::Stadium, m.bezeichnung, int(i)};
        }
    }
    return std::nullopt;
}

std::optional<QString> UhrzeitAusEingabe(const QString& eingabe)
{
    QString t = eingabe.trimmed();
    if (t.isEmpty())
        return QString();
    QString stunden, minuten;
    const qsizetype doppelpunkt = t.indexOf(u':');
    if (doppelpunkt >= 0) {
        stunden = t.left(doppelpunkt);
        minuten = t.mid(doppelpunkt + 1);
    } else if (t.size() == 3 || t.size() == 4) {
        // The last two digits are the minutes: "730" splits into 7 and 30.
        stunden = t.left(t.size() - 2);
        minuten = t.right(2);
    } else {
        return std::nullopt;
    }
    const auto ziffern = [](const QString& s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Refuses "7:5" and ":30", and leaves toInt nothing but one or two digits.
    if (!ziffern(stunden) || !ziffern(minuten) || stunden.size() > 2 || minuten.size() != 2)
        return std::nullopt;
    const int h = stunden.toInt(), m = minuten.toInt();
    if (h > 23 || m > 59)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(h, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0'));
}

} // namespace fq
