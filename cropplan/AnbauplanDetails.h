#pragma once

// The cropping-record editor `AnbauplanDetails`: shows, checks and saves the plan list's current row
// (`datAnbauplan` of cropplan/Anbauplan) in place, on seven pages: the head (plot, areas, crop kind, crop, variety,
// growth stage), the site assessment, fertilising with the recommendation, the soil analysis, the calculation data
// with the margins, the restrictions, and the remark with the codings. ">>" and "<<" page through the list's rows.
// It holds no record of its own: the list's data source stands on it, and a save writes that row and carries crop,
// variety, crop kind and area into the row's measures, all in one transaction.
//
// The editor and the list share AnbauModus, AnbauLadenNoetig, AnbauPruefen and AnbauKontrolleFehler
// (cropplan/Anbaustatus.h); the check state lives in the editor's Feldpruefung and AnbauPruefen mirrors it.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Verweiscombo.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace fq {

class Anbauplan;
class Recordset;

class AnbauplanDetails : public Form {
public:
    explicit AnbauplanDetails(Application& app);
    ~AnbauplanDetails() override;

    // --- operations the list and the pages call -----------------------------------------------------------
    // The whole-record check: every field's leave check in page order, stopping at the first that fails
    // (AnbauKontrolleFehler 1). Nothing to do for a record no field was entered in since its load or save.
    void Kontrolle();
    // A field got the focus: the record counts as touched, checks are armed.
    void GotFocus();
    // Fills every control from the list's current row.
    void Laden();
    // Writes the controls into the list's current row and its measures, all or nothing; AnbauKontrolleFehler
    // tells whether it failed. Nothing happens for an untouched record or a hidden window.
    void speichern();
    // The margin figures of the page "Kalkulationsdaten" from its inputs.
    void berechnen();
    // The row "berechtigt" of the page "Düngung" from the need row and the site assessment.
    void AnzeigenDuengeEmpfehlung();
    // The yield-level option from the harvest quantity and the bounds of the record's crop.
    void AnzeigeErtragserwartung();

    // --- form state ---------------------------------------------------------------------------------------
    bool KontrolleLaeuft = false;
    Currency FlaecheAlt;
    Currency FlaecheAndereHF;
    double BisherigeKultur = 0;
    const Feldpruefung& pruefung() const { return m_pruefung; }

    // --- controls -----------------------------------------------------------------------------------------
    FormDataSource datTemp;
    FormDataSource datkultur;
    FormDataSource datSorte;
    FormDataSource datEntwicklungsstadium;
    std::vector<std::unique_ptr<FormDataSource>> datAusgleichszahlung;

    TabControl tabArbeitskraefte;

    // Page 0 "Allgemeine Daten"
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
    Panel panHFSchlaege;
    NumberBox txtHF;

    // Page 1 "Standortverhältnisse": eleven groups of options, group 1 (the yield level) first.
    std::vector<std::unique_ptr<Panel>> panStandort;
    std::vector<std::vector<std::unique_ptr<OptionButton>>> optStandort;
    CheckBox chkAustragungsgefaehrdet;   // "chkMineraldünger"

    // Page 2 "Düngung"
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

    // Page 3 "Bodenuntersuchung"
    DateBox txtDatum;
    std::vector<std::unique_ptr<NumberBox>> txtBodenuntersuchung;
    NumberBox txtKalkbedarf;
    NumberBox txtPhWert;

    // Page 4 "Kalkulationsdaten"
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

    // Page 5 "Beschränkungen"
    NumberBox txtWirtschaftsduenger;
    NumberBox txtMineralduenger;
    NumberBox txtGesamt;
    std::vector<std::unique_ptr<CheckBox>> chkPflanzenschutz;   // Pflschmgruppe1 to 7
    std::vector<std::unique_ptr<CheckBox>> chkDuengerart;       // Düngerart1 to 4

    // Page 6 "Anmerkungen"
    TextBox txtAnmerkung;
    Panel panCodierung;
    std::vector<std::unique_ptr<TextBox>> txtCode;

    CommandButton cmdOK;
    CommandButton cmdAbbrechen;
    CommandButton cmdzurueck;
    CommandButton cmdweiter;

    // --- actions, as a click runs them --------------------------------------------------------------------
    void OKKlick();
    void WeiterKlick();
    void ZurueckKlick();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    // A number field of the table that load, save and the record check walk.
    struct Zahlfeld {
        NumberBox* feld;
        QString spalte;       // empty: shown only, not stored
        int seite;
        bool imGanzen;        // run by the record check
    };

    Anbauplan* liste() const;
    Recordset& zeile() const;

    NumberBox& zahlfeld(NumberBox& feld, const QString& spalte, double min, double max, const QString& anzeige,
                        const QString& eingabe, int seite, bool imGanzen = true);
    void feldAnschliessen(Control& feld, std::function<bool()> pruefung = {});
    void weiter(Control& von, std::function<Control*()> nach);
    void weiter(Control& von, Control& nach);
    void seitenAufbauen();
    void layoutAufbauen();

    // The leave check of a field under the one protocol; its result is also AnbauPruefen.
    bool pruefe(Control& feld, int seite, const std::function<bool()>& gut);
    bool schlagPruefen();
    bool kulturVerlassen();
    void kulturwechsel(std::int32_t neu);
    bool stadienAnbieten(const Variant& kultur);
    void gehaltenesStadiumAnbieten(const QString& gehalten);
    void kalkulationUebernehmen(bool standardkultur);
    void empfehlungUebernehmen();
    void beschraenkungenKombinieren(std::int32_t kultur);
    void fruchtartGewaehlt();

    void leeren();
    void kopfLaden(Recordset& rs);
    void kopfSchreiben(Recordset& rs);
    // Whether the cropping record has measures whose copies the save brings up to date.
    bool hatMassnahmen(const Variant& schluessel);
    void massnahmenNachfuehren(Recordset& rs, bool verschieben);
    void erntegutAnzeigen(const Variant& erntegut, TextBox& name, TextBox& einheit, const QString& tabelle);
    void stadienLaden(const Variant& kultur, const QString& gehalten);
    Variant kulturWert(const QString& feld) const;
    int standortCode(int gruppe) const;
    void standortSetzen(int gruppe, const Variant& code);
    void blaettern(bool vor);
    void listeVerlaesst(bool& abbrechen);

    Feldpruefung m_pruefung;
    std::vector<Zahlfeld> m_zahlfelder;
    // The record check's steps in page order.
    std::vector<std::function<bool()>> m_pruefschritte;
    std::map<const Control*, std::function<Control*()>> m_enter;
    std::vector<std::unique_ptr<Control>> m_beschriftungen;
    std::unique_ptr<Verweiscombo> m_kultur;
    std::unique_ptr<Verweiscombo> m_sorte;
    std::unique_ptr<Verweiscombo> m_stadium;
    Variant m_stadiengruppe;   // the group whose stages m_stadium offers (the crop's ECGruppe)
    std::vector<std::unique_ptr<Verweiscombo>> m_zahlungen;
    bool m_laedt = false;           // the load sets the controls: their events are no entries
    bool m_aktivierungsfokus = false;
    int m_listenwaechter = 0;       // the list's Validate handler while the editor is open
    bool m_eigeneBewegung = false;  // the editor itself moves or writes the list's row
};

} // namespace fq
