/*
 * Fetches a booking kind's text from the text table and translates a stored text back through its
 * kind. Both directions share the key that eigenschaft gives a kind, so a text written by
 * Buchungstext can be recognised later in another language.
 */
#include "data/Buchungstexte.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Variant.h"
#include "resources/texts/Languages.h"
#include "ui/Texte.h"

#include <algorithm>

namespace fq {

namespace {

const char* eigenschaft(Buchungsart art)
{
    switch (art) {
    case Buchungsart::Bestand: return "bestand";
    case Buchungsart::Ernte: return "ernte";
    case Buchungsart::Kauf: return "kauf";
    case Buchungsart::Verbrauch: return "verbrauch";
    case Buchungsart::Verkauf: return "verkauf";
    case Buchungsart::Schwund: return "schwund";
    }
    return "";
}

// The column of a language's text in a row of the text table.
int spalte(int sprache)
{
    // The language columns follow one another by number: language 1 is in column 4.
    return sprache + 3;
}

} // namespace

QString Buchungstext(Buchungsart art)
{
    // text keys: Lagerbuchung/Buchungstext//*
    return TextHolen(QStringLiteral("Lagerbuchung"), QStringLiteral("Buchungstext"), QString(),
                     QString::fromLatin1(eigenschaft(art)));
}

std::optional<QString> BuchungstextInSprache(const QString& text, std::int16_t sprache)
{
    const QString kern = text.trimmed();
    // Without this, a blank text would match the first language whose cell is empty.
    if (kern.isEmpty())
        return std::nullopt;
    // The inner copy returns where the additions end, and the withdrawals follow there. A kind in
    // neither array is not recognised.
    std::array<Buchungsart, Zugangsarten.size() + Abgangsarten.size()> alle{};
    std::copy(Abgangsarten.begin(), Abgangsarten.end(), std::copy(Zugangsarten.begin(), Zugangsarten.end(), alle.begin()));
    for (Buchungsart art : alle) {
        // text keys: Lagerbuchung/Buchungstext//*
        const Textzeilen zeilen = TextzeilenLesen(QStringLiteral("Lagerbuchung"), QStringLiteral("Buchungstext"),
                                                  QString(), QString::fromLatin1(eigenschaft(art)));
        if (zeilen.empty())
            continue;
        const Textzeile& zeile = zeilen.front();
        const auto inSprache = [&zeile](int s) {
            const Variant v = zeile.feld(spalte(s));
            return v.isNull() ? QString() : v.toString().trimmed();
        };
        // The comparison is exact, case included. Should two kinds share a text, the one earlier
        // in `alle` wins.
        for (const texts::Language& l : texts::kLanguageTable)
            if (inSprache(l.number) == kern) {
                const QString ziel = inSprache(sprache);
                // A kind not translated into the target language falls back to its German text.
                return ziel.isEmpty() ? inSprache(texts::kGerman.number) : ziel;
            }
    }
    return std::nullopt;
}

} // namespace fq
