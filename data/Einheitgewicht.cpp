#include "data/Einheitgewicht.h"

#include "platform/runtime/Conversions.h"

#include <array>

namespace fq {

namespace {

bool zaehleinheit(const QString& kurzbezeichnung)
{
    static const std::array<QString, 3> kurz{QStringLiteral("St"), QStringLiteral("EH"), QStringLiteral("Pk")};
    const QString k = kurzbezeichnung.trimmed();
    for (const QString& z : kurz)
        if (k.compare(z, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

std::optional<double> KilogrammJeEinheit(const Variant& faktor, const QString& kurzbezeichnung)
{
    if (faktor.isNull() || faktor.isEmpty())
        return std::nullopt;
    const double f = CDbl(faktor);
    if (f == 1 && zaehleinheit(kurzbezeichnung))
        return std::nullopt;
    return f;
}

void Gewichtsangabe::zeile(const std::optional<double>& kilogrammJeEinheit)
{
    (kilogrammJeEinheit ? m_gewogen : m_ohneGewicht) = true;
}

void Gewichtsangabe::dazu(const Gewichtsangabe& andere)
{
    m_gewogen = m_gewogen || andere.m_gewogen;
    m_ohneGewicht = m_ohneGewicht || andere.m_ohneGewicht;
}

std::optional<double> Gewichtsangabe::kilogramm(double kilogramm) const
{
    if (m_ohneGewicht && !m_gewogen)
        return std::nullopt;
    return kilogramm;
}

} // namespace fq
