#include "shell/MDI0.h"

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Massnahmenpruefung.h"
#include "data/Programmende.h"
#include "data/Rechtsstand.h"
#include "data/Reorganisation.h"
#include "data/Standardwerte.h"
#include "data/Wertvorschlag.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/Regional.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Betriebseinstellungen.h"
#include "shell/Fensterverzeichnis.h"
#include "shell/Hersteller.h"
#include "shell/Menueleiste.h"
#include "shell/Menuesteuerung.h"
#include "shell/Referenzimporte.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Hilfeseiten.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

// A text of the main window's own messages.
QString starttext(const char* eigenschaft)
{
    return TextHolen(QStringLiteral("MDI0"), QStringLiteral("Start"), QString(), QString::fromLatin1(eigenschaft));
}

[[noreturn]] void fehlerUndEnde(Application& app, const QString& text)
{
    FehlerVermerken();
    app.MsgBox(text, msg::Critical, FehlerTitel);
    SofortBeenden();
}

// One step of the load. A step that fails leaves the main window unusable, so the program ends after its message;
// a damaged farm database is remembered away first, so that the next start opens a usable one.
template <class F> void schritt(Application& app, F f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        if (e.number() == 364)
            return;
        BeiBeschaedigterDatenbankBeenden(app, e);
        fehlerUndEnde(app, starttext("fehler").arg(QString::number(e.number())) + QStringLiteral("\n\n")
                               + e.description() + QStringLiteral("."));
    }
}

} // namespace

MDI0::MDI0(Application& app)
    : Form(app, QStringLiteral("MDI0"))
    , mnu(this, QStringLiteral("mnu"))
    , cmdialog1(this, QStringLiteral("cmdialog1"))
    , picFq(this, QStringLiteral("picFq"))
{
    app.setMainForm(*this);
    HilfeEinrichten(app);
    setCaption(app.title());
    // The size of a first start on a screen without a window manager that could maximise it.
    setWidth(15360);
    setHeight(10500);
    picFq.setVisible(false);
    picFq.setPicture(hersteller::programmsymbol());
    MenueleisteAufbauen(mnu);
    MenueFreischalten(mnu);
    mnu.onToolClick = [this](const Tool& tool) { toolClick(tool); };
}

DataSource& MDI0::datTemp() { return Hauptdaten().datTemp; }
DataSource& MDI0::datSystem() { return Hauptdaten().datSystem; }

void MDI0::onLoad()
{
    Application& a = app();
    schritt(a, [] { Windows9x = 0; });
    // The checks and records judge by the law's tables: a table with an overlap or a gap ends the start.
    schritt(a, [] { RechtstabellenPruefen(); });
    schritt(a, [&] { DatenpfadLaden(a); });
    schritt(a, [&] {
        BetriebVorhanden = 0;
        LetztenBetriebLaden(a);
        // The first start without the sample farm opens the master-data set, which every installation has.
        if (BetriebVorhanden == 0 && !DateiVorhanden(DatenPfad, BetriebDatei))
            BetriebDatei = StammdatenBetrieb;
        // The master-data set lives in the program folder; a data folder without it (a garbled "PFAD.DAT") must
        // not end this start and every later one.
        if (DateinameGleich(BetriebDatei, StammdatenBetrieb) && !DateiVorhanden(DatenPfad, BetriebDatei))
            DatenPfad = ProgrammPfad;
        // A remembered file that is no farm is refused before anything reads it; the refusal remembers the
        // master-data set, so that the next start opens one.
        BetriebsdateiPruefen(Betriebspfad());
        // Another program at work on it: this start ends with the message, and "FQ.DAT" still names the farm.
        BetriebBelegen();
    });
    // What a killed run left behind of its copies; this program holds the program folder and its farm by now.
    schritt(a, [] {
        os::removeLeftovers(DatenPfad);
        if (!DateinameGleich(DatenPfad, ProgrammPfad))
            os::removeLeftovers(ProgrammPfad);
        // A filling killed part-way leaves its copies in the sub-folders it fills too.
        os::removeFillingLeftovers(ProgrammPfad);
        // An export killed before its files were whole.
        os::removeLeftovers(os::joinPath(ProgrammPfad, QStringLiteral("Exporte")));
    });
    schritt(a, [&] { laufmarkeSetzen(); });
    schritt(a, [&] { MassnahmenZuordnungPruefen(a); });
    schritt(a, [&] { BetriebsdatenbankOeffnen(a); });
    {
        // The translation, the choice of the work bars and their order each change the bars: built once, after
        // the last (no event is handled in between, so the window never paints the bars of a step between).
        const Bar::RefreshHold einmal(mnu);
        // The menus in the chosen language (the help menu's areas and pages).
        schritt(a, [&] { FormularUebersetzen(*this); });
        schritt(a, [&] { MnuVerwaltung(); });
        schritt(a, [&] { Show(); });
        schritt(a, [&] { HauptfensterTitelSetzen(a); });
        schritt(a, [&] { SymbolleistenAnordnen(mnu); });
    }
    schritt(a, [&] { FensterpositionLaden(*this, 0, 1); });
    schritt(a, [&] { laufmarkePruefen(); });
    schritt(a, [&] { ersterStart(); });
    schritt(a, [&] { Variablen(); });
    schritt(a, [&] { LaendereinstellungenSetzen(); });
    schritt(a, [] { StandardwerteLaden(); });
    schritt(a, [&] { einstellungenladen(); });
    // After the password the settings load asks for: the offers name the farm's crops and fertilisers.
    schritt(a, [&] { VorschlaegeAnbieten(a); });
}

void MDI0::laufmarkeSetzen()
{
    Application& a = app();
    // Without its marker the program cannot tell how the last run ended, nor mark this one: it goes on without.
    if (ProgrammdateiVersperrt(Laufmarke)) {
        ProgrammdateiVersperrtMelden(a, Laufmarke, TextHolen(QStringLiteral("Datenpfad"),
                                                             QStringLiteral("Programmdatei"), QString(),
                                                             QStringLiteral("laufmarke")));
        return;
    }
    m_letzterLaufOrdnungsgemaess = LetzterLaufOrdnungsgemaess();
    try {
        os::writeLineFile(os::joinPath(ProgrammPfad, Laufmarke), QStringLiteral("1"));
    } catch (const RuntimeError& e) {
        if (!os::isAccessError(e.number()))
            throw;
        fehlerUndEnde(a, starttext("zugriff1").arg(ProgrammPfad) + QStringLiteral("\n\n") + starttext("zugriff2"));
    }
}

void MDI0::laufmarkePruefen()
{
    if (m_letzterLaufOrdnungsgemaess)
        return;
    Application& a = app();
    const QString frage = TextHolen(QStringLiteral("Allgemein"), QStringLiteral("ordnungsende1"))
                          + QStringLiteral("\n\n")
                          + TextHolen(QStringLiteral("Allgemein"), QStringLiteral("ordnungsende2"));
    if (a.MsgBox(frage, msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) == msg::Yes) {
        DatenbankFreigeben(a, 0, nullptr);
        std::int16_t abgebrochen = 0;
        BetriebReorganisieren(a, abgebrochen);
        if (abgebrochen == 1)
            a.MsgBox(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("ordnungsende3")), msg::Information,
                     InfoTitel);
    }
}

void MDI0::ersterStart()
{
    if (BetriebVorhanden != 0 || !FensterAngemeldet(QStringLiteral("Betriebe")))
        return;
    WaitCursor sanduhr(app());
    if (DateiVorhanden(DatenPfad, DemoBetrieb))
        BetriebDatei = DemoBetrieb;
    // The farm window's load starts the new-farm dialog at once; the load goes on when it is closed.
    FensterLaden(app(), QStringLiteral("Betriebe")).Show();
}

void MDI0::Variablen()
{
    FarbeGesperrt = 0xC0C0C0;
}

void MDI0::LaendereinstellungenSetzen()
{
    RegionalFormat format;
    format.decimalSeparator = QLatin1Char(',');
    format.thousandsSeparator = QLatin1Char('.');
    format.shortDate = QStringLiteral("dd.MM.yyyy");
    format.timeFormat = QStringLiteral("HH:mm:ss");
    setRegionalFormat(format);
}

void MDI0::MnuVerwaltung()
{
    fq::MnuVerwaltung(mnu);
}

void MDI0::einstellungenladen()
{
    fq::einstellungenladen(app(), datTemp());
}

bool MDI0::EinstellungenSpeichern()
{
    return fq::EinstellungenSpeichern(app(), datTemp());
}

void MDI0::onQueryUnload(bool& cancel, UnloadMode)
{
    // The main window's close is the user's end, which closes the other windows itself, in the one order every
    // end keeps. It returns only where the program goes on (a window refused, a backup is to be made first): the
    // main window stays with them.
    ProgrammBeenden(app(), 1);
    cancel = true;
}

void MDI0::toolClick(const Tool& tool)
{
    MenueKlick(*this, tool);
}

QString MDI0::importdateiWaehlen(const QString& muster)
{
    cmdialog1.initDir = ProgrammPfad;
    cmdialog1.fileName = muster;
    cmdialog1.cancelError = true;
    try {
        cmdialog1.ShowOpen();
    } catch (const RuntimeError& e) {
        if (e.number() == err::CommonDialogCancel)
            return QString();
        throw;
    }
    return cmdialog1.fileName;
}

namespace {

// The imports report every failure in one box and change nothing then.
template <class F> void importieren(Application& app, F f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        app.MsgBox(starttext("import") + QStringLiteral("\n\n") + e.description() + QStringLiteral("."), msg::Critical,
                   FehlerTitel);
    }
}

} // namespace

void MDI0::balisdateneinlesen()
{
    importieren(app(), [this] {
        const QString datei = importdateiWaehlen(QStringLiteral("*.txt"));
        if (datei.isEmpty())
            return;
        WaitCursor sanduhr(app());
        const auto liste = BalisListeLesen(TextdateiZeilen(datei));
        BalisNummernSetzen(Database::open(Betriebspfad()), liste);
    });
}

void MDI0::oekldatenuebernahme()
{
    importieren(app(), [this] {
        const QString datei = importdateiWaehlen(QStringLiteral("*.csv"));
        if (datei.isEmpty())
            return;
        WaitCursor sanduhr(app());
        const auto daten = OeklDatenLesen(TextdateiZeilen(datei));
        OeklDatenSchreiben(Database::open(Betriebspfad()), daten);
    });
}

void MDI0::AuswertungLaden(const QString& key, const QString& bericht, const QString& ziel, const Tool& tool)
{
    if (!tool.name.contains(key))
        return;
    if (Right(BetriebDatei, 4) == QStringLiteral("0800"))
        StammdatenInfo(app());
    WaitCursor sanduhr(app());
    BetriebsEinstellungen.Berichtsziel = ziel;
    // The tree shows the report of its target node while it loads; an open tree is told the node, so that it marks
    // the report that opens and keeps one report open beside it. Then both come forward.
    const bool offen = app().findForm(QStringLiteral("AusBaum")) != nullptr;
    FensterLaden(app(), QStringLiteral("AusBaum")).Show();
    if (offen && OffenerBerichtsbaum())
        OffenerBerichtsbaum()(app(), ziel);
    if (FensterAngemeldet(bericht))
        FensterLaden(app(), bericht).Show();
}

} // namespace fq
