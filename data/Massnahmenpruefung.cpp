#include "data/Massnahmenpruefung.h"

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"

namespace fq {

void MassnahmenZuordnungPruefen(Application& app)
{
    const QString sql =
        QStringLiteral("SELECT Maßnahmen.Nummer as MNr, Maßnahmen.Jahr as MJahr")
        + QStringLiteral(" FROM Anbau INNER JOIN Maßnahmen ON Anbau.Lnummer = Maßnahmen.Anbau")
        + QStringLiteral(" Where (((anbau.lnummer) = [Maßnahmen].[anbau]) And ((anbau.feldstück) <> "
                         "[Maßnahmen].[feldstück])) Or (((anbau.Teil) <> [Maßnahmen].[Teil]))")
        + QStringLiteral(" order by Maßnahmen.Nummer");
    DataSource& quelle = Hauptdaten().datTemp;
    if (!DatenOeffnen(QStringLiteral("Anbau"), quelle, sql, QStringLiteral("load"), -1, -1))
        return;

    QString meldung = QStringLiteral("Folgende Maßnahmen sind im Anbauplan nicht ordnungsgemäß zugeordnet:\n\n");
    Recordset& rs = quelle.recordset();
    while (!rs.IsEOF()) {
        meldung += QStringLiteral("Maßnahme: ") + CStr(rs.Fields(QStringLiteral("MNr")).Value())
                 + QStringLiteral(", Erntejahr: ") + CStr(rs.Fields(QStringLiteral("MJahr")).Value())
                 + QLatin1Char('\n');
        rs.MoveNext();
    }
    meldung += QStringLiteral("\nEditieren Sie bitte diese Maßnahmen, klicken Sie auf irgendein Eingabefeld und "
                              "speichern Sie die Maßnahmen erneut.");
    app.MsgBox(meldung, msg::Information, InfoTitel);
}

} // namespace fq
