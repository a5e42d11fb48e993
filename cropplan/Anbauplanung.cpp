/*
 * Hands the window directory five names, each paired with a function that asks the application for
 * the form of that class, so that a caller needs only the name and not the class behind it.
 */
#include "cropplan/Anbauplanung.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanAssistent.h"
#include "cropplan/AnbauplanDetails.h"
#include "cropplan/AnbauplanTeilen.h"
#include "cropplan/AnbauplanZ.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void AnbauplanungEinrichten()
{
    // Without the spelled-out `-> Form&` the lambda would deduce a return by value instead of a
    // reference to the form.
    FensterAnmelden(QStringLiteral("Anbauplan"), [](Application& app) -> Form& { return app.form<Anbauplan>(); });
    FensterAnmelden(QStringLiteral("AnbauplanTeilen"),
                    [](Application& app) -> Form& { return app.form<AnbauplanTeilen>(); });
    FensterAnmelden(QStringLiteral("AnbauplanAssistent"),
                    [](Application& app) -> Form& { return app.form<AnbauplanAssistent>(); });
    FensterAnmelden(QStringLiteral("AnbauplanDetails"),
                    [](Application& app) -> Form& { return app.form<AnbauplanDetails>(); });
    FensterAnmelden(QStringLiteral("AnbauplanZ"), [](Application& app) -> Form& { return app.form<AnbauplanZ>(); });
}

} // namespace fq
