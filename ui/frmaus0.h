#pragma once

// The preview window of the fixed-layout record sheets ("Auswertung"): a page surface that a record sheet draws
// on in millimetres and then shows. Each record-sheet run opens one window of its own; earlier ones stay open.
// The window itself (pages, zoom, printing, saving as PDF, Esc to close, F1 for help) is the view's, reached
// through the page preview host.

#include "platform/pages/PagePreview.h"
#include "platform/pages/PageSurface.h"

#include <QString>

namespace fq {

class Application;

class frmaus0 {
public:
    frmaus0();

    // The surface the record sheet prepares, draws on and ends.
    PageSurface vsp1;

    const QString& caption() const { return m_caption; }

    // Shows the drawn document, not modal, as a child of the main window of 11500 by 7500 twips placed in the
    // cascade of the open windows. F1 in the window opens the help page "Formular Auswertung.HTM" of the program
    // folder with the desktop's program. Without a host (nothing to show it on) raises 91.
    void Show(Application& app);
    bool shown() const { return m_shown; }

    // F1: the help page, as the window's key handling calls it.
    static void HilfeOeffnen();

private:
    QString m_caption;
    bool m_shown = false;
};

// The door to the view that shows preview windows; the program sets it at start, tests set a recorder.
void VorschauHostSetzen(PagePreviewHost* host);

// Step one of every record-sheet run: raises `VorschauIndex`, grows `Vorschaufenster` to it (keeping the windows
// already there) and puts a new preview window into that slot. One run too many raises the overflow error 6.
frmaus0& VorschaufensterNeu();

// The preview window in slot `VorschauIndex`; error 9 when there is none.
frmaus0& AktuellesVorschaufenster();

} // namespace fq
