#pragma once

// The measure wizard `MaßnahmenAssistent` ("Maßnahmenerfassungs-Assistent"): fills the plot rows of the open
// measure from the actual cropping plan (Anbau, Variante 0). Six cascading multi-select lists (harvest years, usage
// types, crops, varieties, codings, fields with their parts) and three crop-kind boxes narrow the cropping records
// down; OK turns every matching record into one plot row, in place of the measure's plot rows or after them. The
// rows are built first and go into the measure only when the take-over completed; the wizard writes nothing to
// the database.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fq {

class Massnahmeneditor;

class MassnahmenAssistent : public Form {
public:
    explicit MassnahmenAssistent(Application& app);

    // Shows the wizard modally for the editor's open measure.
    static void Oeffnen(Application& app, Massnahmeneditor& editor);

    FormDataSource datTemp;
    FormDataSource datTemp1;

    Panel panAnbauplan;
    Frame fraFruchtart;
    CheckBox chkHauptfrucht;
    CheckBox chkNebenfrucht;
    CheckBox chkZwischenfrucht;
    Frame fraErweiterung;
    CheckBox chkErweiterung;

    Frame fraJahr;
    ListBox lstJahr;
    CommandButton cmdJahr;
    Frame fraNutzungsart;
    ListBox lstNutzungsart;
    CommandButton cmdNutzungsart;
    Frame fraKultur;
    ListBox lstKultur;
    CommandButton cmdKultur;
    Frame fraSorte;
    ListBox lstSorte;
    CommandButton cmdSorte;
    Frame fraCode;
    ListBox lstCode;
    CommandButton cmdCode;
    Frame fraSchlag;
    ListBox lstSchlag;
    CommandButton cmdSchlag;

    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    // The crop-kind condition of the three boxes: " and Frucht=1 " and the like, "" for all or none.
    QString AuswahlFrucht() const;
    // Refills the list of the level (1 years ... 6 fields) and every list after it.
    void ListenLaden(int ebene);
    // Switches a group's list and its "Alle" button on or off; off also empties the list.
    void GruppeSchalten(int gruppe, bool an);
    // The OK action: the matching cropping records become plot rows of the measure, then the wizard closes.
    void SchlaegeUebernehmen();

    // The part of each field entry, by list position (0 for an undivided field piece).
    std::vector<std::int32_t> SchlagTeile;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    struct Gruppe {
        ListBox* liste;
        CommandButton* alle;
    };
    Gruppe gruppe(int nummer);
    bool stufeLaden(int ebene, const QString& frucht);
    bool jahreLaden(const QString& frucht);
    bool nutzungsartenLaden(const QString& frucht);
    bool kulturenLaden(const QString& frucht);
    bool sortenLaden(const QString& frucht);
    bool codierungenLaden(const QString& frucht);
    bool schlaegeLaden(const QString& frucht);
    QString aktuellesJahr() const;
    void alleKlick(ListBox& liste, int naechsteEbene);
    void fruchtartKlick(CheckBox& geklickt);

    Massnahmeneditor* m_editor = nullptr;
    bool ListenSperre = false;
    bool m_gefuellt = false;
};

} // namespace fq
