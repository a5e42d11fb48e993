#pragma once

// The main window the settings window opens in, for the tests and the benchmarks: the menu whose bands the
// placement of a child window measures, none of them docked.

#include "platform/forms/Application.h"
#include "platform/forms/Bar.h"
#include "platform/forms/Form.h"

namespace fq::test {

class Hauptfenster : public Form {
public:
    Bar mnu{this, QStringLiteral("mnu")};
    explicit Hauptfenster(Application& app) : Form(app, QStringLiteral("MDI0"))
    {
        setMdiForm(true);
        setWidth(20000);
        setHeight(14000);
        for (const char* band : {"Aufgabenleiste", "mnu", "Symbolleiste_Eingabe_Allgemein",
                                 "Symbolleiste_Auswertung_Allgemein", "Symbolleiste_System", "Symbolleiste_Fenster",
                                 "Symbolleiste_Hilfe"})
            mnu.addBand(QString::fromLatin1(band), BandKind::Toolbar);
        for (int i = 0; i < mnu.bandCount(); ++i)
            mnu.band(i).dockingArea = DockArea::Floating;
    }
};

} // namespace fq::test
