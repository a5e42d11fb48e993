#include "reports/records/AusImmergruen.h"

#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "reports/AusBaum.h"
#include "reports/records/Immergruenbericht.h"

namespace fq {

AusImmergruen::AusImmergruen(Application& app)
    : Aufzeichnungsfenster(app, QStringLiteral("AusImmergruen"),
                           Aufzeichnungsfensterart{QStringLiteral(" Auswertung ÖPUL - Immergrün"),
                                                   QStringLiteral(" Kalenderjahr:"),
                                                   {{QStringLiteral("Anbau"), QStringLiteral("Codierung1")}},
                                                   QStringLiteral("Immergruen.Programm")}),
      fraFruchtart(this, QStringLiteral("fraFruchtart")),
      chktag(this, QStringLiteral("chktag"))
{
    setWidth(6600);
    setHeight(3600);
    chktag.setCaption(QStringLiteral("taggenaue Summierung"));
    setLayout(layout::column({
        layout::group(fraFilter, {Auswahlbereich()}),
        layout::group(fraFruchtart, {layout::row({layout::item(chktag), layout::stretch()})}),
        Schaltflaechen(),
    }));
}

void AusImmergruen::Vorschau() { berechnenimmergruen(); }

void AusImmergruen::berechnenimmergruen()
{
    Immergruenauswahl auswahl;
    static_cast<Aufzeichnungsauswahl&>(auswahl) = Auswahl();
    auswahl.tagestabelle = chktag.value() == 1;
    auswahl.heute = heute.isEmpty() ? Format(Variant(Today()), QStringLiteral("yyyymmdd")) : heute;
    ImmergruenberichtZeichnen(app(), auswahl);
}

void ImmergruenEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusImmergruen"),
                            [](Application& app) -> Form& { return app.form<AusImmergruen>(); });
}

} // namespace fq
