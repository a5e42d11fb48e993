/*
 * Fills a combo box with the plan's years and reads or sets the choice through the year kept as
 * each entry's item data, so that the shown text is never parsed.
 */
#include "map/Kartenjahre.h"

#include "data/Datenzugriff.h"
#include "map/Kartendaten.h"
#include "platform/runtime/RuntimeError.h"

#include <QDate>

namespace fq {

void KartenjahreLaden(Application& app, const QString& fenster, ComboBox& jahre, bool leerMitHeuer)
{
    // Cleared before the read, so that a failed one leaves no years of an earlier fill standing.
    jahre.Clear();
    try {
        std::vector<int> liste = KartenJahre(app);
        if (liste.empty() && leerMitHeuer)
            liste.push_back(QDate::currentDate().year());
        for (int jahr : liste) {
            jahre.AddItem(QString::number(jahr));
            jahre.setItemData(jahre.newIndex(), jahr);
        }
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app, fenster, fehler, Fehlermodus::Laden);
    }
    if (jahre.listCount() > 0)
        jahre.setListIndex(jahre.listCount() - 1);
}

int GewaehltesJahr(const ComboBox& jahre)
{
    return jahre.listIndex() < 0 ? 0 : jahre.itemData(jahre.listIndex());
}

void JahrWaehlen(ComboBox& jahre, int jahr)
{
    for (int i = 0; i < jahre.listCount(); ++i)
        if (jahre.itemData(i) == jahr)
            jahre.setListIndex(i);
}

} // namespace fq
