#include "app/Napvergaenzung.h"

#include "cropplan/Anbauplan.h"
#include "platform/forms/Application.h"
#include "reports/records/AusNapvAufzeichnung.h"

namespace fq {

void NapvergaenzungEinrichten()
{
    NapvErgaenzen() = [](Application& app, std::int32_t anbau) {
        Anbauplan& plan = app.form<Anbauplan>();
        plan.Show();
        plan.SchlagBearbeiten(anbau);
    };
}

} // namespace fq
