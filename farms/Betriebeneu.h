#pragma once

// The new-farm dialog: copies a master-data set of the program folder into the data folder as
// "<name>.0801", clears the farm's identity and address fields in the copy and makes it the current farm.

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
    // Shows the message of the first rule the name breaks; true when it passes them all.
    bool namePruefen(const QString& name);

    std::vector<QString> m_dateien;   // each list entry's file name without its ending
};

} // namespace fq
