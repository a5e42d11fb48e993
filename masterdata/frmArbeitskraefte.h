#pragma once

// The workers window: the master-data frame with the hourly cost, family or hired worker and the BALIS pair.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"

namespace fq {

class frmArbeitskraefte : public Stammdatenfenster {
public:
    explicit frmArbeitskraefte(Application& app);

    NumberBox& txtUmrechnung;
    Panel panArbeitskraefte1;
    OptionButton optArbeitskraefte1;
    OptionButton optArbeitskraefte2;
    Panel panArtikelBalisCode;
    NumberBox txtBalisCode;
    Panel panArtikelBalisZuordnung;
    ComboBox cboBalisZuordnung;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;
    bool m_ohneSachkunde = false;   // the loaded row holds no certificate field's value (Null)
    void nachDemBinden() override;

    BalisZuordnung m_balis;
};

} // namespace fq
