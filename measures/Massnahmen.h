#pragma once

// The measure list `Maßnahmen`: the recorded measures of a harvest year, one row per measure and plot, narrowed
// by year, plot, crop, measure type, crop kind and the name filters of its grid, sorted by a click on a column
// header; under it the nitrogen overview of the chosen plot, with a line that names what its figures left out for
// want of a weight. It deletes the measure of its current row on all its plots. Edit and New hand the current row
// to the measure editor once that window is announced.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace fq {

class Massnahmen : public Form {
public:
    explicit Massnahmen(Application& app);
    ~Massnahmen() override;

    // --- operations other windows call --------------------------------------------------------------------
    QString ReturnJahrStart() const { return JahrStart; }
    QString ReturnJahrEnde() const { return JahrEnde; }
    void FilterMassnahme();
    void FilterKultur();
    void FilterSchlag(std::int16_t unbenutzt = 0);
    void ExterneKorrektur();
    // Queries the list with the current filters, positions it, switches the buttons and fills the overview.
    void Anzeige();
    // -1: the list has rows; otherwise `anbauten` is the number of cropping records of the year.
    void Funktion(std::int16_t zeilen, std::int32_t anbauten);
    void SummenZeile() {}
    // Deletes the measure of the current row on all its plots, after asking.
    void LoeschenKlick();
    // Opens the editor on the measure row of key `lnummer` as Edit does: the list shows the row's harvest year with
    // every filter at "Alle" and stands on the row. False when no such row exists or the editor is not announced.
    bool MassnahmeBearbeiten(std::int32_t lnummer);

    // The list query as the last Anzeige ran it, with its values: the editor pages through exactly these rows.
    QString Abfrage;
    QList<Variant> AbfrageWerte;
    QString Sortierung = QStringLiteral("Nummer,Datum");

    // The plot entries' parts, by list position (0 for "Alle" and undivided field pieces).
    std::vector<std::int32_t> SchlagTeile;

    // --- controls (data sources first: the bound grid lets go of them first) --------------------------------
    FormDataSource datMassnahmen;
    FormDataSource datTemp;
    FormDataSource datTemp1;

    Panel panjahr;
    ComboBox cbojahr;
    Panel panVariante;
    ComboBox cboSchlag;
    Panel panKultur;
    ComboBox cboKultur;
    Panel panMassnahmenArt;
    ComboBox cboMassnahme;
    Frame fraFruchtart;
    CheckBox chkHauptfrucht;
    CheckBox chkNebenfrucht;
    CheckBox chkZwischenfrucht;
    Panel panMain;
    Grid grdMassnahmen;

    Panel panUebersicht;
    Panel panUebersicht5;
    std::array<std::unique_ptr<Panel>, 4> panUebersichtZeile;
    std::array<std::unique_ptr<TextBox>, 4> txtUebersicht;
    std::array<std::unique_ptr<Panel>, 4> panErlaubt;
    std::array<std::unique_ptr<TextBox>, 4> txtErlaubt;
    // Under the rows: the fertilisers the figures left out for want of a weight, while there are any.
    Panel panUngewogen;

    CommandButton cmdEdit;
    CommandButton cmdNew;
    CommandButton cmdDelete;
    CommandButton cmdschliessen;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    void FilterVorgabenLaden();
    void FilterListenAufbauen();
    // Refills the type, crop and plot lists without a query in between.
    void filterNeuAufbauen();
    // Refills a filter list from a query: "Alle" and one entry per row, number right-aligned in five and the
    // name; the entry whose key is `wahl` is selected, otherwise "Alle".
    void listeFuellen(ComboBox& liste, const QString& sql, const QList<Variant>& werte, const char* schluessel,
                      const char* nummer, const char* name, std::int32_t wahl);
    void listeAbfragen();
    void anzeigeFormate();
    void uebersichtFuellen();
    void fruchtartKlick(CheckBox& geklickt);
    void bearbeiten(std::int16_t modus);
    std::int32_t gewaehlt(const ComboBox& liste) const;
    QString alle() const;
    bool editorAngemeldet() const;

    bool FilterAufbau = false;
    QString JahrStart = QStringLiteral("0");
    QString JahrEnde = QStringLiteral("0");
    QString Erntejahr;
    QString SchlagWahl = QStringLiteral("0");
    QString SchlagIndex = QStringLiteral("0");
    std::int32_t MassnahmenartWahl = 0;
    std::int32_t KulturWahl = 0;
};

} // namespace fq
