/*
 * Lists the geometry findings of one crop year and leads from a finding to its window or to the
 * map. Loading the window, choosing a year and a change in one of the map's tables all end in
 * pruefen, which fills m_befunde and the grid in the same order. The selected row's number is
 * therefore the index by which oeffnen and aufDerKarte find their finding, so the two must stay in
 * step.
 */
#include "map/Geometriepruefliste.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "map/Geofehler.h"
#include "map/Geometriegrund.h"
#include "map/Karte.h"
#include "map/Kartenjahre.h"
#include "map/Kartenverwaltung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QHash>
#include <algorithm>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

QString Befundtext(Geometriebefund art)
{
    switch (art) {
    case Geometriebefund::Ungueltig: return TextHolen(u"Geometriepruefliste"_s, u"grdBefunde"_s, u"ungueltig"_s, u"text"_s);
    case Geometriebefund::FlaecheWeichtAb: return TextHolen(u"Geometriepruefliste"_s, u"grdBefunde"_s, u"abweichung"_s, u"text"_s);
    case Geometriebefund::Ueberlappung: return TextHolen(u"Geometriepruefliste"_s, u"grdBefunde"_s, u"ueberlappung"_s, u"text"_s);
    case Geometriebefund::AusserhalbFeldstueck: return TextHolen(u"Geometriepruefliste"_s, u"grdBefunde"_s, u"ausserhalb"_s, u"text"_s);
    case Geometriebefund::SystemUnbekannt: return TextHolen(u"Geometriepruefliste"_s, u"grdBefunde"_s, u"system"_s, u"text"_s);
    case Geometriebefund::NichtUmrechenbar: return TextHolen(u"Geometriepruefliste"_s, u"grdBefunde"_s, u"umrechnung"_s, u"text"_s);
    }
    return QString();
}

// The names of the field pieces and of the year's plots, as the lists of the program show them.
struct Namen {
    // Both are keyed by Lnummer but kept apart, because the numbers come from two tables and one
    // number may occur in both.
    QHash<int, QString> feldstuecke;
    QHash<int, QString> schlaege;
};

// Reads the field pieces without regard to the year, but of the plots only those of the given year
// with Variante 0; for a number not read, the lookup in pruefen gives an empty name.
Namen NamenLesen(const Database& db, int jahr)
{
    Namen n;
    // Null becomes an empty string and blanks are cut off, so the isEmpty tests below also leave
    // out a part or crop that holds only spaces.
    const auto text = [](Recordset& rs, int i) { return Trim(CStr(Nz(rs.Fields(i).Value(), QString()))); };
    for (auto rs = db.openRecordset(u"Select Lnummer, nummer, bezeichnung from Feldstücke"_s); !rs->IsEOF(); rs->MoveNext())
        n.feldstuecke.insert(CLng(rs->Fields(0).Value()), text(*rs, 1) + u' ' + text(*rs, 2));
    // A plot as the map labels it, with its crop beside, so that the plots of one field piece differ.
    for (auto rs = db.openRecordset(u"Select Lnummer, feldstücknummer, feldstückbezeichnung, Teilbezeichnung, "
                                    "kulturbezeichnung from Anbau where Jahr = ? and Variante = 0"_s,
                                    {Variant(std::int16_t(jahr))});
         !rs->IsEOF(); rs->MoveNext()) {
        // Number 3, name Hausacker, part a and crop Winterweizen give "3 Hausacker a,
        // Winterweizen"; without part and crop it stays "3 Hausacker".
        QString name = text(*rs, 1) + u' ' + text(*rs, 2);
        if (const QString teil = text(*rs, 3); !teil.isEmpty())
            name += u' ' + teil;
        if (const QString kultur = text(*rs, 4); !kultur.isEmpty())
            name += u", "_s + kultur;
        n.schlaege.insert(CLng(rs->Fields(0).Value()), name);
    }
    return n;
}

} // namespace

Geometriepruefliste::Geometriepruefliste(Application& app)
    : Form(app, u"Geometriepruefliste"_s)
    , panJahr(this, u"panJahr"_s)
    , cboJahr(this, u"cboJahr"_s)
    , grdBefunde(this, u"grdBefunde"_s)
    , lblHinweis(this, u"lblHinweis"_s)
    , cmdOeffnen(this, u"cmdOeffnen"_s)
    , cmdSchliessen(this, u"cmdSchliessen"_s)
{
    setCaption(u"Prüfliste der Geometrie"_s);
    setMdiChild(true);
    setKeyPreview(true);
    panJahr.setCaption(u"Erntejahr:"_s);
    lblHinweis.setCaption(QString());
    cmdOeffnen.setCaption(u"Ö&ffnen"_s);
    cmdSchliessen.setCaption(u"&Schließen"_s);
    cboJahr.setStyle(2);
    cboJahr.setTag(u"0"_s);
    grdBefunde.setAllowUpdate(false);
    grdBefunde.setRecordSelectors(false);

    // Selections made while onLoad fills the list are ignored; onLoad runs the check itself once
    // the list is complete.
    cboJahr.onClick = [this] {
        if (!m_laedt)
            pruefen();
    };
    grdBefunde.onDblClick = [this] { aufDerKarte(); };
    cmdOeffnen.onClick = [this] { oeffnen(); };
    cmdSchliessen.onClick = [this] { Unload(); };
    // The observations capture this and are owned by the window's own list, so they don't outlive
    // it.
    for (const QString& tabelle : KartenTabellen())
        m_beobachtungen.push_back(std::make_unique<Tabellenbeobachtung>(tabelle, [this] {
            // A change reported while the window isn't loaded needs no check, since onLoad makes a
            // fresh one. The user didn't ask for this refresh, so the selected row is kept.
            if (loaded())
                pruefen(true);
        }));

    using namespace layout;
    setLayout(column({
        row({field(panJahr, cboJahr, 8), item(lblHinweis, 1)}),
        item(grdBefunde, 1, 0, 12),
        buttons({&cmdOeffnen, &cmdSchliessen}),
    }));
}

void Geometriepruefliste::onLoad()
{
    // Wide enough for the findings' names whole in every language beside the plot's and the note.
    setWidth(13400);
    setHeight(7200);
    FensterPlatzieren(*this);
    FormularUebersetzen(*this);
    // text keys: Geometriepruefliste/Geometriepruefliste//text
    setCaption(TextHolen(name(), name(), QString(), u"text"_s));
    // text keys: Geometriepruefliste/grdBefunde/*/text
    static const char* const Spaltenkoepfe[] = {"befund", "feldstueck", "schlag", "erfasst", "flaeche", "anmerkung"};
    // One width per heading, in the same order; together they make 12400 of the window's 13400. A
    // column added or moved here also changes the indexes 3 and 4 below and the order of the cells
    // in pruefen.
    static const int Breiten[] = {2800, 2000, 2800, 900, 900, 3000};
    grdBefunde.clearColumns();
    for (int i = 0; i < int(std::size(Spaltenkoepfe)); ++i) {
        GridColumn& c = grdBefunde.addColumn(TextHolen(name(), grdBefunde.name(), QString::fromLatin1(Spaltenkoepfe[i]), u"text"_s),
                                             QString(), Breiten[i]);
        // The recorded area and the polygon's, with equal decimals and flush right so that the two
        // compare digit by digit.
        if (i == 3 || i == 4) {
            c.numberFormat = u"0.0000"_s;
            c.alignment = Alignment::Right;
        }
    }
    grdBefunde.columnsChanged();
    m_laedt = true;
    KartenjahreLaden(app(), name(), cboJahr);
    m_laedt = false;
    pruefen();
}

void Geometriepruefliste::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    // Zero swallows the Esc, so the control with the focus doesn't get it as well.
    keyAscii = 0;
    EscSchliessen([this] { cmdSchliessen.press(); });
}

void Geometriepruefliste::jahrWaehlen(int jahr)
{
    JahrWaehlen(cboJahr, jahr);
}

// Rebuilds findings, grid and note from the database. An error is reported and the rest still runs
// with what was read: if only the names fail, the findings are listed without them.
void Geometriepruefliste::pruefen(bool zeileBehalten)
{
    // Has to be read before clearRows empties the grid.
    const int zeile = zeileBehalten ? grdBefunde.row() : 0;
    m_befunde.clear();
    grdBefunde.clearRows();
    const int jahr = GewaehltesJahr(cboJahr);
    Namen namen;
    try {
        const Database db = Database::open(Betriebspfad());
        // Year 0 reads nothing and leaves the list empty.
        if (jahr != 0) {
            m_befunde = GeometriePruefen(db, jahr);
            namen = NamenLesen(db, jahr);
        }
    } catch (const geo::GeoError& fehler) {
        app().MsgBox(GeofehlerText(fehler), msg::Critical, FehlerTitel);
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), name(), fehler, Fehlermodus::Laden);
    }
    for (const Geometriemangel& m : m_befunde) {
        // These two kinds have no area to show; their cell stays blank instead of reading 0.0000.
        const bool ohneFlaeche = m.art == Geometriebefund::SystemUnbekannt || m.art == Geometriebefund::NichtUmrechenbar;
        // The order of the cases matters: a failed conversion with a known target must come before
        // ohneFlaeche, which would also match it and name only the source. From 4326 to 25832 the
        // note reads "EPSG:4326 → EPSG:25832", with an unknown target just "EPSG:4326".
        const QString anmerkung = m.art == Geometriebefund::Ungueltig        ? GeometriegrundText(m.grund)
                                  : m.art == Geometriebefund::NichtUmrechenbar && m.ziel.isKnown()
                                      ? u"EPSG:%1 → EPSG:%2"_s.arg(m.system.epsg()).arg(m.ziel.epsg())
                                  : ohneFlaeche ? u"EPSG:%1"_s.arg(m.system.epsg())
                                  : m.art == Geometriebefund::Ueberlappung ? TextHolen(name(), grdBefunde.name(), u"mit"_s, u"text"_s)
                                                                                 .arg(namen.schlaege.value(m.anderer))
                                                                           : QString();
        // The cells follow the order of the headings in onLoad. An anbau of 0 marks a finding on
        // the field piece itself, so its plot cell stays empty.
        grdBefunde.addRow({Befundtext(m.art), namen.feldstuecke.value(m.feldstueck),
                           m.anbau ? namen.schlaege.value(m.anbau) : QString(),
                           m.art == Geometriebefund::FlaecheWeichtAb ? Variant(m.erfasst) : Variant(QString()),
                           ohneFlaeche ? Variant(QString()) : Variant(m.flaeche), anmerkung});
    }
    lblHinweis.setCaption(m_befunde.isEmpty() ? TextHolen(name(), lblHinweis.name(), u"keine"_s, u"text"_s)
                                              : TextZaehlen(name(), lblHinweis.name(), u"befunde"_s, u"text"_s, m_befunde.size()));
    cmdOeffnen.setEnabled(!m_befunde.isEmpty());
    // If row 7 was selected and 5 rows remain, row 4 is taken; a row of -1 becomes 0. The grid
    // must have rows here, because std::clamp is undefined when its upper bound, then -1, lies
    // below the lower.
    if (grdBefunde.rowCount() > 0)
        grdBefunde.setRow(std::clamp(zeile, 0, grdBefunde.rowCount() - 1));
}

void Geometriepruefliste::oeffnen()
{
    const int i = grdBefunde.row();
    // The row may point at no finding, as in an empty list.
    if (i < 0 || i >= m_befunde.size())
        return;
    const Geometriemangel& m = m_befunde[i];
    if (m.anbau == 0)
        FlaecheOeffnen(app(), Kartenebene::Feldstuecke, m.feldstueck);
    else
        FlaecheOeffnen(app(), Kartenebene::Schlaege, m.anbau);
}

void Geometriepruefliste::aufDerKarte()
{
    const int i = grdBefunde.row();
    // Disabling cmdOeffnen doesn't stop a double click, so the row is tested here too.
    if (i < 0 || i >= m_befunde.size())
        return;
    const Geometriemangel& m = m_befunde[i];
    const int jahr = GewaehltesJahr(cboJahr);
    Karte& karte = app().form<Karte>();
    karte.Show();
    // Year and layer are chosen before the number is passed on, since the number means a field
    // piece or a plot depending on the layer.
    karte.ebeneWaehlen(jahr, m.anbau == 0);
    karte.zeigenAuf(m.anbau == 0 ? m.feldstueck : m.anbau);
}

} // namespace fq
