#pragma once

// The settings dialog's set-up: announces the settings window to the main window's directory.

namespace fq {

void EinstellungenEinrichten();

} // namespace fq
