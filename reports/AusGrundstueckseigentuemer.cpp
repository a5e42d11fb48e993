#include "reports/AusGrundstueckseigentuemer.h"

#include "ui/Texte.h"

namespace fq {

AusGrundstueckseigentuemer::AusGrundstueckseigentuemer(Application& app)
    : Berichtsfenster(app, QStringLiteral("AusGrundstueckseigentuemer"), Berichtsart{false, Berichtslauf::Relational}),
      panFilter(this, QStringLiteral("panFilter")),
      cboFilter(this, QStringLiteral("cboFilter"))
{
    setCaption(QStringLiteral("Auswertung Grundstückseigentümer"));
    setWidth(7400);
    setHeight(2400);
    panFilter.setCaption(QStringLiteral(" Filter:"));
    cboFilter.setStyle(2);
    cboFilter.setTag(QStringLiteral("0"));
    Enterfolge({&cboFilter});
    setLayout(layout::column({layout::row({layout::field(panFilter, cboFilter, 30)}), Druckbereich()}));
}

void AusGrundstueckseigentuemer::FormularLaden()
{
    cboFilter.Clear();
    for (int i = 1; i <= 3; ++i)
        // text keys: LL/Allgemein//Filtereintrag*
        cboFilter.AddItem(TextHolen(QStringLiteral("LL"), QStringLiteral("Allgemein"), QString(),
                                    QStringLiteral("Filtereintrag") + QString::number(i)));
    cboFilter.setListIndex(0);
}

bool AusGrundstueckseigentuemer::DruckPruefen() { return DruckerPruefen(); }

LLTabellenfilter AusGrundstueckseigentuemer::Tabellenfilter() const
{
    // Active, inactive, or every owner but the farm's own row (Aktiv -1).
    static const QString bedingungen[] = {QStringLiteral(" = 1"), QStringLiteral(" = 0"), QStringLiteral(" <> -1")};
    const int index = cboFilter.listIndex();
    if (index < 0 || index > 2)
        return {};
    return {LLTabellenfilter::Modus::Angehaengt, QStringLiteral("Eigentümer"),
            QStringLiteral(" WHERE [Aktiv]") + bedingungen[index] + QStringLiteral(" order by nummer")};
}

} // namespace fq
