/*
 * Registers one function per stock window under the window's name; the window itself is fetched
 * from the application only when that function runs.
 */
#include "reports/stock/Lagerberichte.h"

#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/stock/AusLagerBestand.h"
#include "reports/stock/AusLagerBewegung.h"

namespace fq {

void LagerberichteEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusLagerBestand"),
                            [](Application& app) -> Form& { return app.form<AusLagerBestand>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusLagerBewegung"),
                            [](Application& app) -> Form& { return app.form<AusLagerBewegung>(); });
}

} // namespace fq
