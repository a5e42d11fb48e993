#include "data/Programmende.h"

#include "data/Datenpfad.h"
#include "data/Dienste.h"
#include "data/Rechenhilfen.h"
#include "platform/forms/Application.h"
#include "platform/os/TextFiles.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <functional>

namespace fq {

namespace {

// Nothing may stop the end: a step that fails is passed over.
void uebergehen(const std::function<void()>& schritt)
{
    try {
        schritt();
    } catch (const RuntimeError&) {
    }
}

// A text of the backup reminder.
QString endetext(const char* eigenschaft)
{
    return TextHolen(QStringLiteral("Programmende"), QStringLiteral("Sicherung"), QString(),
                     QString::fromLatin1(eigenschaft));
}

// The question of the backup reminder, or "" when no reminder is due.
QString sicherungsFrage()
{
    const QString datum = Trim(BetriebsEinstellungen.SicherungsDatum);
    if (Val(datum) == 0)
        return endetext("nie");
    const std::int32_t tage = TageDifferenz(Format(Variant(Today()), QStringLiteral("yyyymmdd")), datum);
    if (tage > BetriebsEinstellungen.KontrolleSicherung)
        return TextZaehlen(QStringLiteral("Programmende"), QStringLiteral("Sicherung"), QString(), QStringLiteral("tage"),
                           tage);
    return QString();
}

} // namespace

void FehlerVermerken() { Endstatus = 1; }

void SofortBeenden()
{
    if (Dienste().prozessBeenden)
        Dienste().prozessBeenden();
    throw ProgrammBeendet{};
}

void ProgrammBeenden(Application& app, std::int16_t modus)
{
    // The user's end closes every other window through its own close first, so that what was typed there is saved
    // or the window's refusal stands: one that refuses (its row check fails, the user keeps it) stops the end with
    // its values, before any reminder. The backup needs the farm file alone too.
    if (modus == 1 && !AndereFensterSchliessen(app))
        return;
    if (modus == 2) {
        Application::NobodyAsked niemand(app);
        AndereFensterSchliessen(app, Bleibendes::Uebergehen);
    }
    if (Right(BetriebDatei, 4) != QLatin1String("0800") && modus == 1
        && BetriebsEinstellungen.KontrolleSicherung > 0) {
        const QString frage = sicherungsFrage();
        if (!frage.isEmpty()
            && app.MsgBox(frage + QStringLiteral("\n\n") + endetext("jetzt"),
                          msg::YesNo + msg::Exclamation + msg::DefaultButton1, WarnTitel)
                   == msg::Yes) {
            if (!Dienste().betriebeZeigen)
                raise(err::ObjectVariableNotSet);
            SicherungStarten = 1;
            Dienste().betriebeZeigen(app);
            // Once the backup is made the reminder is no longer due and the end goes on; a backup cancelled or
            // failed keeps the program running with the farm window, where it can be tried again.
            if (!sicherungsFrage().isEmpty())
                return;
        }
    }

    uebergehen([] { os::writeLineFile(DateiImOrdner(ProgrammPfad, Laufmarke), QStringLiteral("0")); });
    // The report engine keeps its preview in memory and writes no working files: the report folders, the
    // user's own above all, are left as they are.
    SofortBeenden();
}

bool LetzterLaufOrdnungsgemaess()
{
    try {
        const auto inhalt = os::readLineFile(os::joinPath(ProgrammPfad, Laufmarke));
        if (!inhalt)
            return true;
        // An empty marker counts as an orderly end, so that it never stops a start.
        const QString wert = Trim(inhalt->section(QLatin1Char(','), 0, 0));
        return wert.isEmpty() || wert == QLatin1String("0") || wert == QLatin1String("2");
    } catch (const RuntimeError&) {
        return false;
    }
}

} // namespace fq
