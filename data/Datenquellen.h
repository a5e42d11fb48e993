#pragma once

// The long-lived data sources of the program that hold the farm file open. The release of all data sources
// (DatenbankFreigeben) reaches exactly these, so that the farm file can be compacted, copied, replaced or
// deleted; each binds again on its next use.

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"

#include <array>

namespace fq {

// The main window's data sources. They live for the whole run, so the main window and the shared routines use
// them from the first start-up step on. datTemp is the scratch source of the shared routines and the upgrade
// steps, one query at a time; datSystem serves the version record; the settings load and save use the others.
struct Hauptfensterquellen {
    DataSource datallgemein{QStringLiteral("datallgemein")};
    DataSource datSystem{QStringLiteral("datSystem")};
    DataSource datBenutzerkonto{QStringLiteral("datBenutzerkonto")};
    DataSource datTemp{QStringLiteral("datTemp")};
};
Hauptfensterquellen& Hauptdaten();

// The farm window's own data sources on the farm file. The farm window names them here when it is created and
// clears them when it goes, unless a newer farm window has named its own meanwhile; the release reaches them
// while a window whose name begins with "Betriebe" is open.
struct Betriebsfensterquellen {
    DataSource* datallgemein = nullptr;
    DataSource* datEinSp = nullptr;
};
Betriebsfensterquellen& Betriebsfensterdaten();

// The report framework's three database connections; the release of all data sources closes them.
std::array<Database, 3>& LLVerbindungen();
void LLVerbindungenSchliessen();

} // namespace fq
