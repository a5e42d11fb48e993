/*
 * Works on the column tables of the list windows: it computes a list's width, fills the grid and
 * turns column heads into sort orders. A window's table should be the same in all these calls,
 * because positions and stored orders are matched against it.
 */
#include "ui/Listenspalten.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

// Rounds the sum up to whole characters: columns of 1800 and 1000 twips make 2800, which gives 32
// characters, and 37 with the extra five. An empty table gives 5.
int ListenbreiteZeichen(std::span<const Listenspalte> spalten)
{
    int twips = 0;
    for (const Listenspalte& s : spalten)
        twips += s.breite;
    // A character of a width in characters is 90 twips; five more take the row selector, the scroll bar and the
    // frame of the desktop's style.
    return (twips + 89) / 90 + 5;
}

void ListenspaltenAnlegen(Grid& grid, std::span<const Listenspalte> spalten)
{
    for (const Listenspalte& sp : spalten)
        grid.addColumn(QString::fromUtf8(sp.ueberschrift), QString::fromUtf8(sp.feld), sp.breite).filterable = false;
}

std::optional<QString> KopfSortierung(std::span<const Listenspalte> spalten, int spalte)
{
    // The span does not check its index, so a position such as -1 must be turned away before the
    // access.
    if (spalte < 0 || spalte >= int(spalten.size()))
        return std::nullopt;
    return QString::fromUtf8(spalten[spalte].sortierung);
}

QString GespeicherteSortierung(std::span<const Listenspalte> spalten, const QString& schluessel,
                               const QString& standard)
{
    // The result is the table's own spelling and not the stored text, even where they differ only
    // in letter case. `standard` is returned without being checked against the columns.
    const QString gespeichert = SortierungLaden(schluessel, standard);
    for (const Listenspalte& sp : spalten)
        if (gespeichert.compare(QString::fromUtf8(sp.sortierung), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(sp.sortierung);
    return standard;
}

void AnzeigeFehlerMelden(Form& fenster, const QString& formular, const RuntimeError& fehler)
{
    // Comes before the number is tested, so that the errors passed over silently restore the
    // pointer too.
    fenster.app().screen().setMousePointer(pointer::Default);
    const int nummer = fehler.number();
    if (nummer == 91 || nummer == 380 || nummer == 3167)
        return;
    // text keys: */Allgemein/anzeige/fehler
    fenster.app().MsgBox(TextHolen(formular, QStringLiteral("Allgemein"), QStringLiteral("anzeige"),
                                   QStringLiteral("fehler"), std::int16_t(nummer), fehler.description()),
                         msg::Critical, FehlerTitel);
}

} // namespace fq
