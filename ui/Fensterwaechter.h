#pragma once

// Small routines around the program's windows: whether a window of a kind is open (and refusing or closing it),
// refusing an action while other windows are open, the main window's caption, the farm window's delete button,
// the folder and colour dialogs, and what the dialogs share: activation and Esc.

#include "platform/forms/Control.h"

#include <QString>
#include <cstdint>

namespace fq {

class Application;
class CommandButton;
class CommonDialog;
class Form;

// Looks for a loaded window whose name begins with the prefix (letter case and outer blanks ignored; the main
// window and the hidden helper windows never count). None: 0. Found and a caption given: the error box
// "Schließen Sie zuerst das Fenster '<caption>'." and -1. Found without caption: with closeFlag -1 the window
// passed in is unloaded and the result is 0, otherwise -1.
std::int16_t FensterOffenPruefen(Application& app, const QString& praefix, const QString& titel, Form* fenster,
                                 std::int16_t schliessen);

// -1 after an error box while any window but the main window and the hidden helper windows is loaded, else 0.
// Mode 1 skips the check. The window the action is called from (`aufrufer`, such as the farm window for its
// backup) does not count: every other one may hold the farm file that the action needs alone.
std::int16_t AndereFensterOffen(Application& app, std::int16_t modus = 0, const Form* aufrufer = nullptr);

// What the end does with a window that stays (its close refuses, or is already under way and still deciding).
enum class Bleibendes { HaeltAn, Uebergehen };

// The one walk of the program's end: closes every window that AndereFensterOffen counts, the one opened last
// first, each through its own close, which saves a touched row or asks what that close asks. True when every one
// went. A window that stays stops the walk with it and the rest open (HaeltAn), or is left open and the walk goes
// on with the others (Uebergehen: the end nobody is asked in).
bool AndereFensterSchliessen(Application& app, Bleibendes bleibendes = Bleibendes::HaeltAn);

// The main window's icon and its caption, which names the current farm (or master-data set).
void HauptfensterTitelSetzen(Application& app);

// The farm window's delete button is enabled only while a farm of the list is selected.
void LoeschenSchalterSetzen(Application& app);

// The folder-browse dialog; the chosen folder or "" when cancelled. Only folders of the file system can be chosen
// on this platform, whatever the flags say. The dialog opens in `start` when given.
QString OrdnerAuswaehlen(Application& app, const QString& titel, std::int32_t flags = 1, const QString& start = QString());

// The colour dialog of the window's common-dialog control; the current colour when cancelled, 0 after an error box
// for any other failure.
OleColor FarbeAuswaehlen(OleColor aktuelleFarbe, CommonDialog& dialog);

// A dialog coming to the front: normal size, and Enter presses OK unless Enter moves on to the next field.
void DialogAktivieren(Form& fenster, CommandButton& ok);

// A dialog's key-press: Esc presses the button (Cancel), and the key goes no further.
void EscDrueckt(int& keyAscii, CommandButton& knopf);

} // namespace fq
