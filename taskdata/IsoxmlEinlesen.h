#pragma once

// The window "ISOXML einlesen": the TASKDATA folder a terminal returned (the stick's folder or TASKDATA itself),
// read whole before anything is shown; the tasks it can take into the farm's measures listed with the values found
// and the record they go to, the others with why not (a plan's or the terminal's own work, a measure no longer in
// the farm) and every time log's points, one that lies away from its plot named. "Übernehmen" writes the ticked
// tasks in one transaction, after a question that names every value it replaces. A file that is no good return is
// named with its fault and nothing is shown or written.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "taskdata/Rueckmeldung.h"

#include <vector>

namespace fq {

class IsoxmlEinlesen : public Form {
public:
    explicit IsoxmlEinlesen(Application& app);

    CommandButton cmdOrdner;
    Label lblOrdner;
    Panel panAufgaben;
    ListBox lstAufgaben;
    CommandButton cmdAlle;
    Panel panBefunde;
    ListBox lstBefunde;
    CommandButton cmdUebernehmen;
    CommandButton cmdSchliessen;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;

    // Reads the return in `gewaehlt` and fills the lists; false when it is none (said why).
    bool einlesen(const QString& gewaehlt);
    // Writes the ticked tasks after the question their changes call for; false when nothing was written.
    bool uebernehmen();

private:
    QString zeilentext(const taskdata::Rueckzeile& z) const;
    QString aenderungen(const taskdata::Rueckzeile& z) const;
    QString fehlertext(const taskdata::Einlesefehler& e) const;
    QString zahl(double wert, int stellen) const;
    QString text(const QString& teil, const QString& element = QString()) const;

    std::vector<taskdata::Rueckzeile> m_zeilen;
};

// Announces the window to the main menu (entry "ISOXML einlesen …").
void IsoxmlEinlesenEinrichten();

} // namespace fq
