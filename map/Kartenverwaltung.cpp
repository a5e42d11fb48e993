#include "map/Kartenverwaltung.h"

#include "map/Karte.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void KarteEinrichten()
{
    FensterAnmelden(QStringLiteral("Karte"), [](Application& app) -> Form& { return app.form<Karte>(); });
}

} // namespace fq
