#include "cropplan/Planschluessel.h"

#include "platform/runtime/Conversions.h"

namespace fq {

std::int32_t Planschluessel(const Plan& plan) { return plan.jahr * 10 + plan.variante; }

Plan PlanAusSchluessel(std::int32_t schluessel)
{
    const QString text = QString::number(schluessel);
    return {text.left(4).toInt(), text.mid(4, 1).toInt()};
}

QString Variantentext(std::int32_t variante)
{
    return variante == 0 ? QStringLiteral("IST-Variante") : QStringLiteral("Planungsvariante ") + QString::number(variante);
}

QString Planeintrag(const Plan& plan)
{
    return Right(QStringLiteral("   ") + QString::number(plan.jahr), 6) + QStringLiteral("  /  ")
         + Variantentext(plan.variante);
}

QString Feldeintrag(const Variant& nummer, const Variant& bezeichnung)
{
    const QString n = nummer.isNull() || nummer.isEmpty() ? QString() : Trim(CStr(nummer));
    const QString name = bezeichnung.isNull() || bezeichnung.isEmpty() ? QString() : Trim(CStr(bezeichnung));
    return Right(QStringLiteral("   ") + n, 4) + QStringLiteral("  ") + name;
}

QString Plankopf(const Plan& plan)
{
    return QStringLiteral("Erntejahr: ") + QString::number(plan.jahr) + QStringLiteral(" ,  Variante: ")
         + Variantentext(plan.variante);
}

} // namespace fq
