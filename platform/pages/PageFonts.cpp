/*
 * Resolves a page font's family name to its Liberation face and style hint. Both public functions
 * look the name up through twinOf in one constant table, so they agree on which families are
 * known.
 */
#include "platform/pages/PageFonts.h"

#include <array>

namespace fq {

namespace {

struct Twin {
    const char* classic;
    const char* liberation;
    QFont::StyleHint hint;
};

// The classic names under which layouts name the three families, with the Liberation face metric-compatible
// to each.
constexpr std::array Twins{
    Twin{"Arial", "Liberation Sans", QFont::SansSerif},
    Twin{"Arial MT", "Liberation Sans", QFont::SansSerif},
    Twin{"Helvetica", "Liberation Sans", QFont::SansSerif},
    Twin{"Helv", "Liberation Sans", QFont::SansSerif},
    Twin{"Times New Roman", "Liberation Serif", QFont::Serif},
    Twin{"Times", "Liberation Serif", QFont::Serif},
    Twin{"Tms Rmn", "Liberation Serif", QFont::Serif},
    Twin{"Courier New", "Liberation Mono", QFont::Monospace},
    Twin{"Courier", "Liberation Mono", QFont::Monospace},
};

// Liberation names match as well, so resolving an already resolved family changes nothing. The
// pointer leads into the constant table and stays valid; null means the family is unknown.
const Twin* twinOf(const QString& family)
{
    const QString name = family.trimmed();
    for (const Twin& twin : Twins) {
        if (name.compare(QLatin1String(twin.classic), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(twin.liberation), Qt::CaseInsensitive) == 0)
            return &twin;
    }
    return nullptr;
}

} // namespace

QString pageFontFamily(const QString& family)
{
    const Twin* twin = twinOf(family);
    // " arial " gives "Liberation Sans", while an unknown " Verdana " only loses its outer blanks.
    return twin ? QString::fromLatin1(twin->liberation) : family.trimmed();
}

QFont::StyleHint pageFontStyleHint(const QString& family)
{
    const Twin* twin = twinOf(family);
    return twin ? twin->hint : QFont::AnyStyle;
}

} // namespace fq
