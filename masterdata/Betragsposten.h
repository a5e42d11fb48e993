#pragma once

// The compensation payments and the side services: one master-data window with a unit, an amount per unit and
// a BALIS pair of fixed entries, configured twice. The two differ in their table, their BALIS entries, the
// amount's lowest value, the rows that keep one of theirs from being deleted and the words of their texts.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"

#include <utility>
#include <vector>

namespace fq {

class Betragsposten : public Stammdatenfenster {
public:
    // One of the two configurations.
    struct Art {
        const char* formular;        // and the subject word of the controls and the table's name
        double betragVon;            // the amount's lowest value; the highest is 999,999.99
        std::vector<std::pair<int, QString>> balis;
        std::vector<Verweis> verweise;
    };

    Betragsposten(Application& app, const Art& art);

    using Stammdatenfenster::zahl;

    FormDataSource dateinheit;
    LookupCombo cboEinheit;
    BalisFelder balis;

};

// The compensation payments (ÖPUL premiums, quality premiums, transfer payments).
class frmAusgleichszahlungen : public Betragsposten {
public:
    explicit frmAusgleichszahlungen(Application& app);
};

// The side services (hail insurance, game damage and other compensations).
class frmNebenleistungen : public Betragsposten {
public:
    explicit frmNebenleistungen(Application& app);
};

} // namespace fq
