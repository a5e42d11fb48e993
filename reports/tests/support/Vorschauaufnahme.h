#pragma once

// A recording preview host in place of the view, where every record sheet a test draws is kept with its document,
// and the main window a preview window is placed in.

#include "platform/forms/Bar.h"
#include "platform/forms/Form.h"
#include "platform/pages/PagePreview.h"

#include <functional>
#include <memory>
#include <vector>

namespace fq::test {

class Vorschauaufnahme : public PagePreviewHost {
public:
    struct Gezeigt {
        std::shared_ptr<const PageDocument> dokument;
        std::function<void()> geschlossen;
    };
    std::vector<Gezeigt> gezeigt;
    void showPagePreview(std::shared_ptr<const PageDocument> document, const QString&, const PreviewPlace&,
                         std::function<void()>, std::function<void()> onClosed) override
    {
        gezeigt.push_back({std::move(document), std::move(onClosed)});
    }
};

// The report tests' main window with the bands the placement of a preview window measures.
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
            mnu.band(mnu.bandCount() - 1).dockLine = 20;
        }
    }
};

} // namespace fq::test
