#pragma once

// What the record-sheet benchmarks draw into: a preview host that keeps the page count of the last sheet shown,
// and the main window the preview window is placed in.

#include "platform/forms/Bar.h"
#include "platform/forms/Form.h"
#include "platform/pages/PagePreview.h"

namespace fq::bench {

class Vorschauen : public PagePreviewHost {
public:
    int seiten = 0;
    void showPagePreview(std::shared_ptr<const PageDocument> document, const QString&, const PreviewPlace&,
                         std::function<void()>, std::function<void()>) override
    {
        seiten = document->pageCount();
    }
};

class Vorschauhauptfenster : public Form {
public:
    Bar mnu{this, "mnu"};
    explicit Vorschauhauptfenster(Application& app) : Form(app, QStringLiteral("MDI0"))
    {
        setMdiForm(true);
        setWidth(15000);
        setHeight(11000);
        for (const char* band : {"Aufgabenleiste", "mnu", "Symbolleiste_Eingabe_Allgemein",
                                 "Symbolleiste_Auswertung_Allgemein", "Symbolleiste_System", "Symbolleiste_Fenster",
                                 "Symbolleiste_Hilfe"}) {
            mnu.addBand(band, BandKind::Toolbar);
            mnu.band(mnu.bandCount() - 1).dockingArea = DockArea::Floating;
        }
    }
};

} // namespace fq::bench
