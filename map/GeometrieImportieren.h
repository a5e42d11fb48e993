#pragma once

// "Geometrie importieren …": the polygons of the aid application's file brought to the field pieces or the plots of
// a crop year. The user chooses a file or ZIP, one of its layers (shown with its feature count, geometry type and
// coordinate system), the columns for each number and value (proposed for the eAMA download and the German
// exports), a system where the file names none, the kind and the year; the preview lists what matched, the
// features without a field piece or plot and the field pieces or plots without a feature, the recorded area
// beside the polygon's, and takes per line the ticks for the polygon's area and for the repair of an invalid
// polygon. Nothing is written before "Importieren", which asks before it replaces a year's geometry.

#include "data/Geometrieimport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/geo/GeoFile.h"

#include <optional>
#include <vector>

namespace fq {

class GeometrieImportieren : public Form {
public:
    explicit GeometrieImportieren(Application& app);

    Panel panDatei;
    TextBox txtDatei;
    CommandButton cmdDatei;
    CommonDialog cdlDatei;
    Panel panEbene;
    ComboBox cboEbene;
    Label lblEbene;
    Panel panSystem;
    ComboBox cboSystem;
    Frame fraSpalten;
    Panel panFeldstueck;
    ComboBox cboFeldstueck;
    Panel panSchlag;
    ComboBox cboSchlag;
    Panel panKennung;
    ComboBox cboKennung;
    Panel panNutzung;
    ComboBox cboNutzung;
    Panel panBezeichnung;
    ComboBox cboBezeichnung;
    Panel panFlaeche;
    ComboBox cboFlaeche;
    Frame fraArt;
    OptionButton optFeldstuecke;
    OptionButton optSchlaege;
    Panel panJahr;
    ComboBox cboJahr;
    CommandButton cmdVorschau;
    Grid grdVorschau;
    CheckBox chkFlaeche;
    CheckBox chkReparieren;
    Label lblVorschau;
    CommandButton cmdImportieren;
    CommandButton cmdPruefliste;
    CommandButton cmdSchliessen;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;

    // Opens on the kind and the year of the window that called it (0: the latest year).
    void vorbelegen(int jahr, bool feldstuecke);
    // Reads the file's layers; a failure is told and leaves the window without a file.
    void dateiOeffnen(const QString& pfad);
    int gewaehltesJahr() const;
    const std::optional<Importvorschau>& vorschau() const { return m_vorschau; }

private:
    std::vector<ComboBox*> spaltenwahl();
    void ebeneZeigen();
    void vorschauVerwerfen();
    void vorschauErstellen();
    void zeileGewaehlt();
    void hakenSetzen(CheckBox& haken, std::vector<bool>& liste);
    void zeileZeigen(int zeile);
    void importieren();
    Spaltenzuordnung zuordnung() const;
    QString text(const QString& element, const QString& teil) const;

    QString m_pfad;
    QList<geo::LayerInfo> m_ebenen;
    std::optional<Importvorschau> m_vorschau;
    std::vector<bool> m_flaeche;
    std::vector<bool> m_reparieren;
    bool m_laedt = false;
};

} // namespace fq
