#pragma once

// The help pages: which page each window opens on F1, the help menu's list of pages, and the opening of pages,
// web addresses and mail links that says so when the desktop has no program to show them.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace fq {

class Application;
class Form;

struct Hilfeseite {
    QString datei;         // the page's file in the program folder ("Betriebe.HTM")
    QString titel;         // its entry in the help menu
    QString gruppe;        // the help menu's submenu it stands in
    QStringList fenster;   // the windows whose F1 opens it, by name; "Name*" stands for every name beginning so,
                           // "Name#abschnitt" opens the page at its element of that id (the window's section)
};

// Every page but the overview, in the order of the help menu.
const std::vector<Hilfeseite>& Hilfeseiten();

// The help page that gives the overview of all others (the main window's F1, the help menu's "Hilfe").
inline const QString Hilfeuebersicht = QStringLiteral("Hilfe.HTM");

// The page of a window (its name, letter case ignored), followed by "#" and its section where the window has one on
// a page it shares; the overview for a window without a page of its own.
QString HilfeseiteZumFenster(const QString& fenstername);

// The file of a help page ("Betriebe.HTM") in the current language. A language's pages lie in a folder of the
// program folder named by its code ("en/Betriebe.HTM"), the German ones in the program folder itself. French,
// Italian and Hungarian take the English page where their own is missing, every language the German page where
// no other exists. Nothing when not even the German page is there.
std::optional<QString> HilfeseiteDatei(const QString& seite);

// Opens a help page of the program folder ("Aufzeichnungen.HTM", or "Aufzeichnungen.HTM#abschnitt" at a section),
// in the current language as HilfeseiteDatei chooses it, in the desktop's viewer. A missing page, or a desktop without a
// program to show it, is said in a message box.
void HilfeseiteOeffnen(Application& app, const QString& seite);

// Opens a web address or a mail link with the desktop's program for it; when there is none, a message box says
// so, naming `was` ("die Seite „…“"). Waits up to `wartenMs` for the answer (0: the message may come a moment
// later); returns false when the opening is known to have failed.
bool AdresseOeffnen(Application& app, const QString& adresse, const QString& was, int wartenMs = 0);

// F1 in every window of the application opens that window's help page.
void HilfeEinrichten(Application& app);

} // namespace fq
