#pragma once

// Where the program's windows appear: the stored placement of a window, centring a dialog, and the cascade of
// child windows inside the part of the main window that its menu, toolbars and task pane leave free. All
// positions and sizes are in twips; the screen's width in pixels only picks one of three screen classes.

#include <QString>
#include <cstdint>

namespace fq {

class Application;
class Form;

// Restores the window's left and top (with sizeFlag 1 also its height and width) from the section
// "<name>_Settings". With mainFlag 1 the main window takes its state (and, when normal, its geometry) from
// "Mdi0_Settings" instead; nothing stored opens it maximised. Screens narrower than 1024 pixels read nothing.
// A stored value that is not a number raises 13.
void FensterpositionLaden(Form& fenster, std::int16_t groesse, std::int16_t hauptfenster = 0);

// Stores the window's position and size unless it is minimised; with mainFlag 1 into the main window's section,
// together with its window state (a maximised main window keeps its earlier normal geometry). Never fails; lets
// pending window events run once.
void FensterpositionSpeichern(Form& fenster, std::int16_t hauptfenster = 0);

// "UeberFQ" goes to 500, 500; "stamm" keeps the placement its restore gave it; any other name centres the window
// on the screen.
void FormularZentrieren(Form& fenster, const QString& name);

// Places a new child window 360 twips right of and below the other open windows (those with the same caption do
// not count) and pulls it back inside the free area of the main window.
void FensterPlatzieren(Form& fenster);

// The same for a window that is no form of the runtime (the page previews): its caption and geometry in twips;
// left and top are set.
struct Fensterplatz {
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
void FensterPlatzieren(Application& app, Fensterplatz& fenster);

// A window opened from a tree (the master-data hub, the settings window, the report tree) stands at the right edge
// of the tree's window, its top with the tree's, where the main window's free area has room for it whole; where it
// has none it moves left over the tree only as far as it must, so that as much of the tree stays in sight as the
// window leaves (at the free area's left edge when it is wider than the area). Without the main window's menu
// bands the free area is not known and the window docks at the edge; the view keeps it in the area.
void NebenDenBaumStellen(Form& fenster, const Form& baum);

} // namespace fq
