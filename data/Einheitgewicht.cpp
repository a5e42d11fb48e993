#include "data/Einheitgewicht.h"

#include "platform/runtime/Conversions.h"

#include <QStringList>
#include <algorithm>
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

void UngewogenePosten::merken(const QString& posten, const QString& einheit)
{
    std::pair<QString, QString> eintrag{posten.trimmed(), einheit.trimmed()};
    if (std::find(m_posten.begin(), m_posten.end(), eintrag) == m_posten.end())
        m_posten.push_back(std::move(eintrag));
}

void UngewogenePosten::uebernehmen(const UngewogenePosten& andere)
{
    for (const auto& [posten, einheit] : andere.m_posten)
        merken(posten, einheit);
}

QString UngewogenePosten::hinweis() const
{
    if (m_posten.empty())
        return {};
    QStringList namen;
    for (const auto& [posten, einheit] : m_posten)
        namen << (einheit.isEmpty() ? posten : posten + QStringLiteral(" (") + einheit + QLatin1Char(')'));
    return QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: ") + namen.join(QStringLiteral(", "));
}

std::optional<double> KilogrammJeEinheit(const Variant& faktor, const QString& kurzbezeichnung, bool mitNaehrstoff,
                                         const QString& posten, UngewogenePosten& ungewogen)
{
    const std::optional<double> kg = KilogrammJeEinheit(faktor, kurzbezeichnung);
    if (!kg && mitNaehrstoff)
        ungewogen.merken(posten, kurzbezeichnung);
    return kg;
}

} // namespace fq
