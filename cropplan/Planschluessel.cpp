/*
 * Converts plans and field pieces into list keys and display texts; Planeintrag and Plankopf both
 * take the variant's wording from Variantentext.
 */
#include "cropplan/Planschluessel.h"

#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

namespace fq {

const QString Anbautexte = QStringLiteral("Anbauplanung");

std::int32_t Planschluessel(const Plan& plan) { return plan.jahr * 10 + plan.variante; }

Plan PlanAusSchluessel(std::int32_t schluessel)
{
    // Undoes Planschluessel for a four-digit year and a variant from 0 to 9: 20133 gives "2013"
    // and "3". A key of 0 has no fifth character and gives year 0, variant 0.
    const QString text = QString::number(schluessel);
    return {text.left(4).toInt(), text.mid(4, 1).toInt()};
}

QString Variantentext(std::int32_t variante)
{
    return variante == 0 ? TextHolen(Anbautexte, QStringLiteral("Variante"), QStringLiteral("0"), QStringLiteral("text"))
                         : TextHolen(Anbautexte, QStringLiteral("Variante"), QStringLiteral("n"), QStringLiteral("text"))
                               .arg(variante);
}

QString Planeintrag(const Plan& plan)
{
    // Three blanks and "2014" make seven characters, of which the last six stay.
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
    // The two-argument arg fills both places in one pass, so a percent sign in the variant text is
    // not taken for a place.
    return TextHolen(Anbautexte, QStringLiteral("Plankopf"), QString(), QStringLiteral("text"))
        .arg(QString::number(plan.jahr), Variantentext(plan.variante));
}

} // namespace fq
