#pragma once

// The page "Allgemeine Daten" of the cropping-record editor: the plot with its areas and crop kind, the crop, the
// variety and the growth stage. Leaving the crop for another one starts the crop change: the first stage of the
// new crop's group and, each after its question, what the other pages take over from the crop.

#include "cropplan/Anbauseite.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"

namespace fq {

class AnbauAllgemein : public Anbauseite {
public:
    explicit AnbauAllgemein(Anbaurahmen& rahmen);
    ~AnbauAllgemein() override;

    void aufbauen() override;
    LayoutNode anordnen() override;
    void leeren() override;
    bool laden(Recordset& zeile, const Anbauschritt& schritt) override;
    void schreiben(Recordset& zeile, const Anbauschritt& schritt) override;

    // A field of the chosen crop's master row; Null while none is chosen.
    Variant kulturWert(const QString& feld) const;

    Currency FlaecheAlt;        // the plot area as stored, against which a save moves the measures' areas
    Currency FlaecheAndereHF;   // the field piece's other main-crop plots
    double BisherigeKultur = 0;

    FormDataSource datkultur;
    FormDataSource datSorte;
    FormDataSource datEntwicklungsstadium;

    CheckBox chkAktiv;
    Panel panErntejahr;
    NumberBox txtErntejahr;
    Panel panVariante;
    TextBox txtVariante;
    Panel panFeldstueck;
    TextBox txtFeldstueck;
    Panel panTeil;
    TextBox txtTeil;
    TextBox txtTeilBezeichnung;
    Panel panArbeitszeitfaktor;
    NumberBox txtArbeitszeitfaktor;
    // The plot's number in the farm's multiple application of the year; 0 none (the record then names its own).
    Panel panMFASchlagnummer;
    NumberBox txtMFASchlagnummer;
    Panel panKultur;
    LookupCombo cboKultur;
    Panel panSorte;
    LookupCombo cboSorte;
    Panel panPraemienstatus;
    ComboBox cboPraemienstatus;
    CheckBox chkStillegung;
    Panel panEntwicklungsstadium;
    LookupCombo cboEntwicklungsstadium;
    Panel panGesamtfaeche;
    NumberBox txtGesamtfaeche;
    Panel panSchlag;
    NumberBox txtSchlag;
    Panel panqm;
    NumberBox txtqm;
    Frame fraFrucht;
    OptionButton optHF;
    OptionButton optNF;
    OptionButton optZF;
    Panel panLaufendeNummer;
    NumberBox txtLaufendeNummer;
    // The catch-crop variant of the agri-environment programme as the aid application names it (0 or empty none),
    // offered in the years whose programme has variants (Begruenungsvarianten.h).
    Panel panBegruenungsvariante;
    NumberBox txtBegruenungsvariante;
    Panel panHFSchlaege;
    NumberBox txtHF;

private:
    bool schlagPruefen();
    // Offers the variants of the record's application year.
    void varianteAnbieten(const Variant& jahr);
    bool kulturVerlassen();
    void kulturwechsel(std::int32_t neu);
    bool stadiengruppeSetzen(const Variant& kultur);
    bool stadienAnbieten(const Variant& kultur);
    void gehaltenesStadiumAnbieten(const QString& gehalten);
    void stadienLaden(const Variant& kultur, const QString& gehalten);
    void fruchtartGewaehlt();
    void kopfLaden(Recordset& rs);

    std::unique_ptr<Verweiscombo> m_kultur;
    std::unique_ptr<Verweiscombo> m_sorte;
    std::unique_ptr<Verweiscombo> m_stadium;
    Variant m_stadiengruppe;   // the group whose stages m_stadium offers (data/Stadiengruppe.h)
    bool m_allgemeineSkala = false;   // that group is the general scale standing in for the crop's own
};

} // namespace fq
