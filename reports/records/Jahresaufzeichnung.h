#pragma once

// The frame of the list records of a year printed through the print panel (the NAPV record, the records of § 10
// DüV): the year list, offering the years whose rules hold the record's rule (`ErntejahreAnbieten`), a choice that
// reads the year anew, and, after a line of the missing items opened the window where it is completed, a new
// read when the record's window is back in front, so that the item completed leaves the list; the note while the
// farm's fertilisation check is off, renewed whenever the window comes to the front.

#include "reports/Berichtsfenster.h"

#include <QString>

namespace fq {

class Jahresaufzeichnung : public Berichtsfenster {
public:
    Jahresaufzeichnung(Application& app, const QString& formular, const QString& jahresregel);

    Panel panjahr;
    ComboBox cbojahr;
    // While the farm has the fertilisation check of its law off, that it is and how it is turned on
    // (data/Duengekontrolle.h); hidden while it is on. Each record's layout places it under the year.
    Label lblKontrolle;

    // The chosen year; 0 before the list is filled.
    int Jahr() const;
    // Reads the chosen year anew; false when the read failed, which the window has told.
    virtual bool Anzeigen() = 0;

protected:
    void FormularLaden() override;
    void onActivate() override;
    // A completion is opened: the record reads its year again when it is back in front.
    void ErgaenzungGeoeffnet() { m_ergaenzt = true; }

private:
    QString m_jahresregel;
    bool m_ergaenzt = false;
    bool m_laedt = false;
};

} // namespace fq
