/*
 * Builds the main window's bar from tables in code and manages its toolbars. MenueleisteAufbauen
 * fills an emptied Bar in a fixed order: menus, toolbars, task pane, then pictures. The order
 * matters, because the report toolbar copies its buttons from the finished report menu and the
 * pictures are matched against tools that exist already. The parts are tied together by name
 * strings: submenus find their band, pictures their tool and the visibility rule its toolbars that
 * way, so a renamed entry must be changed in each place. MnuVerwaltung and SymbolleistenAnordnen
 * later set visibility and position on the finished bands.
 */
#include "shell/Menueleiste.h"

#include "platform/forms/Bar.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/texts/Languages.h"
#include "ui/Hilfeseiten.h"

#include <initializer_list>
#include <utility>

namespace fq {

namespace {

// One line of a band as the tables below write it. A line with `gruppe` set stands after a separator line.
struct Eintrag {
    // The tool's key, matched character for character by the picture table below, umlauts and
    // spaces included.
    const char* name;
    const char* beschriftung;
    const char* beschreibung = "";
    const char* tooltip = "";
    // Positional like the rest: an entry that sets it must also write the texts before it, hence
    // the "" placeholders.
    bool gruppe = false;
    // This and `aktiv` start true, so only entries that are to be hidden or locked spell them out.
    bool sichtbar = true;
    bool aktiv = true;
};

QString text(const char* s) { return QString::fromUtf8(s); }

// Appends the entries in the order written. The kind is left at Tool's default, so submenus and
// task groups need the two functions below.
void eintragen(Bar& mnu, const QString& band, std::initializer_list<Eintrag> eintraege)
{
    for (const Eintrag& e : eintraege) {
        Tool tool;
        tool.name = text(e.name);
        tool.caption = text(e.beschriftung);
        tool.description = text(e.beschreibung);
        tool.toolTipText = text(e.tooltip);
        tool.beginGroup = e.gruppe;
        tool.visible = e.sichtbar;
        tool.enabled = e.aktiv;
        mnu.addTool(band, tool);
    }
}

// `oeffnet` names the band the entry drops down. The link is the name alone, so the entry may be
// added before its band, as the menu bar does with all of its menus.
void untermenue(Bar& mnu, const QString& band, const char* name, const char* beschriftung, const char* oeffnet,
                bool gruppe = false)
{
    Tool tool;
    tool.name = text(name);
    tool.caption = text(beschriftung);
    tool.kind = ToolKind::SubMenu;
    tool.subBand = text(oeffnet);
    tool.beginGroup = gruppe;
    mnu.addTool(band, tool);
}

// Adds a heading only. The entries carry no reference to it; they are added right after it, so
// their place in the band is what groups them.
void aufgabengruppe(Bar& mnu, const QString& band, const char* name, const char* beschriftung)
{
    Tool tool;
    tool.name = text(name);
    tool.caption = text(beschriftung);
    tool.kind = ToolKind::TaskGroup;
    mnu.addTool(band, tool);
}

void menues(Bar& mnu)
{
    const QString leiste = QStringLiteral("mnu");
    mnu.addBand(leiste, BandKind::MenuBar, QStringLiteral("Menü"));
    untermenue(mnu, leiste, "mnueingabe", "Eingabe", "Menü_Eingabe");
    untermenue(mnu, leiste, "mnuauswertung", "Auswertung", "Menü_Auswertung");
    untermenue(mnu, leiste, "mnusystem", "System", "Menü_System");
    untermenue(mnu, leiste, "mnufenster", "Fenster", "Menü_Fenster");
    untermenue(mnu, leiste, "mnuhilfe", "Hilfe", "Menü_Hilfe");

    const QString eingabe = QStringLiteral("Menü_Eingabe");
    mnu.addBand(eingabe, BandKind::PullDown, QStringLiteral("Eingabe"));
    eintragen(mnu, eingabe, {
        {"mnueingabebetrieb", "Betrieb", "Betriebsdaten eingeben"},
        {"mnueingabestammdaten", "Stammdaten", "Stammdaten bearbeiten"},
        {"mnueingabemassnahmeerstellen", "Neue Maßnahme", "Neue Maßnahme erstellen", "", true},
        {"mnueingabemassnahmenbearbeiten", "Maßnahmen bearbeiten", "Vorgänge bearbeiten"},
        {"mnueingabeanbauplanerstellen", "Neuer Anbauplan", "Neuen Anbauplan erstellen", "", true},
        {"mnueingabeanbauplanbearbeiten", "Anbauplan bearbeiten"},
        {"mnueingabekarte", "Karte", "Karte der Schläge und Feldstücke"},
        {"mnueingabeduengerplanungbearbeiten", "Düngeplanung", "", "Düngeplanung", true},
        {"mnueingabepsmplanungbearbeiten", "Pflanzenschutzmittelplanung", "Pflanzenschutzmittelplanung", "", true},
        {"mnueingabelagerbuchungerstellen", "Neue Lagerbuchung", "Neue Lagerbuchung erstellen", "", true},
        {"mnueingabelagerbuchungbearbeiten", "Lagerverwaltung"},
        {"mnueingabeeinstellungen", "Einstellungen", "Einstellungen bearbeiten", "Einstellungen bearbeiten", true},
        {"mnueingabeende", "Ende", "Programm beenden", "", true},
    });

    const QString auswertung = QStringLiteral("Menü_Auswertung");
    mnu.addBand(auswertung, BandKind::PullDown, QStringLiteral("Auswertung"));
    // The prefix "Menü_" of these names must stay: symbolleisten cuts it off to name the twin
    // buttons.
    eintragen(mnu, auswertung, {
        {"Menü_Auswertung_Anbauplan", "Anbauplan", "Anbauplan auswerten"},
        {"Menü_Auswertung_Schlagblatt", "Schlagblätter", "Schlagblätter auswerten", "", true},
        {"Menü_Auswertung_Deckungsbeitrag", "Deckungsbeitrag", "Deckungsbeitrag auswerten", "", true},
        {"Menü_Auswertung_Hitliste", "Hitliste", "Hitliste auswerten"},
        {"Menü_Auswertung_Einsatzstunden", "Einsatzstunden", "Einsatzstunden auswerten", "", true},
        {"Menü_Auswertung_Betriebsmittel", "Betriebsmittel", "Betriebsmittel auswerten"},
        {"Menü_Auswertung_Betriebserträge", "Betriebserträge", "Betriebserträge auswerten"},
        {"Menü_Auswertung_OEPUL", "Aufzeichnungspflichten", "Aufzeichnungspflichten", "", true},
        {"Menü_Auswertung_Betriebskarte", "Betriebskarte", "Betriebskarte drucken"},
        {"Menü_Auswertung_Lager", "Lager", "Lager auswerten", "", true},
        {"Menü_Auswertung_Stammdaten", "Stammdaten", "Stammdaten auswerten", "", true},
    });

    const QString system = QStringLiteral("Menü_System");
    mnu.addBand(system, BandKind::PullDown, QStringLiteral("System"));
    eintragen(mnu, system, {{"Menü_System_Online-Update", "Online Update"}});
    // The tool and the band it opens share one name, as do the language entry and the help areas
    // with theirs. Calls to eintragen and untermenue alternate here because the order of the calls
    // is the order in the menu.
    untermenue(mnu, system, "Menü_System_Datenübernahme", "Datenübernahme", "Menü_System_Datenübernahme", true);
    eintragen(mnu, system, {
        {"Menü_System_Löschen", "Einstellungen löschen", "", "", true},
        {"Menü_System_ÖKL-Daten einlesen", "ÖKL-Daten einlesen", "", "", true},
        {"Menü_System_BALIS-Daten einlesen", "BALIS-Daten einlesen", "", "", true},
        {"Menü_System_Export_Arbeitskreis", "Export Arbeitskreis"},
        {"Menü_System_Export_ISOXML", "ISOXML exportieren …"},
        {"Menü_System_Import_ISOXML", "ISOXML einlesen …"},
        {"Menü_System_Preis- und Kostenkorrektur", "Preis- und Kostenkorrektur", "", "", true},
    });
    untermenue(mnu, system, "Menü_System_Sprache", "Sprache", "Menü_System_Sprache", true);
    const QString uebernahme = QStringLiteral("Menü_System_Datenübernahme");
    mnu.addBand(uebernahme, BandKind::PullDown, QStringLiteral("Datenübernahme"));
    eintragen(mnu, uebernahme, {{"Menü_System_Datenübernahme_Velmo-Flurantis", "Velmo-Flurantis 2009"}});

    const QString fenster = QStringLiteral("Menü_Fenster");
    mnu.addBand(fenster, BandKind::PullDown, QStringLiteral("Fenster"));
    eintragen(mnu, fenster, {
        {"mnufensterüberlagernd", "Überlagernd"},
        {"mnufensteruntereinander", "Untereinander"},
        {"mnufensternebeneinander", "Nebeneinander"},
        {"mnufenstersymboleanordnen", "Symbole anordnen"},
        {"mnufenstertextausschneiden", "Text ausschneiden Strg+X"},
        {"mnufenstertextkopieren", "Text kopieren Strg+C"},
        {"mnufenstertexteinfügen", "Text einfügen Strg+V"},
    });

    const QString hilfe = QStringLiteral("Menü_Hilfe");
    mnu.addBand(hilfe, BandKind::PullDown, QStringLiteral("Hilfe"));
    // The help menu opens the overview and, in one submenu per area, every help page; the tool's name carries
    // the page's file name.
    eintragen(mnu, hilfe, {{"mnuhilfehilfe", "Hilfe", "Hilfe anzeigen"}});
    bool erste = true;
    for (const Hilfeseite& seite : Hilfeseiten()) {
        const QString band = QStringLiteral("Menü_Hilfe_") + seite.gruppe;
        // The first page of an area creates its band and submenu, later pages only join it. Pages
        // of one area therefore need not stand together, and the areas appear in the order of
        // their first page: pages of areas A, B, A give the submenus A and B, with two pages in A.
        if (!mnu.findBand(band)) {
            mnu.addBand(band, BandKind::PullDown, seite.gruppe);
            Tool untermenue;
            untermenue.name = band;
            untermenue.caption = seite.gruppe;
            untermenue.kind = ToolKind::SubMenu;
            untermenue.subBand = band;
            // std::exchange hands back the old value and stores false, so the first area gets a
            // separator line and those after it get none.
            untermenue.beginGroup = std::exchange(erste, false);
            mnu.addTool(hilfe, untermenue);
        }
        Tool eintrag;
        eintrag.name = HilfeseitenWerkzeug + seite.datei;
        eintrag.caption = seite.titel;
        eintrag.description = QStringLiteral("Hilfe: ") + seite.titel;
        mnu.addTool(band, eintrag);
    }
    // Added after the loop so that these entries stand below the help areas.
    eintragen(mnu, hilfe, {
        {"mnuhilfeemail", "E-mail an die Velmo-Hotline", "E-Mail an die Velmo Hotline senden", "", true},
        {"mnuhilfeinternet", "Velmo im Internet", "Velmo im Internet besuchen", "", true},
        {"mnuhilfefernwartung", "Velmo Fernwartung", "Velmo Fernwartung starten", "", true},
        {"mnuhilfeinfo", "Info", "Programminformationen anzeigen", "", true},
    });

    // The language the first start asked for, changed later from "System".
    const QString sprache = QStringLiteral("Menü_System_Sprache");
    mnu.addBand(sprache, BandKind::PullDown, QStringLiteral("Sprache"));
    // One entry per row of the language table. The key ends in the row's number, so number 2 gives
    // the prefix followed by "2"; two rows with the same number would share a key.
    for (const texts::Language& l : texts::kLanguageTable) {
        Tool tool;
        tool.name = SprachWerkzeug + QString::number(l.number);
        tool.caption = text(l.ownName);
        mnu.addTool(sprache, tool);
    }
}

void symbolleisten(Bar& mnu)
{
    const QString eingabe = QStringLiteral("Symbolleiste_Eingabe_Allgemein");
    mnu.addBand(eingabe, BandKind::Toolbar, QStringLiteral("Symbolleiste Eingabe Allgemein"));
    // The two entries with an empty caption carry their text in description and tooltip instead.
    eintragen(mnu, eingabe, {
        {"symeingabebetrieb", "Betrieb", "Betriebsdaten eingeben"},
        {"symeingabestammdaten", "Stammdaten", "Stammdaten bearbeiten"},
        {"symeingabemassnahmeerstellen", "Neue Maßnahme", "Neue Maßnahme erstellen"},
        {"symeingabemassnahmenbearbeiten", "Maßnahme bearbeiten", "Maßnahme bearbeiten"},
        {"symeingabeanbauplanerstellen", "Neuer Anbauplan", "Neuen Anbauplan erstellen"},
        {"symeingabeanbauplanbearbeiten", "Anbauplan bearbeiten", "Anbauplan bearbeiten"},
        {"symeingabesaatplanungbearbeiten", "", "Saatgutplanung", "Saatgutplanung"},
        {"symeingabeduengerplanungbearbeiten", "", "Düngeplanung", "Düngeplanung"},
        {"symeingabepsmplanungbearbeiten", "Pflanzenschutzmittelplanung", "Pflanzenschutzmittelplanung"},
        {"symeingabelagerbuchungerstellen", "Neue Lagerbuchung", "Neue Lagerbuchung erstellen"},
        {"symeingabelagerbuchungbearbeiten", "Lagerbuchung bearbeiten", "Lagerbuchung bearbeiten"},
        {"symeingabeeinstellungen", "Einstellungen", "Einstellungen bearbeiten", "", true},
    });

    const QString auswertung = QStringLiteral("Symbolleiste_Auswertung_Allgemein");
    mnu.addBand(auswertung, BandKind::Toolbar, QStringLiteral("Symbolleiste Auswertung Allgemein"));
    // The report buttons are the twins of the report menu entries: same caption and description.
    const Band* menue = mnu.findBand(QStringLiteral("Menü_Auswertung"));
    // Copied from the menu and not written out again, so a new report entry gets its button by
    // itself; it still needs a line in Bilder for a picture. The copies go to the toolbar's band,
    // so the list being walked does not change.
    for (const Tool& zwilling : menue->tools) {
        Tool tool = zwilling;
        // Cuts the five characters of "Menü_": "Menü_Auswertung_Lager" becomes
        // "Symbol_Auswertung_Lager". The size is taken from the QString, where the ü counts as
        // one, and not from UTF-8 bytes.
        tool.name = QStringLiteral("Symbol_") + zwilling.name.mid(QStringLiteral("Menü_").size());
        // The copy brings the menu's separators along, such as the one before Lager; the toolbar
        // shows none.
        tool.beginGroup = false;
        mnu.addTool(auswertung, tool);
    }

    const QString system = QStringLiteral("Symbolleiste_System");
    mnu.addBand(system, BandKind::Toolbar, QStringLiteral("Symbolleiste System"));
    eintragen(mnu, system, {
        {"Symbol_System_Online-Update", "Online-Update"},
        {"Symbol_System_Daten_sichern", "Daten sichern"},
    });

    const QString fenster = QStringLiteral("Symbolleiste_Fenster");
    mnu.addBand(fenster, BandKind::Toolbar, QStringLiteral("Symbolleiste Fenster"));
    // The four arranging buttons are listed without a separator, hidden and disabled; the text
    // buttons rely on the defaults.
    eintragen(mnu, fenster, {
        {"symfensterüberlagernd", "Fenster Überlagernd", "", "", false, false, false},
        {"symfensteruntereinander", "Fenster Untereinander", "", "", false, false, false},
        {"symfensternebeneinander", "Fenster Nebeneinander", "", "", false, false, false},
        {"symfenstersymboleanordnen", "Symbole anordnen", "", "", false, false, false},
        {"symfenstertextausschneiden", "Text auschneiden Strg+X", "Text ausschneiden Strg+X"},
        {"symfenstertextkopieren", "Text kopieren Strg+C"},
        {"symfenstertexteinfügen", "Text einfügen Strg+V"},
    });

    const QString hilfe = QStringLiteral("Symbolleiste_Hilfe");
    mnu.addBand(hilfe, BandKind::Toolbar, QStringLiteral("Symbolleiste Hilfe"));
    // The first button is hidden but stays enabled.
    eintragen(mnu, hilfe, {
        {"symhilfehilfe", "Hilfe", "", "", false, false},
        {"symhilfeemail", "E-mail an die Velmo-Hotline"},
        {"symhilfefernwartung", "Velmo-Fernwartung"},
        {"symhilfeinternet", "Velmo im Internet"},
        {"symhilfeinfo", "Info"},
    });

    // A band of its own, so Arbeitssymbolleisten has to list it too, or MnuVerwaltung would hide
    // it.
    const QString ende = QStringLiteral("Symbolleiste_Ende");
    mnu.addBand(ende, BandKind::Toolbar, QStringLiteral("Symbolleiste Ende"));
    eintragen(mnu, ende, {{"symeingabeende", "Programm beenden"}});
}

// The image of each toolbar button and task-pane entry: a standard icon name where one fits, else one of the
// program's own icons ("fq-..."). Captions stay as tooltips, and as text where the design shows text.
struct Bild {
    // Must equal a tool's name exactly; a name that matches nothing is passed over silently.
    const char* werkzeug;
    const char* symbol;
};
constexpr Bild Bilder[] = {
    {"symeingabebetrieb", "fq-betrieb"},
    {"symeingabestammdaten", "x-office-address-book"},
    {"symeingabemassnahmeerstellen", "fq-massnahme-neu"},
    {"symeingabemassnahmenbearbeiten", "fq-massnahme"},
    {"symeingabeanbauplanerstellen", "fq-anbauplan-neu"},
    {"symeingabeanbauplanbearbeiten", "fq-anbauplan"},
    {"symeingabesaatplanungbearbeiten", "fq-saatgut"},
    {"symeingabeduengerplanungbearbeiten", "fq-duenger"},
    {"symeingabepsmplanungbearbeiten", "fq-pflanzenschutz"},
    {"symeingabelagerbuchungerstellen", "fq-lager-neu"},
    {"symeingabelagerbuchungbearbeiten", "fq-lager"},
    {"symeingabeeinstellungen", "preferences-system"},
    {"Symbol_Auswertung_Anbauplan", "fq-anbauplan"},
    {"Symbol_Auswertung_Schlagblatt", "fq-schlagblatt"},
    {"Symbol_Auswertung_Deckungsbeitrag", "x-office-spreadsheet"},
    {"Symbol_Auswertung_Hitliste", "view-sort-descending"},
    {"Symbol_Auswertung_Einsatzstunden", "x-office-calendar"},
    {"Symbol_Auswertung_Betriebsmittel", "fq-betriebsmittel"},
    {"Symbol_Auswertung_Betriebserträge", "fq-ertrag"},
    {"Symbol_Auswertung_OEPUL", "fq-aufzeichnungen"},
    {"Symbol_Auswertung_Betriebskarte", "fq-betriebskarte"},
    {"Symbol_Auswertung_Lager", "fq-lager"},
    {"Symbol_Auswertung_Stammdaten", "x-office-address-book"},
    {"Symbol_System_Online-Update", "system-software-update"},
    {"Symbol_System_Daten_sichern", "document-save"},
    {"symfenstertextausschneiden", "edit-cut"},
    {"symfenstertextkopieren", "edit-copy"},
    {"symfenstertexteinfügen", "edit-paste"},
    {"symhilfehilfe", "help-contents"},
    {"symhilfeemail", "mail-message-new"},
    {"symhilfefernwartung", "network-workgroup"},
    {"symhilfeinternet", "internet-web-browser"},
    {"symhilfeinfo", "help-about"},
    {"symeingabeende", "application-exit"},
    {"Aufgaben_Hilfe", "help-contents"},
    {"Aufgaben_E-mail an die Velmo-Hotline", "mail-message-new"},
    {"Aufgaben_Velmo im Internet", "internet-web-browser"},
    {"Aufgaben_Info", "help-about"},
    {"Aufgaben_Betrieb anlegen", "fq-betrieb-neu"},
};

// Goes over the finished bands and compares each tool with the whole table; a tool without a match
// keeps the picture it had.
void bilderZuordnen(Bar& mnu)
{
    for (int i = 0; i < mnu.bandCount(); ++i) {
        Band& band = mnu.band(i);
        // Menu bar and pull-down bands are left out, so menu entries get no icon here.
        if (band.kind != BandKind::Toolbar && band.kind != BandKind::TaskPane)
            continue;
        // The inner loop does not stop at a match, so if a name stood twice in the table, the
        // later line would win.
        for (Tool& tool : band.tools)
            for (const Bild& bild : Bilder)
                if (tool.name == text(bild.werkzeug))
                    tool.picture = text(bild.symbol);
    }
}

void aufgabenleiste(Bar& mnu)
{
    const QString leiste = QStringLiteral("Aufgabenleiste");
    // The reference is used at once, before another call changes the bar.
    Band& band = mnu.addBand(leiste, BandKind::TaskPane, QStringLiteral("Aufgaben"));
    band.dockingArea = DockArea::Right;
    aufgabengruppe(mnu, leiste, "Aufgabengruppe_Hilfe", "Hilfe");
    eintragen(mnu, leiste, {
        {"Aufgaben_Hilfe", "Hilfe"},
        {"Aufgaben_E-mail an die Velmo-Hotline", "E-mail an die Velmo-Hotline"},
        {"Aufgaben_Velmo im Internet", "Velmo im Internet"},
        {"Aufgaben_Info", "Info"},
    });
    // A task is either to do or done, and the program keeps no record of tasks done: "Betrieb anlegen", its one
    // task, stands once, among the tasks to do, and no group of done tasks is shown.
    aufgabengruppe(mnu, leiste, "Aufgabengruppe_Aufgaben", "Aufgaben");
    eintragen(mnu, leiste, {{"Aufgaben_Betrieb anlegen", "Betrieb anlegen", "Betrieb anlegen", "Betrieb anlegen"}});
}

} // namespace

void MenueleisteAufbauen(Bar& mnu)
{
    // Emptying first makes a second call a rebuild and not a doubling of the bands.
    mnu.clearBands();
    menues(mnu);
    symbolleisten(mnu);
    aufgabenleiste(mnu);
    bilderZuordnen(mnu);
    mnu.refresh();
}

// The list behind the visibility rule in MnuVerwaltung. Its order has no effect there, as it is
// only searched; a toolbar missing here is hidden.
QStringList Arbeitssymbolleisten()
{
    return {QStringLiteral("Symbolleiste_Eingabe_Allgemein"), QStringLiteral("Symbolleiste_Auswertung_Allgemein"),
            QStringLiteral("Symbolleiste_System"),            QStringLiteral("Symbolleiste_Fenster"),
            QStringLiteral("Symbolleiste_Hilfe"),             QStringLiteral("Symbolleiste_Ende")};
}

void MnuVerwaltung(Bar& mnu)
{
    const QStringList arbeit = Arbeitssymbolleisten();
    // All names are checked before a band is touched, so a missing toolbar raises the error with
    // the visibility unchanged.
    for (const QString& name : arbeit)
        if (!mnu.findBand(name))
            raise(err::InvalidProcedureCall);
    for (int i = 0; i < mnu.bandCount(); ++i) {
        Band& band = mnu.band(i);
        // Sets both directions: listed toolbars are shown, the others hidden. The menu bar, the
        // pull-downs and the task pane are of another kind and keep their state.
        if (band.kind == BandKind::Toolbar)
            band.visible = arbeit.contains(band.name);
    }
    mnu.refresh();
}

// Lines the toolbars up from left to right in band order. MDI0::onLoad calls it after
// MnuVerwaltung, because the visible flags decide the offsets.
void SymbolleistenAnordnen(Bar& mnu)
{
    int versatz = 0;
    for (int i = 0; i < mnu.bandCount(); ++i) {
        Band& band = mnu.band(i);
        if (band.kind != BandKind::Toolbar)
            continue;
        // A hidden toolbar gets a position but takes up no room. With widths 300, 200 (hidden) and
        // 400 the left edges are 0, 300 and 300, and the next toolbar starts at 700.
        band.left = versatz;
        if (band.visible)
            versatz += band.width;
    }
    mnu.refresh();
}

} // namespace fq
