// The measure editor's side of its four dialogs: the buttons that open them, and what the dialogs ask of the
// editor (Massnahmeneditor).

#include "measures/MassnahmenAnmerkung.h"
#include "measures/MassnahmenAssistent.h"
#include "measures/MassnahmenBonitur.h"
#include "measures/MassnahmenDetails.h"
#include "measures/MassnahmenErweiterungKosten.h"
#include "platform/forms/Application.h"
#include "ui/Globals.h"

#include <algorithm>

namespace fq {

void MassnahmenDetails::dialogeAnschliessen()
{
    // The details are enabled by the focus step of seed, fertiliser and harvest lines, the wizard for a new
    // measure only.
    cmdDetails.setEnabled(false);
    cmdAssistent.setEnabled(false);
    cmdAssistent.onGotFocus = [this] { KopfFokus = -1; };
    cmdAssistent.onClick = [this] {
        MassnahmenAssistent::Oeffnen(app(), *this);
        const int zeile = std::clamp(massnahme.SchlagAnzahl - 1, 0, SCHLAGZEILEN - 1);
        if (schlag(zeile).cboFeldstueck.focusable())
            schlag(zeile).cboFeldstueck.SetFocus();
    };
    cmdKommentar.onClick = [this] { MassnahmenAnmerkung::Oeffnen(app(), *this); };
    cmdDetails.onClick = [this] {
        if (AktiveZeile / 100 == 3)
            MassnahmenErweiterungKosten::Oeffnen(app(), *this);
    };
    cmdBonituren.onClick = [this] {
        MassnahmenBonitur::Oeffnen(app(), *this);
        app().screen().setMousePointer(pointer::Default);
    };
}

QString MassnahmenDetails::anmerkung() const { return massnahme.Anmerkung; }

void MassnahmenDetails::anmerkungSetzen(const QString& text) { massnahme.Anmerkung = text; }

QString MassnahmenDetails::kostenText(int anzeigeZeile) const
{
    return m_kosten[size_t(anzeigeZeile)]->cboKosten.text();
}

// The rows the wizard took over are shown without checking or storing what the rows showed before; with more than
// five, the last five.
void MassnahmenDetails::schlagzeilenAnzeigen(std::int16_t maximum)
{
    EingabeGueltig = 0;
    m_schlagblock.anzeigen(massnahme.SchlagAnzahl);
    if (maximum > 1)
        m_schlagblock.ansEnde();
    EingabeGueltig = 1;
    massnahme.SchlagErsteZeile = std::int16_t(m_schlagblock.erster() + 1);
}

void MassnahmenDetails::okFokussieren()
{
    if (cmdOK.focusable())
        cmdOK.SetFocus();
}

} // namespace fq
