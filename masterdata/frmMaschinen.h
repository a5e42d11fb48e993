#pragma once

// The machines window: the master-data frame with the machine's identification, insurance and purchase data,
// its standard tractor and driver, the own-cost calculation with its take-over buttons, the ÖKL reference
// machine beside it and the BALIS pair.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Eigenkosten.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"

#include <memory>
#include <vector>

namespace fq {

class frmMaschinen : public Stammdatenfenster {
public:
    explicit frmMaschinen(Application& app);
    ~frmMaschinen() override;

    // The input fields by control name ("txtLänge", "txtKennzeichen", "txtKaufdatum").
    using Stammdatenfenster::datum;
    using Stammdatenfenster::textfeld;
    using Stammdatenfenster::zahl;
    // A result cell of the cost table by name ("panEigenStunde5", "panOKLJahr3").
    Panel& zelle(const QString& name) const;

    bool TextAnzeigeZugmaschine(const Variant& lnummer);
    bool TextAnzeigeFahrer(const Variant& lnummer);
    std::int16_t TextAnzeigeOEKLZuordnung(const Variant& gruppe);
    void OEKLWertAnzeigen();
    void EigenkostenBerechnen();
    void Aktivieren(std::int16_t zwang) override;

    std::int16_t KeineOEKLDaten = 0;

    FormDataSource datZugmaschine;
    FormDataSource datFahrer;
    FormDataSource datOEKLZuordnung;
    FormDataSource datDetailZuordnung;
    Panel panZugmaschine;
    LookupCombo cboZugmaschine;
    Panel panFahrer;
    LookupCombo cboFahrer;
    Panel panOEKLZuordnung;
    LookupCombo cboOEKLZuordnung;
    LookupCombo cboDetailZuordnung;
    CommandButton cmdFix;
    CommandButton cmdVar;
    CommandButton cmdGesamt;
    Panel panBalisCode;
    NumberBox txtBalisCode;
    Panel panBalisZuordnung;
    ComboBox cboBalisZuordnung;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;
    void nachDemBinden() override;
    void uebernehmen(CommandButton& knopf);
    void oeklSpalteLeeren();
    bool oeklGruppePruefen();
    bool oeklWertPruefen();
    void oeklWerteLaden(const QString& muster = QString());
    LayoutNode kostentabelle();

    std::vector<std::unique_ptr<Control>> m_eigene;    // the window's own labels and result cells
    // The fields the window's own code reads and writes, resolved as the window is built.
    struct Kostenfelder {
        NumberBox &kaufpreis, &restwert, &nutzungsdauer, &stunden, &zinsanspruch, &steuer, &breite, &laenge,
            &rangierzuschlag, &unterbringung, &reparaturprozent, &treibstoffliter, &treibstoffpreis, &schmierstoffe,
            &fixeKosten, &variableKosten;
        DateBox& kaufdatum;
    };
    Kostenfelder m_kosten;
    Verweiscombo m_zugmaschine;
    Verweiscombo m_fahrer;
    Verweiscombo m_oeklGruppe;
    BalisZuordnung m_balis;
};

} // namespace fq
