#pragma once

// The assessments dialog `MaßnahmenBonitur` ("Bonituren"): the five crop assessments of the open measure, each a
// kind of assessment (a row of Bonituren) with a rating chosen from the kind's proposed values or typed freely.
// The dialog edits a copy of the five entries; OK after a passed check writes them back, Cancel and Esc leave them
// as they were.

#include "measures/Massnahme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Verweiscombo.h"

#include <array>
#include <memory>

namespace fq {

class Massnahmeneditor;

// One assessment row.
struct Boniturreihe {
    Boniturreihe(Form* form, int zeile);
    FormDataSource datBonitur;
    LookupCombo cboBonitur;
    ComboBox cboEinstufung;
    Label paneinheit;
    Verweiscombo bonitur;
};

class MassnahmenBonitur : public Form {
public:
    static constexpr int REIHEN = 5;

    explicit MassnahmenBonitur(Application& app);
    ~MassnahmenBonitur() override;

    // Shows the dialog modally for the editor's open measure.
    static void Oeffnen(Application& app, Massnahmeneditor& editor);

    Panel panBonitur;
    Panel SSPanel1;
    Panel panEinheitHeader;
    Boniturreihe& reihe(int r) { return *m_reihen[size_t(r)]; }
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    // The entries as the dialog edits them (1 to 5).
    const std::array<Bonitureintrag, 6>& eintraege() const { return m_eintraege; }

    // Checks the five assessment combos in order; false at the first that fails (its message shown, the focus on
    // it).
    bool Kontrolle();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    void BoniturenAnzeigen();
    void BoniturenSpeichern();
    void EinstufungenLaden(int r);
    void einheitZeigen(int r);
    void betreten();
    void boniturGewaehlt(int r);
    bool boniturVerlassen(int r);
    void okKlick();

    Massnahmeneditor* m_editor = nullptr;
    std::array<Bonitureintrag, 6> m_eintraege{};
    bool m_geoeffnet = false;
    Feldpruefung m_pruefung;
    std::array<std::unique_ptr<Boniturreihe>, REIHEN> m_reihen;
};

} // namespace fq
