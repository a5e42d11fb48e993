#pragma once

// The main menu's dispatch: every tool click of `mnu` runs the rows of one fixed table whose key occurs in the
// tool's name (letter case significant, every matching row in table order). Only the name is tested, never the
// caption.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace fq {

class MDI0;
class Bar;
struct Tool;

struct Menuezeile {
    int zeile;                  // the row's number, for tests and messages
    QStringList schluessel;     // the row runs when any of them occurs in the tool's name
    QStringList fenster;        // the windows it opens (announced ones only; see Fensterverzeichnis.h)
    // Runs the row's action; false ends the click (the later rows are not tested).
    std::function<bool(MDI0& hauptfenster, const Tool& tool)> aktion;
};

// The table, in test order.
const std::vector<Menuezeile>& Menuetabelle();

// The numbers of the rows whose key occurs in the name, in table order.
std::vector<int> PassendeZeilen(const QString& toolName);

// The click: hourglass, NeuAnlegen = 0, then every matching row. An error raised by a row is shown and the
// next row runs.
void MenueKlick(MDI0& hauptfenster, const Tool& tool);

// Disables every tool one of whose rows needs a window that is not announced, and enables it again once it is.
void MenueFreischalten(Bar& mnu);

} // namespace fq
