#pragma once

// The cropping-record editor `AnbauplanDetails`: shows, checks and saves the plan list's current row
// (`datAnbauplan` of cropplan/Anbauplan) in place, on seven pages: the head (plot, areas, crop kind, crop, variety,
// growth stage), the site assessment, fertilising with the recommendation, the soil analysis, the calculation data
// with the margins, the restrictions, and the remark with the codings. ">>" and "<<" page through the list's rows.
// It holds no record of its own: the list's data source stands on it, and a save writes that row and carries crop,
// variety, crop kind and area into the row's measures, all in one transaction.
//
// Each page is a class of its own (cropplan/Anbauseite.h); the editor is made of them, so that a page's controls are
// the editor's, and it hands the steps one page starts on another to the page they belong to.
//
// The editor and the list share AnbauModus, AnbauLadenNoetig, AnbauPruefen and AnbauKontrolleFehler
// (cropplan/Anbaustatus.h); the check state lives in the editor's Feldpruefung and AnbauPruefen mirrors it.

#include "cropplan/AnbauAllgemein.h"
#include "cropplan/AnbauAnmerkungen.h"
#include "cropplan/AnbauBeschraenkungen.h"
#include "cropplan/AnbauBoden.h"
#include "cropplan/AnbauDuengung.h"
#include "cropplan/AnbauKalkulation.h"
#include "cropplan/AnbauStandort.h"
#include "cropplan/Anbauseite.h"
#include "platform/forms/Form.h"

#include <array>

namespace fq {

class Anbauplan;
class Recordset;

class AnbauplanDetails : public Form,
                         public Anbaurahmen,
                         public AnbauAllgemein,
                         public AnbauStandort,
                         public AnbauDuengung,
                         public AnbauBoden,
                         public AnbauKalkulation,
                         public AnbauBeschraenkungen,
                         public AnbauAnmerkungen {
public:
    explicit AnbauplanDetails(Application& app);
    ~AnbauplanDetails() override;

    // --- operations the list and the pages call -----------------------------------------------------------
    // The whole-record check: every field's leave check in page order, stopping at the first that fails
    // (AnbauKontrolleFehler 1). Nothing to do for a record no field was entered in since its load or save.
    void Kontrolle();
    // Fills every control from the list's current row.
    void Laden();
    // Writes the controls into the list's current row and its measures, all or nothing; AnbauKontrolleFehler
    // tells whether it failed. Nothing happens for an untouched record or a hidden window.
    void speichern();

    // --- actions, as a click runs them --------------------------------------------------------------------
    void OKKlick();
    void WeiterKlick();
    void ZurueckKlick();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

    // --- what the pages start on one another (Anbaurahmen) ------------------------------------------------
    void GotFocus() override;
    Variant kulturWert(const QString& feld) const override;
    void kalkulationUebernehmen(bool standardkultur) override;
    void empfehlungUebernehmen() override;
    void beschraenkungenKombinieren(std::int32_t kultur) override;
    void fruchtartAnzeigen(bool hauptfrucht) override;
    void AnzeigenDuengeEmpfehlung() override;
    Standortwahl standortwahl() const override;
    void AnzeigeErtragserwartung(std::optional<double> menge) override;

private:
    Anbauplan* liste() const;
    Recordset& zeile() const;

    void layoutAufbauen();
    void zeileSchreiben(Recordset& rs);
    // Whether the cropping record has measures whose copies the save brings up to date.
    bool hatMassnahmen(const Variant& schluessel);
    void massnahmenNachfuehren(Recordset& rs, bool verschieben);
    void blaettern(bool vor);
    void listeVerlaesst(bool& abbrechen);

    // The pages in their order on the tabs.
    std::array<Anbauseite*, 7> m_seiten;
    bool m_aktivierungsfokus = false;
    int m_listenwaechter = 0;       // the list's Validate handler while the editor is open
    bool m_eigeneBewegung = false;  // the editor itself moves or writes the list's row
};

} // namespace fq
