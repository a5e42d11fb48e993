#pragma once

// The farm window: the farm databases of the data folder (switch, new, delete, compact, backup, restore, data
// folder) and, on its tab pages, the master record of the current farm (Allgemein, the sub-farms of
// Einstellungenspeziell, the farm's own row of Eigentümer, and on the page NAPV its area under the Nitrate
// Action Programme Regulation and the deviations the authority granted it, table Rechtsabweichungen).

#include "data/Betriebslage.h"
#include "data/Rechtsstand.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "ui/Feldpruefung.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fq {

class Betriebe : public Form {
public:
    explicit Betriebe(Application& app);
    ~Betriebe() override;

    // The farm list.
    Panel panbetriebe;
    ListBox lstbetriebe;
    CheckBox chkstamm;
    CommandButton cmdbetriebneu;
    CommandButton cmdbetriebloeschen;
    CommandButton cmdreorganisieren;
    CommandButton cmdsichern;
    CommandButton cmdruecksichern;
    Panel panpfad;
    TextBox txtdatenpfad;
    CommandButton cmddatenpfad;
    CommandButton cmdOK;

    // The master record.
    TabControl tabbetriebe;
    // The text fields of the first page, in the order Enter runs through them (see feld()).
    std::vector<std::unique_ptr<Label>> beschriftungen;
    std::vector<std::unique_ptr<TextBox>> felder;
    TextBox& txtbetriebname;
    // The country and state whose law rules the farm, below the fields (RechtslandwahlFuellen): stored in
    // `Allgemein.Rechtsland`, its German name in `Allgemein.Bundesland`; a farm that never chose shows what its
    // Bundesland names (LandAusAngaben), or nothing.
    Label lblbundesland;
    ComboBox cboRechtsland;
    TextBox txtAnmerkung;
    // The sub-farms: header and ten rows of code, farm number and name.
    Label lblNr;
    Label lblCode;
    Label lblNummer;
    Label lblName;
    std::vector<std::unique_ptr<Label>> lblTeilbetrieb;
    std::vector<std::unique_ptr<TextBox>> txtBetriebsCode;
    std::vector<std::unique_ptr<TextBox>> txtBetriebsNr;
    std::vector<std::unique_ptr<TextBox>> txtBetriebsName;

    // The programme page: the farm's part in the measures of the agri-environment programme of its working year
    // (resources/law/Programme.tsv: ÖPUL 2007 to 2014, ÖPUL 2015 to 2022, ÖPUL 2023 since), one box per flag of
    // Allgemein that programme has, named as the programme names the measure; the other boxes are hidden.
    Frame fraProgramm;
    std::vector<std::unique_ptr<CheckBox>> chkProgramm;   // in the order of ProgrammschalterFelder()

    // The page of the law: for an Austrian farm ("NAPV") its area (data/Betriebslage.h: not chosen, then
    // NapvGebiete()); for a German one ("DüV") the note that its field pieces keep their areas under § 13a DüV; for
    // both the country chosen, the fertilisation check of its law switched on or off (`Allgemein.Kontrolle3`,
    // data/Duengekontrolle.h) and the granted deviations, each the rule, its value, its days and the decision; all
    // written with the record.
    Frame fraNapv;
    Label lblNapvGebiet;
    ComboBox cboNapvGebiet;
    // A German farm's statement that its area's yearly rainfall lies below the limit of § 13a Abs. 2 Nr. 7 DüV.
    CheckBox chkTrockengebiet;
    Label lblDuevGebiete;
    // The country whose law rules the farm, as the choice on the first page names it ("AT-3", "DE-BY" …).
    Label lblRechtsland;
    Label lblRechtslandWert;
    CheckBox chkDuengekontrolle;
    Frame fraAbweichungen;
    ListBox lstAbweichungen;
    Label lblAbwRegel;
    ComboBox cboAbwRegel;   // the rules of the law tables of the farm's country, each with its value today
                            // (regelnAnbieten); `abwRegeln` holds each entry's rule
    // The rule chosen, its name and its value today in words, whole over as many lines as they take: an entry of
    // the box names a crop row's or a list's rule alone, and the box shows a long entry cut, its list as wide as
    // its entries.
    Label lblAbwGewaehlt;
    Label lblAbwWert;
    TextBox txtAbwWert;
    Label lblAbwAb;
    TextBox txtAbwAb;       // "dd.mm.yyyy", empty: open
    Label lblAbwBis;
    TextBox txtAbwBis;
    Label lblAbwBescheid;
    TextBox txtAbwBescheid;
    CommandButton cmdAbwUebernehmen;
    CommandButton cmdAbwEntfernen;

    // Takes the deviation of the fields into the list, or says why it cannot stand and leaves the list; false then.
    bool abweichungUebernehmen();
    // Removes the selected deviation from the list.
    void abweichungEntfernen();
    // The rule of each entry of cboAbwRegel, in its order.
    const std::vector<QString>& abwRegeln() const { return m_abwRegeln; }

    FormDataSource datallgemein;
    FormDataSource datEinSp;

    // The field of the first page that shows this column of Allgemein.
    TextBox& feld(const QString& spalte) const;
    // The country chosen into the law page's label, and the page as that country's law has it.
    void rechtslandZeigen();
    // The code of the country chosen, "" while none is.
    QString rechtsland() const;

    // Makes the selected list entry the current farm.
    void Aenderung();
    // The farm-name check when the record was touched; its outcome is pruefung.failed().
    void Kontrollieren();
    // Upgrades the current farm database and shows its record.
    void Laden();
    // Writes the record back when it was touched.
    void speichern();
    // Shows the window with the caret in the farm's plant-protection user, the item a record of uses lacks:
    // modal as from the menu, or to the front when it is open already.
    void AnwenderErgaenzen();
    // Shows the window on the page NAPV with the caret in the farm's area, the item a record whose duty the area
    // decides lacks: modal as from the menu, or to the front when it is open already.
    void NapvGebietFestlegen();
    int m_trockengebietGelesen = 0;
    // Shows the window with the caret in the country's choice after saying that the farm's Bundesland names no
    // country (RechtslandOffen): modal as at a farm's opening, or to the front when it is open already.
    void RechtslandFestlegen(const QString& bundesland);

    // The record's field-check protocol (BetriebGeaendert, BetriebFehler and BetriebPruefung of old).
    Feldpruefung pruefung;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    // The steps of building the window, in the order the constructor takes them.
    // The captions and fields of the first page, in the order of their table; returns the farm's name field.
    TextBox& betriebsfelderAnlegen();
    // The window's caption, its buttons' and its tabs' captions.
    void fensterEinrichten();
    // The area box, the deviations' fields and the programme's boxes.
    void napvUndProgrammEinrichten();
    // The remark and the rows of the sub-farms.
    void teilbetriebeAnlegen();
    // What each field, list and button does.
    void ereignisseVerbinden();
    // The list of farms and its buttons beside the tab pages, the data folder below.
    void anordnen();
    LayoutNode betriebsdatenSeite();
    LayoutNode teilbetriebeSeite();
    LayoutNode programmSeite();
    LayoutNode napvSeite();

    void feldHandler(TextBox& feld, Control& nachfolger);
    void namensPruefung();
    void nummernPruefung();
    void betriebNeu();
    // The new-farm dialog, which makes the farm it creates the current one.
    void neuenBetriebAnlegen();
    void betriebLoeschen();
    void datenpfadWechseln();
    void reorganisieren();
    // The backup window; started by the program's end (its reminder's "Ja"), it checks the remembered folder at once.
    void sichernZeigen(bool vomEnde = false);
    void ruecksichernZeigen();
    void schliessen();
    // Checks and saves the record before an action that leaves it; false when the check failed.
    bool verlassen();
    void kennwortUndEinstellungen();
    // Whether the current farm file is a farm this program can open; says why not.
    bool betriebOeffenbar();
    // Set while the list goes back to the open farm after a refused switch.
    bool zurueckAufAlten = false;
    // The list shows the open farm selected again, after a switch that did not happen.
    void zurueckZumOffenen();
    // The texts of every field of the record, in a fixed order.
    QStringList angezeigt() const;
    // The data folder no longer holds the open farm: no farm is open and the record is empty.
    void keinBetrieb();
    // Names and shows the boxes of the programme of the crop year, ticked as the flags of the record are.
    void programmZeigen(int jahr, Recordset& allgemein);
    // Writes the flags whose box the user changed; a flag the page does not show keeps its value.
    void programmSchreiben(Recordset& allgemein);

    // The field the caret goes into when the window comes to the front; the farm's name unless set.
    TextBox* m_fokus = nullptr;
    bool m_napvSeite = false;
    std::vector<QString> m_abwRegeln;
    // Each rule of cboAbwRegel with its value in words, as the label of the rule chosen shows it.
    QStringList m_abwGewaehlt;
    // Offers the rules of the farm's country in cboAbwRegel, each with its value today without the farm's
    // deviations.
    void regelnAnbieten(const Betriebslage& lage);   // the next activation shows the page NAPV, the caret in the area
    // The rule chosen with its value below the box and in its tip; nothing while none is chosen.
    void abwRegelZeigen();
    // The farm file the shown record was read from ("" while none is shown) and what it showed: the record is
    // only ever written back into that farm.
    QString m_gelesenAus;
    QStringList m_gelesen;
    // The boxes as the record showed them, in the order of ProgrammschalterFelder().
    std::vector<int> m_programmGelesen;
    // The area as the record showed it (the box's entry).
    int m_gebietGelesen = -1;
    // The country the record showed ("" none), whether the farm had chosen it, and the check's switch as it showed it.
    QString m_landGelesen;
    bool m_landGespeichert = false;
    int m_kontrolleGelesen = 0;
    bool m_rechtslandSeite = false;
    // The farm's deviations as the page shows them.
    std::vector<Rechtsabweichung> m_abweichungen;
    void abweichungenZeigen();
    // Replaces the farm's deviations by those of the page, inside the record's transaction.
    void abweichungenSchreiben();
};

// Fills a box with the countries and states a farm chooses from (Rechtslaender()), by their names in the current
// language; each entry's data is its place in Rechtslaender(). RechtslandDerWahl gives the code chosen ("" none),
// RechtslandWaehlen selects a code's entry (none for a code not in the list).
void RechtslandwahlFuellen(ComboBox& box);
QString RechtslandDerWahl(const ComboBox& box);
void RechtslandWaehlen(ComboBox& box, const QString& land);

// The farm window asking for the open farm's country (RechtslandFestlegen), the window the program installs as
// RechtslandFenster (data/Wertvorschlag.h) for a farm's opening.
void RechtslandErfragen(Application& app, const QString& bundesland);

} // namespace fq
