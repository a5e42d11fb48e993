#pragma once

// The page "Kalkulationsdaten" of the cropping-record editor: harvest good and residue with quantity and price,
// eight compensation payments, other revenues and the variable costs, and the margins that follow from them. A
// changed harvest quantity moves the site page's yield level.

#include "cropplan/Anbauseite.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"

#include <array>
#include <utility>

namespace fq {

class AnbauKalkulation : public Anbauseite {
public:
    explicit AnbauKalkulation(Anbaurahmen& rahmen);
    ~AnbauKalkulation() override;

    void aufbauen() override;
    LayoutNode anordnen() override;
    void leeren() override;
    bool laden(Recordset& zeile, const Anbauschritt& schritt) override;
    void schreiben(Recordset& zeile, const Anbauschritt& schritt) override;

    // The margin figures from the page's inputs.
    void berechnen();
    // The calculation data of the record's crop; the default crop takes the default payment and no amounts.
    void kalkulationUebernehmen(bool standardkultur);

    std::vector<std::unique_ptr<FormDataSource>> datAusgleichszahlung;

    TextBox txtErntegut;
    TextBox txtEh;
    NumberBox txtMenge;
    NumberBox txtpreis;
    NumberBox txtWert;
    TextBox txtErnterueckstaende;
    TextBox txtEh1;
    NumberBox txtmenge1;
    NumberBox txtPreis1;
    NumberBox txtWert1;
    std::vector<std::unique_ptr<LookupCombo>> cboAusgleichszahlung;
    std::vector<std::unique_ptr<NumberBox>> txtBetrag;
    NumberBox txtSumme;
    NumberBox txtSonstigeErloese;
    NumberBox txtRohertrag;
    NumberBox txtSaatgutkosten;
    NumberBox txtDuengerkosten;
    NumberBox txtPflanzenschutzkosten;
    NumberBox txtBetriebsmittel;
    NumberBox txtDB1;
    NumberBox txtProduktionsDB;
    NumberBox txtVarMaschinenkosten;
    NumberBox txtVarLohnkosten;
    NumberBox txtSonstigeKosten;
    NumberBox txtSummeVariableKosten;
    NumberBox txtDBII;
    NumberBox txtProduktionsDBII;

private:
    // The cost inputs and their columns, in the record and in the crop.
    std::array<std::pair<NumberBox*, const char*>, 6> kostenfelder();
    void erntegutAnzeigen(const Variant& erntegut, TextBox& name, TextBox& einheit, const QString& tabelle);

    std::vector<std::unique_ptr<Verweiscombo>> m_zahlungen;
};

} // namespace fq
