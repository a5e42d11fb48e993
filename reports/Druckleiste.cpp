#include "reports/Druckleiste.h"

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

Druckleiste::Druckleiste(Form* form, bool projektMerken)
    : panLL(form, QStringLiteral("panLL")),
      cboLLFilter(form, QStringLiteral("cboLLFilter")),
      cmdLL(form, QStringLiteral("cmdLL")),
      cmdLLDown(form, QStringLiteral("cmdLLDown")),
      cboLL(form, QStringLiteral("cboLL")),
      projektMerken(projektMerken)
{
    panLL.setCaption(QStringLiteral("\tFormular:"));
    // Plain combo boxes carry the tag "0" (the translation tells them from lookup combos so).
    for (ComboBox* c : {&cboLLFilter, &cboLL}) {
        c->setStyle(2);
        c->setTag(QStringLiteral("0"));
    }
    cmdLL.setCaption(QStringLiteral("&Vorschau"));
    cmdLL.setTag(QStringLiteral("0"));
    cmdLLDown.setCaption(QStringLiteral("\u25be"));
}

QString Druckleiste::gewaehltesProjekt() const
{
    const int i = cboLLFilter.listIndex();
    return i >= 0 && i < projekte.size() ? projekte[i] : cboLLFilter.text();
}

bool Druckleiste::projektAuswaehlen(const QString& projekt)
{
    const qsizetype i = projekte.indexOf(projekt);
    if (i < 0 || i >= cboLLFilter.listCount())
        return false;
    cboLLFilter.setListIndex(int(i));
    return true;
}

} // namespace fq
