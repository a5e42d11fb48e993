#pragma once

// The cropping-plan list `Anbauplan`: the cropping records of a harvest year and plan variant, filtered by coding,
// usage type, premium status, crop kind and the name filters of its grid; beside it the main-crop areas per crop of
// arable land and grassland and the greening figures, all of the rows the list shows. It acts on its current row
// (a new catch crop on the plot, edit, delete, split, merge) and is refreshed by every window that changed the plan
// through ExterneKorrektur.
//
// The editor and the wizard reach the list only through ExterneKorrektur, the data sources datAnbauplan and
// datTemp, the year and variant lists and FilterAnbau.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace fq {

// A where text with the values its `?` placeholders take, in order.
struct Wheretext {
    QString text;
    QList<Variant> werte;

    void und(const QString& bedingung, const QList<Variant>& neu = {})
    {
        text += bedingung;
        werte += neu;
    }
};

class Anbauplan : public Form {
public:
    explicit Anbauplan(Application& app);
    ~Anbauplan() override;

    // --- operations other windows call --------------------------------------------------------------------
    // Queries the list, the overviews, the totals line and the figures again with the current filters.
    void Anzeige();
    // The totals line under the list.
    void SummenZeile();
    // -1 enables the row buttons, the arable figures and both overviews; anything else disables them.
    void Funktion(std::int16_t aktiv);
    // Refills the coding list for the chosen year; the coding chosen before stays chosen when it still exists.
    void FilterCodierung();
    // Shows the grassland and total focus-area rows only under the 2015 biodiversity measure.
    void felderanzeigen();
    // After a change of the plan elsewhere: queries everything again and returns to the current row.
    void ExterneKorrektur();

    // Opens the cropping-record editor on the record with the key: the list shows its year and variant with the
    // other filters off, standing on it. False when the record is gone or no editor is announced.
    bool SchlagBearbeiten(std::int32_t schluessel);
    // The list's current record, 0 when there is none.
    std::int32_t aktuellerSchluessel() const;
    // The year of the year list (0 for "Alle") and the variant of the variant list.
    std::int32_t gewaehltesJahrWert() const;
    std::int32_t gewaehlteVarianteWert() const;

    // --- form state --------------------------------------------------------------------------------------
    QString ErstesJahr = QStringLiteral("0");
    QString LetztesJahr = QStringLiteral("0");
    QString GewaehltesJahr;
    QString GewaehlteVariante = QStringLiteral("0");
    QString GridSortierung = QStringLiteral("Feldstücknummer,Feldstückbezeichnung");
    QString CodierungText;
    std::int16_t LadenAktiv = 0;
    Wheretext FilterAnbau;
    Wheretext FilterUebersicht;
    Wheretext FilterUebersicht2;
    Currency SummeAcker;
    Currency SummeGruenland;

    // --- controls (data sources first: the bound grids let go of them first) -------------------------------
    FormDataSource datAnbauplan;
    FormDataSource datTemp;
    FormDataSource datAnbauUebersicht;
    FormDataSource datanbauuebersicht2;

    Frame fraFruchtart;
    CheckBox chkHauptfrucht;
    CheckBox chkNebenfrucht;
    CheckBox chkZwischenfrucht;
    Panel panjahr;
    ComboBox cbojahr;
    Panel panVariante;
    ComboBox cboVariante;
    Panel pancodierung;
    ComboBox cbocodierung;
    Panel panNutzungsart;
    ComboBox cboNutzungsart;
    Panel panPraemienstatus;
    ComboBox cboPraemienstatus;
    CommandButton cmdAssistent;
    Frame fraM2;
    CheckBox chkM2;

    Panel panMain;
    Grid grdAnbauplan;
    Grid grdAnbauUebersicht;
    Grid grdanbauuebersicht2;

    // The figure panels; each row is a caption, an area box with " ha" and, where it has one, a share with "%".
    Panel panUebersicht;
    Panel panUebersicht1;
    std::vector<std::unique_ptr<Panel>> panoev;   // "panöv" 0 to 2: the focus-area captions
    NumberBox txtAcker;
    NumberBox txtStilllegung;
    NumberBox txtStilllegungProzent;
    NumberBox txtEBP;
    NumberBox txtGetreide;
    NumberBox txtGetreideProzent;
    NumberBox txtZwischenfrucht;
    NumberBox txtZwischenfruchtProzent;
    NumberBox txtgruenland;
    NumberBox txtstilllegunggruenland;
    NumberBox txtstilllegungprozentgruenland;
    NumberBox txtebpgruenland;
    NumberBox txtGesamt;
    NumberBox txtstilllegunggesamt;
    NumberBox txtstilllegungprozentgesamt;

    CommandButton cmdEdit;
    CommandButton cmdTeilen;
    CommandButton cmdNeueKultur;
    CommandButton cmdDelete;
    CommandButton cmdZusammenlegen;
    // The farm's map and the import of the aid application's polygons, on the plan's year.
    CommandButton cmdKarte;
    CommandButton cmdGeometrieImportieren;
    CommandButton cmdschliessen;

    // --- the button actions, as a click runs them ---------------------------------------------------------
    void NeueKulturKlick();
    void EditKlick();
    void LoeschenKlick();
    void AssistentKlick();
    void SchliessenKlick();
    void TeilenKlick();
    void ZusammenlegenKlick();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    struct Kennzahl {
        Panel* text = nullptr;
        NumberBox* flaeche = nullptr;
        Panel* ha = nullptr;
        NumberBox* prozent = nullptr;
        Panel* prozentZeichen = nullptr;
    };
    Kennzahl kennzahl(const QString& name, const QString& beschriftung, NumberBox& flaeche, NumberBox* prozent,
                      Panel* text = nullptr);
    LayoutNode kennzahlLayout(const Kennzahl& k) const;
    LayoutNode anordnung();

    void AuswahlVorbereiten();
    void FilterlistenFuellen();
    void anzeigen();
    void filterLesen();
    bool nutzungsartFiltern();
    void uebersichtenFuellen();
    void uebersichtFuellen(Grid& grid, const Wheretext& filter, int nutzungsart, Currency& summe);
    void fruchtartFiltern();
    void listeAbfragen(std::int32_t schluessel);
    void GreeningAnzeigen();
    void fruchtartKlick(CheckBox& geklickt);
    void NeuenPlanBeginnen();
    bool zurueckAufZeile(std::int32_t schluessel);
    // Coding, usage type, premium status and crop kinds back to their first entries (all kinds shown).
    void andereFilterZuruecksetzen();
    QString flaechenfeld() const;
    QString datenbankPfad() const;
    QStringList verwendungen(std::int32_t schluessel);

    // Inside a user action the program's own changes of a list or a box run no query; the action runs one.
    int m_ruhe = 0;
    std::vector<std::unique_ptr<Panel>> m_beschriftungen;
    std::vector<Kennzahl> m_kennzahlen;
    // The overviews are as wide as their columns; not while the focus-area rows of the figures take that room.
    bool m_uebersichtenGanz = true;
    // Of the current run: the overview counts per crop, the crops' colours.
    std::map<std::int32_t, OleColor> m_farben;
};

} // namespace fq
