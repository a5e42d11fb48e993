/*
 * Maps a window's name to its help page, finds that page's file in the best available language and
 * hands it to the desktop. The static table is converted once into the list that Hilfeseiten
 * returns, and the lookup by window name walks that list from the top. On F1 the handler set by
 * HilfeEinrichten sends the window's name through HilfeseiteZumFenster to HilfeseiteOeffnen, which
 * splits off the section, looks for the file and opens it. Web addresses end in the same helper,
 * oeffnen, which also reports a failure. Sprache and ProgrammPfad are read at each search for a
 * file, so both must be set by then.
 */
#include "ui/Hilfeseiten.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Shell.h"
#include "resources/texts/Languages.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QUrl>
#include <optional>

namespace fq {

namespace {

// One row of the page table, held as UTF-8 literals that Hilfeseiten converts to QString. The
// array behind `fenster` lives as long as the row it was written in; a copy of a row would share
// that array and not own it.
struct Zeile {
    const char* datei;
    const char* titel;
    const char* gruppe;
    std::initializer_list<const char*> fenster;
};

// Each window's page. Windows that are parts of one task share its page (the plan list and its editor, the
// settings tree and its pages, the report windows of one report family).
const Zeile ZEILEN[] = {
    {"Betriebe.HTM", "Betriebe", "Betrieb", {"Betriebe"}},
    {"Betrieb neu.HTM", "Betrieb neu anlegen", "Betrieb", {"Betriebeneu"}},
    {"Kennwort.HTM", "Kennwort", "Betrieb", {"kneu", "keingabe"}},
    {"Daten sichern.HTM", "Daten sichern", "Betrieb", {"sichern"}},
    {"Rücksichern.HTM", "Daten rücksichern", "Betrieb", {"rsichern"}},
    {"Stammdaten.HTM", "Stammdaten", "Stammdaten", {"stamm"}},
    {"Grundstückseigentümer.HTM", "Grundstückseigentümer", "Stammdaten", {"frmEigentuemer"}},
    {"Feldstücke.HTM", "Feldstücke", "Stammdaten", {"frmFeldstuecke"}},
    {"Arbeitskräfte.HTM", "Arbeitskräfte", "Stammdaten", {"frmArbeitskraefte"}},
    {"Maschinen.HTM", "Maschinen", "Stammdaten", {"frmMaschinen"}},
    {"Lagerstellen.HTM", "Lagerstellen", "Stammdaten", {"frmLagerstellen"}},
    {"Sorten.HTM", "Sorten/Saatgut", "Stammdaten", {"frmsorten"}},
    {"Dünger.HTM", "Dünger", "Stammdaten", {"frmdünger"}},
    {"Pflanzenschutzmittel.HTM", "Pflanzenschutzmittel", "Stammdaten", {"frmPflanzenschutzmittel"}},
    {"Sonstige Artikel.HTM", "Sonstige Artikel", "Stammdaten", {"frmArtikel"}},
    {"Erntegüter.HTM", "Erntegüter", "Stammdaten", {"frmErntegüter"}},
    {"Ernterückstände.HTM", "Ernterückstände", "Stammdaten", {"frmErnterückstände"}},
    {"Nebenleistungen.HTM", "Nebenleistungen", "Stammdaten", {"frmNebenleistungen"}},
    {"Ausgleichszahlungen.HTM", "Ausgleichszahlungen", "Stammdaten", {"frmAusgleichszahlungen"}},
    {"Kulturen.HTM", "Kulturen", "Stammdaten", {"frmKulturen", "Wertvorschlaege#vorschlaege"}},
    {"Saatstufen.HTM", "Saatstufen", "Stammdaten", {"frmSaatstufen"}},
    {"Fruchtfolgen.HTM", "Fruchtfolgen", "Stammdaten", {"frmFruchtfolgen"}},
    {"Qualitätskriterien.HTM", "Qualitätskriterien", "Stammdaten", {"frmQualitätskriterium"}},
    {"Bonituren.HTM", "Bonituren", "Stammdaten", {"frmBonituren"}},
    {"Maßnahmenarten.HTM", "Maßnahmenarten", "Stammdaten", {"frmMassnahmenarten"}},
    {"Einheiten.HTM", "Einheiten", "Stammdaten", {"frmEinheiten"}},
    {"Tierarten.HTM", "Tierarten", "Stammdaten", {"frmTierarten"}},
    {"Anbauplan.HTM", "Anbauplan", "Anbau und Maßnahmen", {"Anbauplan"}},
    {"Anbauplan bearbeiten.HTM", "Schlag editieren", "Anbau und Maßnahmen", {"AnbauplanDetails"}},
    {"Anbauplan-Assistent.HTM", "Anbauplanungs-Assistent", "Anbau und Maßnahmen", {"AnbauplanAssistent"}},
    {"Schlag teilen.HTM", "Schlag teilen", "Anbau und Maßnahmen", {"AnbauplanTeilen"}},
    {"Schläge zusammenlegen.HTM", "Schläge zusammenlegen", "Anbau und Maßnahmen", {"AnbauplanZ"}},
    {"Karte.HTM", "Karte", "Anbau und Maßnahmen", {"Karte", "GeometrieImportieren#import", "Geometriepruefliste#pruefliste"}},
    {"Maßnahmen.HTM", "Maßnahmen", "Anbau und Maßnahmen", {"Maßnahmen"}},
    {"Maßnahme bearbeiten.HTM", "Maßnahmen editieren", "Anbau und Maßnahmen", {"MaßnahmenDetails"}},
    {"Maßnahmen-Assistent.HTM", "Maßnahmenerfassungs-Assistent", "Anbau und Maßnahmen", {"MaßnahmenAssistent"}},
    {"Kostendetails.HTM", "Kostendetails", "Anbau und Maßnahmen", {"MaßnahmenErweiterungKosten"}},
    {"Bonituren der Maßnahme.HTM", "Bonituren der Maßnahme", "Anbau und Maßnahmen", {"MaßnahmenBonitur"}},
    {"Anmerkung.HTM", "Anmerkung zur Maßnahme", "Anbau und Maßnahmen", {"MaßnahmenAnmerkung"}},
    {"Düngerplanung.HTM", "Düngerplanung", "Planung", {"Duengerplanung", "DuengerplanungDetails"}},
    {"Pflanzenschutzmittelplanung.HTM", "Pflanzenschutzmittelplanung", "Planung", {"PSMplanung", "PSMPlanungDetails"}},
    {"Saatgutplanung.HTM", "Saatgutplanung", "Planung", {"Saatgutplanung", "SaatgutPlanungDetails"}},
    {"Planungs-Assistent.HTM", "Planungs-Assistent", "Planung", {"dplassistent"}},
    {"Lagerverwaltung.HTM", "Lagerverwaltung", "Lager", {"Lagerverwaltung"}},
    {"Lagerbuchung.HTM", "Lagerbuchung", "Lager", {"LagerverwaltungDetails"}},
    {"Auswertungen.HTM", "Auswertungen", "Auswertungen", {"AusBaum"}},
    {"Auswertung Anbauplan.HTM", "Anbauplan", "Auswertungen", {"AusAnbauplan"}},
    {"Schlagblatt.HTM", "Schlagblatt", "Auswertungen", {"AusSchlagblatt"}},
    {"Schlagblätter ÖPUL und CC.HTM", "Schlagblätter ÖPUL und Cross Compliance", "Auswertungen",
     {"AusUBAG", "AusIP", "AusGW2010S", "AusGW2010B", "AusCCSchlagblatt"}},
    {"Auswertung Deckungsbeitrag.HTM", "Deckungsbeitrag", "Auswertungen", {"AusDB"}},
    {"Hitliste.HTM", "Hitliste", "Auswertungen", {"AusHitliste"}},
    {"Betriebsauswertungen.HTM", "Einsatzstunden, Betriebsmittel, Betriebserträge", "Auswertungen",
     {"AusEinsatzstunden", "AusBetriebsmittel", "AusBetriebsertraege"}},
    {"Aufzeichnungen.HTM", "Aufzeichnungen Düngung und ÖPUL", "Auswertungen",
     {"AusCCNDüngung", "AusOepul2007", "AusImmergruen", "AusPflanzenschutz#pflanzenschutz", "AusStickstoffbilanz#stickstoffbilanz",
      "AusNapvAufzeichnung#napv", "AusDuengebedarf"}},
    {"Düngeverordnung.HTM", "Düngeverordnung (Deutschland)", "Auswertungen", {"AusDuevAufzeichnung", "AusNaehrstoffvergleich"}},
    {"Lagerauswertung.HTM", "Lagerbestand und Lagerbewegung", "Auswertungen", {"AusLagerBestand", "AusLagerBewegung"}},
    {"Betriebskarte.HTM", "Betriebskarte", "Auswertungen", {"AusBetriebskarte"}},
    {"Stammdatenauswertung.HTM", "Stammdaten-Auswertungen", "Auswertungen", {"AusStamm*", "AusGrundstueckseigentuemer"}},
    {"Formular Auswertung.HTM", "Seitenvorschau", "Auswertungen", {"frmaus0"}},
    {"Einstellungen.HTM", "Einstellungen", "System", {"EinstBaum", "Einst*"}},
    {"Export.HTM", "Export Arbeitskreis", "System", {"akexport"}},
    {"ISOXML.HTM", "ISOXML für das Terminal", "System", {"IsoxmlExport", "IsoxmlEinlesen"}},
    {"Preis- und Kostenkorrektur.HTM", "Preis- und Kostenkorrektur", "System", {"Korrektur"}},
    {"Datenübernahme.HTM", "Datenübernahme", "System", {"UeberFQ"}},
    {"Info.HTM", "Info", "System", {"logo"}},
};

// The folders of the program folder a page is looked for in, in this order: the language's own pages, English for
// a language whose page is missing (more readers of French, Italian and Hungarian read English than German), then
// the German pages, which lie in the program folder itself and are always there.
QStringList hilfeordner()
{
    // The tests below compare addresses, so the language must stay a reference to the table's own
    // object; a copy would never equal kGerman or kEnglish. French gives three folders (French,
    // English, German), English gives two (English, German) and German just its own.
    const texts::Language& sprache = texts::languageOf(Sprache);
    QStringList ordner{QString::fromUtf8(sprache.helpFolder)};
    if (&sprache != &texts::kGerman && &sprache != &texts::kEnglish)
        ordner << QString::fromUtf8(texts::kEnglish.helpFolder);
    // An empty entry stands for the program folder itself. When the list already ends with it, as
    // for German, adding it again would only repeat the same search.
    if (!ordner.last().isEmpty())
        ordner << QString::fromUtf8(texts::kGerman.helpFolder);
    return ordner;
}

// A window's entry without the section of the page it opens at.
bool passtZu(QString muster, const QString& name)
{
    // Cuts at the first '#': "AusNapvAufzeichnung#napv" is compared as "AusNapvAufzeichnung", and
    // an entry without '#' stays whole.
    muster = muster.section(QLatin1Char('#'), 0, 0);
    // A star counts only at the end, where it turns the rest into a prefix: "AusStamm*" fits every
    // name beginning with "AusStamm", and that name alone as well.
    if (muster.endsWith(QLatin1Char('*')))
        return name.startsWith(muster.chopped(1), Qt::CaseInsensitive);
    // Without a star the whole name must agree, so "Karte" does not fit a window called
    // "Betriebskarte".
    return name.compare(muster, Qt::CaseInsensitive) == 0;
}

// Opens the target; when the desktop has no program for it, the message says so, at once or, when the opener
// answers later, from the event loop while the application is still there.
bool oeffnen(Application& app, const QString& ziel, const QString& meldung, int wartenMs)
{
    // The weak pointer tells a late callback whether the application still exists. The lambda
    // holds the application as a raw pointer, which may be used only after that test; the message
    // is captured by value because the caller's string may be gone by then.
    const std::weak_ptr<const void> lebt = app.lifetime();
    Application* a = &app;
    const auto melden = [lebt, a, meldung] {
        if (!lebt.expired())
            a->MsgBox(meldung, msg::Exclamation, HinweisTitel);
    };
    // True means only that no failure is known yet: the opener keeps `melden` and may still call
    // it later. On false the message is shown right here, before the caller goes on.
    if (os::openExternally(ziel, melden, wartenMs))
        return true;
    melden();
    return false;
}

} // namespace

const std::vector<Hilfeseite>& Hilfeseiten()
{
    // Built on the first call and kept for the rest of the run, so callers may hold the returned
    // reference. The rows keep their table order, which is both the order of the help menu and the
    // order in which window names are matched.
    static const std::vector<Hilfeseite> seiten = [] {
        std::vector<Hilfeseite> s;
        for (const Zeile& z : ZEILEN) {
            QStringList fenster;
            for (const char* f : z.fenster)
                fenster << QString::fromUtf8(f);
            s.push_back({QString::fromUtf8(z.datei), QString::fromUtf8(z.titel), QString::fromUtf8(z.gruppe), fenster});
        }
        return s;
    }();
    return seiten;
}

QString HilfeseiteZumFenster(const QString& fenstername)
{
    // The first fitting entry wins, so a pattern with a star hides any later row that names one of
    // its windows exactly; put such a row above it. "AusNapvAufzeichnung" gives
    // "Aufzeichnungen.HTM#napv", "Karte" gives "Karte.HTM", and a name that fits no entry falls
    // through to the overview.
    for (const Hilfeseite& seite : Hilfeseiten())
        for (const QString& muster : seite.fenster)
            if (passtZu(muster, fenstername.trimmed()))
                return muster.contains(QLatin1Char('#'))
                           ? seite.datei + QLatin1Char('#') + muster.section(QLatin1Char('#'), 1)
                           : seite.datei;
    return Hilfeuebersicht;
}

std::optional<QString> HilfeseiteDatei(const QString& seite)
{
    // Folders are tried in order of preference and the first one holding the page ends the search,
    // so the language is chosen page by page: a French user may get one page in French and the
    // next in English.
    for (const QString& ordner : hilfeordner()) {
        // The empty entry takes the program folder as it stands; a language folder is resolved
        // below it first. A folder that cannot be resolved is skipped like one without the page,
        // so a language whose folder is missing still reaches the later ones.
        const std::optional<QString> pfad = ordner.isEmpty() ? QString(ProgrammPfad)
                                                             : os::resolvePath(os::joinPath(ProgrammPfad, ordner));
        if (!pfad)
            continue;
        if (std::optional<QString> datei = os::findFile(*pfad, seite))
            return datei;
    }
    return std::nullopt;
}

void HilfeseiteOeffnen(Application& app, const QString& seiteMitAbschnitt)
{
    // The section must come off before the search, since the file on disk is called
    // "Aufzeichnungen.HTM" and not "Aufzeichnungen.HTM#napv".
    const QString seite = seiteMitAbschnitt.section(QLatin1Char('#'), 0, 0);
    const QString abschnitt = seiteMitAbschnitt.section(QLatin1Char('#'), 1);
    const std::optional<QString> datei = HilfeseiteDatei(seite);
    if (!datei) {
        // Page and folder are filled in by one call of arg with two values. Chained calls would
        // scan the inserted page name again and could take a '%1' in it for a placeholder.
        app.MsgBox(TextHolen(QStringLiteral("Hilfeseiten"), QStringLiteral("seite"), QString(), QStringLiteral("fehlt"))
                       .arg(seite, ProgrammPfad),
                   msg::Exclamation, HinweisTitel);
        return;
    }
    // Fetches one of the page messages by its property name; the other three parts of the text key
    // are the same for both uses below.
    const auto text = [](const char* eigenschaft) {
        return TextHolen(QStringLiteral("Hilfeseiten"), QStringLiteral("seite"), QString(),
                         QString::fromLatin1(eigenschaft));
    };
    // A section is reached by the page's address: a file's path cannot carry it.
    QUrl ziel = QUrl::fromLocalFile(*datei);
    // The fragment is set separately so that a '#' within the file's own path is not mistaken for
    // the start of the section.
    ziel.setFragment(abschnitt);
    // Without a section the plain path is opened; the address is used only when there is a section
    // to carry. Both halves of the message are prepared beforehand, because a failure may be
    // reported after this function has returned. The result is dropped, as oeffnen does the
    // reporting itself.
    oeffnen(app, abschnitt.isEmpty() ? *datei : ziel.toString(), text("keinbetrachter1").arg(seite) + QStringLiteral("\n\n") + text("keinbetrachter2").arg(*datei),
            0);
}

bool AdresseOeffnen(Application& app, const QString& adresse, const QString& was, int wartenMs)
{
    // The address goes to the desktop unchanged; `was` appears only in the failure message.
    return oeffnen(app, adresse,
                   TextHolen(QStringLiteral("Hilfeseiten"), QStringLiteral("adresse"), QString(),
                             QStringLiteral("keinprogramm"))
                       .arg(was),
                   wartenMs);
}

void HilfeEinrichten(Application& app)
{
    // The window's name is looked up at each key press, so the page follows the language set at
    // that moment. The handler keeps a reference to the application that stores it and must not be
    // copied to anything that outlives it.
    app.onHelpKey = [&app](Form& fenster) { HilfeseiteOeffnen(app, HilfeseiteZumFenster(fenster.name())); };
}

} // namespace fq
