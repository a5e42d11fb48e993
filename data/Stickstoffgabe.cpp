#include "data/Stickstoffgabe.h"

#include "data/Betriebslage.h"

namespace fq {

Variant StickstoffJeHektar(const Variant& menge, const Variant& n, const Variant& kilogrammJeEinheit,
                           const Variant& flaeche, const Variant& bearbeitet, bool jeHektar)
{
    const Variant nha = menge * n / Variant(100) * kilogrammJeEinheit / flaeche;
    return jeHektar ? nha * bearbeitet : nha;
}

Variant FeldfallenderStickstoff(const Variant& exLager, const Variant& faktorFeldfallend)
{
    return exLager * faktorFeldfallend / Variant(100);
}

Variant JahreswirksamerStickstoff(const Variant& exLager, const Variant& faktorFeldfallend,
                                  const Variant& faktorJahreswirksam)
{
    return FeldfallenderStickstoff(exLager, faktorFeldfallend) * faktorJahreswirksam / Variant(100);
}

Zeilenwirkung WirkungDerZeile(const std::optional<Wirkungstabelle>& gesetzlich, const Variant& art, const Variant& wdart,
                              const Variant& eigeneFeldfallend, const Variant& eigeneJahreswirksam)
{
    if (!gesetzlich)
        return {eigeneFeldfallend, eigeneJahreswirksam};
    const Stickstoffwirkung& w = (*gesetzlich)[std::size_t(WirkungsspalteDerArt(art, wdart))];
    return {Variant(w.feldfallend), Variant(w.jahreswirksam)};
}

std::optional<Wirkungstabelle> WirkungImErntejahr(int jahr)
{
    if (jahr < 1)
        return std::nullopt;
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), BetriebslageLesen());
    // A German farm's year names no such rule: its dressings count by the ordinance of each one's day.
    if (!recht.hat(QStringLiteral("Kontrolle.Wirkung")))
        return std::nullopt;
    return GesetzlicheWirkung(recht);
}

} // namespace fq
