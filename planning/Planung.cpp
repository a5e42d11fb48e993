#include "planning/Planung.h"

#include "planning/Duengerplanung.h"
#include "planning/Pflanzenschutzplanung.h"
#include "planning/Saatgutplanung.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void PlanungEinrichten()
{
    FensterAnmelden(QStringLiteral("Duengerplanung"),
                    [](Application& app) -> Form& { return app.form<Duengerplanung>(); });
    FensterAnmelden(QStringLiteral("PSMplanung"), [](Application& app) -> Form& { return app.form<PSMplanung>(); });
    FensterAnmelden(QStringLiteral("PSMPlanungDetails"),
                    [](Application& app) -> Form& { return app.form<PSMPlanungDetails>(); });
    FensterAnmelden(QStringLiteral("Saatgutplanung"),
                    [](Application& app) -> Form& { return app.form<Saatgutplanung>(); });
    FensterAnmelden(QStringLiteral("SaatgutPlanungDetails"),
                    [](Application& app) -> Form& { return app.form<SaatgutPlanungDetails>(); });
}

} // namespace fq
