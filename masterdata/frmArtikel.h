#pragma once

// The articles window: the master-data frame with the article's cost kind, group, unit, average and plausible
// rates and price, and the BALIS pair with its one fixed entry.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"

namespace fq {

class frmArtikel : public Stammdatenfenster {
public:
    explicit frmArtikel(Application& app);

    using Stammdatenfenster::zahl;

    FormDataSource datArtikelEinheit;
    Panel panArtikelEinheit;
    LookupCombo cboArtikelEinheit;
    Frame fraKostenart;
    OptionButton optArtikelVariableKosten;
    OptionButton optArtikelFixeKosten;
    Panel panArtikelgruppe;
    ComboBox cboArtikelgruppe;
    Panel panArtikelBalisCode;
    NumberBox txtArtikelBalisCode;
    Panel panArtikelBalisZuordnung;
    ComboBox cboArtikelBalisZuordnung;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;
    // Enter in the list leads to the chosen cost kind on the first page.
    void listenzieleSetzen();

    BalisZuordnung m_balis;
};

} // namespace fq
