#include "planning/Planung.h"

#include "planning/Pflanzenschutzplanung.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void PlanungEinrichten()
{
    FensterAnmelden(QStringLiteral("PSMplanung"), [](Application& app) -> Form& { return app.form<PSMplanung>(); });
    FensterAnmelden(QStringLiteral("PSMPlanungDetails"),
                    [](Application& app) -> Form& { return app.form<PSMPlanungDetails>(); });
}

} // namespace fq
