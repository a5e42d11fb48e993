#include "reports/Berichte.h"

#include "platform/forms/Application.h"
#include "reports/AusAnbauplan.h"
#include "reports/AusBaum.h"

namespace fq {

void BerichteEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusAnbauplan"), [](Application& app) -> Form& { return app.form<AusAnbauplan>(); });
}

} // namespace fq
