#pragma once

// The plant-protection products window: the master-data frame with the product's group, unit, register number,
// rates, price and waiting period, the BALIS pair, and on its mixture page the ten component products with their
// quantities, each component's unit and the total of the quantities.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"

#include <memory>
#include <vector>

namespace fq {

class frmPflanzenschutzmittel : public Stammdatenfenster {
public:
    static constexpr int KOMPONENTEN = 10;

    explicit frmPflanzenschutzmittel(Application& app);
    ~frmPflanzenschutzmittel() override;

    using Stammdatenfenster::schalter;
    using Stammdatenfenster::textfeld;
    using Stammdatenfenster::zahl;

    // Component n (1 to 10): its lookup, its quantity and the short name of its unit.
    LookupCombo& cboPflanzenschutzmittelM(int n) { return *m_komponenten[size_t(n - 1)]; }
    NumberBox& txtPflanzenschutzmittelMenge(int n) const;
    Panel& panPflanzenschutzmittelEh(int n) { return *m_einheiten[size_t(n - 1)]; }

    // The total of the ten quantities as "##0.00"; an empty quantity counts 0.
    void SummePflanzenschutzmittelMenge();

    FormDataSource datPflanzenschutzmittelEinheit;

private:
    std::vector<std::unique_ptr<FormDataSource>> m_daten;   // the components' data sources, before their combos
    std::vector<std::unique_ptr<LookupCombo>> m_komponenten;
    std::vector<std::unique_ptr<Panel>> m_einheiten;

public:
    Panel panPflanzenschutzmittelGruppe;
    ComboBox cboPflanzenschutzmittelGruppe;
    Panel panPflanzenschutzmittelEinheit;
    LookupCombo cboPflanzenschutzmittelEinheit;
    Frame fraMischung;
    Panel panPflanzenschutzmittelMischungskomponente;
    Panel panPflanzenschutzmittelMenge;
    Panel panPflanzenschutzmittelEhKopf;
    Panel panPflanzenschutzmittelSummer;
    Panel txtPflanzenschutzmittelMenge11;
    Panel panPflanzenschutzmittelEh11;
    Panel panPflanzenschutzmittelBalisCode;
    NumberBox txtPflanzenschutzmittelBalisCode;
    Panel panPflanzenschutzmittelBalisZuordnung;
    ComboBox cboPflanzenschutzmittelBalisZuordnung;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;
    // The short name of component n's unit beside its quantity; nothing when the slot names no product or its
    // unit is inactive.
    void einheitZeigen(int n);
    // The key of the table's default item (its first built-in row); empty without one.
    QString standardmittel();
    // The key of the product shown, as long as it is a stored row (a new or copied one has none yet).
    QString eigenerSchluessel();
    bool komponentePruefen(int n);
    LayoutNode seiteAllgemein();
    LayoutNode seiteMischung();

    std::vector<Verweiscombo*> m_verweise;   // the components' lookups, which the frame keeps
    BalisZuordnung m_balis;
};

} // namespace fq
