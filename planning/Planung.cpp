/*
 * Registers the planning windows and the tabs of the fertiliser window with the program. Each
 * window goes under its name with a lambda that asks the application for the form of that type;
 * each tab goes under its page index with a factory that builds the page for the window handed to
 * it. Forms and pages are thus named here, while creating them is left to whoever runs the
 * lambdas.
 */
#include "planning/Planung.h"

#include "planning/Duengerplanung.h"
#include "planning/Duengerzufuhr.h"
#include "planning/Mengenanfallseite.h"
#include "planning/Pflanzenschutzplanung.h"
#include "planning/Saatgutplanung.h"
#include "planning/Viehbestand.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void PlanungEinrichten()
{
    FensterAnmelden(QStringLiteral("Duengerplanung"),
                    [](Application& app) -> Form& { return app.form<Duengerplanung>(); });
    FensterAnmelden(QStringLiteral("DuengerplanungDetails"),
                    [](Application& app) -> Form& { return app.form<DuengerplanungDetails>(); });
    DuengerplanungsseiteAnmelden(Duengerplanung::SeiteVieh,
                                 [](Duengerplanung& f) { return std::make_unique<Viehbestand>(f); });
    DuengerplanungsseiteAnmelden(Duengerplanung::SeiteTransfer, [](Duengerplanung& f) {
        // The same page class serves this tab and the purchases; the page index and the record
        // kind passed in tell them apart. The index appears twice, for the registration and for
        // the page itself, and both must name the same tab.
        return std::make_unique<Duengerzufuhr>(f, Duengerplanung::SeiteTransfer, Wirtschaftsduengertransfer());
    });
    DuengerplanungsseiteAnmelden(Duengerplanung::SeiteAnfall,
                                 [](Duengerplanung& f) { return std::make_unique<Mengenanfallseite>(f); });
    DuengerplanungsseiteAnmelden(Duengerplanung::SeiteZukauf, [](Duengerplanung& f) {
        return std::make_unique<Duengerzufuhr>(f, Duengerplanung::SeiteZukauf, Handelsduengerzukauf());
    });
    FensterAnmelden(QStringLiteral("PSMplanung"), [](Application& app) -> Form& { return app.form<PSMplanung>(); });
    FensterAnmelden(QStringLiteral("PSMPlanungDetails"),
                    [](Application& app) -> Form& { return app.form<PSMPlanungDetails>(); });
    // This name and the editor's below are the ones the seed plan's Planart carries in `liste` and
    // `editor`; a renaming has to cover both places.
    FensterAnmelden(QStringLiteral("Saatgutplanung"),
                    [](Application& app) -> Form& { return app.form<Saatgutplanung>(); });
    FensterAnmelden(QStringLiteral("SaatgutPlanungDetails"),
                    [](Application& app) -> Form& { return app.form<SaatgutPlanungDetails>(); });
}

} // namespace fq
