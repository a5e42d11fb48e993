#pragma once

// The page "Düngung" of the cropping-record editor: the nutrient balance carried forward, the crop's pre-crop
// values and need with the recommendation the record is entitled to ("berechtigt", from the need and the site
// assessment), an individual pre-crop effect, the withdrawal and fixation of grassland, and the components of a
// catch crop grown before a main crop.

#include "cropplan/Anbauseite.h"

namespace fq {

class AnbauDuengung : public Anbauseite {
public:
    explicit AnbauDuengung(Anbaurahmen& rahmen);
    ~AnbauDuengung() override;

    void aufbauen() override;
    LayoutNode anordnen() override;
    void leeren() override;
    bool laden(Recordset& zeile, const Anbauschritt& schritt) override;
    void schreiben(Recordset& zeile, const Anbauschritt& schritt) override;

    // The row "berechtigt" from the need row and the site assessment.
    void AnzeigenDuengeEmpfehlung();
    // The pre-crop values, the recommendation and the grassland figures of the record's crop.
    void empfehlungUebernehmen();
    // A main crop takes the components of a catch crop before it; any other crop the planning flag.
    void fruchtartAnzeigen(bool hauptfrucht);

    DateBox txtlieferdatum;
    std::vector<std::unique_ptr<NumberBox>> txtNaehrstoffbilanz;
    std::vector<std::unique_ptr<NumberBox>> txtVorfruchtwerte;
    std::vector<std::unique_ptr<NumberBox>> txtBedarf;
    std::vector<std::unique_ptr<NumberBox>> txtBerechtigt;
    NumberBox txtNReduktion;
    Frame fraVorfruchtwirkung;
    CheckBox chkHauptfrucht;
    NumberBox txtkgVorfrucht1;
    TextBox txtBemerkung1;
    CheckBox chkZwischenfrucht;
    NumberBox txtkgVorfrucht2;
    TextBox txtBemerkung2;
    std::vector<std::unique_ptr<NumberBox>> txtNaehrstoffentzug;
    CheckBox chkDuengeplanung;
    NumberBox txtN5;
    Panel panHauptkomponente;
    Panel panKomp1;
    Panel panKomp2;
    std::vector<std::unique_ptr<ComboBox>> cboKomp;
};

} // namespace fq
