#pragma once

// The two reference-data imports of the main window: the BALIS code numbers of the master rows and the ÖKL
// machine-cost catalogue. Each reads and checks the whole file before it changes anything, then changes the
// farm database as one unit: a file with a wrong line leaves the database as it was, and the error names the
// line. Both files are Windows-1252 text with CR or CR LF line ends.

#include "platform/db/Database.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace fq {

// The lines of a Windows-1252 text file (a leading UTF-8 byte-order mark skipped); 53 when it is missing.
QStringList TextdateiZeilen(const QString& pfad);

// --- BALIS ---------------------------------------------------------------------------------------------------------

// One entry of the BALIS code list: the code (positions 2 to 8), the entry text (positions 11 to 60, trimmed, in
// capitals) and the category (the line's last three characters).
struct BalisEintrag {
    double nummer = 0;
    QString text;
    QString kategorie;
};

// Only this many lines of the list count.
constexpr int BalisHoechstzeilen = 100000;

// The entries of the first BalisHoechstzeilen lines; blank lines are passed over. A line whose category is not
// three digits or whose code positions hold anything but digits and blanks (or no digit) raises 5 naming it.
std::vector<BalisEintrag> BalisListeLesen(const QStringList& zeilen);

// Gives every crop, fertiliser, plant-protection product and variety whose name fits an entry of its categories
// the code of the first such entry (varieties: the "003" entries win over the others). Rows without a fitting
// entry, and rows without a name, keep their number. All tables change as one unit.
void BalisNummernSetzen(Database db, const std::vector<BalisEintrag>& liste);

// --- ÖKL -----------------------------------------------------------------------------------------------------------

struct OeklGruppe {
    std::int16_t nummer = 0;
    QString bezeichnung;
};

struct OeklWert {
    double gruppe = 0;
    QString bezeichnung;               // exactly 100 characters
    std::vector<Currency> spalten;     // spalte2 .. spalte10
};

struct OeklDaten {
    std::vector<OeklGruppe> gruppen;   // by first appearance, numbers 1 to 15 only
    std::vector<OeklWert> werte;       // in file order
};

// The groups and value rows of the group lines ("Gruppe nn: name;field;..."). A group line whose name is missing
// (its first ";" at or before position 11) and a number too large to keep raise an error naming the line; a
// file that gives neither a group nor a value row raises 5.
OeklDaten OeklDatenLesen(const QStringList& zeilen);

// Replaces the whole contents of OEKLGruppen and OEKLWerte, as one unit.
void OeklDatenSchreiben(Database db, const OeklDaten& daten);

} // namespace fq
