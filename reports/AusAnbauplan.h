#pragma once

// The cropping-plan report "Auswertung Anbauplan": the cropping plan of one plan variant for chosen harvest
// years, codings and crop kinds. The chosen project decides the layout by a word in its name: "Schläge" prints one
// row per plot with the crop, variety and coding of up to 20 harvest years beside each other; "Kultur" prints the
// records of one year by usage type and crop kind with the area sums of each group and of all. The window opens
// the row query in the report host's datLL1 and gives the rows run each row's extra values; it changes no data.

#include "reports/Berichtsfenster.h"

#include <array>

namespace fq {

class AusAnbauplan : public Berichtsfenster {
public:
    explicit AusAnbauplan(Application& app);

    Panel panVariante;
    ComboBox cboVariante;
    Frame fraJahr;
    ListBox lstJahr;
    CommandButton cmdJahr;
    Frame fraCode;
    ListBox lstCode;
    CommandButton cmdCode;
    Frame fraFruchtart;
    CheckBox chkHauptfrucht;
    CheckBox chkNebenfrucht;
    CheckBox chkZwischenfrucht;
    FormDataSource datTemp1;

    // 1 by field, 2 by crop, 0 the project name holds neither word; set by the print button.
    std::uint8_t Auswertungsart = 0;
    // The condition of every query of the last filter, and its harvest years (slots 1 to 20; "-1" and two blanks
    // where no year is chosen).
    QString AnbauplanFilter;
    QList<Variant> AnbauplanWerte;      // the values of the filter's `?` placeholders (the chosen codings)
    std::array<QString, 21> Erntejahre;
    // What a year without a record prints by field: the farm's names of its built-in crop and variety.
    QString OhneKultur, OhneSorte;
    double FlaecheGruppeHa = 0, FlaecheGruppeQm = 0;
    double FlaecheGesamtHa = 0, FlaecheGesamtQm = 0;

    // 0: the whole load of the lists, 1: the years changed, above 1: every coding chosen and "Hauptfrüchte" ticked.
    void AuswahlfelderLaden(std::int16_t index);
    // Builds the filter and opens the rows; the row query, or "" when there is nothing to print (KeineDaten 1).
    QString GlobalerFilter();
    // The extra values of one row: by field the 20 year slots of the plot (the area as text with the regional
    // decimal sign), by crop the group and total sums.
    void UebergabeFlaeche(std::int16_t nutzungsart, std::int16_t frucht, std::int32_t feldstueckNummer,
                          std::int16_t teil, const QString& teilflaeche);
    // The crop keys of `quelle`'s rows (field "kultur") that no record of the filter holds, joined by ",".
    QString ReadLnummerCodierung(DataSource& quelle);

    void cmdJahr_Click();
    void cmdCode_Click();

protected:
    void FormularLaden() override;
    bool DruckPruefen() override;
    void ZeilenOeffnen() override;
    void Zeilenwerte(int zeile) override;
    void onActivate() override;

private:
    void fruchtartGeklickt(CheckBox& box);
    std::int16_t Sperre = 0;
    std::int16_t LetzteNutzungsart = -1;
    std::int16_t LetzteFrucht = -1;
};

} // namespace fq
