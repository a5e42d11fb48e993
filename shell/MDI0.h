#pragma once

// The main window: the MDI parent every other window opens in. Its load opens the current farm and brings the
// program to a usable state; its menu and toolbar bar `mnu` is the one entry into every other part.

#include "platform/forms/Bar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QString>

namespace fq {

class DataSource;

class MDI0 : public Form {
public:
    explicit MDI0(Application& app);

    Bar mnu;
    CommonDialog cmdialog1;   // the file choice of the reference imports
    Picture picFq;            // holds the program icon that the caption routine hands to the window

    // The main window's data sources live with the data layer (they outlive the window's load steps).
    DataSource& datTemp();
    DataSource& datSystem();

    void onLoad() override;
    void onQueryUnload(bool& cancel, UnloadMode mode) override;

    // The colour of locked input fields.
    void Variablen();
    // The program's regional formats; the system's own settings stay untouched.
    void LaendereinstellungenSetzen();
    // The six working toolbars shown, every other toolbar hidden.
    void MnuVerwaltung();

    // The settings record from and into the current farm database.
    void einstellungenladen();
    bool EinstellungenSpeichern();

    // The reference imports, each after the user chose the file.
    void balisdateneinlesen();
    void oekldatenuebernahme();

    // Opens the report tree at `ziel` and gives the focus to the report window `bericht`, when `tool` holds `key`.
    void AuswertungLaden(const QString& key, const QString& bericht, const QString& ziel, const Tool& tool);

private:
    void toolClick(const Tool& tool);
    // The run marker: read and set to "1" before the first step that may write the farm (the upgrade), so that a
    // run killed in that step is known at the next start; the question after an unclean end comes later.
    void laufmarkeSetzen();
    void laufmarkePruefen();
    void ersterStart();
    // The open-file dialog of the imports; "" when cancelled.
    QString importdateiWaehlen(const QString& muster);

    bool m_letzterLaufOrdnungsgemaess = true;
};

} // namespace fq
