#pragma once

// The program's parts joined: the windows each folder announces to the main window and the hub, and what one
// folder asks of another through the services of data/. main() calls this once before the start; the tests of
// the whole program call it too. Every folder has its own set-up function; this is the one place that knows them
// all (app/ stands above every other program folder).

#include <QString>

namespace fq {

void ProgrammEinrichten();

// The folder "Als PDF speichern" of a page preview starts in: the export folder, made when it is missing; empty
// when it cannot be made, which leaves the choice to the file dialog.
QString VorschauPdfOrdner();

} // namespace fq
