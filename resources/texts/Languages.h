#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The languages the program speaks, in one table: the text lookup, the text table's columns and checks, the help
// pages, Qt's own texts, the first start's language window and the main window's language menu all read it. A
// further language is one row here and one column in "Texte.tsv" (its texts and, for a text that counts, its
// plural rows).
namespace fq::texts {

// How a language chooses the form of a text that counts, as Unicode's CLDR plural rules choose for whole numbers
// (the same choice as Qt's "%n" translations). The five languages know two categories, "one" and "other"; CLDR's
// French "many" (for a million and more) is left out: it differs from "other" only before "de", which no text of
// the program counts.
enum class PluralRule {
    OneIsSingular,   // German, English, Italian, Hungarian: "one" for 1 only
    ZeroAndOne,      // French: "one" for 0 and 1
};

struct Language {
    std::int16_t number;     // `Sprache`, as "SPRACHE.DAT" keeps it
    const char* code;        // ISO 639-1
    const char* ownName;     // UTF-8, as the language writes its own name (language window and menu)
    const char* column;      // its text column in "Texte.tsv" and in table `Texte` of "texte.mdb"
    const char* helpFolder;  // folder of the program folder with its help pages; "" for the program folder itself
    const char* qtCatalogue; // the ending of Qt's catalogue "qtbase_<ending>" for the desktop's own texts
    PluralRule plural;
};

inline constexpr std::array<Language, 5> kLanguageTable = {{
    {1, "de", "Deutsch", "deutsch", "", "de", PluralRule::OneIsSingular},
    {2, "en", "English", "englisch", "en", "en", PluralRule::OneIsSingular},
    {3, "fr", "Fran\xc3\xa7" "ais", "franzoesisch", "fr", "fr", PluralRule::ZeroAndOne},
    {4, "it", "Italiano", "italienisch", "it", "it", PluralRule::OneIsSingular},
    {5, "hu", "Magyar", "ungarisch", "hu", "hu", PluralRule::OneIsSingular},
}};
inline constexpr int kLanguageCount = int(kLanguageTable.size());

// The text lookup finds a language's column by its number: the numbers count from 1 in the table's order.
constexpr bool numberedInOrder()
{
    for (int i = 0; i < kLanguageCount; ++i)
        if (kLanguageTable[size_t(i)].number != i + 1)
            return false;
    return true;
}
static_assert(numberedInOrder(), "language numbers count from 1 in the order of the table");

// German: the table's source, the language every other falls back to, and the one a number no language has speaks.
inline constexpr const Language& kGerman = kLanguageTable[0];
// English: the help pages' second choice for a language whose page is missing.
inline constexpr const Language& kEnglish = kLanguageTable[1];

// The language of the number, German for a number no language has.
constexpr const Language& languageOf(int number)
{
    for (const Language& l : kLanguageTable)
        if (l.number == number)
            return l;
    return kGerman;
}

constexpr bool isLanguageNumber(int number)
{
    for (const Language& l : kLanguageTable)
        if (l.number == number)
            return true;
    return false;
}

// The plural categories any language of the table uses, in the order their rows stand in "Texte.tsv".
inline constexpr std::array<std::string_view, 2> kPluralCategories = {"one", "other"};

// The category the language chooses for the count.
constexpr std::string_view pluralCategory(const Language& language, long long count)
{
    const long long n = count < 0 ? -count : count;
    switch (language.plural) {
    case PluralRule::ZeroAndOne: return n <= 1 ? "one" : "other";
    case PluralRule::OneIsSingular: break;
    }
    return n == 1 ? "one" : "other";
}

// A plural row's key: its eigenschaft is the caller's followed by this mark and the category ("tage#one").
inline constexpr char kPluralMark = '#';

} // namespace fq::texts
