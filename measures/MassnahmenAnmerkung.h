#pragma once

// The remark dialog `MaßnahmenAnmerkung` ("Anmerkung"): edits the free remark of the open measure on a copy; OK
// hands the text back to the measure, Cancel and Esc drop it. The remark is a memo: the field takes any length and
// Enter starts a new line.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace fq {

class Massnahmeneditor;

class MassnahmenAnmerkung : public Form {
public:
    explicit MassnahmenAnmerkung(Application& app);

    // Shows the dialog modally for the editor's open measure.
    static void Oeffnen(Application& app, Massnahmeneditor& editor);

    Panel panAnbauplan;
    TextBox txtAnmerkung;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    void AnmerkungLaden();
    void AnmerkungZurueckschreiben();

    Massnahmeneditor* m_editor = nullptr;
    bool m_geladen = false;
};

} // namespace fq
