#pragma once

// The land-owners window: the master-data frame with the owner's address and cadastral community, the lease
// price and agreements, and the two items by which the lease is booked (a side service as revenue, an article
// as expense). The farm's own row (number 0) is never listed; an owner that parcels name is not deleted.

#include "masterdata/Stammdatenfenster.h"
#include "ui/Verweiscombo.h"
#include "platform/forms/LookupCombo.h"

namespace fq {

class frmEigentuemer : public Stammdatenfenster {
public:
    explicit frmEigentuemer(Application& app);

    using Stammdatenfenster::textfeld;
    using Stammdatenfenster::zahl;

    // Show the side service / article with this key in its lookup; false (lookup unchanged) when not offered.
    bool TextAnzeigePacht(const Variant& lnummer) { return m_pacht.anzeigen(lnummer); }
    bool TextAnzeigePacht1(const Variant& lnummer) { return m_pacht1.anzeigen(lnummer); }

    FormDataSource datPacht;
    FormDataSource datPacht1;
    Panel panPacht;
    LookupCombo cboPacht;
    Panel panPacht1;
    LookupCombo cboPacht1;

private:
    void felderLeeren() override;

    Verweiscombo& m_pacht;
    Verweiscombo& m_pacht1;
};

} // namespace fq
