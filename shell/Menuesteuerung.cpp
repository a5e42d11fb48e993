#include "shell/Menuesteuerung.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Programmende.h"
#include "data/Rechtsstand.h"
#include "data/Stammnamen.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Settings.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Fensterverzeichnis.h"
#include "shell/Hersteller.h"
#include "shell/MDI0.h"
#include "shell/Menueleiste.h"
#include "shell/Start.h"
#include "shell/logo.h"
#include "ui/Einstellungen.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Hilfeseiten.h"
#include "ui/Texte.h"

#include <QUrl>

namespace fq {

namespace {

bool stammdatenbetrieb() { return Right(BetriebDatei, 4) == QStringLiteral("0800"); }

void stammdatenHinweis(Application& app)
{
    if (stammdatenbetrieb())
        StammdatenInfo(app);
}

// Shows a window of another subsystem not modal, as a list opened from the menu.
bool formularOeffnen(MDI0& h, const Tool& tool, const QString& fenster, bool neu)
{
    Application& app = h.app();
    stammdatenHinweis(app);
    if (neu) {
        NeuAnlegen = -1;
        if (tool.name.contains(QStringLiteral("eingabemassnahmeerstellen")))
            MassnahmeNeuStart = -1;
    }
    FensterLaden(app, fenster).Show();
    return true;
}

// A list of a family closes whenever any window of the family is open, so that every click shows it fresh.
bool familieSchliessen(MDI0& h, const QString& praefix, const QString& liste)
{
    Application& app = h.app();
    if (FensterOffenPruefen(app, praefix, QString(), nullptr, 0) != 0)
        if (Form* offen = app.findForm(liste))
            offen->Unload();
    return true;
}

// The same window, shown not modal behind the master-data notice with the hourglass.
bool mitHinweisZeigen(MDI0& h, const QString& fenster)
{
    Application& app = h.app();
    stammdatenHinweis(app);
    WaitCursor sanduhr(app);
    FensterLaden(app, fenster).Show();
    return true;
}

bool einstellungenLoeschen(MDI0& h)
{
    Application& app = h.app();
    if (AndereFensterOffen(app, 0) == -1)
        return false;
    const QString frage = TextHolen(QStringLiteral("MDI0"), QStringLiteral("System"), QString(),
                                    QStringLiteral("Loeschen1"))
                          + QStringLiteral("\n\n")
                          + TextHolen(QStringLiteral("MDI0"), QStringLiteral("System"), QString(),
                                      QStringLiteral("Loeschen2"));
    if (app.MsgBox(frage, msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
        return true;
    const QString schemen = os::joinPath(ProgrammPfad, QStringLiteral("Schemen"));
    if (os::folderExists(schemen))
        os::removeMatching(schemen, QStringLiteral("*.*"));
    // Writing first makes sure there is a store to delete.
    SaveSetting(EinstellungenTitel(), QStringLiteral("Section"), QStringLiteral("Test"), QStringLiteral("Test"));
    DeleteSetting(EinstellungenTitel());
    return true;
}

bool datenSichern(MDI0& h)
{
    Application& app = h.app();
    if (AndereFensterOffen(app, 0) == -1)
        return false;
    app.screen().setMousePointer(pointer::Default);
    FensterLaden(app, QStringLiteral("sichern")).Show(ShowMode::Modal);
    return true;
}

// The language chosen anew from "System › Sprache" (the entry's name ends in the language's number). Every window
// fetches its texts as it opens, so the new language needs no other window open; the main window's menus and
// toolbars are built once, when it is made, and speak it from the next start. Nothing changes when the language
// file cannot be written.
bool spracheWaehlen(MDI0& h, const Tool& tool)
{
    Application& app = h.app();
    if (AndereFensterOffen(app, 0) == -1)
        return false;
    app.screen().setMousePointer(pointer::Default);
    const std::int16_t sprache = SpracheAusText(tool.name.mid(SprachWerkzeug.size()));
    if (!SpracheSchreiben(app, sprache, QStringLiteral("MDI0"), QStringLiteral("Sprache")))
        return true;
    SpracheSetzen(app, sprache);
    MeldungstitelSetzen(app);
    // The master-data set shows the shipped names in the language it is opened in; no window holds its rows now.
    if (DateiVorhanden(ProgrammPfad, StammdatenBetrieb))
        StammdatensatzGeben(app, DateiImOrdner(ProgrammPfad, StammdatenBetrieb));
    app.MsgBox(TextHolen(QStringLiteral("MDI0"), QStringLiteral("Sprache"), QString(), QStringLiteral("gewechselt")),
               msg::Information, InfoTitel);
    return true;
}

// A text of the menu's own messages.
QString menuetext(const char* element, const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Menuesteuerung"), QString::fromLatin1(element), QString(),
                     QString::fromLatin1(eigenschaft));
}

// A web page as the message that no program opens it names it.
QString seiteGenannt(const QString& adresse)
{
    return menuetext("adresse", "seite").arg(adresse);
}

// How long the update entry waits for the desktop's answer before the program ends.
constexpr int updateAntwortMs = 3000;

bool onlineUpdate(MDI0& h)
{
    Application& app = h.app();
    if (AndereFensterOffen(app, 0) == -1)
        return false;
    app.screen().setMousePointer(pointer::Default);
    // The program ends so that the update can replace its files; without a program that shows the update page
    // it says so and goes on.
    const QString adresse = hersteller::updateAdresse();
    WaitCursor sanduhr(app);
    if (!AdresseOeffnen(app, adresse, seiteGenannt(adresse), updateAntwortMs))
        return true;
    std::int16_t modus = 0;
    ProgrammBeenden(app, modus);
    return true;
}

bool anordnen(MDI0& h, Arrangement wie)
{
    WaitCursor sanduhr(h.app());
    h.app().arrange(wie);
    return true;
}

// The clipboard entries act on the text field that has the focus in the active window.
enum class Zwischenablage { Kopieren, Ausschneiden, Einfuegen };

bool zwischenablage(MDI0& h, Zwischenablage was)
{
    Application& app = h.app();
    WaitCursor sanduhr(app);
    // A click on the main window's menu or toolbar makes the main window active; the field is the one of the
    // window the user works in.
    Form* fenster = app.workingForm();
    Control* feld = fenster ? fenster->activeControl() : nullptr;
    if (!feld)
        return true;
    switch (feld->kind()) {
    case ControlKind::TextBox:
    case ControlKind::NumberBox:
    case ControlKind::DateBox:
        break;
    default:
        return true;
    }
    auto& text = static_cast<TextBox&>(*feld);
    if (was != Zwischenablage::Einfuegen && text.passwordChar().isNull() && !text.selText().isEmpty())
        app.setClipboardText(text.selText());
    if (text.locked() || !text.enabled())
        return true;
    if (was == Zwischenablage::Ausschneiden)
        text.setSelText(QString());
    else if (was == Zwischenablage::Einfuegen)
        text.setSelText(app.clipboardText());
    return true;
}

bool infoZeigen(MDI0& h)
{
    h.app().form<logo>().Show(ShowMode::Modal);
    return true;
}

bool supportMail(MDI0& h)
{
    Application& app = h.app();
    WaitCursor sanduhr(app);
    // The mail names the versions the About window shows; it loads that window hidden and closes it again
    // when it was not open before, so that the guard of the other entries does not count it.
    const bool warOffen = app.loadedForm<logo>() != nullptr;
    logo& info = app.form<logo>();
    const auto kodiert = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    const QString text =
        QStringLiteral("?subject=Support-Anfrage&body=Programm:%20") + kodiert(app.title())
        + QStringLiteral("%0D%0AVersion:%20") + kodiert(info.lblprogrammversion.caption()) + QStringLiteral("%20vom%20")
        + kodiert(info.lblprogrammdatum.caption()) + QStringLiteral("%0D%0ADatenbank:%20")
        + kodiert(os::joinPath(Trim(DatenPfad), Trim(BetriebDatei))) + QStringLiteral("%0D%0A")
        + QStringLiteral("Version:%20") + kodiert(info.lbldatenbankversion.caption())
        + QStringLiteral("%0D%0A%0AAnfrage%20/%20Genaue%20Fehlerbeschreibung:");
    if (!warOffen)
        info.Unload();
    AdresseOeffnen(app, QStringLiteral("mailto:") + hersteller::supportMail() + text,
                   menuetext("adresse", "mail").arg(hersteller::supportMail()));
    return true;
}

bool adresseOeffnen(MDI0& h, const QString& adresse)
{
    WaitCursor sanduhr(h.app());
    AdresseOeffnen(h.app(), adresse, seiteGenannt(adresse));
    return true;
}

bool programmEnde(MDI0& h)
{
    Application& app = h.app();
    if (FensterOffenPruefen(app, QStringLiteral("Betriebe"), menuetext("ende", "betriebe"), nullptr, 0) == -1)
        return false;
    std::int16_t modus = 1;
    ProgrammBeenden(app, modus);
    return true;
}

struct Bericht {
    const char* schluessel;
    const char* ziel;
    const char* fenster;
    // A report whose law holds only in some crop years: outside the years of the law-table rule `regel` the entry
    // opens the node and window that take its place (by the farm's working year; none set: the first).
    const char* regel = nullptr;
    const char* sonstZiel = nullptr;
    const char* sonstFenster = nullptr;
    // The rule of that law, whose rows the farm's country must have for it (a German farm keeps no Austrian
    // record); without them the entry opens the node and window every country's farm keeps.
    const char* sonstRegel = nullptr;
    const char* fremdZiel = nullptr;
    const char* fremdFenster = nullptr;
};

// Whether the farm's working year lies outside the years of `regel`.
bool ausserhalbDerRegel(const char* regel)
{
    if (!regel)
        return false;
    const int jahr = ArbeitsjahrLaden().trimmed().toInt();
    return jahr > 0 && !RegelnAm(Erntejahrstichtag(jahr), BetriebslandLesen()).hat(QString::fromUtf8(regel));
}

// The report entries open the report tree at their node, in this order.
constexpr Bericht Berichte[] = {
    {"Auswertung_Anbauplan", "Anbauplan", "AusAnbauplan"},
    {"Auswertung_Schlagblatt", "Schlagblaetter", "AusSchlagblatt"},
    {"Auswertung_Deckungsbeitrag", "Deckungsbeitrag", "AusDB"},
    {"Auswertung_Hitliste", "Hitliste", "AusHitliste"},
    {"Auswertung_Einsatzstunden", "Einsatzstunden", "AusEinsatzstunden"},
    {"Auswertung_Betriebsmittel", "Betriebsmittel1", "AusBetriebsmittel"},
    {"Auswertung_Betriebserträge", "Betriebserträge1", "AusBetriebsertraege"},
    {"Auswertung_OEPUL", "Düngung", "AusCCNDüngung", "CC.Aufzeichnung", "NAPVAufzeichnung", "AusNapvAufzeichnung",
     "Aufzeichnung.Frist", "PSMAufzeichnung", "AusPflanzenschutz"},
    {"Auswertung_Lager", "Bestand", "AusLagerBestand"},
    {"Auswertung_Stammdaten", "Grundstückseigentümer", "AusStammEigentuemer"},
};

std::vector<Menuezeile> tabelleAufbauen()
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    using A = std::function<bool(MDI0&, const Tool&)>;
    const auto oeffnen = [](const char* fenster, bool neu) -> A {
        const QString name = QString::fromUtf8(fenster);
        return [name, neu](MDI0& h, const Tool& t) { return formularOeffnen(h, t, name, neu); };
    };
    const auto familie = [](const char* praefix, const char* liste) -> A {
        const QString p = QString::fromUtf8(praefix);
        const QString l = QString::fromUtf8(liste);
        return [p, l](MDI0& h, const Tool&) { return familieSchliessen(h, p, l); };
    };
    const auto zeigen = [](const char* fenster) -> A {
        const QString name = QString::fromUtf8(fenster);
        return [name](MDI0& h, const Tool&) { return mitHinweisZeigen(h, name); };
    };
    const auto ordnen = [](Arrangement wie) -> A { return [wie](MDI0& h, const Tool&) { return anordnen(h, wie); }; };
    const auto ablage = [](Zwischenablage was) -> A {
        return [was](MDI0& h, const Tool&) { return zwischenablage(h, was); };
    };

    std::vector<Menuezeile> t = {
        {1, {s("eingabebetrieb"), s("Betrieb anlegen")}, {s("Betriebe")},
         [](MDI0& h, const Tool&) {
             // Open already (the first start shows it not modal): it comes to the front.
             Form& betriebe = FensterLaden(h.app(), QStringLiteral("Betriebe"));
             betriebe.Show(betriebe.visible() ? ShowMode::Modeless : ShowMode::Modal);
             return true;
         }},
        {2, {s("eingabeende")}, {}, [](MDI0& h, const Tool&) { return programmEnde(h); }},
        {3, {s("massnahme")}, {s("Maßnahmen")}, familie("Maßnahmen", "Maßnahmen")},
        {4, {s("eingabemassnahmeerstellen")}, {s("Maßnahmen")}, oeffnen("Maßnahmen", true)},
        {5, {s("eingabemassnahmenbearbeiten")}, {s("Maßnahmen")}, oeffnen("Maßnahmen", false)},
        {6, {s("anbauplan")}, {s("Anbauplan")}, familie("Anbauplan", "Anbauplan")},
        {7, {s("eingabeanbauplanerstellen")}, {s("Anbauplan"), s("AnbauplanAssistent")}, oeffnen("Anbauplan", true)},
        {8, {s("eingabeanbauplanbearbeiten")}, {s("Anbauplan")}, oeffnen("Anbauplan", false)},
        {9, {s("saatplanungbearbeiten")}, {s("Saatgutplanung")}, oeffnen("Saatgutplanung", false)},
        {10, {s("duengerplanungbearbeiten")}, {s("Duengerplanung")}, oeffnen("Duengerplanung", false)},
        {11, {s("psmplanungbearbeiten")}, {s("PSMplanung")}, oeffnen("PSMplanung", false)},
        {12, {s("lagerbuchung")}, {s("Lagerverwaltung")}, familie("Lagerverwaltung", "Lagerverwaltung")},
        {13, {s("eingabelagerbuchungerstellen")}, {s("Lagerverwaltung")}, oeffnen("Lagerverwaltung", true)},
        {14, {s("eingabelagerbuchungbearbeiten")}, {s("Lagerverwaltung")}, oeffnen("Lagerverwaltung", false)},
        {15, {s("eingabeeinstellungen")}, {s("EinstBaum")},
         [](MDI0& h, const Tool& t) {
             familieSchliessen(h, QStringLiteral("EinstBaum"), QStringLiteral("EinstBaum"));
             return formularOeffnen(h, t, QStringLiteral("EinstBaum"), true);
         }},
        {16, {s("System_Löschen")}, {}, [](MDI0& h, const Tool&) { return einstellungenLoeschen(h); }},
        {17, {s("eingabestammdaten")}, {s("stamm")}, zeigen("stamm")},
        {18, {s("ÖKL-Daten")}, {},
         [](MDI0& h, const Tool&) {
             stammdatenHinweis(h.app());
             WaitCursor sanduhr(h.app());
             h.oekldatenuebernahme();
             return true;
         }},
        {19, {s("BALIS")}, {},
         [](MDI0& h, const Tool&) {
             stammdatenHinweis(h.app());
             WaitCursor sanduhr(h.app());
             h.balisdateneinlesen();
             return true;
         }},
        {20, {s("Arbeitskreis")}, {s("akexport")}, zeigen("akexport")},
        {21, {s("Kostenkorrektur")}, {s("Korrektur")}, zeigen("Korrektur")},
        {22, {s("Velmo-Flurantis")}, {s("UeberFQ")}, zeigen("UeberFQ")},
    };
    int zeile = 23;
    for (const Bericht& b : Berichte) {
        const QString key = s(b.schluessel);
        QStringList fenster{QStringLiteral("AusBaum"), s(b.fenster)};
        for (const char* f : {b.sonstFenster, b.fremdFenster})
            if (f)
                fenster << s(f);
        t.push_back({zeile++, {key}, fenster, [key, b](MDI0& h, const Tool& tool) {
                         const bool sonst = ausserhalbDerRegel(b.regel);
                         const bool fremd = sonst && b.sonstRegel
                                            && !RegelImLand(QString::fromUtf8(b.sonstRegel), BetriebslandLesen().land);
                         const char* fenster = fremd ? b.fremdFenster : sonst ? b.sonstFenster : b.fenster;
                         const char* ziel = fremd ? b.fremdZiel : sonst ? b.sonstZiel : b.ziel;
                         h.AuswertungLaden(key, QString::fromUtf8(fenster), QString::fromUtf8(ziel), tool);
                         return true;
                     }});
    }
    std::vector<Menuezeile> rest = {
        {33, {s("Daten_sichern")}, {s("sichern")}, [](MDI0& h, const Tool&) { return datenSichern(h); }},
        {34, {s("Online-Update")}, {}, [](MDI0& h, const Tool&) { return onlineUpdate(h); }},
        {35, {s("fensternebeneinander")}, {}, ordnen(Arrangement::TileVertical)},
        {36, {s("fensteruntereinander")}, {}, ordnen(Arrangement::TileHorizontal)},
        {37, {s("fensterüberlagernd")}, {}, ordnen(Arrangement::Cascade)},
        {38, {s("fenstersymboleanordnen")}, {}, ordnen(Arrangement::ArrangeIcons)},
        {39, {s("fenstertextkopieren")}, {}, ablage(Zwischenablage::Kopieren)},
        {40, {s("fenstertextausschneiden")}, {}, ablage(Zwischenablage::Ausschneiden)},
        {41, {s("fenstertexteinfügen")}, {}, ablage(Zwischenablage::Einfuegen)},
        {42, {s("hilfefernwartung")}, {},
         [](MDI0& h, const Tool&) { return adresseOeffnen(h, hersteller::fernwartungAdresse()); }},
        // The task pane's help entries do what the same entries of the menu and the toolbar do (the old
        // dispatch had no key for them, so they did nothing).
        {43, {s("hilfeinfo"), s("Aufgaben_Info")}, {}, [](MDI0& h, const Tool&) { return infoZeigen(h); }},
        {44, {s("hilfeemail"), s("Aufgaben_E-mail an die Velmo-Hotline")}, {},
         [](MDI0& h, const Tool&) { return supportMail(h); }},
        {45, {s("hilfeinternet"), s("Aufgaben_Velmo im Internet")}, {},
         [](MDI0& h, const Tool&) { return adresseOeffnen(h, hersteller::startseite()); }},
        {46, {s("hilfehilfe"), s("Aufgaben_Hilfe")}, {},
         [](MDI0& h, const Tool&) {
             HilfeseiteOeffnen(h.app(), Hilfeuebersicht);
             return true;
         }},
        {47, {HilfeseitenWerkzeug}, {},
         [](MDI0& h, const Tool& tool) {
             HilfeseiteOeffnen(h.app(), tool.name.mid(HilfeseitenWerkzeug.size()));
             return true;
         }},
        {48, {SprachWerkzeug}, {}, [](MDI0& h, const Tool& tool) { return spracheWaehlen(h, tool); }},
        {49, {s("eingabekarte")}, {s("Karte")}, zeigen("Karte")},
        {50, {s("Auswertung_Betriebskarte")}, {s("AusBaum"), s("AusBetriebskarte")},
         [](MDI0& h, const Tool& tool) {
             h.AuswertungLaden(QStringLiteral("Auswertung_Betriebskarte"), QStringLiteral("AusBetriebskarte"),
                               QStringLiteral("Betriebskarte"), tool);
             return true;
         }},
        {51, {s("Export_ISOXML")}, {s("IsoxmlExport")}, zeigen("IsoxmlExport")},
        {52, {s("Import_ISOXML")}, {s("IsoxmlEinlesen")}, zeigen("IsoxmlEinlesen")},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

bool passt(const Menuezeile& z, const QString& name)
{
    // A help page's entry carries the page's file name, which may hold another row's key ("…Kostenkorrektur"):
    // it runs its own row and no other.
    if (name.startsWith(HilfeseitenWerkzeug))
        return z.schluessel == QStringList{HilfeseitenWerkzeug};
    for (const QString& key : z.schluessel)
        if (name.contains(key, Qt::CaseSensitive))
            return true;
    return false;
}

} // namespace

const std::vector<Menuezeile>& Menuetabelle()
{
    static const std::vector<Menuezeile> tabelle = tabelleAufbauen();
    return tabelle;
}

std::vector<int> PassendeZeilen(const QString& toolName)
{
    std::vector<int> zeilen;
    for (const Menuezeile& z : Menuetabelle())
        if (passt(z, toolName))
            zeilen.push_back(z.zeile);
    return zeilen;
}

void MenueKlick(MDI0& hauptfenster, const Tool& tool)
{
    Application& app = hauptfenster.app();
    app.screen().setMousePointer(pointer::Hourglass);
    NeuAnlegen = 0;
    // Fetched before any row runs: the fault a row meets (a folder turned read-only, a file gone) may keep the
    // texts from being read, and the report of it must not fail in turn.
    const QString fehlermeldung = menuetext("auswahl", "fehler");
    for (const Menuezeile& z : Menuetabelle()) {
        if (!passt(z, tool.name))
            continue;
        try {
            if (!z.aktion(hauptfenster, tool))
                break;
        } catch (const RuntimeError& fehler) {
            // Reported, then the click goes on with the next row as it always did.
            app.screen().setMousePointer(pointer::Default);
            app.MsgBox(QString(fehlermeldung)
                               .arg(QString::number(fehler.number()),
                                    tool.caption.isEmpty() ? tool.description : tool.caption)
                           + QStringLiteral("\n\n") + fehler.description() + QStringLiteral("."),
                       msg::Critical, FehlerTitel);
        }
    }
    app.screen().setMousePointer(pointer::Default);
}

void MenueFreischalten(Bar& mnu)
{
    for (int b = 0; b < mnu.bandCount(); ++b) {
        for (Tool& tool : mnu.band(b).tools) {
            if (tool.kind != ToolKind::Button)
                continue;
            bool vorhanden = true;
            bool zustaendig = false;
            for (const Menuezeile& z : Menuetabelle()) {
                if (!passt(z, tool.name))
                    continue;
                zustaendig = true;
                for (const QString& fenster : z.fenster)
                    vorhanden = vorhanden && FensterAngemeldet(fenster);
            }
            // Tools the design keeps disabled (the hidden window-arrange buttons) stay so.
            if (zustaendig && tool.visible)
                tool.enabled = vorhanden;
        }
    }
    mnu.refresh();
}

} // namespace fq
