#pragma once

// The farm administration's door for the rest of the program: the farm window with its dialogs (new farm,
// backup, restore) and the farm password windows.
//
// The main window opens the farm window with BetriebeOeffnen (then Show, modal from the menu, modeless on the
// first start). BetriebsverwaltungEinrichten, called once at start, installs the password prompt and the
// farm window for the data layer (Dienste().kennwortEingabe, Dienste().betriebeZeigen). What the farm window
// asks of the main window after a switch of farms goes through Hauptfensterdienste, which the main window
// fills; the farm administration never includes the main window's headers.

#include <QString>
#include <functional>

namespace fq {

class Application;
class Form;

struct Hauptfensterdienste {
    // Loads the settings record of the farm just switched to; asks for the farm's password (and ends the program
    // when it is not given). Unset: the farm window asks for the password itself and loads no settings.
    std::function<void(Application&)> einstellungenLaden;
    // Sets up the working toolbars again (after a switch to a farm, not to a master-data set).
    std::function<void(Application&)> werkzeugleistenEinrichten;
    // Switches the main window's farm tool "330": on for a farm, off for a master-data set.
    std::function<void(Application&, bool betrieb)> betriebswerkzeugSchalten;
};
Hauptfensterdienste& BetriebsfensterDienste();

// Installs the password prompt and the farm window into the data layer's services.
void BetriebsverwaltungEinrichten();

// The farm window `Betriebe`, loaded (its load switches to the current farm).
Form& BetriebeOeffnen(Application& app);

// The password windows of the settings page: set or change the current farm's password (the current one is
// asked first when there is one), and remove it (after asking for it). Both modal.
void KennwortVergeben(Application& app);
void KennwortEntfernen(Application& app);

} // namespace fq
