#pragma once

// The measure editor `MaßnahmenDetails`: one field measure over all its plots, opened by the measure list on its
// current measure or for a new one. A header (date, measure type, text) and three blocks of rows over the open
// measure's lines (measures/Massnahme): five plot rows, five machine and worker rows, eight input rows, each with
// its scroll bar (ui/Zeilenblock) and a sum row. Leaving a field checks it (one failed entry, one message, the
// focus back); OK checks the shown rows and saves the measure in one transaction; ">>" and "<<" save and step
// through the list's measures.
//
// The open measure, the focused line (`AktiveZeile`) and the rows are public: the editor's dialogs (wizard,
// remark, line details, assessments) work on them in place.

#include "measures/Massnahme.h"
#include "measures/Massnahmeneditor.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Verweiscombo.h"
#include "ui/Zeilenblock.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace fq {

class Massnahmen;

// The controls of one visible plot row.
struct Schlagreihe {
    Schlagreihe(Form* form, int zeile);
    Label panSchlag;
    FormDataSource datErntejahr;
    FormDataSource datFeldstueck;
    FormDataSource datTeil;
    FormDataSource datkultur;
    FormDataSource datEC;
    LookupCombo cboErntejahr;
    LookupCombo cboFeldstueck;
    LookupCombo cboTeil;
    LookupCombo cboKultur;
    LookupCombo cboEC;
    NumberBox txtha;
    Verweiscombo jahr;
    Verweiscombo feldstueck;
    Verweiscombo teil;
    Verweiscombo kultur;
    Verweiscombo ec;
};

// The controls of one visible machine or worker row; the combo's kind follows the line it shows.
struct Maschinenreihe {
    Maschinenreihe(Form* form, int zeile);
    // The lookup of the line kind (1 machine, 2 worker); made anew when the row shows the other kind.
    Verweiscombo& posten(std::int16_t art);
    Label panMaschinen;
    FormDataSource datMaschinenBezeichnung;
    LookupCombo cboMaschine;
    NumberBox txthha;
    NumberBox txthSchlag;
    NumberBox txtEuroH;        // "txt€h"
    NumberBox txtEuroHa;       // "txt€ha"
    NumberBox txtEuroSchlag;   // "txt€Schlag"
    std::optional<Verweiscombo> verweis;
    std::int16_t art = 0;
};

// The controls of one visible input row; the item combo's table follows the line's block.
struct Kostenreihe {
    Kostenreihe(Form* form, int zeile);
    Verweiscombo& artikel(std::int16_t block);
    Label panKosten;
    FormDataSource datKosten;
    FormDataSource datstufe;
    FormDataSource datLagerstelle;
    LookupCombo cboKosten;
    LookupCombo cbostufe;
    CheckBox chkAbtransportiert;
    TextBox txtEinheit;
    NumberBox txtEinheitHa;
    NumberBox txtEinheitSchlag;
    NumberBox txtKostenEinheit;
    NumberBox txtKostenHa;
    NumberBox txtKostenSchlag;
    LookupCombo cboLagerstelle;
    Verweiscombo stufe;
    Verweiscombo lager;
    std::optional<Verweiscombo> verweis;
    std::int16_t block = 0;
};

class MassnahmenDetails : public Form, public Massnahmeneditor {
public:
    static constexpr int SCHLAGZEILEN = 5;
    static constexpr int MASCHINENZEILEN = 5;
    static constexpr int KOSTENZEILEN = 8;

    explicit MassnahmenDetails(Application& app);
    ~MassnahmenDetails() override;

    // --- state the dialogs share ---------------------------------------------------------------------------
    Massnahme massnahme;
    // The focused line: 11r a plot row, 2kr a machine (k 1) or worker (k 2) row, 3br an input row of block b;
    // r the visible row; 0 a header field.
    std::int16_t AktiveZeile = 0;
    std::int16_t KopfFokus = 0;      // -1 after a header field got the focus (row 0's field check lets it pass once)

    Schlagreihe& schlag(int r) { return *m_schlaege[size_t(r)]; }
    Maschinenreihe& maschine(int r) { return *m_maschinen[size_t(r)]; }
    Kostenreihe& kosten(int r) { return *m_kosten[size_t(r)]; }
    Zeilenblock& schlagblock() { return m_schlagblock; }
    Zeilenblock& maschinenblock() { return m_maschinenblock; }
    Zeilenblock& kostenblock() { return m_kostenblock; }

    // --- operations ----------------------------------------------------------------------------------------
    // Shows the lines in view: 0 all blocks from their first line, 1 plots, 2 machines and workers, 3 inputs
    // from the lines they show now.
    void felderanzeige(int block);
    // Checks the shown rows of a block (0 all) with the fields' own leave checks; the verdict in KontrolleFehler.
    void Kontrolle(int block);
    // The focus step of every field: the row becomes the active line, the measure counts as touched.
    void GotFocus(int zeile, int block, Control* feld = nullptr);
    void ZeilenMarkierungLoeschen();

    // --- controls ------------------------------------------------------------------------------------------
    FormDataSource datTemp;
    FormDataSource datMassnahme;     // "datMaßnahme"
    Panel panDatum;
    DateBox txtDatum;
    Panel panMassnahmenArt;          // "panMaßnahmenArt"
    LookupCombo cboMassnahme;        // "cboMaßnahme"
    Panel panText;
    TextBox txtText;
    CommandButton cmdAssistent;
    // The plant-protection record's items of the use: its start time and the professional user who applied (the
    // farm's default user first, then the farm's workers, each with the number of his certificate of competence).
    Panel panUhrzeit;
    TextBox txtUhrzeit;
    Panel panAnwender;
    ComboBox cboAnwender;
    // An irrigation measure's water (m³/ha) and its nitrate (mg NO₃/l), shown for a kind of BALIS category 10 only.
    Panel panWassermenge;
    NumberBox txtWassermenge;
    Panel panNitratgehalt;
    NumberBox txtNitratgehalt;
    // The ground state of DüV § 5 Abs. 1, offered on a German farm only.
    CheckBox chkBodenzustand;

    Panel panSchlaege;
    ScrollBar vsbSchlag;
    Panel panSummeSchlag;
    NumberBox txthaSumme;

    Panel panMaschinenHeader;
    ScrollBar vsbMaschinen;
    Panel panSummeMaschinen;
    NumberBox txtEuroHaSumme;        // "txt€ha"(5)
    NumberBox txtEuroSchlagSumme;    // "txt€Schlag"(5)

    Panel panKostenHeader;
    Panel panAbgangLagerstelle;
    Panel panStufe;
    ScrollBar vsbKosten;
    Panel panBottomBezeichnung;
    NumberBox txtKostenHaSumme;      // "txtKostenHa"(8)
    NumberBox txtKostenSchlagSumme;  // "txtKostenSchlag"(8)

    CommandButton cmdOK;
    CommandButton cmdAbbrechen;
    CommandButton cmdzurueck;        // "cmdzurück"
    CommandButton cmdweiter;
    CommandButton cmdMehrfach;
    CommandButton cmdLoeschen;
    CommandButton cmdDetails;
    CommandButton cmdBonituren;
    CommandButton cmdKommentar;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

    // --- what the dialogs need of the editor (MassnahmenDialoge.cpp) ---------------------------------------
    Massnahme& offeneMassnahme() override { return massnahme; }
    QString anmerkung() const override;
    void anmerkungSetzen(const QString& text) override;
    std::int16_t aktiveZeile() const override { return AktiveZeile; }
    QString kostenText(int anzeigeZeile) const override;
    void schlagzeilenAnzeigen(std::int16_t maximum) override;
    void okFokussieren() override;

private:
    // The constructor's steps, in their order.
    void reihenAnlegen();
    void beschriften();
    // The buttons that open the wizard, the remark, the line details and the assessments.
    void dialogeAnschliessen();
    void summenfelderEinrichten();
    void zeilenAnschliessen();
    void bloeckeAnschliessen();
    void befehleAnschliessen();
    void anordnen();
    void tabfolgeSetzen();

    Massnahmen& liste();
    void okKlick();
    void abbrechen();
    void blaettern(bool vor);
    void loeschenKlick();
    // The leave checks of a row's fields pass when the focus goes to the line delete: the line they belong to is
    // the one the delete drops (or resets), and what was typed into another row is checked by OK.
    void beimLoeschenUngeprueft(std::initializer_list<Control*> felder);
    void mehrfachKlick();
    void laden();
    void neu();
    void kopfZeigen();
    void kopfUebernehmen();
    // Shows the water fields for a measure kind of BALIS category 10 and hides them for any other.
    void beregnungZeigen();
    void KostenblockBeschriften(std::int16_t art);
    void kopfAnschliessen();
    void datumVerlassen();
    void massnahmeVerlassen();
    void uhrzeitVerlassen();
    void anwenderLaden();
    // The start time and the stage the measure's products ask for; false with the refusal shown.
    bool auflagenPruefen();
    void ablehnen(Control& feld, const QString& schluessel1 = QString(), const QString& schluessel2 = QString());
    void BildlaufFreigeben(int block);
    // Runs a row's leave checks in order; false at the first that rejects its entry.
    bool nacheinander(std::initializer_list<std::function<void()>> pruefungen);

    // Plot rows (MassnahmenSchlaege.cpp).
    void schlagzeileAnschliessen(int r);
    void schlagZeigen(int r, int eintrag);
    void schlagUebernehmen(int r, int eintrag);
    void schlagSperren(int r, bool gesperrt);
    Schlagzeile& schlagzeile(int r);
    QString FilterTeil(int r, QList<Variant>& werte);
    void FlaecheSummieren(int r);
    void jahrVerlassen(int r);
    // False when the check refused the entry (with its message).
    bool feldstueckVerlassen(int r);
    // True when no plot is chosen yet: the first plot row's field check ran in place of the entry.
    bool ohneSchlagZumFeldstueck();
    void teilVerlassen(int r);
    void kulturVerlassen(int r);
    void ecVerlassen(int r);
    void flaecheVerlassen(int r);
    void kulturGewaehlt(int r);
    void SchlagzeileUebernehmen(int r, int aenderung);
    void TeileLaden(int r);
    void TasteFeldstueck(int r, int taste);
    void schlagEnter(int r, bool vonFlaeche);
    void feldstueckAngebot(int r, bool suchen);
    void kulturAngebot(int r, bool suchen);
    QString jahrText(int r);
    void schlagzeileLeeren(Schlagzeile& s);
    void schlagAnfuegen();
    void schlagLoeschen(int r);
    void FelderStatusAnzeigeSchlag(int r, bool an);

    // Machine and worker rows (MassnahmenMaschinen.cpp).
    void maschinenzeileAnschliessen(int r);
    void maschineZeigen(int r, int eintrag);
    void maschineUebernehmen(int r, int eintrag);
    void maschineSperren(int r, bool gesperrt);
    Maschinenzeile& maschinenzeile(int r);
    void MaschinenzeileBerechnen(int r, int modus);
    bool maschinenPruefen();
    void FelderStatusAnzeigeMaschine(int r, bool an);
    void MaschinenBildlaufSetzen(int block);
    void maschineBetreten(int r);
    bool KontrolleMaschinen(int r);
    void maschineVerlassen(int r);
    void stundenHaVerlassen(int r);
    void stundenSchlagVerlassen(int r);
    void satzVerlassen(int r);
    void TasteMaschine(int r, int taste);
    void maschinenEnter(int r);
    Currency stundenAusLeistung(double hektarleistung);
    void MaschinenzeileUebernehmen(int r, int modus);
    void ersteZeileUebernehmen(std::int32_t zugmaschine, std::int32_t fahrer, double leistung);
    void maschineAnfuegen(std::int16_t art);
    void maschineLoeschen(int r, std::int16_t art);

    // Input rows (MassnahmenKosten.cpp).
    void kostenzeileAnschliessen(int r);
    void kostenZeigen(int r, int eintrag);
    void kostenUebernehmen(int r, int eintrag);
    void kostenSperren(int r, bool gesperrt);
    Kostenzeile& kostenzeile(int r);
    void ZuordnungKostenLaden(std::int16_t block, int r);
    void KostenzeileLeeren(int r);
    void KostenzeileBerechnen(int r, int modus);
    void KostenzeileAnfuegen(std::int16_t art, std::int16_t block);
    bool kostenPruefen();
    void FelderStatusAnzeigeKosten(int r, bool an);
    QString artikelbedingung(int r, QList<Variant>& werte);
    QString stufenbedingung(int r);
    void artikelAngebot(int r, bool suchen);
    void artikelBetreten(int r);
    bool KontrolleKosten(int r);
    void artikelVerlassen(int r);
    void stufeVerlassen(int r);
    void lagerVerlassen(int r);
    void mengeBetreten(int r, int eingabe);
    void mengeVerlassen(int r, int eingabe);
    void preisVerlassen(int r);
    void TasteKosten(int r, int taste);
    void kostenEnter(int r);
    void KontrolleAuswahlKosten(int r, int modus);
    void kostenAnfuegen(std::int16_t block);
    void kostenLoeschen(int r, std::int16_t block);

    Feldpruefung m_pruefung;
    std::vector<std::unique_ptr<Control>> m_eigene;
    std::vector<std::unique_ptr<Schlagreihe>> m_schlaege;
    std::vector<std::unique_ptr<Maschinenreihe>> m_maschinen;
    std::vector<std::unique_ptr<Kostenreihe>> m_kosten;
    Zeilenblock m_schlagblock;
    Zeilenblock m_maschinenblock;
    Zeilenblock m_kostenblock;
    Verweiscombo m_massnahmenart;

    std::int16_t SchlagAnzeigeLaeuft = 0;
    std::int16_t BerechnungAus = 0;
    std::int16_t KontrolleLaeuft = 0;
    std::int16_t KontrolleAktiv = 0;
    std::int16_t KostenPruefungAus = 0;
    std::int16_t EnterGedrueckt = 0;
    std::int16_t FlaecheNeu = 0;
    std::int16_t TeilGewaehlt = 0;
    std::int16_t MaschineGewechselt = 0;
    std::int16_t StandardEintrag = 0;
    // A check rejected its entry during the running whole check. The field that gets the focus back starts valid
    // again at once (its focus step runs as the focus returns), so the whole check cannot read the verdict from
    // EingabeGueltig alone.
    bool m_abgelehnt = false;
    bool m_blaettern = false;        // ">>" and "<<" are offered (the list's order keeps a measure's rows together)
};

} // namespace fq
