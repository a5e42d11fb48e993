#pragma once

// The preview window of the fixed-layout record sheets ("Auswertung"): a page surface that a record sheet draws
// on in millimetres and then shows. Each record-sheet run opens one window of its own; earlier ones stay open.
// The window itself (pages, zoom, printing, saving as PDF, Esc to close, F1 for help) is the view's, reached
// through the page preview host.

#include "platform/pages/PagePreview.h"
#include "platform/pages/PageSurface.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace fq {

class Application;

class frmaus0 {
public:
    frmaus0();

    // The surface the record sheet prepares, draws on and ends.
    PageSurface vsp1;
    // "0" followed by the window's number, set by the record sheet that draws on it; the next sheet's number is
    // one more than the largest among the windows still open.
    QString Tag;
    // Open from its creation until the user closes its shown window.
    bool geladen() const { return *m_geladen; }

    const QString& caption() const { return m_caption; }

    // Shows the drawn document, not modal, as a child of the main window of 11500 by 7500 twips placed in the
    // cascade of the open windows. F1 in the window opens its help page ("Formular Auswertung.HTM"). Without a host (nothing to show it on) raises 91.
    void Show(Application& app);
    bool shown() const { return m_shown; }

    // F1: the help page, as the window's key handling calls it.
    static void HilfeOeffnen(Application& app);

private:
    QString m_caption;
    bool m_shown = false;
    std::shared_ptr<bool> m_geladen = std::make_shared<bool>(true);
};

// The door to the view that shows preview windows; the program sets it at start, tests set a recorder.
void VorschauHostSetzen(PagePreviewHost* host);

// Step one of every record-sheet run: sets `VorschauIndex` to the window number the sheet computed, fits
// `Vorschaufenster` to it (keeping the windows below) and puts a new preview window into that slot. A number
// below 1 raises 9.
frmaus0& VorschaufensterNeu(std::int16_t nummer);

// The preview window in slot `VorschauIndex`; error 9 when there is none.
frmaus0& AktuellesVorschaufenster();

} // namespace fq
