#pragma once

// The bands and tools of the main window's menu and toolbar bar `mnu`: the menu bar with its pull-downs (the
// language choice among them), the six working toolbars and the task pane. The tool names are what the menu
// dispatch tests, so they are spelt here exactly once.

#include <QString>
#include <QStringList>

namespace fq {

class Bar;

// The help menu's entry of a help page is named so, followed by the page's file name.
inline const QString HilfeseitenWerkzeug = QStringLiteral("mnuhilfeseite_");
// The language menu's entries: this name and the language's number.
inline const QString SprachWerkzeug = QStringLiteral("mnusystemsprache");

// Builds every band and tool of `mnu` (replacing what it held).
void MenueleisteAufbauen(Bar& mnu);

// The six working toolbars, in the order they stand side by side.
QStringList Arbeitssymbolleisten();

// Shows the six working toolbars and hides every other toolbar; menus and the task pane stay as they are.
// The same result however often it runs. A missing band raises 5.
void MnuVerwaltung(Bar& mnu);

// Lines the toolbars up on their dock row: each visible one begins where the visible one before it ends,
// hidden ones take no room.
void SymbolleistenAnordnen(Bar& mnu);

} // namespace fq
