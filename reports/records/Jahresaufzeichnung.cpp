#include "reports/records/Jahresaufzeichnung.h"

#include "data/Duengekontrolle.h"
#include "reports/records/Aufzeichnungsfenster.h"

namespace fq {

Jahresaufzeichnung::Jahresaufzeichnung(Application& app, const QString& formular, const QString& jahresregel)
    : Berichtsfenster(app, formular, Berichtsart{}, false),
      panjahr(this, QStringLiteral("panjahr")),
      cbojahr(this, QStringLiteral("cbojahr")),
      lblKontrolle(this, QStringLiteral("lblKontrolle")),
      m_jahresregel(jahresregel)
{
    // A plain list, no lookup columns.
    cbojahr.setStyle(2);
    cbojahr.setTag(QStringLiteral("0"));
    lblKontrolle.setWordWrap(true);
    Enterfolge({&cbojahr});
    cbojahr.onClick = [this] {
        if (!m_laedt)
            Anzeigen();
    };
}

int Jahresaufzeichnung::Jahr() const
{
    const int i = cbojahr.listIndex();
    return i < 0 ? 0 : int(cbojahr.itemData(i));
}

void Jahresaufzeichnung::FormularLaden()
{
    m_laedt = true;
    DuengekontrolleHinweisen(lblKontrolle);
    ErntejahreAnbieten(cbojahr, m_jahresregel);
    m_laedt = false;
    Anzeigen();
}

void Jahresaufzeichnung::onActivate()
{
    Berichtsfenster::onActivate();
    // The settings may have switched the check meanwhile.
    DuengekontrolleHinweisen(lblKontrolle);
    if (!m_ergaenzt)
        return;
    m_ergaenzt = false;
    Anzeigen();
}

} // namespace fq
