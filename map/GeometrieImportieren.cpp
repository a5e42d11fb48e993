/*
 * Runs the dialog that takes polygons from a geometry file into the farm's database. Choosing a
 * file lists its layers, the chosen layer proposes its columns, and the preview matches the
 * features against the farm for one year. The preview's lines are the shared state: the ticks, the
 * crops, the grid's rows and the map's shapes are all addressed by the line's index. Changing the
 * layer, a column, the kind, the year or the system throws the preview away, so the import writes
 * what was last shown. While m_laedt is set, the change handlers leave the preview and its ticks
 * alone.
 */
#include "map/GeometrieImportieren.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Kartenaufrufe.h"
#include "data/Geometriepruefung.h"
#include "data/Nutzungscodes.h"
#include "data/Tabellenmeldung.h"
#include "map/Geofehler.h"
#include "map/Geometriegrund.h"
#include "map/Kartendaten.h"
#include "map/Kartenjahre.h"
#include "map/Neuanlage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/geo/Geometry.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// The preview's columns, in their order.
enum Vorschauspalte { Zuordnungsspalte, Feldstueckspalte, Schlagspalte, Namensspalte, Kennungsspalte, Nutzungsspalte,
                      Erfasstspalte, Polygonspalte, Befundspalte, Uebernahmespalte, Ungueltigspalte, Reparaturspalte, Neuspalte,
                      Kulturspalte, Gebietsspalte };

// The entry of a list that carries `daten`, -1 for none.
int Eintrag(const ComboBox& liste, int daten)
{
    // Where two entries carry the same number, the first one wins. The -1 can be handed straight
    // to setListIndex, which is how zeileGewaehlt leaves the crop unchosen.
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.itemData(i) == daten)
            return i;
    return -1;
}

// A missing area becomes an empty text, so that the grid shows a blank cell and not an area of 0.
Variant Hektar(const std::optional<double>& flaeche) { return flaeche ? Variant(*flaeche) : Variant(QString()); }

// An invalid polygon's reason, with the area its repair would give it (`repariert`: "%1 – repariert %2 ha").
QString Ungueltigtext(const Vorschauzeile& z, const QString& repariert)
{
    // A valid polygon gives an empty text, which also clears the cell or the tooltip it is written
    // to.
    if (!z.ungueltig)
        return QString();
    const QString grund = GeometriegrundText(*z.ungueltig);
    // The repaired area is written with four decimals, like the grid's two area columns.
    return z.reparierteFlaeche ? repariert.arg(grund, SprachZahl(*z.reparierteFlaeche, 4)) : grund;
}

} // namespace

// The names given to the controls here are also parts of their text keys, as in
// text(cboJahr.name(), …); a control that is renamed needs its texts moved to the new name.
GeometrieImportieren::GeometrieImportieren(Application& app)
    : Form(app, u"GeometrieImportieren"_s)
    , panDatei(this, u"panDatei"_s)
    , txtDatei(this, u"txtDatei"_s)
    , cmdDatei(this, u"cmdDatei"_s)
    , cdlDatei(this, u"cdlDatei"_s)
    , panEbene(this, u"panEbene"_s)
    , cboEbene(this, u"cboEbene"_s)
    , lblEbene(this, u"lblEbene"_s)
    , panFeldstueckebene(this, u"panFeldstueckebene"_s)
    , cboFeldstueckebene(this, u"cboFeldstueckebene"_s)
    , panSystem(this, u"panSystem"_s)
    , cboSystem(this, u"cboSystem"_s)
    , fraSpalten(this, u"fraSpalten"_s)
    , panFeldstueck(this, u"panFeldstueck"_s)
    , cboFeldstueck(this, u"cboFeldstueck"_s)
    , panSchlag(this, u"panSchlag"_s)
    , cboSchlag(this, u"cboSchlag"_s)
    , panTeilschlag(this, u"panTeilschlag"_s)
    , cboTeilschlag(this, u"cboTeilschlag"_s)
    , panKennung(this, u"panKennung"_s)
    , cboKennung(this, u"cboKennung"_s)
    , panNutzung(this, u"panNutzung"_s)
    , cboNutzung(this, u"cboNutzung"_s)
    , panBezeichnung(this, u"panBezeichnung"_s)
    , cboBezeichnung(this, u"cboBezeichnung"_s)
    , panFlaeche(this, u"panFlaeche"_s)
    , cboFlaeche(this, u"cboFlaeche"_s)
    , panName(this, u"panName"_s)
    , cboName(this, u"cboName"_s)
    , panGebiet(this, u"panGebiet"_s)
    , cboGebiet(this, u"cboGebiet"_s)
    , fraArt(this, u"fraArt"_s)
    , optFeldstuecke(this, u"optFeldstuecke"_s, -1, u"Art"_s)
    , optSchlaege(this, u"optSchlaege"_s, -1, u"Art"_s)
    , panJahr(this, u"panJahr"_s)
    , cboJahr(this, u"cboJahr"_s)
    , cmdVorschau(this, u"cmdVorschau"_s)
    , grdVorschau(this, u"grdVorschau"_s)
    , mapVorschau(this, u"mapVorschau"_s)
    , chkFlaeche(this, u"chkFlaeche"_s)
    , chkReparieren(this, u"chkReparieren"_s)
    , chkEntfernen(this, u"chkEntfernen"_s)
    , chkWiderspruch(this, u"chkWiderspruch"_s)
    , chkNeu(this, u"chkNeu"_s)
    , chkNeuFeldstueck(this, u"chkNeuFeldstueck"_s)
    , panKultur(this, u"panKultur"_s)
    , cboKultur(this, u"cboKultur"_s)
    , lblVorschau(this, u"lblVorschau"_s)
    , cmdImportieren(this, u"cmdImportieren"_s)
    , cmdPruefliste(this, u"cmdPruefliste"_s)
    , cmdSchliessen(this, u"cmdSchliessen"_s)
{
    setCaption(u"Geometrie importieren"_s);
    setMdiChild(true);
    setKeyPreview(true);
    panDatei.setCaption(u"Datei:"_s);
    cmdDatei.setCaption(u"&Datei wählen …"_s);
    panEbene.setCaption(u"Ebene:"_s);
    lblEbene.setCaption(QString());
    panFeldstueckebene.setCaption(u"Feldstücke aus:"_s);
    panSystem.setCaption(u"Koordinatensystem:"_s);
    fraSpalten.setCaption(u"Spalten"_s);
    panFeldstueck.setCaption(u"Feldstücknummer:"_s);
    panSchlag.setCaption(u"Schlagnummer:"_s);
    panTeilschlag.setCaption(u"Teilschlag:"_s);
    panKennung.setCaption(u"Kennung:"_s);
    panNutzung.setCaption(u"Nutzungscode:"_s);
    panBezeichnung.setCaption(u"Nutzung:"_s);
    panFlaeche.setCaption(u"Fläche (ha):"_s);
    panName.setCaption(u"Feldstückname:"_s);
    panGebiet.setCaption(u"Gebiet nach § 13a DüV:"_s);
    fraArt.setCaption(u"Art"_s);
    optFeldstuecke.setCaption(u"Feldstücke"_s);
    optSchlaege.setCaption(u"Schläge"_s);
    panJahr.setCaption(u"Erntejahr:"_s);
    cmdVorschau.setCaption(u"&Vorschau"_s);
    chkFlaeche.setCaption(u"Polygonfläche &übernehmen"_s);
    chkReparieren.setCaption(u"Polygon &reparieren"_s);
    chkEntfernen.setCaption(u"Polygone ohne Gegenstück in der Datei &entfernen"_s);
    chkWiderspruch.setCaption(u"Trotz &Widerspruch importieren"_s);
    chkNeu.setCaption(u"Als neuen Schlag &anlegen"_s);
    chkNeuFeldstueck.setCaption(u"Als neues &Feldstück anlegen"_s);
    panKultur.setCaption(u"&Kultur:"_s);
    lblVorschau.setCaption(QString());
    cmdImportieren.setCaption(u"&Importieren"_s);
    cmdPruefliste.setCaption(u"&Prüfliste …"_s);
    cmdSchliessen.setCaption(u"&Schließen"_s);
    txtDatei.setLocked(true);
    // Plots are the kind until the columns of a file say otherwise in ebeneZeigen, or a caller
    // chooses in vorbelegen.
    optSchlaege.setValue(true);
    // Plain lists, not lookups with columns.
    for (ComboBox* c : {&cboEbene, &cboFeldstueckebene, &cboSystem, &cboJahr, &cboKultur}) {
        c->setStyle(2);
        c->setTag(u"0"_s);
    }
    // ebeneZeigen refills these lists for each layer it shows. The m_laedt check keeps the entries
    // it sets from counting as a choice of the user, which would discard the preview once per
    // list.
    for (ComboBox* c : spaltenwahl()) {
        c->setStyle(2);
        c->setTag(u"0"_s);
        c->onClick = [this] {
            if (!m_laedt)
                vorschauVerwerfen();
        };
    }
    // The grid is for reading. Ticks and crops are changed through the controls below it, whose
    // handlers keep the lists beside the preview in step with what the grid shows.
    grdVorschau.setAllowUpdate(false);
    grdVorschau.setRecordSelectors(false);

    cmdDatei.onClick = [this] {
        cdlDatei.dialogTitle = text(cdlDatei.name(), u"titel"_s);
        cdlDatei.filter = text(cdlDatei.name(), u"filter"_s);
        cdlDatei.filterIndex = 1;
        // Starts in the folder of the file now open; with none open, also after one that failed to
        // open, it starts in DatenPfad.
        cdlDatei.initDir = m_datei.isEmpty() ? DatenPfad : QFileInfo(m_datei).absolutePath();
        // Emptied before the dialog opens, because the empty title afterwards is the sign that
        // nothing was chosen. A title left from the last time would open a file again after a
        // cancelled dialog.
        cdlDatei.fileName.clear();
        cdlDatei.fileTitle.clear();
        cdlDatei.ShowOpen();
        if (!cdlDatei.fileTitle.isEmpty())
            dateiOeffnen(cdlDatei.fileName);
    };
    cboEbene.onClick = [this] {
        if (!m_laedt)
            ebeneZeigen();
    };
    // None of these three changes which columns the layer has, so dropping the preview is enough
    // here; a new layer needs ebeneZeigen as well.
    for (ComboBox* c : {&cboFeldstueckebene, &cboSystem, &cboJahr})
        c->onClick = [this] {
            if (!m_laedt)
                vorschauVerwerfen();
        };
    // Serves both options, so it asks optSchlaege for the kind and not which of the two was
    // clicked. The lists that depend on the kind are brought up to date even while m_laedt is set;
    // only the discarding of the preview waits for a real click.
    optFeldstuecke.onClick = [this] {
        for (ComboBox* c : {&cboSchlag, &cboTeilschlag})
            c->setEnabled(optSchlaege.value() && !m_ebenen.isEmpty());
        feldstueckebeneZeigen();
        if (!m_laedt)
            vorschauVerwerfen();
    };
    optSchlaege.onClick = optFeldstuecke.onClick;
    cmdVorschau.onClick = [this] { vorschauErstellen(); };
    grdVorschau.onRowColChange = [this](int, int) { zeileGewaehlt(); };
    mapVorschau.onAction = [this](MapSurface::Action was, QPointF at, QPointF menge) {
        // The map takes the action first, so that auswahl() already holds the clicked shape when
        // it is read below.
        m_karte.handeln(mapVorschau, was, at, menge);
        // A shape's key is its line's index plus one.
        if (was == MapSurface::Action::Click && m_vorschau && !m_karte.auswahl().empty()) {
            const int zeile = m_karte.auswahl().front() - 1;
            if (zeile >= 0 && zeile < grdVorschau.rowCount()) {
                grdVorschau.setRow(zeile);
                // Called outright, so that the ticks and the map follow the new line without
                // relying on the grid to report a row set by code.
                zeileGewaehlt();
            }
        }
    };
    // Each of the three boxes shares hakenSetzen and hands over its own list, in which the entry
    // of the current line is changed.
    chkFlaeche.onClick = [this] { hakenSetzen(chkFlaeche, m_flaeche); };
    chkReparieren.onClick = [this] { hakenSetzen(chkReparieren, m_reparieren); };
    chkWiderspruch.onClick = [this] { hakenSetzen(chkWiderspruch, m_widerspruch); };
    chkNeu.onClick = [this] { neuSetzen(); };
    chkNeuFeldstueck.onClick = [this] { neuesFeldstueckSetzen(); };
    cboKultur.onClick = [this] { kulturSetzen(); };
    cmdImportieren.onClick = [this] { importieren(); };
    cmdPruefliste.onClick = [this] {
        // The check list is opened through a hook. Where none is set, the button does nothing.
        if (KartenAufrufe().pruefliste)
            KartenAufrufe().pruefliste(this->app(), gewaehltesJahr());
    };
    cmdSchliessen.onClick = [this] { Unload(); };

    using namespace layout;
    setLayout(column({
        row({field(panDatei, txtDatei, 40), item(cmdDatei), stretch()}),
        row({field(panEbene, cboEbene, 28), item(lblEbene, 1)}),
        row({field(panFeldstueckebene, cboFeldstueckebene, 28), field(panSystem, cboSystem, 40), stretch()}),
        group(fraSpalten, {table({row({field(panFeldstueck, cboFeldstueck, 18), field(panSchlag, cboSchlag, 18),
                                       field(panTeilschlag, cboTeilschlag, 18), field(panKennung, cboKennung, 18)}),
                                  row({field(panNutzung, cboNutzung, 18), field(panBezeichnung, cboBezeichnung, 18),
                                       field(panFlaeche, cboFlaeche, 18), field(panName, cboName, 18),
                                       field(panGebiet, cboGebiet, 18)})})}),
        row({group(fraArt, {row({item(optFeldstuecke), item(optSchlaege)})}), field(panJahr, cboJahr, 8),
             item(cmdVorschau), stretch()}),
        row({item(grdVorschau, 3, 0, 10), item(mapVorschau, 2, 50)}, 1),
        row({item(chkFlaeche), item(chkReparieren), item(chkEntfernen), stretch()}),
        row({item(chkWiderspruch), item(chkNeuFeldstueck), item(chkNeu), field(panKultur, cboKultur, 28), stretch()}),
        row({item(lblVorschau, 1)}),
        buttons({&cmdImportieren, &cmdPruefliste, &cmdSchliessen}),
    }));
}

QString GeometrieImportieren::text(const QString& element, const QString& teil) const
{
    // The window's name leads the key: text("lblVorschau", "ebenen") reads
    // GeometrieImportieren/lblVorschau/ebenen/text.
    return TextHolen(name(), element, teil, u"text"_s);
}

std::vector<ComboBox*> GeometrieImportieren::spaltenwahl()
{
    // The order matters: ebeneZeigen pairs this list by index with its array of proposed columns.
    // A list added here needs its proposal at the same place there.
    return {&cboFeldstueck, &cboSchlag, &cboTeilschlag, &cboKennung, &cboNutzung, &cboBezeichnung, &cboFlaeche, &cboName,
            &cboGebiet};
}

void GeometrieImportieren::onLoad()
{
    setWidth(17100);
    setHeight(9600);
    FensterPlatzieren(*this);
    FormularUebersetzen(*this);
    // text keys: GeometrieImportieren/GeometrieImportieren//text
    setCaption(TextHolen(name(), name(), QString(), u"text"_s));
    // text keys: GeometrieImportieren/grdVorschau/*/text
    static const char* const Spaltenkoepfe[] = {"zuordnung", "feldstueck", "schlag", "bezeichnung", "kennung", "nutzung",
                                                 "erfasst", "polygon", "befund", "uebernehmen", "ungueltig", "reparieren", "neu",
                                                 "kultur", "gebiet"};
    // The widths, the headings above and the enum Vorschauspalte run in the same order, fifteen
    // each. A new column needs its entry at the same place in all three, or cells land under the
    // wrong heading.
    static const int Breiten[] = {4800, 700, 800, 1400, 1000, 1000, 900, 900, 2600, 1100, 1300, 900, 900, 1400, 1100};
    grdVorschau.clearColumns();
    for (int i = 0; i < int(std::size(Spaltenkoepfe)); ++i) {
        GridColumn& c = grdVorschau.addColumn(text(grdVorschau.name(), QString::fromLatin1(Spaltenkoepfe[i])), QString(), Breiten[i]);
        if (i == Erfasstspalte || i == Polygonspalte) {
            c.numberFormat = u"0.0000"_s;
            c.alignment = Alignment::Right;
        }
        if (i == Feldstueckspalte || i == Schlagspalte)
            c.alignment = Alignment::Right;
    }
    // The areas of § 13a DüV are a German farm's.
    m_deutsch = DeutscherBetrieb(BetriebslandLesen().land);
    panGebiet.setVisible(m_deutsch);
    cboGebiet.setVisible(m_deutsch);
    // The column is hidden and not left out, so that the indices of Vorschauspalte hold on every
    // farm. zuordnung() asks m_deutsch too and reads no such column elsewhere.
    grdVorschau.column(Gebietsspalte).visible = m_deutsch;
    grdVorschau.columnsChanged();
    // Filling the year list is no choice of the user; without the flag its handler could run
    // vorschauVerwerfen in the middle of loading.
    m_laedt = true;
    KartenjahreLaden(app(), name(), cboJahr, true);
    m_laedt = false;
    // A window loaded again starts without the file of the last time. With no layers left,
    // ebeneZeigen empties and disables the choices and ends by discarding the preview.
    m_pfad.clear();
    m_datei.clear();
    m_ebenen.clear();
    cboEbene.Clear();
    ebeneZeigen();
}

void GeometrieImportieren::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    // 27 is the Esc key; set to 0, it is spent here. Closing goes through the press of the close
    // button, so Esc and a click end in the same handler.
    keyAscii = 0;
    EscSchliessen([this] { cmdSchliessen.press(); });
}

void GeometrieImportieren::vorbelegen(int jahr, bool feldstuecke)
{
    (feldstuecke ? optFeldstuecke : optSchlaege).setValue(true);
    // The year set here outlasts the choice of a file, but the kind may not: ebeneZeigen sets it
    // again from the columns of the layer it shows.
    JahrWaehlen(cboJahr, jahr);
}

int GeometrieImportieren::gewaehltesJahr() const
{
    return GewaehltesJahr(cboJahr);
}

void GeometrieImportieren::dateiOeffnen(const QString& pfad)
{
    // A shapefile comes with the other sets of its folder (the eAMA download unpacked by hand: its field pieces
    // beside its plots); a folder one of whose other files cannot be read leaves the shapefile alone.
    const QFileInfo gewaehlt(pfad);
    // Any of these parts may be the one picked; a chosen .dbf or .prj leads to its folder just as
    // the .shp does.
    const bool shapefile = QStringList{u"shp"_s, u"dbf"_s, u"shx"_s, u"prj"_s, u"cpg"_s}.contains(gewaehlt.suffix().toLower());
    QList<geo::LayerInfo> ebenen;
    QString quelle = pfad;
    QString fehler;
    // A file of many layers (a GeoPackage's views) shows how far it is listed; closing the window stops it, and
    // no other file is chosen meanwhile.
    const auto fortschritt = [this](qint64 gelesen, qint64 anzahl) {
        // DoEvents lets the window redraw and take input while the layers are listed, so the
        // window may be gone afterwards. loaded() then answers false, and the reading ends in the
        // error Cancelled.
        lblVorschau.setCaption(text(lblVorschau.name(), u"ebenen"_s).arg(gelesen).arg(anzahl));
        app().DoEvents();
        return loaded();
    };
    cmdDatei.setEnabled(false);
    try {
        WaitCursor warten(app());
        if (shapefile) {
            try {
                ebenen = geo::readLayers(gewaehlt.absolutePath(), {}, fortschritt);
                // Set after the folder has been read: if readLayers throws, this line is skipped
                // and quelle still names the single file, which is what the fallback below reads.
                quelle = gewaehlt.absolutePath();
            } catch (const geo::GeoError& e) {
                // Without this, closing the window during the folder's reading would start a
                // second reading, of the file alone.
                if (e.problem() == geo::GeoProblem::Cancelled)
                    throw;
                ebenen = geo::readLayers(pfad, {}, fortschritt);
            }
        } else {
            ebenen = geo::readLayers(pfad, {}, fortschritt);
        }
    } catch (const geo::GeoError& e) {
        // Stopped only by closing the window: nothing is left to show.
        if (e.problem() == geo::GeoProblem::Cancelled)
            return;
        fehler = GeofehlerText(e);
    }
    cmdDatei.setEnabled(true);
    lblVorschau.setCaption(QString());
    // Each file is a download of its own: what its question removes is chosen anew.
    chkEntfernen.setValue(0);
    // m_pfad is what readLayer is given later, perhaps a folder, while m_datei is the file the
    // user picked and sees. Both stay empty after an error, so the file opened before is dropped
    // as well.
    m_pfad = fehler.isEmpty() ? quelle : QString();
    m_datei = fehler.isEmpty() ? pfad : QString();
    // After an error the list is still empty, and ebeneZeigen then shows a form without a file.
    m_ebenen = ebenen;
    txtDatei.setText(QDir::toNativeSeparators(m_datei));
    m_laedt = true;
    cboEbene.Clear();
    int erste = 0;
    for (int i = 0; i < m_ebenen.size(); ++i) {
        cboEbene.AddItem(m_ebenen[i].name);
        // In a folder the layer of the picked file is preselected by its base name, so
        // "schlaege.dbf" finds the layer whose dataset is "schlaege.shp". Without a match the
        // first layer is chosen.
        if (quelle != pfad && QFileInfo(m_ebenen[i].dataset).completeBaseName() == gewaehlt.completeBaseName())
            erste = i;
    }
    if (!m_ebenen.isEmpty())
        cboEbene.setListIndex(erste);
    m_laedt = false;
    ebeneZeigen();
    // Reported last, when the form behind the message already stands empty.
    if (!fehler.isEmpty())
        app().MsgBox(fehler, msg::Critical, FehlerTitel);
}

// Shows the chosen layer with its columns proposed; without a file every choice is empty.
void GeometrieImportieren::ebeneZeigen()
{
    // Held until all lists are filled. The single call of vorschauVerwerfen at the end then does
    // what every changed list would otherwise do for itself.
    m_laedt = true;
    // The entries of cboEbene were added in the order of m_ebenen, so the list index is the
    // layer's index too. The null pointer stands for "no file" all through this method.
    const geo::LayerInfo* ebene = cboEbene.listIndex() >= 0 ? &m_ebenen[cboEbene.listIndex()] : nullptr;
    cboSystem.Clear();
    if (ebene && ebene->hasSystem) {
        cboSystem.AddItem(ebene->system.hasCode() ? u"EPSG:%1 %2"_s.arg(ebene->system.epsg()).arg(ebene->systemName)
                                                  : ebene->systemName);
        cboSystem.setItemData(0, ebene->system.epsg());
        cboSystem.setListIndex(0);
    } else if (ebene) {
        // text keys: GeometrieImportieren/cboSystem/*/text
        for (const geo::CoordinateSystem system : AngeboteneSysteme()) {
            const QString code = QString::number(system.epsg());
            cboSystem.AddItem(u"EPSG:%1 %2"_s.arg(code, text(cboSystem.name(), code)));
            cboSystem.setItemData(cboSystem.newIndex(), system.epsg());
        }
    }
    // A system the layer brings along is shown but cannot be changed. Otherwise the offered
    // systems are listed with none of them chosen here, and vorschauErstellen asks for one before
    // it reads.
    cboSystem.setEnabled(ebene && !ebene->hasSystem);
    lblEbene.setCaption(ebene ? TextZaehlen(name(), lblEbene.name(), u"angaben"_s, u"text"_s, ebene->featureCount)
                                    .arg(ebene->geometryType,
                                         ebene->hasSystem ? ebene->systemName : text(lblEbene.name(), u"ohneSystem"_s))
                              : QString());
    const Spaltenzuordnung vorschlag = ebene ? SpaltenVorschlagen(ebene->fields) : Spaltenzuordnung{};
    // In the order of spaltenwahl(), because the loop below pairs the two by index.
    const int vorgeschlagen[] = {vorschlag.feldstueck, vorschlag.schlag, vorschlag.teilschlag, vorschlag.kennung,
                                 vorschlag.nutzung, vorschlag.bezeichnung, vorschlag.flaeche, vorschlag.name,
                                 vorschlag.gebiet};
    const std::vector<ComboBox*> wahl = spaltenwahl();
    for (size_t i = 0; i < wahl.size(); ++i) {
        ComboBox& c = *wahl[i];
        c.Clear();
        c.AddItem(text(u"Spalte"_s, u"keine"_s));
        c.setItemData(0, -1);
        if (ebene)
            for (int f = 0; f < ebene->fields.size(); ++f) {
                c.AddItem(ebene->fields[f].name);
                c.setItemData(c.newIndex(), f);
            }
        // Entry 0 is "none", so a field's entry lies one above its index: a proposal of -1 gives
        // entry 0, field 2 gives entry 3. The data of each entry holds the field's index itself,
        // which zuordnung() reads back.
        c.setListIndex(vorgeschlagen[i] + 1);
        c.setEnabled(ebene != nullptr);
    }
    // The kind has to be settled before the lines below, which enable the plot columns and offer
    // the field-piece layers by it.
    if (ebene)
        (vorschlag.schlaege() ? optSchlaege : optFeldstuecke).setValue(true);
    for (ComboBox* c : {&cboSchlag, &cboTeilschlag})
        c->setEnabled(ebene && optSchlaege.value());
    cmdVorschau.setEnabled(ebene != nullptr);
    feldstueckebeneZeigen();
    m_laedt = false;
    vorschauVerwerfen();
}

// For plots, the file's other layers offered as their field pieces, the first that looks like one proposed.
void GeometrieImportieren::feldstueckebeneZeigen()
{
    // Called from ebeneZeigen with the flag already set and from the option's handler without it.
    // The old value is put back at the end, since clearing the flag here would let ebeneZeigen's
    // later changes count as the user's.
    const bool laedt = m_laedt;
    m_laedt = true;
    cboFeldstueckebene.Clear();
    cboFeldstueckebene.AddItem(text(u"Spalte"_s, u"keine"_s));
    cboFeldstueckebene.setItemData(0, -1);
    int vorschlag = 0;
    const int gewaehlt = cboEbene.listIndex();
    if (gewaehlt >= 0 && optSchlaege.value()) {
        for (int i = 0; i < m_ebenen.size(); ++i) {
            if (i == gewaehlt)
                continue;
            cboFeldstueckebene.AddItem(m_ebenen[i].name);
            // The entry carries the layer's index because the chosen layer is left out and the
            // positions shift: of layers 0, 1 and 2 with 1 chosen, entry 1 carries 0 and entry 2
            // carries 2.
            cboFeldstueckebene.setItemData(cboFeldstueckebene.newIndex(), i);
            const Spaltenzuordnung s = SpaltenVorschlagen(m_ebenen[i].fields);
            // A layer looks like field pieces if its columns hold no plots but do hold a field
            // piece's number or an id. The value 0 means nothing proposed yet, and it is also the
            // entry "none".
            if (vorschlag == 0 && !s.schlaege() && (s.feldstueck >= 0 || s.kennung >= 0))
                vorschlag = cboFeldstueckebene.newIndex();
        }
    }
    cboFeldstueckebene.setListIndex(vorschlag);
    // With the entry "none" alone there is nothing to choose.
    cboFeldstueckebene.setEnabled(cboFeldstueckebene.listCount() > 1);
    m_laedt = laedt;
}

Spaltenzuordnung GeometrieImportieren::zuordnung() const
{
    // Gives the field index kept with the chosen entry, and -1 both for the entry "none" and for a
    // list without a choice.
    const auto spalte = [](const ComboBox& c) { return c.listIndex() < 0 ? -1 : int(c.itemData(c.listIndex())); };
    Spaltenzuordnung s;
    // Starts from the proposal, so that a member not set below keeps its proposed column.
    if (cboEbene.listIndex() >= 0)
        s = SpaltenVorschlagen(m_ebenen[cboEbene.listIndex()].fields);
    s.feldstueck = spalte(cboFeldstueck);
    // For field pieces the plot lists are disabled but still hold their entries, so the kind
    // decides here whether they are read.
    s.schlag = optSchlaege.value() ? spalte(cboSchlag) : -1;
    s.kennung = spalte(cboKennung);
    s.nutzung = spalte(cboNutzung);
    s.bezeichnung = spalte(cboBezeichnung);
    s.flaeche = spalte(cboFlaeche);
    s.name = spalte(cboName);
    s.teilschlag = optSchlaege.value() ? spalte(cboTeilschlag) : -1;
    s.gebiet = m_deutsch ? spalte(cboGebiet) : -1;
    return s;
}

void GeometrieImportieren::onUnload(bool&)
{
    // The preview goes first, then the layers; giveBackMemory comes last, when both have let go of
    // what they held.
    vorschauVerwerfen();
    m_ebenen.clear();
    geo::giveBackMemory();
}

void GeometrieImportieren::vorschauVerwerfen()
{
    // Reset before anything else: karteZeigen and zeileGewaehlt below take the empty m_vorschau as
    // the sign to clear the map and the ticks. A row change reported while the grid is emptied
    // finds no preview either, and so touches none of the emptied lists.
    m_vorschau.reset();
    m_flaeche.clear();
    m_reparieren.clear();
    m_widerspruch.clear();
    m_zeileVon.clear();
    m_zeileVonObjekt.clear();
    m_neu.clear();
    m_neuFeldstueck.clear();
    m_kultur.clear();
    grdVorschau.clearRows();
    karteZeigen();
    lblVorschau.setCaption(QString());
    cmdImportieren.setEnabled(false);
    zeileGewaehlt();
}

void GeometrieImportieren::vorschauErstellen()
{
    // The old preview goes even if one of the checks below stops the new one, so that no import
    // can run on lines that no longer fit the choices.
    vorschauVerwerfen();
    if (cboEbene.listIndex() < 0)
        return;
    const geo::LayerInfo& ebene = m_ebenen[cboEbene.listIndex()];
    // The rows keep the file's name; of a folder, the set's.
    const QString datei = QFileInfo(m_pfad).isDir() ? QFileInfo(ebene.dataset).fileName() : QFileInfo(m_pfad).fileName();
    if (!ebene.hasSystem && cboSystem.listIndex() < 0) {
        app().MsgBox(text(cboSystem.name(), u"fehlt"_s).arg(datei), msg::Exclamation, HinweisTitel);
        if (cboSystem.focusable())
            cboSystem.SetFocus();
        return;
    }
    const Spaltenzuordnung spalten = zuordnung();
    if (optSchlaege.value() && spalten.schlag < 0) {
        app().MsgBox(text(cboSchlag.name(), u"fehlt"_s), msg::Exclamation, HinweisTitel);
        return;
    }
    // Field pieces can be matched by number or by id, so one of the two columns is enough; plots
    // need the column of the plot number.
    if (!optSchlaege.value() && spalten.feldstueck < 0 && spalten.kennung < 0) {
        app().MsgBox(text(cboFeldstueck.name(), u"fehlt"_s), msg::Exclamation, HinweisTitel);
        return;
    }
    const int jahr = gewaehltesJahr();
    // 0 means that no year is chosen.
    if (jahr == 0) {
        app().MsgBox(text(cboJahr.name(), u"fehlt"_s), msg::Exclamation, HinweisTitel);
        return;
    }
    // A layer with a system of its own is read with an empty one here; the chosen code is passed
    // on where the layer has none.
    const geo::CoordinateSystem system = ebene.hasSystem ? geo::CoordinateSystem()
                                                         : geo::CoordinateSystem(int(cboSystem.itemData(cboSystem.listIndex())));
    // Built in a local and moved to m_vorschau when it is complete. The events handled during the
    // reading thus find no half-made preview.
    Importvorschau vorschau;
    try {
        WaitCursor warten(app());
        // A large layer shows how far it is read. Closing the window (Esc) stops the reading, and so does any
        // change of what the preview is made of, which throws the preview away.
        const auto gewaehlt = [this] {
            // Everything the preview is made of, in one comparable value. If the user picks
            // another year while the file is read, the year differs from the one in vorher, the
            // progress call answers false, and the reading stops.
            return std::tuple{m_pfad, cboEbene.listIndex(), cboFeldstueckebene.listIndex(), zuordnung(), optSchlaege.value(),
                              gewaehltesJahr(), cboSystem.listIndex()};
        };
        const auto vorher = gewaehlt();
        const auto fortschritt = [&](qint64 gelesen, qint64 anzahl) {
            lblVorschau.setCaption(text(lblVorschau.name(), u"lesen"_s).arg(gelesen).arg(anzahl));
            app().DoEvents();
            return loaded() && gewaehlt() == vorher;
        };
        const geo::LayerContents inhalt = geo::readLayer(m_pfad, ebene.name, system, {}, fortschritt);
        std::optional<Feldstueckebene> feldstuecke;
        // -1 is the entry "none"; other values are indices into m_ebenen.
        const int stuecke = cboFeldstueckebene.listIndex() >= 0 ? int(cboFeldstueckebene.itemData(cboFeldstueckebene.listIndex())) : -1;
        if (optSchlaege.value() && stuecke >= 0) {
            const geo::LayerInfo& andere = m_ebenen[stuecke];
            // A field-piece layer without a system of its own stands in the plots' system.
            const geo::CoordinateSystem ersatz = andere.hasSystem ? geo::CoordinateSystem() : ebene.hasSystem ? ebene.system : system;
            // The second layer has no column lists in the form, so its columns are the proposed
            // ones.
            feldstuecke = Feldstueckebene{geo::readLayer(m_pfad, andere.name, ersatz, {}, fortschritt),
                                          SpaltenVorschlagen(andere.fields)};
        }
        const Database db = Database::open(Betriebspfad());
        vorschau = VorschauErstellen(db, inhalt, spalten, jahr, datei, feldstuecke ? &*feldstuecke : nullptr);
    } catch (const geo::GeoError& fehler) {
        // A reading stopped by the user ends without a message. Other errors are shown, and
        // m_vorschau stays empty in either case.
        if (fehler.problem() != geo::GeoProblem::Cancelled)
            app().MsgBox(GeofehlerText(fehler), msg::Critical, FehlerTitel);
        return;
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), name(), fehler, Fehlermodus::Laden);
        return;
    }
    m_vorschau = std::move(vorschau);
    // The lists get one entry per line before the first row is added, since zeileZeigen and
    // zeileGewaehlt index them by the line without checking their size.
    m_flaeche.assign(size_t(m_vorschau->zeilen.size()), false);
    m_reparieren.assign(size_t(m_vorschau->zeilen.size()), false);
    m_widerspruch.assign(size_t(m_vorschau->zeilen.size()), false);
    // Filled for the whole preview before a line is shown, because the text of one line may name
    // features of later ones. Plots and field pieces can come from two layers whose numbers
    // overlap, so the key holds the kind as well. Lines without a place in the file get no entry.
    for (int i = 0; i < m_vorschau->zeilen.size(); ++i)
        if (m_vorschau->zeilen[i].position > 0) {
            m_zeileVon.insert({m_vorschau->zeilen[i].schlag, m_vorschau->zeilen[i].position}, i);
            m_zeileVonObjekt.insert({m_vorschau->zeilen[i].schlag, m_vorschau->zeilen[i].objekt}, i);
        }
    m_neu.assign(size_t(m_vorschau->zeilen.size()), false);
    m_neuFeldstueck.assign(size_t(m_vorschau->zeilen.size()), false);
    m_kultur.assign(size_t(m_vorschau->zeilen.size()), 0);
    // Stands apart from the reading above: if the crops cannot be looked up, the error is reported
    // and the preview is shown all the same.
    try {
        // The crop each use code stands for, shown on the line before its tick.
        const Database db = Database::open(Betriebspfad());
        // The country of the codes is taken from the name of their column; with no code column
        // chosen it stays empty.
        const QString land = spalten.nutzung >= 0 ? NutzungscodeLand(ebene.fields.value(spalten.nutzung).name) : QString();
        // Crop 0 means none found. Such a plot can still be ticked, and importieren then asks for
        // its crop.
        for (int i = 0; i < m_vorschau->zeilen.size(); ++i)
            if (SchlagAnlegbar(m_vorschau->zeilen[i]) && !m_vorschau->zeilen[i].nutzung.isEmpty())
                m_kultur[size_t(i)] = KulturZumNutzungscode(db, NutzungscodeListe(), land, m_vorschau->zeilen[i].nutzung);
        kulturenLaden();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), name(), fehler, Fehlermodus::Laden);
    }
    int zugeordnet = 0, mehrdeutig = 0, ohneBetrieb = 0, ohneGeometrie = 0, widerspruechlich = 0;
    for (int i = 0; i < m_vorschau->zeilen.size(); ++i) {
        const Vorschauzeile& z = m_vorschau->zeilen[i];
        // A contradictory line is counted as matched as well; the caption names these as a part of
        // that number and not as a fifth group.
        if (z.art == Zuordnung::Zugeordnet && z.widerspruch)
            ++widerspruechlich;
        (z.art == Zuordnung::Zugeordnet   ? zugeordnet
         : z.art == Zuordnung::Mehrdeutig ? mehrdeutig
         : z.art == Zuordnung::OhneBetrieb ? ohneBetrieb
                                           : ohneGeometrie)++;
        // The row is added with empty texts first, because zeileZeigen writes into the cells of an
        // existing row.
        grdVorschau.addRow(std::vector<Variant>(std::size_t(grdVorschau.columnCount()), Variant(QString())));
        zeileZeigen(i);
    }
    lblVorschau.setCaption(text(lblVorschau.name(), u"summe"_s)
                               .arg(QString::number(zugeordnet), QString::number(mehrdeutig), QString::number(ohneBetrieb),
                                    QString::number(ohneGeometrie))
                           + (widerspruechlich > 0 ? u". "_s + text(lblVorschau.name(), u"widerspruechlich"_s).arg(widerspruechlich) : QString()));
    // The import is offered when something is matched or when a plot or a field piece can be made,
    // even if nothing is ticked yet.
    cmdImportieren.setEnabled(zugeordnet > 0 || std::any_of(m_vorschau->zeilen.cbegin(), m_vorschau->zeilen.cend(), SchlagAnlegbar)
                              || std::any_of(m_vorschau->zeilen.cbegin(), m_vorschau->zeilen.cend(), FeldstueckAnlegbar));
    karteZeigen();
    if (grdVorschau.rowCount() > 0)
        grdVorschau.setRow(0);
    // Needed for an empty preview too, where no row becomes current and the ticks have to be
    // switched off.
    zeileGewaehlt();
}

// The preview's map: the farm's polygons of the year of the preview's kind in outline, the file's features filled
// by their line's state (of plots with their field-piece layer, that layer's in outline too), in the farm's own
// drawing system (as the map window draws it).
void GeometrieImportieren::karteZeigen()
{
    // Starts at 1 and runs in the order of Staende, which is read at stand - 1: Mehrdeutig is 3
    // and takes entry 2, "mehrdeutig".
    enum Stand { Passend = 1, Widerspruechlich, Mehrdeutig, Ohne };
    // text keys: GeometrieImportieren/mapVorschau/*/text
    static const std::pair<const char*, MapColour> Staende[] = {
        {"zugeordnet", 0x5fa84a}, {"widerspruechlich", 0xe8902c}, {"mehrdeutig", 0xd9c542}, {"ohne", 0x5b86c9}};
    // The map is drawn at its aim up to 20,000 plots (map/bench); a file beyond that is listed without its map, so
    // that its preview stays as quick as its matching.
    constexpr qsizetype HoechstensGezeichnet = 20000;
    std::vector<Kartenflaeche> flaechen;
    std::vector<std::vector<MapRing>> umrisse;
    if (m_vorschau && m_vorschau->zeilen.size() <= HoechstensGezeichnet) {
        try {
            Database db = Database::open(Betriebspfad());
            geo::CoordinateSystem system = Messsystem(db);
            // Without a system known for the farm, both the farm's outlines and the file's
            // features are drawn in Austria Lambert; they must share one system to lie on each
            // other.
            if (!system.hasCode())
                system = geo::CoordinateSystem::austriaLambert();
            for (auto& [schluessel, ringe] :
                 KartengeometrieLesen(db, m_vorschau->jahr, m_vorschau->schlaege ? Kartenebene::Schlaege : Kartenebene::Feldstuecke, system))
                umrisse.push_back(std::move(ringe));
            for (int i = 0; i < m_vorschau->zeilen.size(); ++i) {
                const Vorschauzeile& z = m_vorschau->zeilen[i];
                // Such lines have nothing to draw and stand in the list alone.
                if (z.geometrie.isEmpty() || z.art == Zuordnung::OhneGeometrie)
                    continue;
                Kartenflaeche f;
                try {
                    for (const QList<QPointF>& ring : geo::rings(geo::transformed(z.geometrie, system)))
                        f.ringe.emplace_back(ring.cbegin(), ring.cend());
                } catch (const geo::GeoError& fehler) {
                    // A missing module would fail for every feature in the same way, so it ends
                    // the whole drawing instead of being skipped feature by feature.
                    if (fehler.problem() == geo::GeoProblem::ModuleMissing)
                        throw;
                    continue;   // a feature beyond what the transformation covers is listed, not drawn
                }
                // With plots, the file's field pieces stand around them in outline as the farm's do.
                if (m_vorschau->schlaege && !z.schlag) {
                    umrisse.push_back(std::move(f.ringe));
                    continue;
                }
                const Stand stand = z.art == Zuordnung::Zugeordnet ? (z.widerspruch ? Widerspruechlich : Passend)
                                    : z.art == Zuordnung::Mehrdeutig ? Mehrdeutig
                                                                     : Ohne;
                // One above the index, as the click handler and zeileGewaehlt expect. Lines
                // skipped above leave gaps in the numbers, so the key is not the place in
                // flaechen.
                f.nummer = i + 1;
                f.kultur = stand;
                // text keys: GeometrieImportieren/mapVorschau/*/text
                f.kulturname = text(mapVorschau.name(), QString::fromLatin1(Staende[stand - 1].first));
                f.kulturfarbe = Staende[stand - 1].second;
                // A plot with a number is labelled like "11/2", otherwise the field piece's number
                // stands alone, and a feature without either shows its place in the file.
                f.beschriftung = {z.schlag && z.schlagnummer > 0 ? u"%1/%2"_s.arg(z.feldstuecknummer).arg(z.schlagnummer)
                                  : z.feldstuecknummer > 0        ? QString::number(z.feldstuecknummer)
                                                                  : QString::number(z.position)};
                flaechen.push_back(std::move(f));
            }
        } catch (const geo::GeoError&) {
            // Half a map would mislead, so a failure leaves it empty. No message is shown, since
            // the list does not depend on the map.
            flaechen.clear();
            umrisse.clear();
        } catch (const RuntimeError&) {
            flaechen.clear();
            umrisse.clear();
        }
    }
    // Also reached with both lists empty, which is how a discarded preview's shapes leave the map.
    // The contents are set before the view is fitted to them and drawn.
    m_karte.setzen(std::move(flaechen));
    m_karte.umrisseSetzen(std::move(umrisse));
    m_karte.einpassen();
    m_karte.zeigen(mapVorschau);
}

void GeometrieImportieren::zeileZeigen(int i)
{
    const Vorschauzeile& z = m_vorschau->zeilen[i];
    const QString haken = text(grdVorschau.name(), u"haken"_s);
    // Numbers of 0 or less stand for "unknown" and leave the cell blank.
    const auto nummer = [](int n) { return n > 0 ? Variant(n) : Variant(QString()); };
    grdVorschau.setCellValue(i, Zuordnungsspalte, zuordnungText(z));
    grdVorschau.setCellValue(i, Feldstueckspalte, nummer(z.feldstuecknummer));
    grdVorschau.setCellValue(i, Schlagspalte, z.schlag ? nummer(z.schlagnummer) : Variant(QString()));
    grdVorschau.setCellValue(i, Namensspalte, z.bezeichnung);
    grdVorschau.setCellValue(i, Kennungsspalte, z.teilschlag.isEmpty() ? z.kennung : z.kennung + u' ' + z.teilschlag);
    grdVorschau.setCellValue(i, Nutzungsspalte, z.nutzungsname.isEmpty() ? z.nutzung : z.nutzung + u' ' + z.nutzungsname);
    grdVorschau.setCellValue(i, Erfasstspalte, Hektar(z.erfasst));
    // With the repair ticked, the cell shows the area the polygon will have once it is repaired. A
    // tick therefore changes this column too, and the handlers write the whole line anew.
    grdVorschau.setCellValue(i, Polygonspalte, Hektar(m_reparieren[size_t(i)] ? z.reparierteFlaeche : z.polygonflaeche));
    grdVorschau.setCellValue(i, Befundspalte, befundText(z));
    grdVorschau.setCellValue(i, Uebernahmespalte, m_flaeche[size_t(i)] ? haken : QString());
    // text keys: GeometrieImportieren/grdVorschau/repariert/text
    grdVorschau.setCellValue(i, Ungueltigspalte, Ungueltigtext(z, text(grdVorschau.name(), u"repariert"_s)));
    grdVorschau.setCellValue(i, Reparaturspalte, m_reparieren[size_t(i)] ? haken : QString());
    // One column serves both ticks, the new plot's and the new field piece's.
    grdVorschau.setCellValue(i, Neuspalte, m_neu[size_t(i)] || m_neuFeldstueck[size_t(i)] ? haken : QString());
    // The crop is stored as a number and named through cboKultur, so the list must be loaded
    // before the lines are shown. A number that is not in the list leaves the cell blank.
    const int kultur = Eintrag(cboKultur, m_kultur[size_t(i)]);
    grdVorschau.setCellValue(i, Kulturspalte, SchlagAnlegbar(z) && kultur >= 0 ? cboKultur.list(kultur) : QString());
    // text keys: GeometrieImportieren/grdVorschau/rot/text, GeometrieImportieren/grdVorschau/gelb/text
    grdVorschau.setCellValue(i, Gebietsspalte, z.gebiet.isEmpty() ? QString() : text(grdVorschau.name(), z.gebiet));
}

// The farm's crops to choose from for a new plot.
void GeometrieImportieren::kulturenLaden()
{
    m_laedt = true;
    cboKultur.Clear();
    const Database db = Database::open(Betriebspfad());
    for (auto k = db.openRecordset(u"Select Lnummer, Nummer, Bezeichnung from Kulturen where Nummer > 0 order by Nummer"_s);
         !k->IsEOF(); k->MoveNext()) {
        // The user sees Nummer and name, while the entry carries Lnummer. m_kultur holds the same
        // Lnummer, which is what Eintrag looks for.
        cboKultur.AddItem(u"%1 %2"_s.arg(k->Fields(1).Value().toString(), k->Fields(2).Value().toString().trimmed()));
        cboKultur.setItemData(cboKultur.newIndex(), k->Fields(0).Value().toLong());
    }
    m_laedt = false;
}

void GeometrieImportieren::neuSetzen()
{
    const int i = m_vorschau ? grdVorschau.row() : -1;
    // zeileGewaehlt sets this box itself under m_laedt; without the check, moving to another line
    // could write that line's state back as if it had been clicked.
    if (m_laedt || i < 0 || size_t(i) >= m_neu.size())
        return;
    m_neu[size_t(i)] = chkNeu.value() == 1;
    zeileZeigen(i);
    // Run after the change, because the crop list is enabled only for a ticked line.
    zeileGewaehlt();
}

// A field piece's tick; its plots lose theirs with it.
void GeometrieImportieren::neuesFeldstueckSetzen()
{
    const int i = m_vorschau ? grdVorschau.row() : -1;
    if (m_laedt || i < 0 || size_t(i) >= m_neuFeldstueck.size())
        return;
    m_neuFeldstueck[size_t(i)] = chkNeuFeldstueck.value() == 1;
    zeileZeigen(i);
    // Ticking a field piece leaves its plots as they are; the user ticks them one by one.
    // Unticking it clears the plots that now have no field piece, while a plot on one of the
    // farm's own keeps its tick.
    if (!m_neuFeldstueck[size_t(i)])
        for (int j = 0; j < m_vorschau->zeilen.size(); ++j)
            if (m_neu[size_t(j)] && !feldstueckAngelegt(m_vorschau->zeilen[j])) {
                m_neu[size_t(j)] = false;
                zeileZeigen(j);
            }
    zeileGewaehlt();
}

// Whether a plot's line has a field piece to be made on: the farm's, or its feature's ticked new.
bool GeometrieImportieren::feldstueckAngelegt(const Vorschauzeile& z) const
{
    // A number other than 0 is a field piece the farm already has, so no tick is needed.
    if (z.feldstueck != 0)
        return true;
    for (int j = 0; j < m_vorschau->zeilen.size(); ++j) {
        const Vorschauzeile& f = m_vorschau->zeilen[j];
        // A new field piece comes either from a field-piece feature or from a plot's feature, and
        // the kind of line f decides which reference of z is compared. Comparing one id with both
        // kinds could hit a feature of the other layer with the same number.
        if (f.schlag ? f.objekt == z.feldstueckAusSchlag : f.objekt == z.neuesFeldstueck)
            return m_neuFeldstueck[size_t(j)];
    }
    // Neither reference leads to a line, so there is nothing the plot could be made on.
    return false;
}

void GeometrieImportieren::kulturSetzen()
{
    const int i = m_vorschau ? grdVorschau.row() : -1;
    // Without a chosen entry there is no data to read, and the crop set before stays.
    if (m_laedt || i < 0 || size_t(i) >= m_kultur.size() || cboKultur.listIndex() < 0)
        return;
    m_kultur[size_t(i)] = cboKultur.itemData(cboKultur.listIndex());
    zeileZeigen(i);
}

// How the line was matched, or why not: an ambiguous one with the field pieces or plots its key names ("11/2
// Hausacker" for a plot) and the other features naming the same.
QString GeometrieImportieren::zuordnungText(const Vorschauzeile& z) const
{
    // text keys: GeometrieImportieren/grdVorschau/*/text
    switch (z.art) {
    case Zuordnung::Zugeordnet:
        if (z.widerspruch) {
            // The method is given the line and not its index, so it finds the index by kind and
            // position. The tick then decides whether the text also says that the contradiction
            // was accepted.
            const int zeile = m_zeileVon.value({z.schlag, z.position}, -1);
            return zeile >= 0 && m_widerspruch[size_t(zeile)] ? text(grdVorschau.name(), u"widerspruchGewaehlt"_s).arg(widerspruchText(z))
                                                             : widerspruchText(z);
        }
        // text keys: GeometrieImportieren/grdVorschau/*/text
        return text(grdVorschau.name(), z.weg == Zuordnungsweg::Kennung ? u"zugeordnetKennung"_s
                                        : z.weg == Zuordnungsweg::Lage  ? u"zugeordnetLage"_s
                                                                        : u"zugeordnet"_s);
    case Zuordnung::Mehrdeutig: {
        QStringList kandidaten;
        for (const Betriebsstelle& k : z.kandidaten)
            kandidaten.append((k.anbau != 0 ? u"%1/%2"_s.arg(k.feldstuecknummer).arg(k.schlagnummer) : QString::number(k.feldstuecknummer))
                              + (k.bezeichnung.isEmpty() ? QString() : u' ' + k.bezeichnung));
        // The list includes the line's own feature, hence the 1 taken off. At position 3 with the
        // list 3, 7, 9 the text counts 2 and names 7 and 9.
        if (z.gleicherSchluessel.size() > 1)
            kandidaten.append(TextZaehlen(name(), grdVorschau.name(), u"gleicherSchluessel"_s, u"text"_s, z.gleicherSchluessel.size() - 1)
                                  .arg(objekteText(z, z.gleicherSchluessel)));
        return text(grdVorschau.name(), u"mehrdeutig"_s).arg(kandidaten.join(u", "_s));
    }
    case Zuordnung::OhneBetrieb: {
        // text keys: GeometrieImportieren/grdVorschau/*/text
        // The features these name by their id, as the user counts them.
        const auto nachId = [this](bool schlag, qint64 objekt) {
            // An id whose feature has no line is shown as it stands.
            const int zeile = m_zeileVonObjekt.value({schlag, objekt}, -1);
            return zeile >= 0 ? objektText(schlag, m_vorschau->zeilen[zeile].position) : QString::number(objekt);
        };
        // The order of these cases counts. A plot lying in another feature is told first where its
        // field piece comes from. One whose own feature is to give the field piece passes on to
        // the obstacles below, as a field-piece line does.
        if (z.schlag && z.neuesFeldstueck >= 0)
            return text(grdVorschau.name(), u"imNeuenFeldstueck"_s).arg(nachId(false, z.neuesFeldstueck));
        if (z.schlag && z.feldstueckAusSchlag >= 0 && z.feldstueckAusSchlag != z.objekt)
            return text(grdVorschau.name(), u"imFeldstueckVon"_s).arg(nachId(true, z.feldstueckAusSchlag));
        if (z.schlag && z.feldstueckAusSchlag < 0)
            return text(grdVorschau.name(), u"ohneSchlag"_s);
        if (z.hindernis == Neuanlagehindernis::NummerVergeben)
            return text(grdVorschau.name(), u"nummerVergeben"_s).arg(QString::number(z.feldstuecknummer), z.vergeben.bezeichnung);
        if (z.hindernis == Neuanlagehindernis::LiegtAuf)
            return text(grdVorschau.name(), u"liegtAuf"_s)
                .arg(QString::number(z.vergeben.feldstuecknummer) + (z.vergeben.bezeichnung.isEmpty() ? QString() : u' ' + z.vergeben.bezeichnung));
        if (z.hindernis == Neuanlagehindernis::NummerDoppelt)
            return TextZaehlen(name(), grdVorschau.name(), u"nummerDoppelt"_s, u"text"_s, z.gleicheNummer.size() - 1)
                .arg(QString::number(z.feldstuecknummer), objekteText(z, z.gleicheNummer));
        // text keys: GeometrieImportieren/grdVorschau/*/text
        return text(grdVorschau.name(), z.schlag ? u"ohneFeldstueckUndSchlag"_s : u"ohneFeldstueck"_s);
    }
    case Zuordnung::OhneGeometrie:
        break;
    }
    return text(grdVorschau.name(), u"ohneGeometrie"_s);
}

// What the check list would find of the line's polygon once written: "Fläche weicht ab", "außerhalb des Feldstücks".
QString GeometrieImportieren::befundText(const Vorschauzeile& z) const
{
    // The findings concern a polygon on a place of the farm; a line without a match has none to
    // compare with.
    if (z.art != Zuordnung::Zugeordnet)
        return QString();
    QStringList befunde;
    if (z.flaecheWeichtAb())
        befunde.append(text(grdVorschau.name(), u"flaecheWeichtAb"_s));
    if (z.ausserhalb)
        befunde.append(text(grdVorschau.name(), u"ausserhalb"_s));
    return befunde.join(u", "_s);
}

// A field piece or plot of the farm as the preview names it: "5/1 Hofbreite", "5 Hofbreite".
QString GeometrieImportieren::stelleText(const Betriebsstelle& s) const
{
    // A field piece is told from a plot by anbau being 0.
    return (s.anbau != 0 ? u"%1/%2"_s.arg(s.feldstuecknummer).arg(s.schlagnummer) : QString::number(s.feldstuecknummer))
           + (s.bezeichnung.isEmpty() ? QString() : u' ' + s.bezeichnung);
}

// The polygons the write keeps, named after the question: the first ten, those outside their field piece marked.
QString GeometrieImportieren::behaltenText(const Ersetzung& e) const
{
    constexpr int Hoechstens = 10;
    if (e.behaltene.isEmpty())
        return QString();
    QStringList namen;
    for (const Behaltenes& b : e.behaltene.mid(0, Hoechstens))
        namen.append(b.ausserhalb ? text(cmdImportieren.name(), u"ausserhalbMarke"_s).arg(stelleText(b.stelle)) : stelleText(b.stelle));
    // With 12 kept polygons ten are named and the dots stand for two; with exactly 10 there are no
    // dots.
    if (e.behaltene.size() > Hoechstens)
        namen.append(u"…"_s);
    return u"\n\n"_s + text(cmdImportieren.name(), u"behaltene"_s).arg(namen.join(u", "_s));
}

// A feature as the user finds it in the file: its place in the file's order from 1, with its key there ("3 (12/1)").
QString GeometrieImportieren::objektText(bool schlag, int position) const
{
    const int zeile = m_zeileVon.value({schlag, position}, -1);
    if (zeile < 0)
        return QString::number(position);
    const Vorschauzeile& f = m_vorschau->zeilen[zeile];
    // The numbers come first, then the id, then a plot number whose field piece is unknown. At
    // position 4 with nothing but the id "A7" the text is "4 (A7)"; with none of these it is "4".
    const QString schluessel = f.feldstuecknummer > 0 ? (f.schlag && f.schlagnummer > 0 ? u"%1/%2"_s.arg(f.feldstuecknummer).arg(f.schlagnummer)
                                                                                        : QString::number(f.feldstuecknummer))
                               : !f.kennung.isEmpty()  ? f.kennung
                               : f.schlagnummer > 0    ? QString::number(f.schlagnummer)
                                                       : QString();
    return schluessel.isEmpty() ? QString::number(position) : u"%1 (%2)"_s.arg(position).arg(schluessel);
}

// The other features of a list that holds the line's own: the first few, as many features of one key would fill
// the line.
QString GeometrieImportieren::objekteText(const Vorschauzeile& z, const QList<int>& positionen) const
{
    constexpr int Hoechstens = 3;
    QStringList objekte;
    int andere = 0;
    for (int p : positionen) {
        if (p == z.position)
            continue;
        // Counts on beyond the limit, so that the dots can tell that more follow: for position 2
        // in the list 1 to 5 it names 1, 3 and 4, and the dots stand for 5.
        if (++andere <= Hoechstens)
            objekte.append(objektText(z.schlag, p));
    }
    if (andere > Hoechstens)
        objekte.append(u"…"_s);
    return objekte.join(u", "_s);
}

// "widersprüchlich: Nummer 3, Lage 4 Kirchfeld": the key that matched, and what speaks against it.
QString GeometrieImportieren::widerspruchText(const Vorschauzeile& z) const
{
    // text keys: GeometrieImportieren/grdVorschau/*/text
    QStringList teile{z.weg == Zuordnungsweg::Kennung
                          ? text(grdVorschau.name(), u"widerspruchKennung"_s).arg(z.kennung)
                          : text(grdVorschau.name(), u"widerspruchNummer"_s)
                                .arg(z.schlag ? u"%1/%2"_s.arg(z.feldstuecknummer).arg(z.schlagnummer) : QString::number(z.feldstuecknummer))};
    // widerspruch is read without a check, so callers have to make sure it is set; zuordnungText
    // and zeileGewaehlt do so.
    if (z.widerspruch->lage)
        teile.append(text(grdVorschau.name(), u"widerspruchLage"_s)
                         .arg(QString::number(z.widerspruch->lage->feldstuecknummer)
                              + (z.widerspruch->lage->bezeichnung.isEmpty() ? QString() : u' ' + z.widerspruch->lage->bezeichnung)));
    // The contradiction in area is put into words only if both areas are known, since both are
    // printed.
    if (z.widerspruch->flaeche && z.erfasst && z.polygonflaeche)
        teile.append(text(grdVorschau.name(), u"widerspruchFlaeche"_s).arg(SprachZahl(*z.polygonflaeche, 2), SprachZahl(*z.erfasst, 2)));
    return text(grdVorschau.name(), u"widerspruechlich"_s).arg(teile.join(u", "_s));
}

// The ticks below the preview stand for its current line: the area only for a matched polygon that has one (or
// gets one by its repair), the repair only for a matched invalid polygon.
void GeometrieImportieren::zeileGewaehlt()
{
    const int i = m_vorschau ? grdVorschau.row() : -1;
    // Null without a preview or a current line. The boxes below are then unticked and disabled,
    // and the short-circuited conditions keep the lists from being indexed with -1.
    const Vorschauzeile* z = i >= 0 && i < m_vorschau->zeilen.size() ? &m_vorschau->zeilen[i] : nullptr;
    const bool zugeordnet = z && z->art == Zuordnung::Zugeordnet;
    m_karte.auswaehlen(z ? std::vector<int>{i + 1} : std::vector<int>{});
    m_karte.zeigen(mapVorschau);
    // The values set below are those already stored; the flag keeps the boxes' handlers from
    // storing them again and calling this method anew.
    m_laedt = true;
    chkReparieren.setValue(zugeordnet && m_reparieren[size_t(i)] ? 1 : 0);
    chkReparieren.setEnabled(zugeordnet && z->ungueltig.has_value());
    // The reason whole, which the preview's column may cut.
    chkReparieren.setToolTipText(z ? Ungueltigtext(*z, text(grdVorschau.name(), u"repariert"_s)) : QString());
    chkWiderspruch.setValue(zugeordnet && m_widerspruch[size_t(i)] ? 1 : 0);
    chkWiderspruch.setEnabled(zugeordnet && z->widerspruch.has_value());
    // The contradiction whole, which the preview's column may cut.
    chkWiderspruch.setToolTipText(zugeordnet && z->widerspruch ? widerspruchText(*z) : QString());
    chkFlaeche.setValue(zugeordnet && m_flaeche[size_t(i)] ? 1 : 0);
    // The area can also be ticked when there is none yet but the repair is ticked, because the
    // repair will provide one.
    chkFlaeche.setEnabled(zugeordnet && (z->polygonflaeche || m_reparieren[size_t(i)]));
    // A plot in a field piece of the file can be made once that field piece is ticked.
    const bool anlegbar = z && SchlagAnlegbar(*z) && feldstueckAngelegt(*z);
    chkNeu.setValue(anlegbar && m_neu[size_t(i)] ? 1 : 0);
    chkNeu.setEnabled(anlegbar);
    const bool feldstueck = z && FeldstueckAnlegbar(*z);
    chkNeuFeldstueck.setValue(feldstueck && m_neuFeldstueck[size_t(i)] ? 1 : 0);
    chkNeuFeldstueck.setEnabled(feldstueck);
    cboKultur.setListIndex(anlegbar ? Eintrag(cboKultur, m_kultur[size_t(i)]) : -1);
    // The proposed crop is shown as soon as the plot can be made, but it can be changed only once
    // the plot is ticked.
    cboKultur.setEnabled(anlegbar && m_neu[size_t(i)]);
    m_laedt = false;
}

void GeometrieImportieren::hakenSetzen(CheckBox& haken, std::vector<bool>& liste)
{
    const int i = m_vorschau ? grdVorschau.row() : -1;
    // The list is sized by the preview, so a row beyond it is ignored.
    if (m_laedt || i < 0 || size_t(i) >= liste.size())
        return;
    liste[size_t(i)] = haken.value() == 1;
    // An area that only the repair gives goes with it.
    const Vorschauzeile& z = m_vorschau->zeilen[i];
    // Runs after each of the three boxes, but changes something only when the repair was just
    // unticked on a polygon without an area: its area tick would otherwise stay set behind a
    // disabled box.
    if (!z.polygonflaeche && !m_reparieren[size_t(i)])
        m_flaeche[size_t(i)] = false;
    zeileZeigen(i);
    zeileGewaehlt();
}

void GeometrieImportieren::importieren()
{
    if (!m_vorschau)
        return;
    // Refers into m_vorschau, so it is valid only until vorschauVerwerfen below.
    const Importvorschau& vorschau = *m_vorschau;
    Importauswahl auswahl;
    for (int i = 0; i < vorschau.zeilen.size(); ++i) {
        // The ticks are passed on as line indices into the same preview.
        if (m_reparieren[size_t(i)])
            auswahl.reparieren.append(i);
        if (m_flaeche[size_t(i)])
            auswahl.flaecheUebernehmen.append(i);
        if (m_widerspruch[size_t(i)])
            auswahl.widerspruechlich.append(i);
    }
    auswahl.uebrigeEntfernen = chkEntfernen.value() == 1;
    // A new plot without a crop asks for it.
    for (int i = 0; i < vorschau.zeilen.size(); ++i) {
        // Checked before the database is opened, so that nothing is written for the other lines.
        // The first such line becomes the current one, with the crop list ready for input.
        if (!m_neu[size_t(i)] || m_kultur[size_t(i)] != 0)
            continue;
        const Vorschauzeile& z = vorschau.zeilen[i];
        app().MsgBox(text(cboKultur.name(), u"fehlt"_s).arg(u"%1/%2"_s.arg(z.feldstuecknummer).arg(z.schlagnummer), z.nutzung),
                     msg::Exclamation, HinweisTitel);
        grdVorschau.setRow(i);
        zeileGewaehlt();
        if (cboKultur.focusable())
            cboKultur.SetFocus();
        return;
    }
    Neuanlage neu;
    for (int i = 0; i < vorschau.zeilen.size(); ++i) {
        if (m_neuFeldstueck[size_t(i)])
            neu.feldstuecke.append(i);
        // A plot's entry carries its crop beside the line's index, while a field piece needs the
        // index alone.
        if (m_neu[size_t(i)])
            neu.schlaege.append({i, m_kultur[size_t(i)]});
    }
    Importergebnis ergebnis;
    try {
        Database db = Database::open(Betriebspfad());
        // Counted ahead of the writing, because the questions below are put with these numbers.
        Ersetzung ersetzung = ErsetzungZaehlen(db, vorschau, auswahl);
        // A kept plot far from its field piece's new polygon would frame the map far beyond the farm.
        QStringList aussen;
        for (const Behaltenes& b : ersetzung.behaltene)
            if (b.ausserhalb)
                aussen.append(stelleText(b.stelle));
        if (!aussen.isEmpty()) {
            const int antwort = app().MsgBox(text(cmdImportieren.name(), u"ausserhalb"_s).arg(aussen.join(u", "_s)),
                                             msg::YesNoCancel | msg::Question | msg::DefaultButton1, FrageTitel);
            // Cancel leaves the preview and its ticks as they are, and the import can be started
            // again.
            if (antwort == msg::Cancel)
                return;
            auswahl.ausserhalbEntfernen = antwort == msg::Yes;
            // The answer changes which polygons are removed and which are kept, so the first count
            // no longer fits the next question.
            ersetzung = ErsetzungZaehlen(db, vorschau, auswahl);
        }
        // An import that replaces and removes nothing is written without this question.
        if (ersetzung.ersetzt + ersetzung.entfernt > 0) {
            const bool feldstuecke = std::any_of(vorschau.zeilen.cbegin(), vorschau.zeilen.cend(),
                                                 [](const Vorschauzeile& z) { return !z.schlag; });
            // text keys: GeometrieImportieren/Art/*/text
            const QString art = !vorschau.schlaege ? u"feldstuecke"_s : feldstuecke ? u"feldstueckeUndSchlaege"_s : u"schlaege"_s;
            // The five texts fill %1 to %5 in one step; the number of new polygons then takes the
            // next placeholder, %6.
            const QString frage = text(cmdImportieren.name(), u"ersetzen"_s)
                                      .arg(text(u"Art"_s, art), QString::number(vorschau.jahr), QString::number(ersetzung.ersetzt),
                                           QString::number(ersetzung.behalten), QString::number(ersetzung.entfernt))
                                      .arg(ersetzung.neu)
                                  + behaltenText(ersetzung);
            // No is the default button, so a hasty Enter keeps the old polygons.
            if (app().MsgBox(frage, msg::YesNo | msg::Question | msg::DefaultButton2, FrageTitel) != msg::Yes)
                return;
        }
        WaitCursor warten(app());
        ergebnis = ImportSchreiben(db, vorschau, auswahl, neu, QDate::currentDate().toString(u"yyyyMMdd"_s));
    } catch (const geo::GeoError& fehler) {
        app().MsgBox(GeofehlerText(fehler), msg::Critical, FehlerTitel);
        return;
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), name(), fehler, Fehlermodus::Speichern);
        return;
    }
    // Other users of a table are told of a change only if this import added rows to it.
    if (ergebnis.feldstuecke > 0)
        TabelleGeaendert(u"Feldstücke"_s);
    if (ergebnis.schlaege > 0)
        TabelleGeaendert(u"Anbau"_s);
    QString meldung = TextZaehlen(name(), cmdImportieren.name(), u"fertig"_s, u"text"_s, ergebnis.polygone)
                          .arg(QString::number(vorschau.jahr), vorschau.quelldatei);
    if (ergebnis.feldstuecke > 0)
        meldung += u' ' + TextZaehlen(name(), cmdImportieren.name(), u"feldstuecke"_s, u"text"_s, ergebnis.feldstuecke);
    if (ergebnis.schlaege > 0)
        meldung += u' ' + TextZaehlen(name(), cmdImportieren.name(), u"neu"_s, u"text"_s, ergebnis.schlaege);
    if (!auswahl.flaecheUebernehmen.isEmpty())
        meldung += u' ' + TextZaehlen(name(), cmdImportieren.name(), u"flaechen"_s, u"text"_s,
                                      auswahl.flaecheUebernehmen.size());
    QList<std::pair<QString, Nichtangelegt>> nicht;
    // The entries hold line indices, which say nothing to the user; objektText turns them into the
    // place and key in the file. It reads m_vorschau, so this has to happen before the preview is
    // discarded.
    for (const auto& [i, grund] : ergebnis.nichtAngelegt)
        nicht.append({objektText(true, vorschau.zeilen[i].position), grund});
    if (const QString fehlt = NichtAngelegtText(nicht); !fehlt.isEmpty())
        meldung += u"\n\n"_s + fehlt;
    // The lines describe the farm as it was before the import, and a second import from them would
    // write the same again. The message is complete by now, since vorschau is gone after this
    // call.
    vorschauVerwerfen();
    // The warning sign is shown if a ticked plot could not be made, even though the rest was
    // written.
    app().MsgBox(meldung, nicht.isEmpty() ? msg::Information : msg::Exclamation, HinweisTitel);
    // The check list is the likely next step after an import, so its button takes the focus where
    // it can.
    if (cmdPruefliste.focusable())
        cmdPruefliste.SetFocus();
}

} // namespace fq
