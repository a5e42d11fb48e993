/*
 * Shows the active farm manures in a read-only grid and starts the nitrogen and phosphorus
 * calculations and their printouts. Anzeigen fills the grid through datduenger, when the window
 * loads and again on a notice for "Dünger". The four buttons lead to berechnen or drucken with a
 * Naehrstoff. Both call Auswahl at the moment of the click, so the page holds no copy of the
 * window's year and coding.
 */
#include "planning/Mengenanfallseite.h"

#include "data/Datenzugriff.h"
#include "data/Mengenanfall.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/records/Anfallbericht.h"
#include "ui/Listenspalten.h"

// The page's controls belong to the fertiliser planning's window, whose translation finds them.
// text form: Duengerplanung

namespace fq {

namespace {

// The order matters: the constructor formats the columns by index, 0 being the number and 2 to 4
// the quantity, N and P. A column inserted before them shifts those indexes.
constexpr Listenspalte Spalten[] = {
    {"Nr.", "Nummer", 600, "Nummer"},
    {"Bezeichnung", "Bezeichnung", 3600, "Bezeichnung"},
    {"Anfall pro Jahr in t/m3", "Anfall", 2100, "Anfall"},
    {"N in %", "N", 1100, "N"},
    {"P in %", "P", 1100, "P"},
};

} // namespace

// The observation is the last member, so it is built after the data source and grid that its
// callback uses and is destroyed before them.
Mengenanfallseite::Mengenanfallseite(Duengerplanung& fenster)
    : Duengerplanungsseite(fenster),
      datduenger(&fenster, QStringLiteral("datdünger")),
      grdDuenger(&fenster, QStringLiteral("grdDünger")),
      cmdberechnen(&fenster, QStringLiteral("cmdberechnen")),
      cmdberechnenp(&fenster, QStringLiteral("cmdberechnenp")),
      cmdauswertung(&fenster, QStringLiteral("cmdauswertung")),
      cmdauswertungp(&fenster, QStringLiteral("cmdauswertungp")),
      m_duengerBeobachtung(QStringLiteral("Dünger"), [this] { Anzeigen(); })
{
    grdDuenger.setCaption(QStringLiteral("Mengenanfall Wirtschaftsdünger"));
    grdDuenger.setDataSource(&datduenger);
    grdDuenger.setAllowUpdate(false);
    grdDuenger.setAllowAddNew(false);
    grdDuenger.setAllowDelete(false);
    grdDuenger.setAlternatingRowStyle(true);
    ListenspaltenAnlegen(grdDuenger, Spalten);
    grdDuenger.column(0).alignment = Alignment::Right;
    for (int spalte = 2; spalte <= 4; ++spalte) {
        grdDuenger.column(spalte).numberFormat = QStringLiteral("###,##0.00");
        grdDuenger.column(spalte).alignment = Alignment::Right;
    }
    // The alignments and number formats are written straight into the column objects, so the grid
    // is told of them once, after the last one.
    grdDuenger.columnsChanged();

    cmdberechnen.setCaption(QStringLiteral("Betriebsspezifische Stickstoffwerte der Wirtschaftsdünger berechnen"));
    cmdberechnenp.setCaption(QStringLiteral("Betriebsspezifische Phosphorwerte der Wirtschaftsdünger berechnen"));
    cmdauswertung.setCaption(QStringLiteral("Stickstoffberechnung drucken"));
    cmdauswertungp.setCaption(QStringLiteral("Phosphorberechnung drucken"));
    cmdberechnen.onClick = [this] { berechnen(Naehrstoff::Stickstoff); };
    cmdberechnenp.onClick = [this] { berechnen(Naehrstoff::Phosphor); };
    cmdauswertung.onClick = [this] { drucken(Naehrstoff::Stickstoff); };
    cmdauswertungp.onClick = [this] { drucken(Naehrstoff::Phosphor); };
}

LayoutNode Mengenanfallseite::inhalt()
{
    using namespace layout;
    return column({
        item(grdDuenger, 1, 0, 10),
        row({item(cmdberechnen, 1), item(cmdauswertung)}),
        row({item(cmdberechnenp, 1), item(cmdauswertungp)}),
    });
}

QString Mengenanfallseite::titel() const { return beschriftung(QStringLiteral("grdDünger"), QStringLiteral("titel")); }

Aufzeichnungsauswahl Mengenanfallseite::Auswahl() const
{
    return AuswahlLesen(fenster.cbojahr, fenster.cbocodierung);
}

// A RuntimeError of the query is reported here and goes no further, so neither the window's
// loading nor a table notice has to handle it.
void Mengenanfallseite::Anzeigen()
{
    try {
        DatenOeffnen(QStringLiteral("Dünger"), datduenger,
                     QStringLiteral("Select * from Dünger where art = 1 and aktiv = 1 order by nummer"),
                     OeffnenOptionen{});
        grdDuenger.ReBind();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(fenster.app(), QStringLiteral("Dünger"), fehler, Fehlermodus::Laden);
    }
}

// The list is not refilled here: the run's own notice on "Dünger" reaches the observation, which
// calls Anzeigen. A year of 0 starts no run.
void Mengenanfallseite::berechnen(Naehrstoff naehrstoff)
{
    const Aufzeichnungsauswahl a = Auswahl();
    if (a.jahr != 0)
        MengenanfallBerechnen(fenster.app(), a.jahr, naehrstoff);
}

void Mengenanfallseite::drucken(Naehrstoff naehrstoff)
{
    const Aufzeichnungsauswahl a = Auswahl();
    if (a.jahr == 0)
        return;
    // Declared outside the try block, so the wait cursor lasts until the method returns, the catch
    // branch included.
    WaitCursor sanduhr(fenster.app());
    try {
        AnfallberichtZeichnen(fenster.app(), naehrstoff, a);
    } catch (const RuntimeError& fehler) {
        AufzeichnungsfehlerMelden(fenster.app(), fehler);
    }
}

} // namespace fq
