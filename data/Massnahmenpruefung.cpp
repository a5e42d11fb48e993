/*
 * Joins each measure to its cropping record, picks those whose field piece or part differs, and
 * builds one message from the rows: a heading, a line per measure and the remedy.
 */
#include "data/Massnahmenpruefung.h"

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

void MassnahmenZuordnungPruefen(Application& app)
{
    // The join already pairs the keys, so a difference in either the field piece or the part is
    // enough to list a measure. A Null on one side makes that comparison fail to match.
    const QString sql =
        QStringLiteral("SELECT Maßnahmen.Nummer as MNr, Maßnahmen.Jahr as MJahr")
        + QStringLiteral(" FROM Anbau INNER JOIN Maßnahmen ON Anbau.Lnummer = Maßnahmen.Anbau")
        + QStringLiteral(" Where (((anbau.lnummer) = [Maßnahmen].[anbau]) And ((anbau.feldstück) <> "
                         "[Maßnahmen].[feldstück])) Or (((anbau.Teil) <> [Maßnahmen].[Teil]))")
        + QStringLiteral(" order by Maßnahmen.Nummer");
    DataSource& quelle = Hauptdaten().datTemp;
    // The box below appears after every successful opening, with or without rows, so silence when
    // all agree depends on false being returned here.
    if (!DatenOeffnen(QStringLiteral("Anbau"), quelle, sql, QStringLiteral("load"), -1, -1))
        return;

    const auto text = [](const char* eigenschaft) {
        return TextHolen(QStringLiteral("Massnahmenpruefung"), QStringLiteral("Zuordnung"), QString(),
                         QString::fromLatin1(eigenschaft));
    };
    QString meldung = text("kopf") + QStringLiteral("\n\n");
    Recordset& rs = quelle.recordset();
    while (!rs.IsEOF()) {
        meldung += text("zeile").arg(CStr(rs.Fields(QStringLiteral("MNr")).Value()),
                                     CStr(rs.Fields(QStringLiteral("MJahr")).Value()))
                 + QLatin1Char('\n');
        rs.MoveNext();
    }
    meldung += QLatin1Char('\n') + text("abhilfe");
    app.MsgBox(meldung, msg::Information, InfoTitel);
}

} // namespace fq
