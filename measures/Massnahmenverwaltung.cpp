/*
 * Registers the measure list and the measure editor under their window names, each with a function
 * that fetches its form from the Application when called.
 */
#include "measures/Massnahmenverwaltung.h"

#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void MassnahmenEinrichten()
{
    FensterAnmelden(QStringLiteral("Maßnahmen"), [](Application& app) -> Form& { return app.form<Massnahmen>(); });
    FensterAnmelden(QStringLiteral("MaßnahmenDetails"),
                    [](Application& app) -> Form& { return app.form<MassnahmenDetails>(); });
}

} // namespace fq
