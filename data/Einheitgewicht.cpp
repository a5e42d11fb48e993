#include "data/Einheitgewicht.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace fq {

bool Zaehleinheitskuerzel(const QString& kurzbezeichnung)
{
    static const std::array<QString, 3> kurz{QStringLiteral("St"), QStringLiteral("EH"), QStringLiteral("Pk")};
    const QString k = kurzbezeichnung.trimmed();
    for (const QString& z : kurz)
        if (k.compare(z, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<double> ErntezeileKilogramm(const std::optional<double>& menge,
                                          const std::optional<double>& kilogrammJeEinheit, bool jeHektar,
                                          double bearbeitet)
{
    if (!menge || !kilogrammJeEinheit)
        return std::nullopt;
    const double kilogramm = *menge * *kilogrammJeEinheit;
    return jeHektar ? kilogramm * bearbeitet : kilogramm;
}

std::optional<double> KilogrammJeEinheit(const Variant& faktor, const QString& kurzbezeichnung)
{
    if (faktor.isNull() || faktor.isEmpty())
        return std::nullopt;
    const double f = CDbl(faktor);
    if (f == 1 && Zaehleinheitskuerzel(kurzbezeichnung))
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

QString UngewogenePosten::namen() const
{
    QStringList namen;
    for (const auto& [posten, einheit] : m_posten)
        namen << (einheit.isEmpty() ? posten : posten + QStringLiteral(" (") + einheit + QLatin1Char(')'));
    return namen.join(QStringLiteral(", "));
}

QString UngewogenePosten::hinweis() const
{
    return m_posten.empty() ? QString() : QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: ") + namen();
}

QString UngewogenePosten::angezeigterHinweis() const
{
    if (m_posten.empty())
        return {};
    return TextHolen(QStringLiteral("Allgemein"), QStringLiteral("Ungewogen"), QString(), QStringLiteral("hinweis"))
        .arg(namen());
}

void UngewogenMerken(const std::optional<double>& kilogrammJeEinheit,
                     std::initializer_list<std::optional<double>> gehalte, const QString& posten,
                     const QString& einheit, UngewogenePosten& ungewogen)
{
    if (kilogrammJeEinheit)
        return;
    if (std::any_of(gehalte.begin(), gehalte.end(), [](const std::optional<double>& g) { return g.value_or(0) != 0; }))
        ungewogen.merken(posten, einheit);
}

Einheitangabe EinheitLesen(const std::function<Variant(const QString& name)>& feld)
{
    const Variant kurz = feld(QStringLiteral("Kurzbezeichnung"));
    const Variant faktor = feld(QStringLiteral("faktor"));
    Einheitangabe e;
    e.kurz = kurz.isNull() || kurz.isEmpty() ? QString() : CStr(kurz);
    e.faktor = KilogrammJeEinheit(faktor, e.kurz);
    e.rohfaktor = CDbl(Nz(faktor, 0));
    return e;
}

Einheitangabe EinheitLesen(Recordset& einheit)
{
    return EinheitLesen([&](const QString& name) { return einheit.Fields(name).Value(); });
}

} // namespace fq
