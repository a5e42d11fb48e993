#pragma once

// What the measure editor's four dialogs (wizard, remark, line details, assessments) need of the editor: the open
// measure in memory, its remark, which line has the focus, the text its item combo shows, a way to show the plot block anew
// and the OK button to return to. The editor implements it; the dialogs edit the measure and never write to the
// database.

#include <QString>
#include <cstdint>

namespace fq {

class Massnahme;

class Massnahmeneditor {
public:
    virtual ~Massnahmeneditor() = default;

    // The open measure: plot rows, input lines, assessments and the changed flag.
    virtual Massnahme& offeneMassnahme() = 0;
    // The remark the editor keeps for the measure.
    virtual QString anmerkung() const = 0;
    virtual void anmerkungSetzen(const QString& text) = 0;
    // The code of the focused line (AktiveZeile): "11" and the visible row for a plot row, "2", the line kind and
    // the row for a machine or worker row, "3", the line kind (1 to 8) and the row for an input row; 0 none.
    virtual std::int16_t aktiveZeile() const = 0;
    // The text of the item combo of the visible input row (0 to 7).
    virtual QString kostenText(int anzeigeZeile) const = 0;
    // The plot rows were replaced or extended and SchlagErsteZeile is set: the plot scroll bar takes the maximum
    // and SchlagErsteZeile as its value without checking or storing the rows it shows, then the plot rows are
    // shown from SchlagErsteZeile on and the total area is summed anew.
    virtual void schlagzeilenAnzeigen(std::int16_t maximum) = 0;
    // A dialog closed with OK: the focus goes to the editor's OK button.
    virtual void okFokussieren() = 0;
};

} // namespace fq
