#include "reports/fieldsheet/AusSchlagblatt.h"

#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/filtershell/Filterarten.h"

namespace fq {

AusSchlagblatt::AusSchlagblatt(Application& app)
    : Berichtsfilter(app, filterarten::Schlagblatt()), Bericht(*this, [this] { KeineDatenMelden(); })
{
}

void AusSchlagblatt::DatenAufbereiten(const QString& modus)
{
    if (!Auswahlpruefen())
        return;
    for (int i = 0; i < int(Bericht.schreiber.Gruppen.size()); ++i)
        Bericht.schreiber.Gruppen[size_t(i)] = chkGruppen(i).value() == 1;
    Schlagblattauswahl w;
    w.anbau = Anbauauswahl();
    w.schlagGewaehlt = [this](std::int32_t feldstueck, std::int16_t teil) { return SchlagteilGewaehlt(feldstueck, teil); };
    w.datumVon = txtDatumVon.storedText();
    w.datumBis = txtDatumBis.storedText();
    // The designer previews its project with the live pass; that pass checks no nitrogen limits.
    w.stickstoffPruefen = cmdLL.tag() != QLatin1String("2");
    Bericht.DatenAufbereiten(modus, w, KeineDaten);
}

void SchlagblattEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusSchlagblatt"),
                            [](Application& app) -> Form& { return app.form<AusSchlagblatt>(); });
}

} // namespace fq
