/*
 * Runs the map window: it reads the chosen year and layer, hands the areas to the model and lets
 * the model draw them on the surface. `anzeigen` is the full path, from the settings' tile source
 * and the database to the drawn map; zooming, panning, fitting and a found plot change just the
 * model's view and then call `grundZeigen`. That order matters, since `grundZeigen` fetches tiles
 * for the view the model holds at that moment. It also writes the line under the map, joined from
 * the base map's own hint and those left in `m_flaechenhinweis` and `m_quellenhinweis`.
 */
#include "map/Karte.h"

#include "data/Kartenaufrufe.h"
#include "data/Datenzugriff.h"
#include "data/Datenpfad.h"
#include "data/Geometriepruefung.h"
#include "platform/db/Database.h"
#include "map/Geofehler.h"
#include "map/Kartendaten.h"
#include "map/Kartenjahre.h"
#include "map/Kartenexport.h"
#include "map/Kartenverwaltung.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/geo/CoordinateSystem.h"
#include "platform/geo/GeoError.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/tiles/TileSource.h"
#include "ui/Globals.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

using namespace Qt::StringLiterals;

Karte::Karte(Application& app)
    : Form(app, u"Karte"_s)
    , panJahr(this, u"panJahr"_s)
    , cboJahr(this, u"cboJahr"_s)
    , fraEbene(this, u"fraEbene"_s)
    , optSchlaege(this, u"optSchlaege"_s, -1, u"Ebene"_s)
    , optFeldstuecke(this, u"optFeldstuecke"_s, -1, u"Ebene"_s)
    , panBeschriftung(this, u"panBeschriftung"_s)
    , cboBeschriftung(this, u"cboBeschriftung"_s)
    , cmdEinpassen(this, u"cmdEinpassen"_s)
    , cmdExportieren(this, u"cmdExportieren"_s)
    , cmdPruefliste(this, u"cmdPruefliste"_s)
    , txtSuche(this, u"txtSuche"_s)
    , cmdSuchen(this, u"cmdSuchen"_s)
    , cdlExport(this, u"cdlExport"_s)
    , cmdSchliessen(this, u"cmdSchliessen"_s)
    , mapKarte(this, u"mapKarte"_s)
    , lblHinweis(this, u"lblHinweis"_s)
{
    setCaption(u"Karte"_s);
    setMdiChild(true);
    setKeyPreview(true);
    panJahr.setCaption(u"Erntejahr:"_s);
    fraEbene.setCaption(u"Ebene"_s);
    optSchlaege.setCaption(u"Schläge"_s);
    optFeldstuecke.setCaption(u"Feldstücke"_s);
    panBeschriftung.setCaption(u"Beschriftung:"_s);
    cboBeschriftung.setStyle(2);
    cboBeschriftung.setTag(u"0"_s);
    cmdEinpassen.setCaption(u"&Ganzer Betrieb"_s);
    cmdExportieren.setCaption(u"&Exportieren …"_s);
    cmdPruefliste.setCaption(u"&Prüfliste …"_s);
    cmdSchliessen.setCaption(u"&Schließen"_s);
    cmdSuchen.setCaption(u"S&uchen"_s);
    lblHinweis.setCaption(QString());
    // A base map's failure names its tile's address, which may be long.
    lblHinweis.setWordWrap(true);
    // No handler is attached yet, so this first choice cannot start `anzeigen` before `onLoad` has
    // filled the years.
    optSchlaege.setValue(true);
    cboJahr.setTag(u"0"_s);

    // `m_laedt` is set while `onLoad` fills the lists; without the test a click raised by the
    // filling would read the database for a half-filled window.
    cboJahr.onClick = [this] {
        if (!m_laedt)
            anzeigen();
    };
    optSchlaege.onClick = [this] {
        if (!m_laedt)
            anzeigen();
    };
    optFeldstuecke.onClick = optSchlaege.onClick;
    // A new label choice leaves the areas where they are, so the view is kept; a new year or layer
    // fits the farm again.
    cboBeschriftung.onClick = [this] {
        if (!m_laedt)
            anzeigen(true);
    };
    cmdEinpassen.onClick = [this] {
        m_modell.einpassen();
        m_modell.zeigen(mapKarte);
        grundZeigen();
    };
    cmdExportieren.onClick = [this] { exportieren(); };
    // The check list is reached through a function set elsewhere; while that is empty the button
    // does nothing.
    cmdPruefliste.onClick = [this] {
        if (KartenAufrufe().pruefliste)
            KartenAufrufe().pruefliste(this->app(), gewaehltesJahr());
    };
    cmdSchliessen.onClick = [this] { Unload(); };
    cmdSuchen.onClick = [this] { suchen(); };
    mapKarte.onAction = [this](MapSurface::Action was, QPointF at, QPointF menge) {
        m_modell.handeln(mapKarte, was, at, menge);
        grundZeigen();
    };
    m_modell.geoeffnet = [this](int nummer) { oeffnen(nummer); };
    // One observer for each table the map is read from. A notice that comes while the window is
    // not loaded is dropped, as `onLoad` reads the data itself.
    for (const QString& tabelle : KartenTabellen())
        m_beobachtungen.push_back(std::make_unique<Tabellenbeobachtung>(tabelle, [this] {
            if (loaded())
                anzeigen(true);
        }));

    using namespace layout;
    setLayout(column({
        row({field(panJahr, cboJahr, 8), group(fraEbene, {row({item(optSchlaege), item(optFeldstuecke)})}),
             field(panBeschriftung, cboBeschriftung, 36),
             item(cmdEinpassen), item(cmdExportieren), item(cmdPruefliste), stretch(), item(cmdSchliessen)}),
        item(mapKarte, 1),
        // The search stands under the map, so that the choices above keep their words whole in every language.
        row({item(lblHinweis, 1), item(txtSuche, 0, 10), item(cmdSuchen)}),
    }));
}

void Karte::onLoad()
{
    // Wide and high enough for a farm's map beside the hub on 1366 × 768.
    setWidth(14400);
    setHeight(9600);
    FensterPlatzieren(*this);
    FormularUebersetzen(*this);
    // text keys: Karte/Karte//text
    setCaption(TextHolen(name(), name(), QString(), u"text"_s));
    // Holds the click handlers back until both lists are filled, so that the data are read once,
    // by the call at the end.
    m_laedt = true;
    KartenjahreLaden(app(), name(), cboJahr);
    cboBeschriftung.Clear();
    // text keys: Karte/cboBeschriftung/*/text
    for (const auto& [teil, art] : {std::pair{u"nummer"_s, Kartenbeschriftung::Nummer}, std::pair{u"antrag"_s, Kartenbeschriftung::Antragsnummer},
                                    std::pair{u"name"_s, Kartenbeschriftung::Name}, std::pair{u"kultur"_s, Kartenbeschriftung::Kultur},
                                    std::pair{u"flaeche"_s, Kartenbeschriftung::Flaeche}}) {
        // The list shows translated words, so the enum value travels as item data, and
        // `beschriftung` reads it back without looking at the text.
        cboBeschriftung.AddItem(TextHolen(name(), cboBeschriftung.name(), teil, u"text"_s));
        cboBeschriftung.setItemData(cboBeschriftung.newIndex(), int(art));
    }
    cboBeschriftung.setListIndex(0);
    m_laedt = false;
    anzeigen();
}

Kartenbeschriftung Karte::beschriftung() const
{
    return cboBeschriftung.listIndex() < 0 ? Kartenbeschriftung::Nummer
                                           : Kartenbeschriftung(cboBeschriftung.itemData(cboBeschriftung.listIndex()));
}

// The base map's requests end with the window.
void Karte::onUnload(bool&) { m_grund.reset(); }

// The form has key preview, so keys arrive here before the control gets them. Setting `keyAscii`
// to 0 uses the key up: Enter is taken in the search box alone, Esc (27) whichever control has the
// focus; other keys pass on.
void Karte::onKeyPress(int& keyAscii)
{
    // Enter in the search box searches.
    if (keyAscii == 13 && app().activeForm() == this && activeControl() == &txtSuche) {
        keyAscii = 0;
        suchen();
        return;
    }
    if (keyAscii != 27)
        return;
    keyAscii = 0;
    EscSchliessen([this] { cmdSchliessen.press(); });
}

int Karte::gewaehltesJahr() const
{
    return GewaehltesJahr(cboJahr);
}

void Karte::jahrWaehlen(int jahr)
{
    JahrWaehlen(cboJahr, jahr);
}

void Karte::ebeneWaehlen(int jahr, bool feldstuecke)
{
    (feldstuecke ? optFeldstuecke : optSchlaege).setValue(true);
    jahrWaehlen(jahr);
}

// Reads and draws the map anew. An error while reading is reported and the rest still runs: with
// `lage` left empty the old areas vanish and the line says there are none, so one year's map does
// not stay under another year's number.
void Karte::anzeigen(bool ansichtBehalten)
{
    const Kartenebene ebene = optFeldstuecke.value() ? Kartenebene::Feldstuecke : Kartenebene::Schlaege;
    const int jahr = gewaehltesJahr();
    // Must come before the reading: whether there is a base map decides the coordinate system the
    // areas are read in.
    grundWaehlen();
    Kartenlage lage;
    std::vector<int> markiert;
    try {
        // The tiles are in Web Mercator, so the areas must be too. Without a base map a system
        // without a code is passed, and `KartengeometrieLesen` picks one from the geometries.
        lage = KartenflaechenLesen(app(), jahr, ebene, m_grund ? geo::CoordinateSystem::webMercator() : geo::CoordinateSystem(),
                                   beschriftung());
        if (!lage.flaechen.empty())
            markiert = befunde(jahr, ebene);
    } catch (const geo::GeoError& fehler) {
        app().MsgBox(GeofehlerText(fehler), msg::Critical, FehlerTitel);
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), name(), fehler, Fehlermodus::Laden);
    }
    // text keys: Karte/lblHinweis/ohne/text#one, Karte/lblHinweis/ohne/text#other, Karte/lblHinweis/keine/text
    if (lage.flaechen.empty())
        m_flaechenhinweis = TextHolen(name(), lblHinweis.name(), u"keine"_s, u"text"_s);
    else if (lage.ohneGeometrie > 0)
        m_flaechenhinweis = TextZaehlen(name(), lblHinweis.name(), u"ohne"_s, u"text"_s, lage.ohneGeometrie);
    else
        m_flaechenhinweis.clear();
    // The model needs the size before `setzen`, which fits the farm into it. A width of 0 is not
    // passed on, so the model keeps the size it had.
    if (const QSizeF g = mapKarte.viewSize(); g.width() > 0)
        m_modell.ansichtsgroesse(g);
    m_modell.umrisseSetzen(std::move(lage.feldstueckumrisse));
    m_modell.markieren(std::move(markiert));
    // `abseits` is asked after this call because it belongs to the areas just set; trimmed() below
    // drops the leading blank when there was no earlier hint.
    m_modell.setzen(std::move(lage.flaechen), ansichtBehalten);
    // text keys: Karte/lblHinweis/abseits/text#one, Karte/lblHinweis/abseits/text#other
    if (const std::size_t abseits = m_modell.abseits().size(); abseits > 0)
        m_flaechenhinweis = (m_flaechenhinweis + u' '
                             + TextZaehlen(name(), lblHinweis.name(), u"abseits"_s, u"text"_s, qsizetype(abseits))
                                   .arg(m_modell.abseitsNamen()))
                                .trimmed();
    m_modell.zeigen(mapKarte);
    grundZeigen();
}

std::vector<int> Karte::befunde(int jahr, Kartenebene ebene) const
{
    std::vector<int> nummern;
    try {
        // A finding with plot 12 in field piece 3 marks 12 among the plots and nothing among the
        // field pieces; one with plot 0 and field piece 3 marks 3 among the field pieces and
        // nothing among the plots.
        for (const Geometriemangel& m : GeometriePruefen(Database::open(Betriebspfad()), jahr)) {
            // A plot's finding marks the plot, a field piece's own polygon's the field piece.
            const int nummer = ebene == Kartenebene::Schlaege ? m.anbau : (m.anbau == 0 ? m.feldstueck : 0);
            // Two findings of the same plot give one mark; 0 means the finding has nothing to mark
            // in this layer.
            if (nummer != 0 && std::find(nummern.begin(), nummern.end(), nummer) == nummern.end())
                nummern.push_back(nummer);
        }
    } catch (const geo::GeoError&) {
        // The check list names what its checks cannot do; the map shows the plots without marks.
    }
    return nummern;
}

bool Karte::zeigenAuf(int nummer)
{
    if (!m_modell.zeigenAuf(nummer))
        return false;
    m_modell.zeigen(mapKarte);
    grundZeigen();
    return true;
}

void Karte::suchen()
{
    const QString text = txtSuche.text().trimmed();
    if (text.isEmpty())
        return;
    if (const int nummer = m_modell.suchen(text); nummer != 0 && zeigenAuf(nummer))
        return;
    // text keys: Karte/cmdSuchen/nicht/text
    app().MsgBox(TextHolen(name(), cmdSuchen.name(), u"nicht"_s, u"text"_s).arg(text), msg::Information, HinweisTitel);
}

void Karte::grundWaehlen()
{
    // Read on each `anzeigen`, so a source changed in the settings takes effect with the next one.
    const Kachelquelle quelle = KachelquelleLesen();
    m_quellenhinweis.clear();
    if (quelle.vorlage.isEmpty()) {
        m_grund.reset();
    } else if (tiles::checkTemplate(quelle.vorlage) != tiles::TemplateProblem::None) {
        // Only a hand-edited settings file holds such a template: the settings page refuses it.
        m_grund.reset();
        // text keys: Karte/mapKarte/ungueltig/text
        m_quellenhinweis = TextHolen(name(), mapKarte.name(), u"ungueltig"_s, u"text"_s).arg(quelle.vorlage);
    } else if (!m_grund || !(m_grund->quelle() == quelle)) {
        // Reached for a first or a changed source. An unchanged one keeps its object, and with it
        // the loader and the requests under way.
        m_grund = std::make_unique<Grundkarte>(quelle);
        m_grund->geaendert = [this] { grundZeigen(); };
    }
    mapKarte.setAttribution(m_grund ? quelle.namensnennung : QString());
    mapKarte.setOnBaseMap(m_grund != nullptr);
}

void Karte::grundZeigen()
{
    QStringList hinweise = {m_flaechenhinweis, m_quellenhinweis};
    if (m_grund) {
        m_grund->zeigen(mapKarte, m_modell.ansicht(), m_modell.groesse());
        hinweise << m_grund->hinweis();
    } else {
        mapKarte.setTiles({});
    }
    // Empty hints would leave stray blanks in the joined line: "", "x", "" becomes "x".
    hinweise.removeAll(QString());
    lblHinweis.setCaption(hinweise.join(u' '));
}

void Karte::oeffnen(int nummer)
{
    FlaecheOeffnen(app(), optFeldstuecke.value() ? Kartenebene::Feldstuecke : Kartenebene::Schlaege, nummer);
}

void Karte::exportieren()
{
    const int jahr = gewaehltesJahr();
    if (jahr == 0)
        return;
    // text keys: Karte/cdlExport/titel/text, Karte/cdlExport/filter/text
    cdlExport.dialogTitle = TextHolen(name(), cdlExport.name(), u"titel"_s, u"text"_s);
    cdlExport.filter = TextHolen(name(), cdlExport.name(), u"filter"_s, u"text"_s);
    cdlExport.filterIndex = 1;
    cdlExport.initDir = DatenPfad;
    try {
        cdlExport.fileName = Exportvorschlag(jahr);
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), name(), e, Fehlermodus::Laden);
        return;
    }
    cdlExport.defaultExt = u"gpkg"_s;
    // The view's save dialog asks before it lets a file be replaced; a cancelled one leaves no title.
    cdlExport.fileTitle.clear();
    cdlExport.ShowSave();
    const QString pfad = cdlExport.fileName;
    if (cdlExport.fileTitle.isEmpty())
        return;
    // The ending of the name decides, not the filter picked in the dialog: "hof.JSON" becomes
    // GeoJSON, and a name with another ending, such as "hof.txt", is written as a GeoPackage.
    const Kartenformat format = pfad.endsWith(u".geojson"_s, Qt::CaseInsensitive) || pfad.endsWith(u".json"_s, Qt::CaseInsensitive)
                                    ? Kartenformat::GeoJson
                                    : Kartenformat::GeoPackage;
    int geschrieben = 0;
    QString fehler;
    try {
        geschrieben = SchlaegeExportieren(pfad, format, jahr);
    } catch (const geo::GeoError& e) {
        // A missing module has its own message, since it has nothing to do with the chosen file;
        // other errors go into the message that names the path.
        if (e.problem() == geo::GeoProblem::ModuleMissing) {
            app().MsgBox(GeofehlerText(e), msg::Critical, FehlerTitel);
            return;
        }
        fehler = e.detail();
    } catch (const RuntimeError& e) {
        fehler = e.description();
    }
    // text keys: Karte/cmdExportieren/fehler/text, Karte/cmdExportieren/gespeichert/text#one,
    // Karte/cmdExportieren/gespeichert/text#other
    if (!fehler.isEmpty())
        app().MsgBox(TextHolen(name(), cmdExportieren.name(), u"fehler"_s, u"text"_s).arg(pfad, fehler), msg::Critical,
                     FehlerTitel);
    else
        app().MsgBox(TextZaehlen(name(), cmdExportieren.name(), u"gespeichert"_s, u"text"_s, geschrieben)
                         .arg(QString::number(jahr), pfad),
                     msg::Information, HinweisTitel);
}

} // namespace fq
