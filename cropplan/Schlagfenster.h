#pragma once

// The frame the plot split and the plot merge share: a header with year and variant, column heads, three rows of
// caption, plot and area (the plot before, the second plot, the result), OK and Cancel. The plot is always the
// cropping-plan list's current row at the moment the window comes to the front.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"

#include <array>
#include <cstdint>

namespace fq {

class Anbauplan;

class Schlagfenster : public Form {
public:
    FormDataSource datTemp;
    Panel panHeader;
    Panel panText;
    Panel panBezeichnung;
    Panel panFlaeche;
    Panel panSchlag1;
    TextBox txtFeldstueck1;
    NumberBox txtSchlag1;
    Panel panSchlag2;
    NumberBox txtSchlag2;
    Panel panSummeSchlag;
    TextBox txtFeldstueck3;
    NumberBox txtSchlag3;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;

protected:
    Schlagfenster(Application& app, const QString& name, const QString& titel, const std::array<QString, 3>& zeilen);

    // The layout with the second row's plot control (a text field or the plot list).
    void rahmenLayout(Control& zweiterSchlag);
    Anbauplan* liste() const;
    // The list's current record into datTemp and the header from its year and variant; 0 when there is none.
    std::int32_t planZeileLesen();
};

// The plot as the two windows describe it: number right-aligned in four places, the name, and the part.
QString Schlagtext(const Variant& nummer, const Variant& bezeichnung, std::int32_t teil, bool mitTeil);

} // namespace fq
