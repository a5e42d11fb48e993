#pragma once

// The new-farm dialog: copies a master-data set of the program folder into the data folder as
// "<name>.0801", clears the farm's identity and address fields in the copy, gives it the country and state chosen
// (`Allgemein.Rechtsland`; left open, the farm's opening asks for it) with the fertilisation check of that country's
// law on unless the user unticks it (data/Duengekontrolle.h), and makes it the current farm.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"

#include <vector>

namespace fq {

class Betriebeneu : public Form {
public:
    explicit Betriebeneu(Application& app);

    Frame franame;
    Panel panName;
    TextBox txtName;
    Label lblRechtsland;
    ComboBox cboRechtsland;        // the choice of the farm window (RechtslandwahlFuellen)
    CheckBox chkDuengekontrolle;   // shown for a country whose law has a check, ticked by each choice
    Panel panbetrieb;
    ListBox lstbetriebe;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;
    FormDataSource datbetrieb1;

    // Fills the list with the master-data sets of the program folder, the shipped set "Stammdaten allgemein" by its
    // name in the program's language.
    void betriebeladen();
    // Clears the identity and address fields of the current farm's Allgemein row.
    void datenleeren();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    void anlegen();
    // Shows the check of the chosen country's law, ticked, or hides it.
    void kontrolleAnbieten();
    // Shows the message of the first rule the name breaks; true when it passes them all.
    bool namePruefen(const QString& name);

    std::vector<QString> m_dateien;   // each list entry's file name without its ending
};

} // namespace fq
