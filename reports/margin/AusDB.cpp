/*
 * Turns the state of the filter window's controls into one Deckungsbeitragsauswahl and hands it to
 * the Bericht member, which does the querying and printing; a registered factory supplies the
 * window.
 */
#include "reports/margin/AusDB.h"

#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/filtershell/Filterarten.h"
#include "ui/Fensterwaechter.h"

#include <QDate>

namespace fq {

AusDB::AusDB(Application& app)
    : Berichtsfilter(app, filterarten::Deckungsbeitrag()), Bericht(*this, [this] { KeineDatenMelden(); })
{
}

void AusDB::DatenAufbereiten(const QString& modus)
{
    if (!Auswahlpruefen())
        return;
    Deckungsbeitragsauswahl w;
    w.gruppierung = Gruppierung;
    w.listenModus = Detailstufe == 1;
    w.zuteilung = optZuteilung() && optZuteilung()->value();
    w.anbau = Anbauauswahl();
    // Grouping 1 also reads lstSorte, without effect, because the report's walk by field ignores
    // the keys.
    ListBox& liste = Gruppierung == 2 ? lstKultur : lstSorte;
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.selected(i))
            w.gruppen.push_back(liste.itemData(i));
    // The report keeps a copy of this callback, which stays valid because Bericht is a member of
    // the window it points to.
    w.schlagGewaehlt = [this](std::int32_t feldstueck, std::int16_t teil) { return SchlagteilGewaehlt(feldstueck, teil); };
    w.datumVon = txtDatumVon.storedText();
    w.datumBis = txtDatumBis.storedText();
    w.musterjahr = QDate::currentDate().year();
    Bericht.DatenAufbereiten(modus, w, KeineDaten);
}

void DeckungsbeitragEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusDB"), [](Application& app) -> Form& { return app.form<AusDB>(); });
}

} // namespace fq
