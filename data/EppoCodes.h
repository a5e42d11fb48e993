#pragma once

// The EPPO codes of the plants (the EPPO Global Database's codes: five or six capital letters or digits) that a
// crop carries for the plant-protection record. The program ships a list of the crops of Central Europe,
// "EPPO.tsv" in the program folder: a header row ("code", "scientific", then the languages' codes in the order of
// the language table, resources/texts/Languages.h), then one row per code with the code, the scientific name and
// the common name in each language, separated by tabs. The file lies in the user's folder: the reader takes only
// well-formed rows and passes over every other line.

#include "resources/texts/Languages.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace fq {

struct EppoEintrag {
    int zeile = 0;                   // the line of the file it stands on, from 0 (the header)
    QString code;
    QString wissenschaftlich;        // the scientific name
    std::array<QString, texts::kLanguageCount> namen;  // the common names, in the language table's order

    // The common name in the program's language `sprache` (its number in the language table); German for any other.
    const QString& name(int sprache) const;
};

// True for a code of the EPPO's shape: 5 or 6 characters, each a capital letter A to Z or a digit.
bool EppoCodeGueltig(const QString& code);

// The rows of a list: lines end with LF (a CR before it is dropped); a line counts when it is UTF-8, has a field
// for the code, the scientific name and each language, a code of the right shape that no earlier row has, and a
// scientific and a German name that are not blank. The first line is the header and never an entry; a list whose
// header does not name the language table's languages in its order gives none (its names would stand under
// another language).
std::vector<EppoEintrag> EppoListeLesen(QByteArrayView inhalt);

// The list of the program folder, read at its first use; empty when the file is missing or unreadable.
const std::vector<EppoEintrag>& EppoListe();

// The entry of `code` in the program folder's list, nullptr when it has none.
const EppoEintrag* EppoEintragVon(const QString& code);

} // namespace fq
