#pragma once

// The page "Bodenuntersuchung" of the cropping-record editor: the date and results of the soil analysis, the lime
// requirement and the pH value. N, Ca and S are not analysed and take no input. A German farm also names the method
// its phosphate figure was found by (CAL or DL, data/Bodenphosphat.h), by which the ordinance sets its limit; the
// choice is not shown to a farm of another country.

#include "cropplan/Anbauseite.h"

namespace fq {

class AnbauBoden : public Anbauseite {
public:
    explicit AnbauBoden(Anbaurahmen& rahmen);
    ~AnbauBoden() override;

    void aufbauen() override;
    LayoutNode anordnen() override;
    void leeren() override;
    bool laden(Recordset& zeile, const Anbauschritt& schritt) override;
    void schreiben(Recordset& zeile, const Anbauschritt& schritt) override;

    DateBox txtDatum;
    std::vector<std::unique_ptr<NumberBox>> txtBodenuntersuchung;
    NumberBox txtKalkbedarf;
    NumberBox txtPhWert;
    ComboBox cboPhosphatmethode;

private:
    bool m_deutsch = false;
};

} // namespace fq
