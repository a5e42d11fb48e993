#pragma once

// The use codes of the aid application's download (the German KULTURCODE or NUTZCODE, Austria's SNAR_CODE) and the
// crop each stands for. The program ships "Nutzungscodes.tsv" in the program folder: a header row ("country",
// "code", "eppo", "name", "source"), then one row per code with the country ("DE", "AT"), the code, the EPPO code
// of its reference crop (data/EppoCodes.h), the official list's name of the use and the list it is read from,
// separated by tabs. The file lies in the user's folder: the reader takes only well-formed rows and passes over
// every other line.

#include "platform/db/Database.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace fq {

struct Nutzungscode {
    QString land;
    QString code;
    QString eppo;
    QString name;
    QString quelle;
};

// The rows of a list: lines end with LF (a CR before it is dropped); a line counts when it is UTF-8, has its five
// fields, a country, a code and a name that are not blank, an EPPO code of the right shape, and a country and code
// that no earlier row has. A list whose first line is not the header gives none.
std::vector<Nutzungscode> NutzungscodesLesen(QByteArrayView inhalt);

// The list of the program folder, read at its first use; empty when the file is missing or unreadable.
const std::vector<Nutzungscode>& NutzungscodeListe();

// The country a use-code column speaks of: "AT" for the eAMA download's SNAR_CODE, "DE" for any other.
QString NutzungscodeLand(const QString& spalte);

// The farm's crop (Lnummer of `Kulturen`) the use code stands for in `liste`: the one crop whose EPPO code is the
// row's, or of several the one named as the row names the use; 0 for a code without a row, or without one such
// crop (the user then chooses the crop).
int KulturZumNutzungscode(const Database& db, const std::vector<Nutzungscode>& liste, const QString& land,
                          const QString& code);

} // namespace fq
