#pragma once

// The jobs that go with the plots to the terminal: the lines of a plant-protection, fertiliser or seed plan, or the
// planned measures of the crop year, as ISO 11783-10 tasks on the partfields FelderAufbereiten wrote. Each task is
// planned (status 1), names its partfield, the worker (his certificate of competence as licence number) and its
// products, and carries in a treatment zone one set-point per line: the line's rate per hectare in the unit of the
// DDI of its kind (volume per area DDI 1 in mm³/m² at 0.01, mass per area DDI 6 in mg/m², seeds per area DDI 11 at
// 0.001 per m², from the DDI dictionary of ISO 11783-11), a plan's quantity for the whole plot divided by the
// plot's area first. Where the plots of a field piece have different rates for one day of a plan, version 4 gets
// one task on the field piece with a zone per plot (its polygon as type 2 and its own set-points): a prescription
// map at plot level. Reads only.

#include "taskdata/Feldexport.h"
#include "platform/runtime/Variant.h"
#include "taskdata/Verknuepfungen.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fq {

class Database;

namespace taskdata {

// A plan of the crop year the export offers.
struct Exportplan {
    Planart art = Planart::Pflanzenschutz;
    int plan = 0;     // the header's key
    int nummer = 0;
    QString name;
};
// The plant-protection, fertiliser and seed plans of `jahr`, each kind by number.
std::vector<Exportplan> ExportplaeneLesen(const Database& db, int jahr);

// A job not written: the plot and the product whose unit is no volume, mass or count of seeds, or whose rate cannot
// be worked out (a plot's quantity on a plot without area).
struct Ausgelassen {
    QString schlag;
    QString produkt;
    QString einheit;   // its short name
};
struct Auftragsexport {
    int auftraege = 0;   // the tasks written
    std::vector<Ausgelassen> ausgelassen;
};

// The rate of one unit per hectare as the DDI's integer, and that DDI; std::nullopt for a unit the program cannot
// relate to litres, kilograms or seeds (`saatgut`: a count unit stands for seeds).
struct Sollwertart {
    int ddi = 0;
    double jeEinheitJeHektar = 0;   // the DDI's integer for one unit per hectare
    int inhaltDdi = 0;              // the DDI of a quantity of the unit (ml, g or seeds) in a mixture
    double inhaltJeEinheit = 0;
};
std::optional<Sollwertart> SollwertartVon(const QString& kurzbezeichnung, const Variant& faktor, bool saatgut);

// The tasks of the plan `plan` of kind `art` on the plots `aus` holds, added to it.
Auftragsexport PlanAufbereiten(const Database& db, Feldexport& aus, Planart art, int plan);
// The tasks of the measures of `jahr` dated `abDatum` (yyyymmdd) or later on the plots `aus` holds, added to it.
Auftragsexport MassnahmenAufbereiten(const Database& db, Feldexport& aus, int jahr, const QString& abDatum);

} // namespace taskdata
} // namespace fq
