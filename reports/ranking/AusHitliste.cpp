/*
 * Turns the state of the ranking window into one preparation run and, if that yields rows, one
 * opened set of print records. ZeilenOeffnen checks the choice, passes the snapshot built by
 * Auswahl to Bericht and calls GlobalerFilter only while KeineDaten is not 1. The number of print
 * passes depends on the chosen project's name alone.
 */
#include "reports/ranking/AusHitliste.h"

#include "data/Auswahllisten.h"
#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/filtershell/Filterarten.h"

namespace fq {

AusHitliste::AusHitliste(Application& app)
    : Berichtsfilter(app, filterarten::Hitliste()), Bericht(*this, [this] { KeineDatenMelden(); })
{
}

std::int16_t HitlistenDurchlaeufe(const QString& projekt)
{
    static const QStringList Grafiken{
        QStringLiteral("Hitliste_Grafik_Schläge_Schlag"),   QStringLiteral("Hitliste_Grafik_Schläge_Jahr"),
        QStringLiteral("Hitliste_Grafik_Kulturen_Kultur"),  QStringLiteral("Hitliste_Grafik_Kulturen_Jahr"),
        QStringLiteral("Hitliste_Grafik_Sorten_Sorte"),     QStringLiteral("Hitliste_Grafik_Sorten_Jahr")};
    return Grafiken.contains(projekt) ? 13 : 0;
}

std::int16_t AusHitliste::Durchlaeufe() const { return HitlistenDurchlaeufe(gewaehltesProjekt()); }

Hitlistenauswahl AusHitliste::Auswahl() const
{
    Hitlistenauswahl w;
    w.gruppierung = Gruppierung;
    w.jahre = AuswahlListe(lstJahr);
    w.schlaege = AuswahlListe(lstSchlag);
    w.kulturen = AuswahlListe(lstKultur);
    w.sorten = AuswahlListe(lstSorte);
    w.fruchtart = AuswahlFrucht();
    // Grouping 1 also lands on the variety list, but the preparation reads gruppen only for
    // groupings 2 and 3.
    const ListBox& liste = Gruppierung == 2 ? lstKultur : lstSorte;
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.selected(i))
            w.gruppen.push_back(liste.itemData(i));
    // The callback holds the window's pointer, so the selection must not outlive the window.
    w.schlagGewaehlt = [this](std::int32_t feldstueck, std::int16_t teil) {
        return SchlagteilGewaehlt(feldstueck, teil);
    };
    w.datumVon = txtDatumVon.storedText();
    w.datumBis = txtDatumBis.storedText();
    w.projekt = gewaehltesProjekt();
    // Without a sort box the index is -1, and without the direction option the order is
    // descending.
    w.sortierung = cboSortierung() ? cboSortierung()->listIndex() : -1;
    w.aufsteigend = optAufsteigend() && optAufsteigend()->value();
    return w;
}

void AusHitliste::ZeilenOeffnen()
{
    if (!Auswahlpruefen())
        return;
    Bericht.DatenAufbereiten(Auswahl(), KeineDaten);
    if (KeineDaten != 1)
        Bericht.GlobalerFilter(KeineDaten);
}

void HitlisteEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusHitliste"),
                            [](Application& app) -> Form& { return app.form<AusHitliste>(); });
}

} // namespace fq
