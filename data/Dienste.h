#pragma once

// What the data layer needs of the windows above it. The owners (the main program, the farm administration,
// the upgrade) install these at start; tests install fakes. The data layer never includes their headers.

#include <QString>
#include <functional>

namespace fq {

class Application;

struct Nachbardienste {
    // Shows the farm window, not modal (its load starts the backup when SicherungStarten is 1).
    std::function<void(Application&)> betriebeZeigen;

    // The farm password prompt: shown modally with its panel caption; `istKennwort` tells whether an entry
    // (already trimmed) is the farm's password. True once the right password was entered. The prompt itself
    // ends the program after a cancel or the last wrong attempt. It keeps the entry nowhere: not in a control
    // property, not in the settings record.
    std::function<bool(Application&, const QString& beschriftung,
                       const std::function<bool(const QString&)>& istKennwort)>
        kennwortEingabe;

    // Ends the process at once: no further window events, no end routine. The program installs one that
    // exits; unset, SofortBeenden throws ProgrammBeendet so that nothing after the end runs.
    std::function<void()> prozessBeenden;
};

Nachbardienste& Dienste();

} // namespace fq
