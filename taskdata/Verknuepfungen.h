#pragma once

// The values of LINKLIST.XML: for each element the program writes, the farm's own key of what it stands for, so
// that a task the terminal sends back is matched to the same rows. A value is the kind, a slash and the key
// ("Schlag/812", "Plan/Duenger/77", "Produkt/Pflanzenschutzmittel/12"); the keys are the rows' integer primary
// keys, the EPPO code and the authorisation number as the farm keeps them. The reader of a returned folder splits
// at the first slashes, so these forms stay as they are.

#include <QString>

namespace fq::taskdata {

namespace verknuepfung {
inline constexpr const char* Schlag = "Schlag";          // PFD: the plot's cropping record (Anbau)
inline constexpr const char* Massnahme = "Massnahme";    // TSK: the planned measure's number and plot ("Massnahme/5/34")
inline constexpr const char* Plan = "Plan";              // TSK: a plan's row for the task's plot
inline constexpr const char* Produkt = "Produkt";        // PDT: the product's row, after its table's name
inline constexpr const char* Eppo = "EPPO";              // CTP: the crop's EPPO code
inline constexpr const char* Zulassung = "Zulassung";    // PDT: the product's authorisation number
} // namespace verknuepfung

// The plan kinds as the values name them.
enum class Planart { Pflanzenschutz, Duenger, Saatgut };
QString PlanartName(Planart art);

// The value of a link from its parts: joined by slashes, its blanks made single (the schema's xs:token).
QString Verknuepfungswert(const QString& art, const QString& schluessel);
QString Verknuepfungswert(const QString& art, const QString& tabelle, int schluessel);

} // namespace fq::taskdata
