/*
 * Registers the settings window under its name, with a function that fetches the form on demand.
 */
#include "settings/Einstellungsdialog.h"

#include "platform/forms/Application.h"
#include "settings/EinstBaum.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void EinstellungenEinrichten()
{
    FensterAnmelden(QStringLiteral("EinstBaum"), [](Application& app) -> Form& { return app.form<EinstBaum>(); });
}

} // namespace fq
