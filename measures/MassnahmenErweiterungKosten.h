#pragma once

// The line-details dialog `MaßnahmenErweiterungKosten`: the values of the focused input line that have no column in
// the editor's grid. A seed line has its sowing form and method and the thousand-grain weight, a fertiliser line
// the application class for the agri-environment programme and the straw-rotting and catch-crop flags, a harvest
// line ten quality criteria with their values, checked against a plausible range; every kind has its invoice and
// delivery-note numbers. The dialog edits a copy of the line; OK after a passed check writes it back, Cancel and
// Esc leave the line as it was.

#include "measures/Massnahme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Verweiscombo.h"

#include <array>
#include <cstdint>
#include <memory>

namespace fq {

class Massnahmeneditor;

// One row of the harvest line's quality criteria.
struct Qualitaetsreihe {
    Qualitaetsreihe(Form* form, int zeile);
    FormDataSource datQkriterium;
    LookupCombo cboQkriterium;
    NumberBox txtWert;
    Label paneinheit;
    Verweiscombo kriterium;
};

class MassnahmenErweiterungKosten : public Form {
public:
    static constexpr int KRITERIEN = 10;

    explicit MassnahmenErweiterungKosten(Application& app);
    ~MassnahmenErweiterungKosten() override;

    // Shows the dialog modally for the editor's focused input line (kinds 1, 2 and 5).
    static void Oeffnen(Application& app, Massnahmeneditor& editor);

    FormDataSource datTemp;

    Panel panSaatmassnahme;
    Label lblSaatform;
    ComboBox cboSaatform;
    Label lblSaatart;
    ComboBox cboSaatart;
    Label lblTKG;
    NumberBox txtTKG;

    Panel panDuenger;
    Frame fraOepul;
    Label lblAusbringungsart;
    ComboBox cboAusbringungsart;
    CheckBox chkStrohrotte;
    CheckBox chkZwischenfrucht;

    Panel panErntemassnahme;
    Panel panKriterium;
    Panel panWert;
    Panel panEinheitHeader;
    Qualitaetsreihe& reihe(int i) { return *m_reihen[size_t(i)]; }

    Panel panAbrechnung;
    Label lblRechnung;
    TextBox txtRechnung;
    Label lblLieferschein;
    TextBox txtLieferschein;

    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    // 1 seed, 2 fertiliser, 5 harvest good; 0 any other kind.
    std::int16_t Zeilenart = 0;
    // The visible input row of the line (the last digit of AktiveZeile).
    std::int16_t AnzeigeZeile = 0;
    // The line as the dialog edits it.
    const Kostenzeile& zeile() const { return m_zeile; }

    // Checks the whole dialog in field order and takes the values shown into the line; false at the first field
    // that fails (its message shown, the focus on it).
    bool Kontrolle();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    void oeffnen();
    void ZeileAnzeigen();
    void StandardkriterienSetzen();
    void BelegnummernSpeichern();
    void okKlick();
    void kriteriumBetreten(int i);
    void kriteriumGewaehlt(int i);
    bool kriteriumVerlassen(int i);
    bool wertVerlassen(int i);
    bool tkgVerlassen();
    void abgelehnt(NumberBox& feld);
    void einheitZeigen(int i);
    void plausibelPruefen(int i);
    Control& nachWert(int i);
    // The harvest good's row (Erntegüter) into datTemp; false when there is none.
    bool erntegutLesen();

    Massnahmeneditor* m_editor = nullptr;
    Kostenzeile m_zeile;
    std::int16_t m_zeilennummer = 0;
    bool m_geoeffnet = false;
    Feldpruefung m_pruefung;
    std::array<std::unique_ptr<Qualitaetsreihe>, KRITERIEN> m_reihen;
};

} // namespace fq
