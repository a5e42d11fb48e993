#pragma once

// The measure wizard `MaßnahmenAssistent` ("Maßnahmenerfassungs-Assistent"): fills the plot rows of the open
// measure from the actual cropping plan (Anbau, Variante 0). Six cascading multi-select lists (harvest years, usage
// types, crops, varieties, codings, fields with their parts) and three crop-kind boxes narrow the cropping records
// down; OK turns every matching record into one plot row, in place of the measure's plot rows or after them. The
// rows are built first and go into the measure only when the take-over completed; the wizard writes nothing to
// the database. The lists are the cascade `Anbaukaskade` the plan wizard shows as well, here with
// several harvest years at once.

#include "data/Anbaukaskade.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"

namespace fq {

class Massnahmeneditor;

class MassnahmenAssistent : public Form, public Anbaukaskade {
public:
    explicit MassnahmenAssistent(Application& app);

    // Shows the wizard modally for the editor's open measure.
    static void Oeffnen(Application& app, Massnahmeneditor& editor);

    FormDataSource datTemp;
    FormDataSource datTemp1;

    Panel panAnbauplan;
    Frame fraErweiterung;
    CheckBox chkErweiterung;

    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    // The OK action: the matching cropping records become plot rows of the measure, then the wizard closes.
    void SchlaegeUebernehmen();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    Massnahmeneditor* m_editor = nullptr;
};

} // namespace fq
