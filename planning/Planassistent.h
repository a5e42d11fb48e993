#pragma once

// The planning wizard `dplassistent`: a new plan of any kind gets its header and one row per chosen cropping
// record of the actual plan (Anbau, Variante 0). Three crop-kind boxes and six cascading lists (harvest year,
// usage types, crops, varieties, codings, fields with their parts) narrow the records down; every change refills
// the lists after it, fully selected. OK writes the header from the editor's number, name and date with the plan
// list's year, and the rows with the kind's default item, in one transaction. The lists are the cascade
// `Anbaukaskade` the measure wizard shows as well, here with one harvest year at a time.

#include "data/Anbaukaskade.h"
#include "planning/Planart.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"

#include <cstdint>
#include <functional>

namespace fq {

class Recordset;

// What the opening editor hands the wizard.
struct Planauftrag {
    std::int32_t nummer = 0;
    QString bezeichnung;
    QString datum;                     // yyyymmdd
    std::int32_t planjahr = 0;         // the plan list's year: the year of the header and its rows
    std::int32_t editorjahr = 0;       // the year the wizard preselects
    // The header fields a kind adds (the fertiliser plans' GW switch).
    std::function<void(Recordset& kopf)> kopfZusatz;
    // The row fields a kind adds (the seed plans' seed grade).
    std::function<void(Recordset& zeile)> zeilenZusatz;
};

class Planassistent : public Form, public Anbaukaskade {
public:
    explicit Planassistent(Application& app);

    // Shows the wizard modally; gives the key of the header it wrote, 0 when it wrote none.
    static std::int32_t Oeffnen(Application& app, const Planart& art, const Planauftrag& auftrag);

    FormDataSource datTemp;
    FormDataSource datTemp1;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    // The OK action: writes the plan, then closes the wizard.
    void PlanAnlegen();

    // The header the last run wrote, 0 for none.
    std::int32_t neuerPlan = 0;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    bool schreiben(Recordset& anbau);

    const Planart* m_art = nullptr;
    Planauftrag m_auftrag;
};

} // namespace fq
