/*
 * Finds out which windows are open, closes them on request, and keeps the main window's title and
 * a few buttons in step with the program's state. The open-window checks walk the application's
 * form list and compare trimmed upper-case names, passing over the main window and certain helper
 * windows. Their results are -1 for a window in the way and 0 for none. The remaining functions
 * wrap the folder and colour dialogs and handle Enter and Esc for dialog buttons.
 */
#include "ui/Fensterwaechter.h"

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace fq {

namespace {

QString upperName(const Form& form)
{
    return UCase(Trim(form.name()));
}

// The comparison is exact, so the names given must be in upper case to match what upperName
// returns.
bool oneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// A window that may hold the farm file: any but the main window, the hidden helper windows and the caller.
bool anderesFenster(const Form& form, const Form* aufrufer)
{
    return &form != aufrufer && !oneOf(upperName(form), {"MDI0", "FRMTEXTE", "FRMAUS9", "FRMDATEN"});
}

// A missing control and one of another type both raise the same error, so the reference is valid
// on return.
template <class T> T& controlOf(Form& form, const QString& name)
{
    auto* c = dynamic_cast<T*>(form.control(name));
    if (!c)
        raise(err::ObjectVariableNotSet);
    return *c;
}

} // namespace

std::int16_t FensterOffenPruefen(Application& app, const QString& praefix, const QString& titel, Form* fenster,
                                 std::int16_t schliessen)
{
    const QString prefix = UCase(Trim(praefix));
    bool found = false;
    for (Form* form : app.forms()) {
        const QString name = upperName(*form);
        // This list is shorter than the one in anderesFenster: FRMDATEN counts as a window here.
        if (oneOf(name, {"MDI0", "FRMTEXTE", "FRMAUS9"}))
            continue;
        // Only the beginning must agree, so "betrieb" also finds a window named "Betriebe". An
        // empty prefix matches the first window that is not passed over.
        if (Left(name + Space(100), Len(prefix)) == prefix) {
            found = true;
            break;
        }
    }
    if (!found)
        return 0;
    // A title takes precedence over schliessen: the user gets the message and nothing is closed.
    if (!Trim(titel).isEmpty()) {
        app.MsgBox(TextHolen(QStringLiteral("Fensterwaechter"), QStringLiteral("fensteroffen"), QString(),
                             QStringLiteral("fehler"))
                       .arg(Trim(titel)),
                   msg::Critical, FehlerTitel);
        return -1;
    }
    // The window unloaded is the one passed in, so fenster may be null only if schliessen is not
    // -1, a title is given or no window matches.
    if (schliessen == -1) {
        if (!fenster)
            raise(err::ObjectVariableNotSet);
        fenster->Unload();
        return 0;
    }
    return -1;
}

std::int16_t AndereFensterOffen(Application& app, std::int16_t modus, const Form* aufrufer)
{
    // Mode 1 switches the check off altogether.
    if (modus == 1)
        return 0;
    for (Form* form : app.forms()) {
        if (!anderesFenster(*form, aufrufer))
            continue;
        app.MsgBox(TextHolen(QStringLiteral("Fensterwaechter"), QStringLiteral("anderefenster"), QString(),
                             QStringLiteral("fehler")),
                   msg::Critical, FehlerTitel);
        return -1;
    }
    return 0;
}

bool AndereFensterSchliessen(Application& app, Bleibendes bleibendes)
{
    // Asked afresh after every close: a window may take others with it as it goes. A window that stays is asked
    // once; the walk never comes back to it.
    std::vector<const Form*> geblieben;
    for (;;) {
        // A copy of the list, so the iterator stays valid while Unload changes the application's
        // own.
        const std::vector<Form*> offen = app.forms();
        // Searches from the end of the list. The pointers in geblieben are only compared, never
        // followed, so one whose window has gone since does no harm.
        const auto letztes = std::find_if(offen.rbegin(), offen.rend(), [&](const Form* f) {
            return anderesFenster(*f, nullptr) && std::find(geblieben.begin(), geblieben.end(), f) == geblieben.end();
        });
        if (letztes == offen.rend())
            return geblieben.empty();
        // With HaeltAn the first refusal ends the walk and leaves the remaining windows open.
        // Otherwise the rest are still asked, and the result is true only if none stayed.
        if (!(*letztes)->Unload(UnloadMode::MdiForm)) {
            if (bleibendes == Bleibendes::HaeltAn)
                return false;
            geblieben.push_back(*letztes);
        }
    }
}

void HauptfensterTitelSetzen(Application& app)
{
    Form* main = app.mainForm();
    if (!main)
        raise(err::ObjectVariableNotSet);
    // Set before the test for an open farm, so the icon appears in either case.
    main->setIcon(controlOf<Picture>(*main, QStringLiteral("picFq")).picture());
    if (BetriebDatei.isEmpty()) {
        main->setCaption(app.title());   // no farm open (a data folder without it)
        return;
    }
    // The last five characters are cut for display and the last four tell the kind: "Hof.0800"
    // shows "Hof" with the master data title.
    const QString farm = Left(BetriebDatei, Len(BetriebDatei) - 5);
    const bool masterData = Right(BetriebDatei, 4) == QStringLiteral("0800");
    // text keys: MDI0/Titel//*
    main->setCaption(TextHolen(QStringLiteral("MDI0"), QStringLiteral("Titel"), QString(),
                               masterData ? QStringLiteral("stammdatenbetrieb") : QStringLiteral("betrieb"))
                         .arg(app.title(), farm));
}

void LoeschenSchalterSetzen(Application& app)
{
    Form* farms = app.findForm(QStringLiteral("Betriebe"));
    if (!farms)
        raise(err::ObjectVariableNotSet);
    auto& list = controlOf<ListControl>(*farms, QStringLiteral("lstbetriebe"));
    auto& button = controlOf<CommandButton>(*farms, QStringLiteral("cmdbetrieblöschen"));
    // Without a selection the button is off. Otherwise the current row decides, and an item data
    // of 0 keeps it off; the index is tested first because it can be negative.
    if (list.selCount() == 0)
        button.setEnabled(false);
    else
        button.setEnabled(list.listIndex() >= 0 && list.itemData(list.listIndex()) != 0);
}

// The third argument is unnamed and has no effect.
QString OrdnerAuswaehlen(Application& app, const QString& titel, std::int32_t, const QString& start)
{
    return app.chooseFolder(titel, start);
}

OleColor FarbeAuswaehlen(OleColor aktuelleFarbe, CommonDialog& dialog)
{
    try {
        // Makes ShowColor raise an error on Cancel, which is how the handler below tells a
        // cancelled choice and returns the old colour. Other runtime errors show a message and
        // return 0.
        dialog.cancelError = true;
        dialog.ShowColor();
        return dialog.color;
    } catch (const RuntimeError& e) {
        if (e.number() == err::CommonDialogCancel)
            return aktuelleFarbe;
        dialog.app().MsgBox(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("cmdhintergrund"), QString(),
                                      QStringLiteral("fehler")),
                            msg::Critical, FehlerTitel);
        return 0;
    }
}

void DialogAktivieren(Form& fenster, CommandButton& ok)
{
    fenster.setWindowState(WindowState::Normal);
    // While Enter moves between fields, OK must not be the default button, or the same key would
    // also press it.
    ok.setDefault(EnterAlsTab == 0);
}

void EscDrueckt(int& keyAscii, CommandButton& knopf)
{
    if (keyAscii != key::Escape)
        return;
    // Used up before the press, so the key is already gone when the button's handler runs.
    keyAscii = 0;
    knopf.press();
}

} // namespace fq
