#pragma once

// "Geometrie importieren …": the polygons of the aid application's file brought to the field pieces or the plots of
// a crop year. The user chooses a file or ZIP, one of its layers (shown with its feature count, geometry type and
// coordinate system; of a ZIP or a shapefile's folder every set), for plots the field-piece layer of the same file
// that comes with them, the columns for each number and value (proposed for the eAMA download and the German
// exports), a system where the file names none, the kind and the year; the preview lists what matched and how,
// the ambiguous features with their candidates, the features without a field piece or plot and the field pieces
// or plots without a feature (the features drawn beside it over the farm's polygons of the year), the recorded area beside the polygon's, and takes per line the ticks for the
// polygon's area and for the repair of an invalid polygon. A field piece's feature that names no field piece of the
// farm is made, on its tick ("Als neues Feldstück anlegen"), a new field piece with the file's number, name, area and
// identifier (map/Neuanlage.h); a feature whose number a field piece of the farm or another such feature has is
// refused, the line saying why. A plot of the file that its field piece does not have yet, or that lies in a field
// piece's feature ticked new, is made, on its tick ("Als neuen Schlag anlegen"), a new plot of the year with the
// file's number and area and the crop its use code stands for (data/Nutzungscodes.h), or the crop the user chooses
// where the code gives none. Nothing is written before "Importieren", which asks before it replaces or removes
// polygons of the year, naming how many are replaced, kept, removed and new and which it keeps (asking first whether
// to remove those that lie outside their field piece), and writes everything in one transaction. A line whose number or identifier the location or the area contradicts says so and is written only
// where the user ticks it.

#include "data/Geometrieimport.h"
#include "map/Kartenmodell.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MapSurface.h"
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
    Panel panFeldstueckebene;
    ComboBox cboFeldstueckebene;
    Panel panSystem;
    ComboBox cboSystem;
    Frame fraSpalten;
    Panel panFeldstueck;
    ComboBox cboFeldstueck;
    Panel panSchlag;
    ComboBox cboSchlag;
    Panel panTeilschlag;
    ComboBox cboTeilschlag;
    Panel panKennung;
    ComboBox cboKennung;
    Panel panNutzung;
    ComboBox cboNutzung;
    Panel panBezeichnung;
    ComboBox cboBezeichnung;
    Panel panFlaeche;
    ComboBox cboFlaeche;
    Panel panName;
    ComboBox cboName;
    // A German farm's plot area under § 13a DüV; an Austrian farm's window does not show it.
    Panel panGebiet;
    ComboBox cboGebiet;
    Frame fraArt;
    OptionButton optFeldstuecke;
    OptionButton optSchlaege;
    Panel panJahr;
    ComboBox cboJahr;
    CommandButton cmdVorschau;
    Grid grdVorschau;
    // The file's features over the farm's polygons of the year (those in outline), filled by their line's state; a
    // click selects the line.
    MapSurface mapVorschau;
    CheckBox chkFlaeche;
    CheckBox chkReparieren;
    CheckBox chkEntfernen;
    // A match its location or area contradicts, written only where this is ticked.
    CheckBox chkWiderspruch;
    CheckBox chkNeu;
    CheckBox chkNeuFeldstueck;
    Panel panKultur;
    ComboBox cboKultur;
    Label lblVorschau;
    CommandButton cmdImportieren;
    CommandButton cmdPruefliste;
    CommandButton cmdSchliessen;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;
    // The close lets go of the file's layers and the preview (its lines' polygons, the map's shapes) and gives the
    // memory back to the system.
    void onUnload(bool& cancel) override;

    // Opens on the kind and the year of the window that called it (0: the latest year).
    void vorbelegen(int jahr, bool feldstuecke);
    // Reads the file's layers (of a shapefile, those of every set in its folder); a failure is told and leaves
    // the window without a file.
    void dateiOeffnen(const QString& pfad);
    int gewaehltesJahr() const;
    const std::optional<Importvorschau>& vorschau() const { return m_vorschau; }

private:
    std::vector<ComboBox*> spaltenwahl();
    void ebeneZeigen();
    void feldstueckebeneZeigen();
    QString zuordnungText(const Vorschauzeile& z) const;
    QString widerspruchText(const Vorschauzeile& z) const;
    QString objekteText(const Vorschauzeile& z, const QList<int>& positionen) const;
    QString objektText(bool schlag, int position) const;
    QString stelleText(const Betriebsstelle& s) const;
    QString befundText(const Vorschauzeile& z) const;
    QString behaltenText(const Ersetzung& e) const;
    void vorschauVerwerfen();
    void vorschauErstellen();
    void zeileGewaehlt();
    void hakenSetzen(CheckBox& haken, std::vector<bool>& liste);
    void zeileZeigen(int zeile);
    void karteZeigen();
    void neuSetzen();
    void neuesFeldstueckSetzen();
    bool feldstueckAngelegt(const Vorschauzeile& z) const;
    void kulturSetzen();
    void kulturenLaden();
    void importieren();
    Spaltenzuordnung zuordnung() const;
    bool m_deutsch = false;
    QString text(const QString& element, const QString& teil) const;

    QString m_pfad;     // what the layers are read from: the file, or the folder of a shapefile set
    QString m_datei;    // the file chosen
    QList<geo::LayerInfo> m_ebenen;
    std::optional<Importvorschau> m_vorschau;
    std::vector<bool> m_flaeche;
    std::vector<bool> m_reparieren;
    std::vector<bool> m_widerspruch;   // the contradicted lines ticked to be written
    QHash<std::pair<bool, int>, int> m_zeileVon;   // a feature's line by its kind (plot) and position
    QHash<std::pair<bool, qint64>, int> m_zeileVonObjekt;   // and by its kind and id
    std::vector<bool> m_neu;         // the lines made new plots
    std::vector<bool> m_neuFeldstueck;   // the lines made new field pieces
    std::vector<int> m_kultur;       // their crops (Lnummer of Kulturen), 0 for none yet
    bool m_laedt = false;
    Kartenmodell m_karte;
};

} // namespace fq
