#pragma once

// The filter-and-print window of the field-based reports: the margin report and the field sheets carry it as
// their window, each with its own setting (Filterarten.h). Six multi-select lists that depend on one another
// (harvest years, usage types, crops, varieties, codings, fields), each with its "Alle" button, the three crop-kind
// boxes, the date range of the measures, the print panel of the report frame and, per window, the grouping
// options of the margin report or the section switches of the field sheets.
//
// The six lists are the cascade of data/Anbaukaskade over the cropping records of the actual plan (Anbau,
// Variante 0), in the report setting: several years whose records the lists below show together, the year last
// chosen preselected, the crop kinds narrowing every list but the years, six coding columns. A change in one list,
// its "Alle" button or a crop-kind box refills every list below it, once, and selects the refilled entries again:
//
//   years (and crop kinds) -> usage types -> crops -> varieties -> codings -> fields [-> items]
//
// The revenue, input and working-hour reports end the cascade in an item list (lstmodus): the items of the group
// chosen by the group options (fraModus1) that the measures of the chosen cropping records on the chosen field
// parts use, whatever their date. Its "Alle" selects every item and reloads nothing.
//
// A list that stays empty, or one above with nothing chosen, switches the lists below off and empties them; a
// statement that fails is reported and switches off the lists from its own down.
//
// The report builds its records in DatenAufbereiten from what the window offers: Auswahlpruefen (the no-data test),
// Anbauauswahl (the condition on Anbau of the chosen years, fields, crops, varieties, crop kinds and codings), the
// field parts chosen (SchlagteilGewaehlt), the date range and the section switches.

#include "data/Anbaukaskade.h"
#include "data/Auswahllisten.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormDataSource.h"
#include "reports/Berichtsfenster.h"
#include "reports/filtershell/Filterarten.h"

#include <memory>
#include <vector>

namespace fq {

class Berichtsfilter : public Berichtsfenster, public Anbaukaskade {
public:
    Berichtsfilter(Application& app, const Filterart& art);
    ~Berichtsfilter() override;

    const Filterart& filterart() const { return m_filterart; }
    // The form name of the frame's texts; a window's own row for a control wins.
    static const QString Textheimat;

    FormDataSource datTemp1;
    FormDataSource datTemp2;
    FormDataSource datTemp3;
    FormDataSource datTemp4;

    Panel panAnbauplan;
    Frame fraDatum;
    Panel panDatum;
    DateBox txtDatumVon;      // the value is the stored "yyyymmdd" of the measures
    Panel panbis;
    DateBox txtDatumBis;
    Frame fraModus;           // the item list, captioned by the chosen group
    ListBox lstmodus;
    CommandButton cmdModus;
    Frame fraModus1;          // the group options of the item list
    Frame fraFormularArt;     // the grouping options
    Frame fraSortierung;      // the fertiliser basis of the margin report, the sort controls or the section switches

    // The grouping options in the order of the setting (optSchlag, optKultur, optSorte), the margin report's
    // fertiliser basis and the ranking list's sort controls; nullptr in the windows without them.
    OptionButton* optGruppierung(int index) const;
    OptionButton* optZuteilung() const { return m_optZuteilung.get(); }
    OptionButton* optNaehrstoffentzug() const { return m_optNaehrstoffentzug.get(); }
    ComboBox* cboSortierung() const { return m_cboSortierung.get(); }
    OptionButton* optAufsteigend() const { return m_optAufsteigend.get(); }
    OptionButton* optAbsteigend() const { return m_optAbsteigend.get(); }
    // The group option `index` of the item list in the order of the setting; nullptr outside it.
    OptionButton* optPostengruppe(int index) const;
    // The chosen group of the item list (the first while none is chosen); the setting must have groups.
    int Postengruppenindex() const { return m_postengruppe; }
    const Postengruppe& GewaehltePostengruppe() const;
    // The section switch `index` (0 up to the setting's count); another index raises 340.
    CheckBox& chkGruppen(int index) const;
    int Gruppenanzahl() const { return int(m_chkGruppen.size()); }

    // The grouping (1 fields, 2 crops, 3 varieties) and the margin report's detail level (1 the standard project
    // of the grouping, 30 any other), set by the print button.
    std::int16_t Gruppierung = 1;
    std::int16_t Detailstufe = 1;
    // The report's condition on Anbau, without "where": the cascade's AnbauBedingung, which LNrCodierung may
    // narrow.
    SqlTeil AnbauFilter;

    // The coding clause the report appends after the crop-kind clause: "" when every coding (or none of an empty
    // list) is chosen, or when the blank entry is not chosen (the chosen codings then narrow AnbauFilter itself);
    // with the blank entry "and Anbau.lnummer in (...)" (the records without coding), and with further codings
    // "and (Anbau.lnummer in (...) or (<codings>))". Uses datTemp.
    SqlTeil LNrCodierung();

    // What a report's DatenAufbereiten asks first: false, after the no-data message and KeineDaten 1, when the
    // year, field, crop or variety list (or the item list) has nothing chosen.
    bool Auswahlpruefen();
    // AnbauFilter (the cascade's condition on the chosen years, fields, crops and varieties), then the crop-kind
    // and coding clauses: the condition of "SELECT * FROM Anbau where ...".
    SqlTeil Anbauauswahl();
    // A cropping record on part `teil` of field piece `feldstueck` is chosen: a whole field (part 0) whenever a
    // record of it is listed, a part when its own entry is chosen.
    bool SchlagteilGewaehlt(std::int32_t feldstueck, std::int16_t teil) const { return TeilGewaehlt(feldstueck, teil); }

    // Refills the lists from `stufe` down: 0 the date range, the sort combo and every list, 1 from the years, 2 from
    // the usage types, 3 the crops, 4 the varieties, 5 the codings, 6 the fields, 7 the items (where the window has
    // them); a larger value refills nothing.
    void FilterlistenLaden(std::int16_t stufe);

protected:
    void FormularLaden() override;
    bool DruckPruefen() override;
    void onActivate() override;
    void Nachladen(int ebene) override { FilterlistenLaden(std::int16_t(ebene)); }
    void FelderGewaehlt() override;

private:
    void rahmenUebersetzen();
    // The caption by the programme of the chosen crop years.
    void programmBeschriften();
    void gruppierungGewaehlt(const Gruppierungsoption& option);
    void postengruppeGewaehlt(int index);
    void postenNachladen();
    bool postenLaden(QString& tabelle);
    void postenSchalten(bool an);
    ListBox& gruppenliste(Gruppenliste liste);
    LayoutNode listengruppe(Frame& rahmen, ListBox& liste, CommandButton& alle, int zeichen);

    const Filterart m_filterart;
    std::vector<std::unique_ptr<OptionButton>> m_gruppierungen;
    std::unique_ptr<OptionButton> m_optZuteilung;
    std::unique_ptr<OptionButton> m_optNaehrstoffentzug;
    std::unique_ptr<ComboBox> m_cboSortierung;
    std::unique_ptr<OptionButton> m_optAufsteigend;
    std::unique_ptr<OptionButton> m_optAbsteigend;
    std::vector<std::unique_ptr<CheckBox>> m_chkGruppen;
    std::vector<std::unique_ptr<OptionButton>> m_postengruppen;
    int m_postengruppe = 0;
    bool m_laedt = false;
    // The project the last group chose (or left) in the list.
    QString m_gruppenprojekt;
};

} // namespace fq
