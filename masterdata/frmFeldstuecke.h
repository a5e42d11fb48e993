#pragma once

// The field-pieces window: the master-data frame with the field piece's site values, its soil and site classes,
// its crop rotation, its default cropping restrictions and codes. A field piece that a cropping record or a
// measure names is not deleted.

#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"

#include <memory>
#include <vector>

namespace fq {

class frmFeldstuecke : public Stammdatenfenster {
public:
    explicit frmFeldstuecke(Application& app);
    ~frmFeldstuecke() override;

    using Stammdatenfenster::schalter;
    using Stammdatenfenster::textfeld;
    using Stammdatenfenster::zahl;

    // Show the rotation with this key; false (combo unchanged) when it is not offered.
    bool TextAnzeigePacht(const Variant& lnummer) { return m_fruchtfolge.anzeigen(lnummer); }
    // An option button of the soil and site classes ("opt13a").
    OptionButton& option(const QString& name) const;

    FormDataSource datPacht;
    Panel panPacht;
    LookupCombo cboPacht;
    Panel panDuengerarten;
    Panel panPflanzenschutz;
    Panel panStickstoff;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;
    void nachDemBinden() override;
    void betriebsvorgabenLaden();
    LayoutNode klassenLayout();

    // One option group of the soil and site classes: its column and its buttons in code order (code 1 first).
    struct Klasse {
        QString spalte;
        Panel* beschriftung;
        std::vector<OptionButton*> knoepfe;
    };
    std::vector<std::unique_ptr<Control>> m_eigene;
    std::vector<Klasse> m_klassen;
    Verweiscombo m_fruchtfolge;
};

} // namespace fq
